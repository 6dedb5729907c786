// The services' own start detection: a qualifying Start press per player or
// any Start under the shared start, and the start status word with the
// count-down it begins.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace p_services {
// Declared here for its ran counter, which the last test sets to 0 and reads back to show that the
// routine was not entered as a call of its own.
extern Routine r_060010F4;
}

namespace board_test {
namespace {

using namespace p_services;

constexpr u32 kStartService = 0x06007800;

// Records the call first and then takes both operands from that record, so the shift uses the
// registers as the caller set them. A value of 1 in r0 with 14 in r1 gives 0x4000, the start bit
// of player 2.
void shift_stand_in(SH2Context& ctx) {
    recorder<callee::kShiftLeft>(ctx);
    ctx.r[0] = g_calls.back().r0 << g_calls.back().r1;
}

class StartDetection : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        put32(slot::kStartCodes, kStartService);
        stand_in(kStartService, recorder<kStartService>);
        stand_in(callee::kShiftLeft, shift_stand_in);
        // Entry 0 keeps its 9 throughout the first test, which overwrites entries 1 and 3 only.
        // That 9 is the low byte of the expected 0x1209.
        stv_test::put_bytes(kStartCountTable, {9, 20, 25, 30});
    }
    void press_start(u32 player) { put16(kPlayerSwitches + 8 * player + switches::kPressed, 0x0400); }
    void status(u32 record, u32 state) { put8(kCreditReport + 4 * record + 3, state); }
};

TEST_F(StartDetection, the_countdown_publishes_the_start_status_word) {
    struct Case {
        const char* name;
        u32 settings, player_bits, count_bytes, word;
    };
    const Case cases[] = {
        {"shared start, count 30", 0x0C04, 0x2000, 30, 0x231E},
        {"own starts take selector 0", 0x0004, 0x1000, 30, 0x1209},
        {"a count byte of 0x90 sets bits 7-15", 0x0400, 0x0000, 0x90, 0xFF90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        put16(kCabinetConfigLow, c.settings);
        put16(kStartPlayerBit, c.player_bits);
        put8(kStartCountTable + 1, c.count_bytes);
        put8(kStartCountTable + 3, c.count_bytes);
        // The low three bits must go while 0x20 stays, so 0x27 ends as 0x20. The selector is
        // preset to 2 so that the 0 read afterwards proves a write.
        put32(kServicesFlags, 0x00000027);
        put8(kStartSelector, 2);
        mark_saved();
        run(f_060010F4);
        expect_saved();
        // 0x231E splits into the player bit 0x2000, 0x0300 in bits 8-9 and the count 0x1E, which
        // is 30. A count byte counts as signed, so 0x90 widens to 0xFF90 and fills the upper byte.
        EXPECT_EQ(get16(kCountdownWord), c.word);
        EXPECT_EQ(get16(kSecondTicks), 60u);
        EXPECT_EQ(get32(kServicesFlags), 0x00000020u);
        EXPECT_EQ(get8(kStartSelector), 0u);
        ASSERT_EQ(calls_to(kStartService).size(), 1u);
        EXPECT_EQ(calls_to(kStartService)[0].r4, 0xFFFFFFFEu);
        EXPECT_EQ(calls_to(kStartService)[0].pr, kReturn); // its return is the caller's
        EXPECT_EQ(ticks(), 0);
    }
}

TEST_F(StartDetection, each_player_with_a_start_and_credit_starts) {
    struct Case {
        const char* name;
        u32 mode, r4;
        std::vector<u32> pressed;
        // A status of 2 lets a pressed Start through and a status of 1 does not. Mode 0x04 looks
        // at the player's own record, mode 0x00 at record 0 for everyone.
        u32 status0, status2;
        u32 starts, last_bit;
    };
    const Case cases[] = {
        {"no player examined", 0x04, 0xFFFFFFFF, {0}, 2, 2, 0, 0},
        {"per-player records", 0x04, 3, {0, 2}, 1, 2, 1, 0x4000},
        {"every player judged by record 0", 0x00, 3, {0, 2}, 2, 1, 2, 0x4000},
        {"record 0 says no", 0x00, 3, {0, 2}, 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected call counts are for one case alone and nothing else in the loop clears the
        // log, so each case goes through the whole setup again.
        SetUp();
        put16(kCabinetConfigLow, 0);
        put8(kReportModeByte, c.mode);
        for (u32 p : c.pressed)
            press_start(p);
        status(0, c.status0);
        status(2, c.status2);
        // r4 is the highest player index, inclusive: 3 examines players 0 to 3, and a negative
        // value examines nobody.
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_06001028);
        expect_saved();
        EXPECT_EQ(calls_to(kStartService).size(), c.starts);
        EXPECT_EQ(calls_to(callee::kShiftLeft).size(), c.starts);
        if (c.starts) {
            // Each start overwrites the bit. With players 0 and 2 both starting, 0x1000 is
            // replaced by 0x4000.
            EXPECT_EQ(get16(kStartPlayerBit), c.last_bit);
            EXPECT_EQ(get16(kCountdownWord) & 0xF000, c.last_bit);
            EXPECT_EQ(calls_to(kStartService).back().pr, 0x060010CAu);
            EXPECT_EQ(calls_to(callee::kShiftLeft).back().pr, 0x060010C2u);
        }
        const int loops = i32(c.r4) < 0 ? 0 : 3; // three repeats of the loop
        // Two starts over four players give 3 + 2 * 2 = 7 ticks.
        EXPECT_EQ(ticks(), loops + 2 * int(c.starts));
    }
}

TEST_F(StartDetection, the_shared_start_takes_any_start_button) {
    put16(kCabinetConfigLow, 0x0800);
    // No player is identified under the shared start, so the bit already stored must survive and
    // reappear at the top of the countdown word.
    put16(kStartPlayerBit, 0x8000);
    put16(kSystemSwitches + switches::kPressed, 0);
    ctx.r[4] = 3;
    run(f_06001028);
    EXPECT_TRUE(calls_to(kStartService).empty());
    EXPECT_EQ(ctx.r[15], kStack);

    put16(kSystemSwitches + switches::kPressed, 0x0040);
    *r_060010F4.ran = 0;
    mark_saved();
    run(f_06001028);
    expect_saved();
    ASSERT_EQ(calls_to(kStartService).size(), 1u);
    EXPECT_EQ(calls_to(kStartService)[0].pr, kReturn); // jumped into, not called
    EXPECT_EQ(get16(kStartPlayerBit), 0x8000u);
    // 25 is entry 2 of the count table, and 0x8000 is the untouched player bit.
    EXPECT_EQ(get16(kCountdownWord), 0x8100u | 25);
    EXPECT_EQ(*r_060010F4.ran, 0); // its steps ran inside the caller
    EXPECT_EQ(ticks(), 2);
}

} // namespace
} // namespace board_test
