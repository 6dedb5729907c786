/*
 * Steps the flight routine f_0603C78C frame by frame and checks the speed, heading, picture and
 * kind word it leaves in the slot. The kind word selects the behaviour: its low bits hold the
 * kind, and higher bits ask for or mark a roll or a loop. fly() sets that word and the picture,
 * and frames() supplies the nearest ship before every run. Table tests call SetUp again for each
 * row, because the routine keeps timers, counters and stages in the slot between frames.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {
using namespace large_slot;

constexpr u32 kShip = kObjectTable + 14 * kObjectSlotSize;
constexpr u32 kNearestShip = 0x0602AFB6;

class FlightStepTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        // Fifteen distinct values, so a picture of 100 + i names the table entry that was read.
        for (u32 i = 0; i < 15; i++)
            put16(flyer::kBankPatterns + 2 * i, 100 + i);
        // The ship is kept out of reach so that the pass test does not change the kind in tests
        // about something else.
        put32(kShip + kX, 0x40000000); // far away in x
    }
    void fly(u32 kind_word, u32 pattern) {
        set_w(kKindWord, kind_word);
        set_w(kPattern, pattern);
    }
    // Frames of the flight step with the nearest ship answered each frame.
    void frames(int n) {
        for (int i = 0; i < n; i++) {
            queue(kNearestShip, {kShip});
            run(f_0603C78C);
        }
    }
};

TEST_F(FlightStepTest, wobble_shrinks_grows_or_keeps_the_sideways_speed) {
    // The step is the speed shifted right by five. At 0x20000 that is 0x1000: draw 3 subtracts it,
    // 12 adds it and 9 leaves the speed alone. Just above 0x20000 even draw 15 shrinks, while at
    // 0x8000 and -0x8000 the middle draws 8 and 7 increase the magnitude.
    struct Case {
        u32 vx, random, want;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0x20000, 3, 0x1F000},
        {0x20000, 12, 0x21000},
        {0x20000, 9, 0x20000},
        {0x20001, 15, 0x20001 - (0x20001 >> 5)},
        {0x8000, 8, 0x8400},
        {0xFFFF8000, 7, 0xFFFF8000 + 0xFFFFFC00},
        {0x18000, 0x16, 0x18000 - 0xC00}, // only the low four bits count
    };
    for (const Case& k : cases) {
        SetUp();
        fly(20, 33);
        set_l(kVx, k.vx);
        queue(large_callee::kRandom, {k.random});
        frames(1);
        EXPECT_EQ(l(kVx), k.want) << std::hex << k.vx << " r " << k.random;
    }
}

TEST_F(FlightStepTest, kind_33_turns_the_shorter_way_to_its_heading_and_holds_it) {
    fly(33, 49);
    // The heading to reach is 0x4100. Going down from 0xC000 is 0x7F00, going up is 0x8100, so it
    // turns down by 0x100 a frame.
    set_w(kHeading, 0xC000);
    // 0xFF00 is -0x100; the velocity call must still receive a positive speed.
    set_w(kSpeed, 0xFF00);
    frames(1);
    EXPECT_EQ(w(kHeading), 0xBF00u);
    const Call v = calls_to(large_callee::kHeadingVelocity)[0];
    EXPECT_EQ(v.r4, kSlot + kVx);
    EXPECT_EQ(v.r5, 0xBF00u);
    EXPECT_EQ(v.r6, 0x100u) << "the speed's magnitude";
    // With the first frame this makes 127 steps of 0x100, from 0xC000 to 0x4100. Two more frames
    // then show that it holds.
    frames(126);
    EXPECT_EQ(w(kHeading), 0x4100u);
    frames(2);
    EXPECT_EQ(w(kHeading), 0x4100u);
    SetUp();
    fly(33, 49);
    // Exactly half a turn from 0x4100, where neither way is shorter.
    set_w(kHeading, 0xC100);
    frames(1);
    EXPECT_EQ(w(kHeading), 0xC000u) << "from the opposite heading it also turns downward";
}

TEST_F(FlightStepTest, the_pass_test_looks_at_x_alone_and_ends_the_special_kind) {
    struct Case {
        u32 kind_word, ship_x, want;
    };
    // Kinds 20 and 21 become plain 127 and lose their upper bits, while kind 33 keeps 0x8800 and
    // changes only the low part. The last row lies exactly at the limit of 0x300000 and does not
    // count as a pass.
    const Case cases[] = {
        {20, 0x2FFFF, 127},
        {0x8A00 | 21, 0xFFFD0001, 127},
        {0x8800 | 33, 0x2FFFF, 0x887F},
        {34, 0x300000, 34},
    };
    for (const Case& k : cases) {
        SetUp();
        fly(k.kind_word, 49);
        set_l(kX, 0);
        // Depth and height are far from the ship's, so a test that looked at them could not report
        // a pass.
        set_l(kY, 0x10000000);
        set_l(kZ, 0x20000000);
        put32(kShip + kX, k.ship_x);
        put32(kShip + kY, 0);
        put32(kShip + kZ, 0);
        frames(1);
        const bool passed = k.want != k.kind_word;
        EXPECT_EQ(w(kKindWord), k.want) << std::hex << k.kind_word;
        EXPECT_EQ(w(kStepTimer), passed ? 1u : 0u);
        EXPECT_EQ(w(flyer::kInvertedMark), passed ? 1u : 0u);
        EXPECT_EQ(l(flyer::kTargetShip), kShip);
        EXPECT_EQ(l(kX), 0u) << "the test works on a copy";
        EXPECT_EQ(calls_to(large_callee::kNearAxes)[0].r6, 0x300000u);
    }
}

TEST_F(FlightStepTest, the_bank_frame_comes_from_the_limited_sideways_speed) {
    struct Case {
        u32 vx, index;
    };
    // The rows agree with limiting the speed to 0x20000 either way, dividing by 0x4924 toward zero
    // and adding the middle index 7. So 0x10000 gives 3 and index 10, and -0x4924 is the first
    // negative speed to leave the middle.
    const Case cases[] = {{0, 7},        {0x4923, 7},   {0xFFFFB6DD, 7}, {0xFFFFB6DC, 6},
                          {0x30000, 14}, {0x20000, 14}, {0xFFF00000, 0}, {0x10000, 10}};
    for (const Case& k : cases) {
        SetUp();
        fly(7, 20);
        set_l(kVx, k.vx);
        frames(1);
        EXPECT_EQ(w(kPattern), 100 + k.index) << std::hex << k.vx;
        EXPECT_EQ(l(kVx), k.vx) << "the bank frame leaves the velocity";
    }
}

TEST_F(FlightStepTest, a_roll_flies_its_frames_and_swerves_then_ends_the_step) {
    struct Case {
        u32 bits, from;
        std::vector<u32> first;
        int frames;
        u32 last;
    };
    // Pictures 33 and 1 both stand for the level position: rolling up from 33 goes to 2, and
    // rolling down ends on 1. From 10 only the 23 pictures up to 33 remain.
    const Case cases[] = {
        {flyer::kRolling, 33, {2, 3, 4}, 32, 33},
        {flyer::kRolling | flyer::kRollDown, 33, {32, 31, 30}, 32, 1},
        {flyer::kRolling, 10, {11, 12}, 23, 33},
    };
    for (const Case& k : cases) {
        SetUp();
        fly(k.bits | 7, k.from);
        set_w(kSpeed, 0x10);
        for (size_t i = 0; i < k.first.size(); i++) {
            frames(1);
            EXPECT_EQ(w(kPattern), k.first[i]);
        }
        // Stops one frame short, so that the roll is seen still running before the frame that ends
        // it.
        frames(k.frames - int(k.first.size()) - 1);
        EXPECT_NE(w(kKindWord) & flyer::kRolling, 0u) << "one frame before its end";
        EXPECT_EQ(w(kStepTimer), 0u);
        frames(1);
        EXPECT_EQ(w(kPattern), k.last);
        EXPECT_EQ(w(kKindWord), 7u);
        EXPECT_EQ(w(flyer::kRollCounter), 0u);
        EXPECT_EQ(w(kStepTimer), 1u);
    }
    SetUp();
    fly(flyer::kRolling | 7, 33);
    set_w(kSpeed, 0x10);
    frames(32);
    // The swerve adds or subtracts the same amount each frame, so only the difference of two
    // frames remains.
    EXPECT_EQ(l(kVx), (17 - 15) * 0x10 * 25u) << "17 frames one way, 15 the other";
}

TEST_F(FlightStepTest, loop_requests_wait_below_frame_33_and_frames_above_it_stay) {
    fly(0x1000 | 7, 20);
    frames(1);
    EXPECT_EQ(w(kKindWord), 0x1007u) << "the request waits";
    // With no sideways speed the middle entry, 7, is used, hence 107.
    EXPECT_EQ(w(kPattern), 107u) << "a bank frame is still chosen";
    SetUp();
    fly(7, 49);
    frames(1);
    EXPECT_EQ(w(kPattern), 49u);
    // No division means that the bank calculation is skipped, not merely that its result is
    // dropped.
    EXPECT_EQ(count(large_callee::kDivide), 0u);
}

TEST_F(FlightStepTest, a_loop_start_sets_its_target_midpoint_and_stage) {
    struct Case {
        u32 kind_word, z, depth, pattern;
        u32 target, midpoint, stage, kind_after;
    };
    // Request 0x1000 aims at depth 0, 0x2000 at 0x1000000 and 0x3000 at the stored depth as whole
    // units, 0x40 giving 0x400000. The midpoint is the mean of z and target: (0x200000 + 0x400000)
    // / 2 = 0x300000. The stage is negative when the target lies below z, and 2 instead of 1 in
    // size with bit 0x80. Starting pictures 45 and 56 also set 0x400.
    const Case cases[] = {
        {0x1000 | 7, 0x100000, 0, 33, 0, 0x80000, 0xFFFF, 0x4007},
        {0x2000 | 7, 0, 0, 33, 0x1000000, 0x800000, 1, 0x4007},
        {0x3000 | 7, 0x200000, 0x40, 45, 0x400000, 0x300000, 1, 0x4407},
        {0x3080 | 7, 0x200000, 0x10, 33, 0x100000, 0x180000, 0xFFFE, 0x4087},
        {0x1080 | 7, 0, 0, 56, 0, 0, 2, 0x4487},
    };
    for (const Case& k : cases) {
        SetUp();
        fly(k.kind_word, k.pattern);
        set_l(kZ, k.z);
        set_w(flyer::kLoopDepth, k.depth);
        set_l(kVy, 0x1234);
        frames(1);
        EXPECT_EQ(l(flyer::kLoopTarget), k.target) << std::hex << k.kind_word;
        EXPECT_EQ(l(flyer::kLoopMidpoint), k.midpoint);
        EXPECT_EQ(w(flyer::kLoopStage), k.stage);
        EXPECT_EQ(w(kKindWord), k.kind_after);
        EXPECT_EQ(l(flyer::kSavedVy), 0x1234u);
        EXPECT_EQ(l(kZ), k.z) << "the starting frame keeps z";
        EXPECT_EQ(l(kVy), 0x1234u);
        EXPECT_EQ(w(kPattern), k.pattern);
    }
}

TEST_F(FlightStepTest, a_loop_on_its_target_depth_ends_on_the_far_level_frame) {
    struct Case {
        u32 from, end, reversed;
    };
    const Case cases[] = {{33, 49, 0}, {49, 33, flyer::kLoopReversed}};
    for (const Case& k : cases) {
        SetUp();
        fly(0x1000 | 7, k.from);
        set_l(kZ, 0);
        set_w(kSpeed, 0x100);
        frames(1);
        EXPECT_EQ(w(kKindWord), 0x4007 | k.reversed);
        int n = 0;
        std::vector<u32> seen;
        // The bound turns a loop that does not end into a failed assertion instead of a hang.
        while ((w(kKindWord) & flyer::kLooping) && n++ < 400) {
            frames(1);
            // Repeated pictures are stored once, so the 17 entries are the pictures 33 to 49 with
            // both ends counted.
            if (seen.empty() || seen.back() != w(kPattern)) seen.push_back(w(kPattern));
        }
        ASSERT_LT(n, 400);
        EXPECT_EQ(w(kPattern), k.end);
        EXPECT_EQ(l(kZ), 0u);
        EXPECT_EQ(w(kStepTimer), 1u);
        EXPECT_EQ(w(kKindWord), 7u);
        EXPECT_EQ(seen.size(), 17u) << "one frame a step from one level frame to the other";
        EXPECT_EQ(lds16(kSlot + flyer::kLoopStage), 0xFFFFFFFEu);
    }
}

TEST_F(FlightStepTest, the_loop_sets_the_vertical_velocity_from_its_frame_and_speed) {
    struct Case {
        u32 speed, pattern, mark, vy;
    };
    // The velocity falls from full at picture 33 through zero at 41 to the opposite at 49, in
    // eighths: 0x16000 / 8 = 0x2C00, and 64 has seven of them. Speed 176 is the first to use the
    // smaller 0x13000. The comparison is signed, so 0xFF00 counts as slow, and the mark negates
    // the result.
    const Case cases[] = {
        {175, 33, 0, 0x16000},    {176, 33, 0, 0x13000}, {176, 33, 0xFF, 0xFFFED000},
        {0xFF00, 33, 0, 0x16000}, {200, 41, 0, 0},       {175, 49, 0xFF, 0x16000},
        {175, 64, 0, 7 * 0x2C00},
    };
    for (const Case& k : cases) {
        SetUp();
        fly(flyer::kLooping | 7, k.pattern);
        set_w(kSpeed, k.speed);
        set_w(flyer::kInvertedMark, k.mark);
        set_l(kZ, 0x1000000);
        set_l(flyer::kLoopTarget, 0);
        frames(1); // tick 1: no turn
        EXPECT_EQ(w(kPattern), k.pattern);
        EXPECT_EQ(l(kVy), k.vy) << k.speed << " " << k.pattern;
        // Depth closes in on the target by 0x20000 a frame, apart from the vertical velocity.
        EXPECT_EQ(l(kZ), 0x1000000u - 0x20000u);
    }
}

TEST_F(FlightStepTest, the_loop_tick_counts_in_signed_thirds) {
    fly(flyer::kLooping | 7, 50);
    set_l(kZ, 0x1000000);
    // The next count crosses the sign change of the 16-bit counter.
    set_w(flyer::kLoopTicks, 32767);
    set_w(flyer::kLoopStage, 2);
    frames(1);
    EXPECT_EQ(w(flyer::kLoopTicks), 0x8000u);
    EXPECT_EQ(w(kPattern), 50u) << "-32768 leaves -2: no turn";
}

} // namespace
} // namespace large_enemies_test
