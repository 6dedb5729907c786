// The lever display: its set-up, the pictures by the held input (or the
// input word in mode 12), the turn count and its window, and the turn event.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kReserve = 0x0601562A, kClear = 0x060407FA, kDraw = 0x060103CA, kRelease = 0x06015792;
constexpr u32 kShotList = 0x0602EB30, kChildren = 0x0604A7DA, kActivate = 0x06005F68;
// Base of the display routine's stack frame during run_lever. Three words lie at +0, 96 bytes of
// lists at +12 and 24 more at +108, 132 bytes in all, and the tests read them there after the
// return.
constexpr u32 kFrame = stv_test::kStack - 32 - 132;

// A run_lever call is one frame of the display. Tests start either from SetUp, where the slot has
// no run and must reserve one, or from running(), which writes the state that a finished set-up
// leaves.
class Lever : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        put32(kObject + field::kRun, 0);
        g_result[kReserve] = kRun;
        stand_in(kReserve, reserve_run);
        stand_in(kClear, step_in<kClear>);
        stand_in(kDraw, step_in<kDraw>);
        stand_in(kRelease, step_in<kRelease>);
        stand_in(kShotList, step_in<kShotList>);
        stand_in(kChildren, step_in<kChildren>);
        stand_in(kActivate, step_in<kActivate>);
        put8(kModeByte, 6);
        put8(kObject + field::kKind, 1);
        // The thirty words all differ, so a word copied to the wrong place in the frame is
        // noticed.
        for (u32 k = 0; k < 120; k += 4)
            put32(kLeverShotList + k, 0x33000000 + k);
    }
    void run_lever() {
        // The tests index g_seen from the frame's first call, so older entries must go.
        g_seen.clear();
        call_pushed(f_0603CCE8, kObject, 0, 0, 0, {});
    }
    // A running display that saw code previous last frame.
    void running(u32 previous, u32 count, u32 timer) {
        // Kind 0xF4 with phase 1 is what the first frame leaves behind, so the routine goes past
        // its set-up.
        put8(kObject + field::kKind, 0xF4);
        put8(kObject + field::kPhase, 1);
        put32(kObject + field::kRun, kRun);
        put16(kObject + lever::kPrevious, previous);
        put16(kObject + lever::kTurnCount, count);
        put16(kObject + lever::kTurnTimer, timer);
    }
};

// Held input bits for each lever code.
constexpr u8 kBitsOf[10] = {0, 0x00, 0x10, 0x90, 0x80, 0xA0, 0x20, 0x60, 0x40, 0x50};

TEST_F(Lever, SetUpFillsTheFourPicturesAndRunsAtOnce) {
    put8(kPadHeld, 0x05);
    run_lever();
    // The set-up runs on into the first drawing within one call: one draw for the object, then one
    // for each of its three records.
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kClear, kDraw, kDraw, kDraw, kDraw}));
    EXPECT_EQ(get8(kObject + field::kKind), 0xF4u);
    EXPECT_EQ(get8(kObject + field::kPhase), 1u);
    EXPECT_EQ(get16(kObject + field::kColour), 0x400u);
    EXPECT_EQ(get16(kObject + field::kBaseColour), 0x400u);
    EXPECT_EQ(get32(kObject + field::kPatternTable), kLeverPieceTable);
    EXPECT_EQ(get16(kObject + field::kScreenX), 64u);
    EXPECT_EQ(get16(kObject + field::kScreenY), 0xFFC0u);
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(get8(record(i) + rec::kKind), 4u);
        EXPECT_EQ(get16(record(i) + rec::kDrawMode), 0x80u);
        EXPECT_EQ(get32(record(i) + rec::kPatternTable), kLeverPieceTable);
        EXPECT_EQ(get16(record(i) + 12), 64u);
        EXPECT_EQ(get16(record(i) + 14), 0xFFC0u);
    }
    // Buttons 0 and 2 held, lever centred.
    EXPECT_EQ(get16(record(0) + rec::kPattern), 11u);
    // Record i shows pattern 10 + 2i, plus 1 while button bit i is held. Held 0x05 gives 10 + 1 =
    // 11, 12 + 0 = 12 and 14 + 1 = 15.
    EXPECT_EQ(get16(record(1) + rec::kPattern), 12u);
    EXPECT_EQ(get16(record(2) + rec::kPattern), 15u);
    EXPECT_EQ(get16(kObject + field::kPattern), 1u);
    EXPECT_EQ(get16(kObject + lever::kPrevious), 1u);
    EXPECT_EQ(g_seen[2].r4, kObject + 16);
    EXPECT_EQ(g_seen[3].r4, record(0));
    EXPECT_EQ(g_seen[5].r4, record(2));

    // No run: the slot frees itself and nothing is drawn.
    SetUp();
    // This must follow SetUp, which puts kRun back as the reserve answer.
    g_result[kReserve] = 0;
    run_lever();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);

    // Another phase: the lists reach the frame, nothing else happens.
    SetUp();
    put8(kObject + field::kPhase, 2);
    run_lever();
    EXPECT_TRUE(g_seen.empty());
    // The source list is split: its first 24 bytes land at +108 and the other 96 at +12. For k =
    // 28 the offset is 108 - 96 + 4 = 16.
    for (u32 k = 0; k < 120; k += 4)
        EXPECT_EQ(get32(kFrame + 108 - 96 * (k >= 24) + (k < 24 ? k : k - 24)), 0x33000000 + k) << k;
}

