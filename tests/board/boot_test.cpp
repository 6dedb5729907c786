// A made-up FIRMWARE module booted by the board, restarted by the SMPC's
// SYSRES with the cabinet memory and work RAM kept.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/board/board_boot.h"
#include "runtime/core/config.h"
#include "runtime/core/frame.h"
#include "runtime/core/machine.h"
#include "runtime/core/progress.h"
#include "runtime/core/registry.h"
#include "runtime/core/time.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/smpc.h"

namespace {
struct Boot {
    u32 r15, mask;
    u64 vblank;
    u8 backup_byte;
    u8 eeprom_byte;
    u8 low_ram;
    u8 oreg31;
};
std::vector<Boot> g_boots;
u64 g_reset_asked_at;
} // namespace

namespace p_tfirm {
SH2Module module{"FIRMWARE", 0x00000000, 0x80000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 901, ModuleFamily::Firmware};

void f_00000200(SH2Context& ctx);
Routine r_00000200{module, 0x00000200, f_00000200, 4};

// The reset entry: notes how it was entered; the first time it changes the
// cabinet memory and work RAM and asks for a system reset.
void f_00000200(SH2Context& ctx) {
    enter(ctx, r_00000200);
    g_boots.push_back({ctx.r[15], ctx.i, sat_vblanks(), g_board.backup[0x10], g_board.eeprom.words[4],
                       g_wram_l[0x100], smpc_read(0x5F)});
    if (g_boots.size() > 1) throw RunStop{};
    g_board.backup[0x10] = 0x77;
    g_board.eeprom.words[4] = 0x55;
    g_wram_l[0x100] = 0x33;
    ctx.r[15] = 0x06001234;
    g_reset_asked_at = sat_vblanks();
    smpc_write(0x1F, 0x0D);
    for (;;)
        tick(ctx);
}
} // namespace p_tfirm

namespace {

TEST(BoardBoot, the_firmware_boots_and_restarts_after_sysres_with_cabinet_memory_kept) {
    g_cfg = SaturnConfig{};
    sat_set_poll_options(PollOptions{});
    sh2_registry_init();
    sh2_deactivate_all();
    stv_blank_memory();
    g_board.path = "-";
    std::memset(&g_master, 0, sizeof g_master);
    g_master.poll_budget = 256;
    g_cpu = &g_master;
    g_boots.clear();
    bios_boot();
    EXPECT_EQ(bios_first_read(), 0x200u);
    EXPECT_FALSE(bios_is_dispatcher(0x40, 0x1100));
    machine_loop(bios_first_read(), false);

    ASSERT_EQ(g_boots.size(), 2u);
    EXPECT_EQ(g_boots[0].r15, 0x06100000u);
    EXPECT_EQ(g_boots[0].mask, 15u);
    EXPECT_EQ(g_boots[1].r15, 0x06100000u);
    EXPECT_EQ(g_boots[1].mask, 15u);
    EXPECT_GE(g_boots[1].vblank, g_reset_asked_at + 1);
    EXPECT_EQ(g_boots[1].backup_byte, 0x77);
    EXPECT_EQ(g_boots[1].eeprom_byte, 0x55);
    EXPECT_EQ(g_boots[1].low_ram, 0x33);
    EXPECT_EQ(g_boots[1].oreg31, 0x0D);
    EXPECT_EQ(g_board.sound_pins, 0x18);
}

} // namespace
