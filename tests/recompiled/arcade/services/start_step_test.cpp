// The start sequence: the countdown's seconds and published word, the state
// bits that make the step act or wait, and the start check's loops, which go
// on after a start or an offer.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

constexpr u32 kStartBuffer = 0x06003000;
constexpr u32 kStartCodes = 0x06003010;
constexpr u32 kStartGate = 0x00003020;

// Both routines under test, f_06000E22 for one pass of the sequence and f_06000F44 for the start
// check, run against recorders. The countdown's own start is replaced too, so here only the call
// to it can be checked, not the word it would write.
class StartStep : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        put32(slot::kStartBuffer, kStartBuffer);
        put32(slot::kStartCodes, kStartCodes);
        // The gate is reached through a pointer in firmware ROM rather than in a work RAM slot,
        // hence the separate write helper.
        put_rom32(kFirmwareStartGate, kStartGate);
        stand_in(kStartBuffer, recorder<kStartBuffer>);
        stand_in(kStartCodes, recorder<kStartCodes>);
        stand_in(kStartGate, recorder<kStartGate>);
        stand_in(callee::kStartOffered, recorder<callee::kStartOffered>);
        stand_in(callee::kBeginCountdown, recorder<callee::kBeginCountdown>);
        stand_in(callee::kShiftLeft, shift_stand_in);
    }
    // Always shifts 1 and ignores r0, so a wrong value in r0 would not show in the result. The
    // free play test therefore checks r0 separately.
    static void shift_stand_in(SH2Context& ctx) {
        recorder<callee::kShiftLeft>(ctx);
        ctx.r[0] = 1u << ctx.r[1];
    }
    // Lists the r4 argument of each call to the code service in call order. An empty list means
    // that no code was sent.
    std::vector<u32> codes() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kStartCodes))
            out.push_back(c.r4);
        return out;
    }
};

// A second passes only on a pass that finds the tick at 0, which then reloads it with 60. Sixty
// passes bring it down to 0 again and the next one counts, which makes 61.
TEST_F(StartStep, the_countdown_counts_a_second_every_61st_pass) {
    struct Case {
        // The low seven bits of the word are the seconds. With 0x130A and a tick of 0, 10 becomes
        // 9 and the word 0x1309; with a tick of 5 only the tick changes.
        u32 word, ticks, start_bit;
        u32 word_after, ticks_after;
    };
    const Case cases[] = {
        {0x130A, 0, 0x1000, 0x1309, 60},          // the second passes: 10 -> 9
        {0x130A, 5, 0x1000, 0x130A, 4},           // bits 8-9 kept, 12-15 from the start bit
        {0x0000, 0, 0x8000, 0x8000, 60},          // 0 stays 0
        {0x007F, 0, 0x2000, 0x207F, 60},          // 127 stands still
        {0x0005, 0x8000, 0x4000, 0x4005, 0x7FFF}, // the tick wraps, no second
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kServicesFlags, start::kCountdown);
        put16(kCountdownWord, c.word);
        put16(kSecondTicks, c.ticks);
        put16(kStartPlayerBit, c.start_bit);
        run(f_06000E22);
        EXPECT_EQ(get16(kCountdownWord), c.word_after);
        EXPECT_EQ(get16(kSecondTicks), c.ticks_after);
        // The buffer call belongs to every countdown pass, whether or not a second went by.
        EXPECT_EQ(calls_to(kStartBuffer).size(), 1u);
    }
}

TEST_F(StartStep, a_press_during_the_countdown_sends_minus_3_while_seconds_are_left) {
    put32(kServicesFlags, start::kCountdown);
    // High enough that neither of the two passes reaches 0, so the seconds stay as the loop sets
    // them.
    put16(kSecondTicks, 10);
    put16(kPlayerSwitches + switches::kPressed, 0x0001);
    // The press stays set for both passes, so the only difference is the seconds: 3 sends the code
    // and 0 sends nothing.
    for (u32 seconds : {3u, 0u}) {
        g_calls.clear();
        put16(kCountdownWord, seconds);
        run(f_06000E22);
        EXPECT_EQ(codes(), seconds ? std::vector<u32>{u32(-3)} : std::vector<u32>{});
    }
}