TEST_F(Lever, LeverCodesByTheHeldBits) {
    struct Case {
        u32 bits, code;
    };
    // Codes 2 to 9 go round the eight directions and 1 is the centre. When opposite bits are held
    // together, 0x20 wins over 0x10 and 0x40 over 0x80, so 0xF0 reads as 0x60, code 7.
    const Case cases[] = {{0x00, 1}, {0x10, 2}, {0x90, 3}, {0x80, 4}, {0xA0, 5}, {0x20, 6}, {0x60, 7},
                          {0x40, 8}, {0x50, 9}, {0x30, 6}, {0xC0, 8}, {0xF0, 7}, {0xB0, 5}, {0xD0, 9}};
    for (const Case& c : cases) {
        SetUp();
        // The previous code equals the expected one and the count is 0, so the turn event stays
        // out of this test.
        running(c.code, 0, 5);
        put8(kPadHeld, c.bits | 0x02);
        run_lever();
        EXPECT_EQ(get16(kObject + lever::kCode), c.code) << std::hex << c.bits;
        EXPECT_EQ(get16(kObject + field::kPattern), c.code) << std::hex << c.bits;
        EXPECT_EQ(get16(record(1) + rec::kPattern), 13u);
        EXPECT_EQ(get16(record(0) + rec::kPattern), 10u);
    }
}

