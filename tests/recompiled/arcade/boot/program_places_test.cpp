// The board's programs whose image CRC-32 the build does not know, found by
// their place: the main program that the firmware jumps to, the cabinet and
// services programs that it calls.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "recompiled/arcade/cabinet/module.h"
#include "recompiled/arcade/firmware/module.h"
#include "recompiled/arcade/services/module.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/control.h"
#include "runtime/core/frame.h"
#include "runtime/core/memory.h"
#include "runtime/core/overlay.h"
#include "runtime/core/sh2_issue.h"
#include "tests/support/own_process.h"

namespace {

constexpr u32 kReturn = 0x00003324; // behind a call in the firmware
constexpr u32 kMainBase = 0x06004000;

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

bool is_active(const SH2Module* m) {
    for (int i = 0; i < sh2_active_slots(); i++)
        if (sh2_active_slot(i) == m) return true;
    return false;
}

// The board as the firmware leaves it before it enters another program: only
// its own module active, work RAM holding whatever the player's images put
// there.
class ProgramPlaces : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_firmware::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(&ctx, 0, sizeof ctx);
        ctx.r[15] = 0x06100000;
        ctx.pr = kReturn;
        ctx.poll_budget = 100000;
        g_cpu = &g_master;
        sh2_issue::reset();
    }
    void TearDown() override { p_stv::module.crc = std::nullopt; }

    // Made-up bytes in place of the main program the firmware copied.
    static void put_main_image() {
        u32 x = 0x2545F491;
        for (u32 i = 0; i < p_stv::module.size; i++) {
            x = x * 1664525 + 1013904223;
            g_wram_h[(kMainBase & 0xFFFFF) + i] = u8(x >> 24);
        }
    }
    // The jump into the main program: a program start at its base.
    u32 jump_to_main() {
        try {
            ostrel_call(ctx, kMainBase);
        } catch (const ProgramStart& start) {
            return start.pc;
        }
        ADD_FAILURE() << "no program start";
        return 0;
    }

    SH2Context ctx;
};

TEST_F(ProgramPlaces, a_jump_to_the_main_program_starts_it_by_its_place_and_says_so_once) {
    // The place is told once per process: in a process of its own.
    in_own_process([&] {
        put_main_image();
        testing::internal::CaptureStderr();
        EXPECT_EQ(jump_to_main(), kMainBase);
        EXPECT_EQ(jump_to_main(), kMainBase);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(is_active(&p_stv::module));
        EXPECT_TRUE(is_active(&p_firmware::module)) << "the firmware's ROM stays reachable";
        EXPECT_EQ(count(log, "This build has no reference CRC-32 for STV; it is identified by its place."),
                  1u)
            << log;
        EXPECT_EQ(count(log, "program start"), 2u) << log;
    });
}

// Where the record carries the image's CRC-32 the same bytes are found by it.
TEST_F(ProgramPlaces, a_recorded_crc_identifies_the_same_image) {
    put_main_image();
    p_stv::module.crc = sh2_crc32(g_wram_h + (kMainBase & 0xFFFFF), p_stv::module.size, 0);
    EXPECT_EQ(sh2_identify(kMainBase), &p_stv::module);
    EXPECT_EQ(jump_to_main(), kMainBase);
    g_wram_h[(kMainBase & 0xFFFFF) + 0x100] ^= 1;
    EXPECT_EQ(sh2_identify(kMainBase), nullptr) << "a changed image no longer matches it";
}

// The firmware calls the services and cabinet programs; either becomes active
// beside it, runs, and returns to the firmware.
TEST_F(ProgramPlaces, the_services_entry_activates_its_program_and_returns) {
    ctx.r[4] = 0x0000BFFE;
    ostrel_call(ctx, 0x26000C00); // through the cache-through alias
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(wram::get32(g_wram_h, 0x348), 0x0000BFFEu) << "the services program's mask shadow";
    EXPECT_TRUE(is_active(&p_services::module));
    EXPECT_TRUE(is_active(&p_firmware::module));
}

TEST_F(ProgramPlaces, a_cabinet_routine_reached_with_nothing_active_there_activates_the_cabinet) {
    EXPECT_EQ(sh2_identify(0x06010000), &p_cabinet::module);
    testing::internal::CaptureStderr();
    sh2_call(ctx, 0x06018508); // the cabinet's empty routine
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_TRUE(is_active(&p_cabinet::module));
    EXPECT_NE(log.find("CABINET activated by a call to 06018508\n"), std::string::npos) << log;
}

} // namespace
