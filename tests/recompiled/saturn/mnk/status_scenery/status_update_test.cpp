// The per-frame status update: whose score and flash a frame serves, the
// flash's blinking, and the schedule and choice of the state rows.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Runs the status update one frame at a time with a chosen counter, then reads the layer and the
// state it keeps. An odd counter serves player 0's score and flash and an even one player 1's.
// State rows follow a slower schedule of their own, taken from higher counter bits, or run at once
// on a request. The ship word can hold back scores and rows, so it is set before the frame.
constexpr u32 kCounter = 0x060C552C;

class StatusUpdate : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        formatted_print();
        divisions();
        put_text(kFlashBlank, "abcd");
        put_text(kFlashOneDigit, "x*?y");
        // Each planted entry has its own cell values, so rows_at can tell which one the update
        // chose.
        for (u32 n : {2u, 3u, 4u, 9u, 10u, 12u})
            row_entry(n);
    }
    void frame(u32 counter) {
        put32(kCounter, counter);
        run(f_0602294A);
    }
    static void ship(u16 w) { put16(kShipWord, w); }
};

TEST_F(StatusUpdate, scores_are_reprinted_when_changed_unless_out_of_play_or_joining) {
    // Bits 0x0010 and 0x1000 stop player 0's score and 0x2000 stops player 1's. In the third case
    // player 1's 700 has changed, but counter 3 serves player 0, so nothing is printed.
    struct Case {
        u32 counter;
        u16 ship;
        u32 score0, score1;
        int printed; // the player printed, or -1
    } cases[] = {
        {1, 0, 500, 0, 0},       {2, 0, 0, 700, 1},       {3, 0, 0, 700, -1}, // player 0's scores equal
        {1, 0x0010, 500, 0, -1}, {1, 0x1000, 500, 0, -1}, {2, 0x2000, 0, 700, -1},
        {2, 0x0010, 0, 700, 1}, // player 0's bit does not stop player 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter * 0x10000 + k.ship);
        clear_calls();
        ship(k.ship);
        put32(kPlayerScores, k.score0);
        put32(kPlayerScores + 4, k.score1);
        // A score is printed only when it differs from its shown copy, so both copies go back to 0
        // for each case.
        put32(kShownScores, 0);
        put32(kShownScores + 4, 0);
        frame(k.counter);
        const auto prints = g_prints;
        ASSERT_EQ(prints.size(), k.printed < 0 ? 0u : 1u);
        if (k.printed < 0) continue;
        EXPECT_EQ(text_at(k.printed ? 0xBC : 0x84), std::to_string(k.printed ? k.score1 : k.score0));
        EXPECT_EQ(prints[0].value, k.printed ? k.score1 : k.score0);
        EXPECT_EQ(get32(kShownScores + 4 * k.printed), k.printed ? k.score1 : k.score0);
    }
}

TEST_F(StatusUpdate, the_flash_blinks_code_and_blank_and_ends_blank) {
    // The second word belongs to player 1, whom the even counter 0 serves.
    put16(kFlashCodes + 2, 5);
    put16(kFlashTimers + 2, 2);
    frame(0); // player 1: 2 -> 1, odd: the code
    EXPECT_EQ(get16(kFlashTimers + 2), 1u);
    EXPECT_EQ(text_at(0x1BC), "x*5y");
    frame(0); // 1 -> 0, even: the blank text
    EXPECT_EQ(get16(kFlashTimers + 2), 0u);
    EXPECT_EQ(text_at(0x1BC), "abcd");
    // The marker cell would be overwritten by any print, even by the same blank text.
    put16(kPlane + 0x1BC, 0x4444);
    frame(0);
    EXPECT_EQ(cell(0x1BC), 0x4444u) << "a stopped timer prints nothing";
    EXPECT_EQ(get16(kFlashTimers + 2), 0u);
    // A timer of 1 drops to 0 before it is tested, so code 7 is never seen and the blank comes at
    // once.
    put16(kFlashCodes, 7);
    put16(kFlashTimers, 1);
    frame(1);
    EXPECT_EQ(text_at(0x194), "abcd") << "player 0 at its own place";
}

TEST_F(StatusUpdate, state_rows_follow_the_counter_schedule_and_the_text_phase) {
    // Rows come when the counter's low four bits are 12. Bit 0x10 picks the player and bit 0x20
    // the phase: 12 is player 0 in phase one, 60 is player 1 in phase two. Phase one prints entry
    // 3. Phase two prints entry 4, or 2 when the counter byte is 1, or 10 with flag 0x4000. A
    // request skips only the wait for 12: 45 still means player 0 in phase two.
    struct Case {
        const char* name;
        u32 counter;
        u16 ship, flags;
        u8 counter_byte, request;
        int rows0, rows1; // entry printed for each player, or -1
    } cases[] = {
        {"12: player 0, phase one", 12, 0x0030, 0, 0, 0, 3, -1},
        {"44: player 0, phase two", 44, 0x0030, 0, 0, 0, 4, -1},
        {"28: player 1, phase one", 28, 0x0030, 0, 0, 0, -1, 3},
        {"60: player 1, phase two", 60, 0x0030, 0, 1, 0, -1, 2},
        {"phase two with the flags", 44, 0x0030, 0x4000, 0, 0, 10, -1},
        {"other counters do nothing", 13, 0x0030, 0, 0, 0, -1, -1},
        {"the request runs it at once", 45, 0x0030, 0, 0, 1, 4, -1},
        {"bit 0x80 before the held rows", 44, 0x01B0, 0, 0, 0, 3, -1},
        {"held rows print nothing", 60, 0x0230, 0, 0, 0, -1, -1},
        {"in play prints nothing", 12, 0x0020, 0, 0, 1, -1, -1},
        {"joining only prints nothing", 12, 0x1000, 0, 0, 0, -1, -1},
    };
    put_bytes(kAreaLowByte, {1});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        ship(k.ship);
        put16(kPlayerFlags, k.flags);
        put_bytes(kCreditCount, {k.counter_byte});
        put_bytes(kTextRequest, {k.request});
        // Different marks show whose was cleared.
        put_bytes(kPlayerStartMarks, {0x11, 0x22});
        frame(k.counter);
        EXPECT_EQ(rows_at(0x84), k.rows0);
        EXPECT_EQ(rows_at(0xBC), k.rows1);
        EXPECT_EQ(get8(kTextRequest), 0u);
        const u32 r = (k.counter & 0x10) ? 1 : 0;
        const int shown = r ? k.rows1 : k.rows0;
        // Printing entry 2 or 4 clears the served player's mark; entries 3 and 10, and frames
        // without rows, leave it.
        EXPECT_EQ(get8(kPlayerStartMarks + r), shown == 2 || shown == 4 ? 0u : r ? 0x22u : 0x11u);
        EXPECT_EQ(get8(kPlayerStartMarks + 1 - r), r ? 0x11u : 0x22u) << "the other player's mark stays";
    }
    // Neither the counter nor the ship word lets rows through here, yet the request is used up.
    ship(0);
    put_bytes(kTextRequest, {7});
    frame(6);
    EXPECT_EQ(get8(kTextRequest), 0u) << "any request value, whether or not rows were printed";
}

} // namespace
