// The large enemy's movement: entry to depth 0, hover with its drift and new
// heights, leave, and the tail every frame runs.
#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

// Nine 16-bit body pictures. Entry 4 is the level one, lower entries are for climbing and higher
// ones for sinking. SetUp fills them with 0x3300 to 0x3308, so a picture read back names its own
// entry.
constexpr u32 kPatterns = 0x060EA758;
constexpr u32 kDepthStep = 0x06045120, kHeightApproach = 0x060452F2, kLeaveApproach = 0x060451CC;
constexpr u32 kFrameCounter = 0x0609010C;
// The mode sits in the low byte of the flags word at slot + 112. The bits above it survive a
// change of mode, as 0x0C10 turning into 0x0CF0 shows.
constexpr u32 kEntry = 0x00, kHover = 0x10, kLeave = 0xF0;

u32& settled() {
    static u32 answer;
    return answer;
}

namespace movement_stand_ins {
// The real depth step, recorded.
void depth_step(SH2Context& c) {
    // Logged before the real routine runs, while the arguments are still in their registers. The
    // zeros keep r7 and the stack out of comparisons.
    log().push_back({kDepthStep, c.r[4], c.r[5], c.r[6], 0, 0});
    p_mnk::f_06045120(c);
}
// The height approach: its step is the long pushed by the caller; it spoils
// MACL, which the caller must keep.
void height_approach(SH2Context& c) {
    log().push_back({kHeightApproach, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    // move() finds 0x5A5A1234 in MACL afterwards only if the code under test kept it across this
    // call.
    c.macl = 0xDEAD;
    c.r[0] = settled();
    rts(c);
}
// Sets no answer and leaves the velocity alone, so a test can judge only the arguments it was
// given.
void leave_approach(SH2Context& c) {
    log().push_back({kLeaveApproach, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    rts(c);
}
} // namespace movement_stand_ins

class MovementTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        for (u32 i = 0; i < 9; i++)
            put16(kPatterns + 2 * i, 0x3300 + i);
        settled() = 0;
        stand_in(kDepthStep, movement_stand_ins::depth_step);
        stand_in(kHeightApproach, movement_stand_ins::height_approach);
        stand_in(kLeaveApproach, movement_stand_ins::leave_approach);
        put16(kSlot + 126, 200); // as set-up leaves it
        put32(kFrameCounter, 1); // no nudge, no push
    }
    void move() {
        run(p_stg_b::f_060E3B70);
        EXPECT_EQ(ctx.macl, 0x5A5A1234u);
    }
    u32 mode() const { return get16(kSlot + 112); }
    i32 word(u32 offset) const { return i16(get16(kSlot + offset)); }
    u32 body_pattern() const { return get16(child(2) + 4); }
    // Heights count upwards while y grows downwards, so the target is negated: a height of 200
    // becomes -200.0, which is 0xFF380000 in 16.16 fixed point. The pushed step 0x8000 is 0.5.
    Call approach_to(i32 height) const {
        return {kHeightApproach, kSlot + 68, 0xFFFE0000, kSlot + 56, u32(-(height << 16)), 0x8000};
    }
};

// None of these flags has 0x00, 0x10 or 0xF0 as its low byte, so entry, hover and leave must all
// stay out, even though a screen y of 0 would start an entry.
TEST_F(MovementTest, other_modes_run_only_the_common_tail) {
    for (u32 flags : {0x000Fu, 0x0520u, 0x0C01u}) {
        SCOPED_TRACE(flags);
        log().clear();
        put16(kSlot + 112, flags);
        put16(kSlot + 30, 0);
        put32(kSlot + 60, fx(16));
        put32(kSlot + 52, fx(10));
        put32(kSlot + 56, fx(20));
        put32(kSlot + 68, 0x30000);
        put16(kSlot + 124, 7);
        put32(kLinked + 48, fx(1));
        put32(kLinked + 52, fx(2));
        move();
        EXPECT_EQ(mode(), flags);
        EXPECT_EQ(get32(kSlot + 60), fx(16));
        EXPECT_EQ(word(116), 0);
        EXPECT_EQ(get32(kSlot + 68), 0x28000u); // limited to 2.5
        // The limited speed picks the picture: 0x28000 / 0xA000 is 4, and 4 past the level entry
        // is entry 8.
        EXPECT_EQ(body_pattern(), 0x3308u);
        EXPECT_EQ(word(124), 4); // clamped
        // The longs at kLinked + 48 and + 52 are taken off x and y: 10 - 1 and 20 - 2.
        EXPECT_EQ(get32(kSlot + 52), fx(9));
        EXPECT_EQ(get32(kSlot + 56), fx(18));
        // The speed is limited before it is divided, so the dividend is 0x28000 and not 0x30000.
        // As this is the whole log, it also shows that no depth step or approach ran.
        const std::vector<Call> only = {{p_stg_b::stg_b_callee::kDivide, 0x28000, 40960, 0, 0, 0}};
        EXPECT_EQ(log(), only);
    }
}

TEST_F(MovementTest, entry_sinks_to_depth_zero_and_steers_the_height) {
    struct Case {
        const char* name;
        i16 screen_y;
        u16 phase;
        u32 z, x;
        // The height approach's answer; 1 moves phase 1 on to 2.
        u32 settled;
        u32 step; // of the depth call; 0 when none is made
        u32 z_after, mode_after;
        i32 height_after; // the approach's target, when it runs
        u16 phase_after;
        // Starting from 3, the drift is untouched while waiting, becomes 0 with x at 0, and
        // becomes 2 in the cases that start with x at 5.0 or 1.0.
        i32 drift_after;
    } const cases[] = {
        {"waits at screen y -90", -90, 0, fx(16), fx(5), 0, 0, fx(16), kEntry, 200, 0, 3},
        {"starts above -90", -89, 0, fx(224), fx(5), 0, 0x38000, fx(224) - 0x38000, kEntry, 200, 1, 2},
        {"step raised to 1.0", -89, 1, fx(32), 0, 0, 0x10000, fx(31), kEntry, 200, 1, 0},
        {"deep behind, step made positive", 0, 1, fx(-224), 0, 0, 0x38000, fx(-224) + 0x38000, kEntry, 200, 1,
         0},
        {"already at depth 0 hovers at once", 0, 1, 0, fx(1), 1, 0x10000, 0, kHover, 145, 2, 2},
        {"within a step arrives", 0, 1, 0x8000, 0, 0, 0x10000, 0, kHover, 145, 1, 0},
        {"height done, depth goes on", -200, 2, fx(64), 0, 0, 0x10000, fx(63), kEntry, 200, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put16(kSlot + 112, kEntry);
        put16(kSlot + 126, 200);
        put16(kSlot + 30, u16(c.screen_y));
        put16(kSlot + 116, c.phase);
        put16(kSlot + 124, 3);
        put32(kSlot + 60, c.z);
        put32(kSlot + 52, c.x);
        settled() = c.settled;
        move();
        EXPECT_EQ(get32(kSlot + 60), c.z_after);
        EXPECT_EQ(mode(), c.mode_after);
        EXPECT_EQ(word(126), c.height_after);
        EXPECT_EQ(get16(kSlot + 116), c.phase_after);
        EXPECT_EQ(word(124), c.drift_after);
        const auto depth = calls_to(kDepthStep);
        const auto approach = calls_to(kHeightApproach);
        // A waiting enemy calls neither routine, which leaves no recorded call for the checks
        // below to index.
        if (c.step == 0) {
            EXPECT_TRUE(depth.empty());
            EXPECT_TRUE(approach.empty());
            continue;
        }
        ASSERT_EQ(depth.size(), 1u);
        EXPECT_EQ(depth[0], (Call{kDepthStep, kSlot + 60, 0, c.step, 0, 0}));
        // c.phase is the phase before the frame. In the frame of arrival the approach already aims
        // at 145, so the new height has to be stored before the call.
        if (c.phase != 2) {
            ASSERT_EQ(approach.size(), 1u);
            EXPECT_EQ(approach[0], approach_to(c.height_after));
        } else {
            EXPECT_TRUE(approach.empty());
        }
    }
}

// The side push needs an enemy past 90.0 that is still drifting outwards, and takes its drift one
// step back: at 91 a drift of 3 becomes 2, while -1 already leads inwards and stays. The nudge,
// seen at counters 0x10, 0x20 and 0x30, adds 1 for an odd draw and takes 1 off for an even one.
// The result is held to 4.
TEST_F(MovementTest, hover_drift_wanders_and_turns_back_at_the_sides) {
    struct Case {
        i32 x;
        i16 drift;
        u32 counter, seed;
        i32 drift_after;
    } const cases[] = {
        {-91, -2, 1, 0, -1},  // pushed back in from the left
        {-90, -1, 1, 0, -1},  // -90.0 is not past the side
        {-91, 0, 0x10, 0, 1}, // not heading out: the random nudge (odd draw)
        {91, 3, 1, 0, 2},     {91, -1, 3, 0, -1}, {0, 0, 0x30, 1, -1}, // even draw
        {0, 4, 0x20, 0, 4},                                            // the nudge to 5 is clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.drift << " " << c.counter);
        put16(kSlot + 112, kHover);
        put16(kSlot + 114, 100);
        put32(kSlot + 52, fx(c.x));
        put16(kSlot + 124, u16(c.drift));
        put32(kFrameCounter, c.counter);
        put32(kRandomSeed, c.seed);
        move();
        EXPECT_EQ(word(124), c.drift_after);
        EXPECT_EQ(mode(), kHover);
        EXPECT_EQ(word(114), 99);
    }
}

// From 145 up the height drops by 64 to 95, and from 85 down it rises by as much. In between it
// changes by 32 to 63 times a factor of -1, 0 or 1. So 145 becomes 50 to 81, and 85 becomes 149 to
// 180.
TEST_F(MovementTest, hover_picks_a_new_height_after_seventy_settled_frames) {
    put16(kSlot + 112, kHover);
    put16(kSlot + 114, 100);
    settled() = 1;
    bool saw[3] = {}; // middle band moved down, stayed, moved up
    for (u32 i = 0; i < 40; i++) {
        const u32 seed = i * 0x9E3779B9u; // spread, so that draws of both signs come up
        for (i32 height : {200, 145, 144, 100, 86, 85, 20}) {
            SCOPED_TRACE(testing::Message() << seed << " " << height);
            log().clear();
            put32(kRandomSeed, seed);
            put16(kSlot + 112, kHover);
            put16(kSlot + 114, 100);
            put16(kSlot + 126, u16(height));
            // One short of 70, so this settled frame completes the count and triggers the choice.
            put16(kSlot + 128, 69);
            move();
            // The expected height is worked out on a copy of the seed with the same draws in the
            // same order. Comparing the seeds afterwards catches a draw too many or too few: the
            // outer bands take one, the middle band two.
            u32 s = seed;
            i32 expected;
            if (height >= 145) {
                expected = height - i32((next_random(s) & 0x1F) + 64);
            } else if (height > 85) {
                const i32 amount = i32(next_random(s) & 0x1F) + 32;
                const u32 r = next_random(s);
                // The remainder keeps the sign of the draw: an odd draw gives -1 with its top bit
                // set and 1 without, and an even one gives 0.
                const i32 m = i32(r) % 2;
                saw[m + 1] = true;
                expected = height + m * amount;
                const std::vector<Call> rem = {{p_stg_b::stg_b_callee::kRemainder, r, 2, 0, 0, 0}};
                EXPECT_EQ(calls_to(p_stg_b::stg_b_callee::kRemainder), rem);
            } else {
                expected = height + i32((next_random(s) & 0x1F) + 64);
            }
            EXPECT_EQ(word(126), expected);
            EXPECT_EQ(word(128), 0);
            EXPECT_EQ(get32(kRandomSeed), s);
            // This frame's approach still aims at the old height, so the new one must be stored
            // after the call.
            EXPECT_EQ(calls_to(kHeightApproach).back(), approach_to(height));
        }
    }
    // Without this check the loop could pass although the seeds never reached one of the three
    // outcomes.
    EXPECT_TRUE(saw[0] && saw[1] && saw[2]);

    // Unsettled frames do not count; settled ones short of 70 draw nothing.
    for (u32 answer : {0u, 1u}) {
        put32(kRandomSeed, 7);
        put16(kSlot + 126, 100);
        put16(kSlot + 128, 10);
        settled() = answer;
        move();
        EXPECT_EQ(word(128), i32(10 + answer));
        EXPECT_EQ(word(126), 100);
        EXPECT_EQ(get32(kRandomSeed), 7u);
    }
}

// The timer is lowered first and compared with 0 afterwards. A 1 therefore ends the hover in this
// frame, while a 0 wraps to 0xFFFF and needs 65536 frames in all.
TEST_F(MovementTest, hover_time_runs_out_into_the_leave) {
    struct Case {
        u16 flags, timer;
        u16 flags_after, timer_after;
    } const cases[] = {
        {0x0010, 2, 0x0010, 1},
        {0x0010, 1, 0x00F0, 0},
        {0x0C10, 1, 0x0CF0, 0},      // the handler's own flags stay
        {0x0010, 0, 0x0010, 0xFFFF}, // counts round through all values first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        put16(kSlot + 112, c.flags);
        put16(kSlot + 114, c.timer);
        move();
        EXPECT_EQ(mode(), c.flags_after);
        EXPECT_EQ(get16(kSlot + 114), c.timer_after);
    }
}

// A positive velocity means sinking and becomes 0, while climbing is kept up to the limit of 2.5.
// A velocity of -1.0 divided by 0.625 is -1.6, cut to -1, hence entry 3.
TEST_F(MovementTest, hover_never_sinks) {
    struct Case {
        u32 vy, vy_after, pattern;
    } const cases[] = {
        {0x10000, 0, 0x3304},
        {1, 0, 0x3304},
        {u32(-0x10000), u32(-0x10000), 0x3303},
        {u32(-0x30000), u32(-0x28000), 0x3300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        put16(kSlot + 112, kHover);
        put16(kSlot + 114, 50);
        put32(kSlot + 68, c.vy);
        move();
        EXPECT_EQ(get32(kSlot + 68), c.vy_after);
        EXPECT_EQ(body_pattern(), c.pattern);
    }
}

TEST_F(MovementTest, leave_drives_down_to_256) {
    put16(kSlot + 112, 0x04F0);
    move();
    // 0x01000000 is 256.0 and 0x1999 is just under 0.1. This routine takes the address of y in r5,
    // where the height approach takes it in r6.
    const std::vector<Call> leave = {{kLeaveApproach, kSlot + 68, kSlot + 56, 0x01000000, 0x1999, 0}};
    EXPECT_EQ(calls_to(kLeaveApproach), leave);
    EXPECT_TRUE(calls_to(kHeightApproach).empty());
    EXPECT_EQ(mode(), 0x04F0u);
}

// The quotient is cut towards zero, so the level picture covers both directions: 0x9FFF and
// -0x9FFF give entry 4, and 0xA000 is the first speed to give entry 5. A speed of 5.0 is limited
// to 2.5 first.
TEST_F(MovementTest, body_picture_follows_the_climb_band) {
    struct Case {
        u32 vy, pattern;
    } const cases[] = {
        {0x28000, 0x3308},      {u32(-0x28000), 0x3300}, {0x9FFF, 0x3304},
        {u32(-0x9FFF), 0x3304}, {0xA000, 0x3305},        {0x50000, 0x3308},
    };
    for (const Case& c : cases) {
        // In hover the sinking speeds would be turned to 0 before they reached the picture.
        put16(kSlot + 112, 0x0F);
        put32(kSlot + 68, c.vy);
        move();
        EXPECT_EQ(body_pattern(), c.pattern) << std::hex << c.vy;
    }
}

// The push replaces the sideways velocity instead of adding to it: 0x12345 becomes 0xCCC, about
// 0.05, or its negative 0xFFFFF334, depending on whether one draw is odd or even.
TEST_F(MovementTest, sideways_push_every_32_frames_unless_the_parent_holds_it) {
    struct Case {
        u32 parent_word, counter, seed;
        u32 vx_after;
        bool draws;
    } const cases[] = {
        {0, 0x40, 0, 0xCCC, true},      // odd draw
        {0, 0x40, 1, 0xFFFFF334, true}, // even draw
        {0x0400, 0x40, 0, 0x12345, false}, {0x0800, 0x40, 0, 0x12345, false},
        {0xF3FF, 0x40, 0, 0xCCC, true}, // only bits 10 and 11 hold it
        {0, 0x41, 0, 0x12345, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.parent_word << " " << c.counter);
        put16(kSlot + 112, 0x0F);
        put16(kParentSlot + 112, c.parent_word);
        put32(kSlot + 64, 0x12345);
        put32(kFrameCounter, c.counter);
        put32(kRandomSeed, c.seed);
        move();
        EXPECT_EQ(get32(kSlot + 64), c.vx_after);
        // A frame without a push must not draw at all, because hover takes its nudges and heights
        // from the same seed.
        u32 s = c.seed;
        if (c.draws) next_random(s);
        EXPECT_EQ(get32(kRandomSeed), s);
    }
}

} // namespace
} // namespace stg_b_test
