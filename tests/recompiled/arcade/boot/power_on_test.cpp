// The arcade board from power-on, as a whole program: the recompiled firmware,
// services, cabinet and game programs run by the machine loop on made-up
// images whose tables are laid out where the programs read them. A call that
// meets an address nothing answers stops the run, and with it this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "recompiled/arcade/cabinet/module.h"
#include "recompiled/arcade/cartridge_boot/module.h"
#include "recompiled/arcade/firmware/module.h"
#include "recompiled/arcade/services/module.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/board/board.h"
#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/machine.h"
#include "runtime/core/memory.h"
#include "runtime/core/progress.h"
#include "runtime/core/registry.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/time.h"
#include "runtime/devices/bios.h"
#include "tests/recompiled/arcade/board_program_fixture.h"
#include "tests/support/forced_crc.h"

namespace {

// Where the made-up firmware image keeps the services program; the copy
// records below bring it and the cabinet image into work RAM.
constexpr u32 kServicesImage = 0x00040000;
constexpr u32 kCabinetImage = 0x00008000;

using board_test::put_rom32;
using board_test::put_rom8;
void put_rom16(u32 address, u32 v) {
    put_rom8(address, v >> 8);
    put_rom8(address + 1, v);
}

// The system words that the reset code fills, by address, with the routines
// that answer them.
constexpr std::pair<u32, u32> kSystemWords[] = {
    {0x06000280, 0x00004574}, // changes an interrupt priority: nothing to change on this board
    {0x06000300, 0x060014A8}, // user handler set
    {0x06000304, 0x06001488}, // user handler get
    {0x06000320, 0x000043B8}, // clock change
    {0x06000340, 0x06000C00}, // SCU interrupt mask set
    {0x06000344, 0x06000C0A}, // SCU interrupt mask change
    {0x06000600, 0x060013E6}, // backup lane check
    {0x0600063C, 0x0000372C}, // the game's backup area base
    {0x06000640, 0x00003744}, // tick count
    {0x06000644, 0x06001412}, // backup access
    {0x06000648, 0x06001190}, // backup commit request
    {0x06000678, 0x00004574}, // before a restart command: nothing to do here
    {0x0600067C, 0x060013BC}, // byte check
    {0x06000690, 0x00004596}, // SMPC port write
    {0x06000694, 0x00004500}, // program start by a start record
};

// A firmware image: the reset code's fill and copy records, its stacks and
// the system-word lists; everything else zero.
void make_firmware() {
    g_board.firmware.assign(kFirmwareSize, 0);
    // Fill records {count, destination}: three of the pattern, one of zeros.
    const std::pair<u32, u32> fills[] = {
        {1, 0x060FFFF0}, {1, 0x060FFFF4}, {1, 0x060FFFF8}, {0x40, 0x06000900}};
    u32 at = 0x494;
    for (auto [count, to] : fills) {
        put_rom32(at, count);
        put_rom32(at + 4, to);
        at += 8;
    }
    // Copy records {count, destination, source}.
    struct Copy {
        u32 count, to, from;
    };
    const Copy copies[] = {
        {p_services::module.size / 4, p_services::module.base, kServicesImage},
        {p_cabinet::module.size / 4, p_cabinet::module.base, kCabinetImage},
        {1, 0x060FFFE0, 0x494},
        {1, 0x060FFFE4, 0x494},
    };
    at = 0x4B4;
    for (const Copy& c : copies) {
        put_rom32(at, c.count);
        put_rom32(at + 4, c.to);
        put_rom32(at + 8, c.from);
        at += 12;
    }
    put_rom32(0x510, 0x06100000);
    put_rom32(0x514, 0x060FE000);
    at = 0;
    for (auto [word, routine] : kSystemWords) {
        put_rom16(0x530 + 2 * at, word - 0x06000200);
        put_rom32(0x564 + 4 * at, routine);
        at++;
    }
    put_rom16(0x530 + 2 * at, 0xFFFF);
    // The services program's table of backup lane operations.
    at = 0;
    for (u32 op : {0x0600142Cu, 0x0600143Eu, 0x06001458u, 0x06001464u})
        put_rom32(kServicesImage + 0x0600141C - p_services::module.base + 4 * at++, op);
    // The restart commands by number -3 to 2: command 1, which the boot
    // decision gives after the cabinet program's first page, selects the
    // next slot, so the board goes on to the game in slot 0.
    at = 0;
    for (u32 command : {0x4186u, 0x41C2u, 0x4228u, 0x41E6u, 0x4170u, 0x41D0u})
        put_rom16(0x4164 + 2 * at++, command - 0x4164);
    // The slots' data by bus kind: the cartridge window for each.
    for (u32 kind = 0; kind < 4; kind++)
        put_rom32(0x47A0 + 4 * kind, 0x02000000);
}

void cart32(u32 offset, u32 v) {
    for (u32 k = 0; k < 4; k++)
        g_board.cartridge[offset + k] = u8(v >> (24 - 8 * k));
}

// A half-word of the main program's image, by its address once in place.
constexpr u32 kMainInCartridge = 0x00100000;
void main16(u32 address, u32 v) {
    const u32 at = kMainInCartridge + address - 0x06004000;
    g_board.cartridge[at] = u8(v >> 8);
    g_board.cartridge[at + 1] = u8(v);
}

// Slot 0's data: the initial program (header, boot block and its start
// records) and the main program that start record 1 copies to 0x06004000.
void make_cartridge() {
    g_board.cartridge.assign(kCartridgeSize, 0);
    const u32 block = p_cartridge_boot::module.base - 0x06004000;
    cart32(0xE0, block + p_cartridge_boot::module.size); // the initial program's size
    cart32(0xE8, 0x06100000);
    cart32(0xEC, 0x060FE000);
    const u32 record = 0xF10 + 16;
    cart32(record, 0x02000000 + kMainInCartridge);
    cart32(record + 4, p_stv::module.base);
    cart32(record + 8, p_stv::module.size / 4);
    cart32(record + 12, p_stv::module.base);
    // The main program's mode table: mode 3, the first the main loop runs,
    // at its call site.
    main16(0x06005B80 + 2 * (3 - 1), 78);
    // The boot block carries the CRC-32 its record holds; its last long is
    // read by none of its routines.
    force_crc(g_board.cartridge.data() + block, p_cartridge_boot::module.size, *p_cartridge_boot::module.crc);
}

bool ran(const SH2Module& m, u32 address) {
    const SH2Entry* end = m.funcs + m.nfuncs;
    const SH2Entry* e =
        std::lower_bound(m.funcs, end, address, [](const SH2Entry& x, u32 a) { return x.address < a; });
    return e != end && e->address == address && m.ran[e - m.funcs];
}

class PowerOn : public ::testing::Test {
  protected:
    void SetUp() override {
        g_cfg = SaturnConfig{};
        sh2_registry_init();
        sh2_deactivate_all();
        for (int i = 0; i < g_sh2_nmodules; i++)
            std::fill(g_sh2_modules[i]->ran, g_sh2_modules[i]->ran + g_sh2_modules[i]->nfuncs, 0);
        stv_blank_memory();
        g_board.path = std::string(1, '-'); // no cabinet memory file
        make_firmware();
        make_cartridge();
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(g_wram_l, 0, kWorkRamSize);
        std::memset(&g_master, 0, sizeof g_master);
        g_master.poll_budget = 256;
        g_cpu = &g_master;
        sh2_issue::reset();
    }
    // Runs the board from power-on for that many vertical blanks.
    void run(u64 vblanks) {
        PollOptions o;
        o.vblanks = vblanks;
        sat_set_poll_options(o);
        bios_boot();
        machine_loop(bios_first_read(), false);
        sat_set_poll_options(PollOptions{});
    }
};

// The road as far as the made-up images carry it. The sound driver load is
// the first step that needs more of the player's firmware than these tables:
// the packed driver at 0x32000, and a sound program that answers the
// firmware's mailbox. So the run ends where the firmware would unpack it; the
// cartridge above already holds what the road needs beyond that.
u32 g_sound_block;
void sound_driver_load(SH2Context& ctx) {
    g_sound_block = ctx.r[4];
    throw RunStop{};
}

TEST_F(PowerOn, the_firmware_sets_the_board_up_and_reaches_the_sound_driver_load) {
    sh2_activate(&p_firmware::module); // so that the firmware's direct call finds the stand-in
    RoutineOverride stop(0x1120, sound_driver_load);
    g_sound_block = 0;
    run(600);
    ASSERT_NE(g_sound_block, 0u) << "the sound driver load was reached";
    EXPECT_EQ(rt::ld32(g_sound_block + 8), 0x34F4Cu) << "the driver's parameter block";
    EXPECT_EQ(rt::ld16(g_sound_block + 12), 36u);
    EXPECT_TRUE(ran(p_firmware::module, 0x000031C4)) << "the power-on set-up after the reset";
    EXPECT_EQ(rt::ld32(0x06000780), 0x53454741u) << "the blank EEPROM's settings record rebuilt";
    EXPECT_TRUE(ran(p_cabinet::module, 0x0601270C)) << "the cabinet program's slot scan, found by its place";
    EXPECT_TRUE(ran(p_services::module, 0x06001412)) << "the services program's backup access";
    EXPECT_EQ(rt::ld32(0x06000240), 0x32524459u) << "the slave released";
}

} // namespace