TEST_F(StartStep, only_one_state_bit_runs_a_state_and_hold_stops_all) {
    struct Case {
        // start_hold is a word of its own, separate from the hold bit 0x10 in the flags. The bit
        // also suppresses the buffer call, while the word lets that call happen and stops what
        // follows.
        u32 flags, start_hold;
        size_t buffer_calls, offered_calls;
        u32 ticks_after;
    };
    const Case cases[] = {
        {0x30, 0, 0, 0, 9},  // countdown and hold: only the tick
        {0x06, 0, 1, 0, 10}, // two start bits: the buffer call, nothing after
        {0x02, 1, 1, 0, 10}, // start_hold: nothing after the buffer call
        {0x22, 0, 1, 0, 9},  {0x02, 0, 1, 1, 10}, {0x00, 0, 0, 0, 10},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kServicesFlags, c.flags);
        put16(kStartHold, c.start_hold);
        // Tells whether the countdown's tick ran: it drops to 9 only in the cases with flag 0x20
        // set.
        put16(kSecondTicks, 10);
        // The offer receives the mode byte shifted down by three, so 2 << 3 arrives in r4 as 2.
        put8(kReportModeByte, 2 << 3);
        run(f_06000E22);
        EXPECT_EQ(calls_to(kStartBuffer).size(), c.buffer_calls) << c.flags;
        EXPECT_EQ(calls_to(callee::kStartOffered).size(), c.offered_calls) << c.flags;
        if (c.offered_calls) {
            EXPECT_EQ(calls_to(callee::kStartOffered)[0].r4, 2u);
        }
        EXPECT_EQ(get16(kSecondTicks), c.ticks_after) << c.flags;
        // Checked for every case because the step leaves at different points, and each way out
        // must restore the stack pointer.
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(StartStep, waiting_sends_code_1_on_a_press_when_the_cabinet_asks_and_checks_starts) {
    put32(kServicesFlags, start::kWaiting);
    // Player 1's switches, eight bytes after player 0's. The bit is not the Start bit 0x0400, so
    // any code sent comes from the general press check and not from a start.
    put16(kPlayerSwitches + 8 + switches::kPressed, 0x0010);
    put8(kReportModeByte, 0x00);
    for (u32 config : {0u, 8u}) {
        g_calls.clear();
        put32(kCabinetConfig, config);
        run(f_06000E22);
        EXPECT_EQ(codes(), config ? std::vector<u32>{1} : std::vector<u32>{});
        ASSERT_EQ(calls_to(kStartBuffer).size(), 1u);
        // The buffer call passes an address in r4, and the long stored there must be 0.
        EXPECT_EQ(get32(calls_to(kStartBuffer)[0].r4), 0u);
    }
}

TEST_F(StartStep, free_play_starts_for_every_pressed_start_the_last_one_winning) {
    put8(kReportModeByte, 0x01);
    put16(kPlayerSwitches + switches::kPressed, 0x0400);
    put16(kPlayerSwitches + 8 + switches::kPressed, 0x0400);
    // Player 2 presses as well, but r4 = 1 ends the check after player 1. A third countdown call
    // would mean that the limit was ignored.
    put16(kPlayerSwitches + 16 + switches::kPressed, 0x0400); // beyond n
    ctx.r[4] = 1;
    mark_saved();
    run(f_06000F44);
    expect_saved();
    EXPECT_EQ(calls_to(callee::kBeginCountdown).size(), 2u);
    // Player 0 stores 0x1000 first and player 1 then replaces it with 0x2000, so the highest
    // pressed index wins.
    EXPECT_EQ(get16(kStartPlayerBit), 0x2000u);
    const std::vector<Call> shifts = calls_to(callee::kShiftLeft);
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_EQ(shifts[1].r0, 1u);
    // The shift count is 12 plus the player index, 13 for player 1.
    EXPECT_EQ(shifts[1].r1, 13u);
}

TEST_F(StartStep, coin_play_offers_a_start_for_each_player_the_firmware_agrees_to) {
    struct Case {
        u32 mode;
        u32 statuses[4];
        // The gate's replies in call order, the last one repeating: {0, 1} refuses player 0 and
        // agrees to the other three, giving four gate calls and three offers.
        std::vector<u32> answers;
        // A player whose credit record does not allow a start is dropped before the gate is asked,
        // so four statuses of 1 give no gate call at all.
        size_t gate_calls, offers;
    };
    const Case cases[] = {
        {0x00, {2, 0, 0, 0}, {1}, 4, 4}, // common credits: record 0 for all four
        {0x00, {2, 0, 0, 0}, {0, 1}, 4, 3},
        {0x04, {0, 0, 2, 0}, {1}, 1, 1}, // individual: only player 2
        {0x04, {1, 1, 1, 1}, {1}, 0, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_answers[kStartGate] = c.answers;
        put8(kReportModeByte, c.mode);
        for (u32 p = 0; p < 4; p++)
            put8(kCreditReport + 4 * p + credit::kStatus, c.statuses[p]);
        put32(kServicesFlags, 0x4D);
        ctx.r[4] = 3;
        run(f_06000F44);
        EXPECT_EQ(calls_to(kStartGate).size(), c.gate_calls);
        EXPECT_EQ(codes(), std::vector<u32>(c.offers, u32(-2)));
        // An offer clears bits 2 and 3 and sets bit 1, leaving the rest: 0x4D becomes 0x43.
        // Further offers in the same check change nothing more.
        EXPECT_EQ(get32(kServicesFlags), c.offers ? 0x43u : 0x4Du);
    }
}

TEST_F(StartStep, a_negative_player_index_returns_at_once) {
    // Free play and a pressed Start would begin a countdown for player 0, so an empty call log can
    // only come from the negative index.
    put8(kReportModeByte, 0x01);
    put16(kPlayerSwitches + switches::kPressed, 0x0400);
    ctx.r[4] = u32(-1);
    run(f_06000F44);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ctx.r[15], kStack);
}

} // namespace
} // namespace board_test