TEST_F(Lever, OneStepTurnsCountWithinTheWindow) {
    struct Case {
        const char* why;
        u32 previous, code, count, timer;
        u32 count_after, timer_after;
    };
    // Codes 2 to 9 form a ring, so 9 to 2 is one step forward. Count and timer are 16-bit and
    // wrap. At timer 64 the count is cleared instead of stepped: 23 becomes 0, not the 24 that
    // would fire the event.
    const Case cases[] = {
        {"9 to 2 turns forward", 9, 2, 5, 7, 6, 8},
        {"2 to 9 turns back", 2, 9, 5, 7, 4, 8},
        {"one step", 4, 5, 0xFFFF, 7, 0, 8},
        {"two steps count nothing", 3, 5, 5, 7, 5, 8},
        {"no move counts nothing", 4, 4, 5, 7, 5, 8},
        {"from the centre: both cleared", 1, 3, 5, 7, 0, 0},
        {"to the centre: nothing", 4, 1, 5, 7, 5, 7},
        {"window start clears the count", 4, 5, 23, 64, 0, 65},
        {"timer wraps", 4, 5, 2, 0xFFFF, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        running(c.previous, c.count, c.timer);
        put8(kPadHeld, kBitsOf[c.code]);
        run_lever();
        EXPECT_EQ(get16(kObject + lever::kTurnCount), c.count_after) << c.why;
        EXPECT_EQ(get16(kObject + lever::kTurnTimer), c.timer_after) << c.why;
        // The previous code follows the lever in every case, even where the count and timer stay
        // put.
        EXPECT_EQ(get16(kObject + lever::kPrevious), c.code) << c.why;
        EXPECT_EQ(seen_of(kDraw).size(), 4u) << c.why;
    }
}

TEST_F(Lever, TheTwentyFourthTurnFiresTheEvent) {
    // The event fires in both directions: 23 + 1 = 24, and 0xFFE9 is -23 as a signed word, so one
    // step back gives -24.
    for (auto [previous, code, count] : {std::tuple{5u, 6u, 23u}, std::tuple{6u, 5u, 0xFFE9u}}) {
        SetUp();
        running(previous, count, 9);
        put8(kPadHeld, kBitsOf[code]);
        run_lever();
        EXPECT_EQ(order(), (std::vector<u32>{kRelease, kShotList, kChildren, kChildren, kActivate}));
        // The fifth argument is compared with itself, so only r4 to r7 are really checked here.
        EXPECT_EQ(g_seen[1], (Seen{kShotList, kObject + 16, kFrame + 108, 0x140, 64, g_seen[1].fifth}));
        // The two child calls take the 48-byte halves of the 96 bytes at +12, and share the three
        // words at the frame's base through r6.
        EXPECT_EQ(g_seen[2], (Seen{kChildren, kObject, kFrame + 12, kFrame, 0x140, 64}));
        EXPECT_EQ(g_seen[3], (Seen{kChildren, kObject, kFrame + 60, kFrame, 0x140, 64}));
        EXPECT_EQ(g_seen[4].r4, 0x06028F6Cu);
        EXPECT_EQ(g_seen[4].r5, kObject);
        EXPECT_EQ(get32(kFrame), 0x380u);
        EXPECT_EQ(get32(kFrame + 4), 0u);
        EXPECT_EQ(get32(kFrame + 8), 0u);
        // Neither the timer nor the previous code moves on the event frame.
        EXPECT_EQ(get16(kObject + lever::kTurnTimer), 9u);
        EXPECT_EQ(get16(kObject + lever::kPrevious), previous);
    }
    // At a window start the 24th step counts for nothing.
    SetUp();
    // 128 is twice 64, so it starts a window just as 64 does.
    running(5, 23, 128);
    put8(kPadHeld, kBitsOf[6]);
    run_lever();
    EXPECT_TRUE(seen_of(kRelease).empty());
    EXPECT_EQ(get16(kObject + lever::kTurnCount), 0u);
}

TEST_F(Lever, InModeTwelveThePicturesFollowTheInputWord) {
    put8(kModeByte, 12);
    // Outside mode 12, going from code 5 to 6 with the count at 23 would fire the event.
    running(5, 23, 9);
    put8(kPadHeld, kBitsOf[6] | 0x01);
    // The word is 0x56: direction bits 0x50 give picture 9, and buttons 1 and 2 are down. The pad
    // differs in both, yet it still sets the stored code, 6.
    put16(kInputCurrent, 0x0054 | 0x02);
    run_lever();
    EXPECT_EQ(get16(kObject + lever::kCode), 6u);
    EXPECT_EQ(get16(kObject + field::kPattern), 9u);
    EXPECT_EQ(get16(record(0) + rec::kPattern), 10u);
    EXPECT_EQ(get16(record(1) + rec::kPattern), 13u);
    EXPECT_EQ(get16(record(2) + rec::kPattern), 15u);
    // No counting: the state stays.
    EXPECT_EQ(get16(kObject + lever::kTurnCount), 23u);
    EXPECT_EQ(get16(kObject + lever::kTurnTimer), 9u);
    EXPECT_EQ(get16(kObject + lever::kPrevious), 5u);
    EXPECT_EQ(seen_of(kDraw).size(), 4u);
}

} // namespace
} // namespace large_test
