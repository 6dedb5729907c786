// The depth-scroll controller with the main program's copy, absolute value
// and integer part as they are: its phase path from the reset, the approach
// step and the follow step by the distance to a tracked depth.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(30);
constexpr u32 kPosition = 0x060CA20C, kSpeed = 0x0608DB80, kTarget = 0x0608DB84, kAccel = 0x0608DB88;
constexpr u32 kDepthA = 0x060F137C, kDepthB = 0x060F1384, kTable = 0x060ED9C8;

class DepthScroll : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Entry i is i + 0.25 a frame, so the entry read shows in the speed.
        for (u32 i = 0; i < 32; i++)
            put32(kTable + 4 * i, (i << 16) | 0x4000);
    }
    void frame() { handler(p_arcade_5::f_060E063C, kSlot); }
    void state(u32 phase, u32 p, u32 speed = 0, u32 target = 0, u32 accel = 0) {
        put8(kSlot + 2, phase);
        put32(kPosition, p);
        put32(kSpeed, speed);
        put32(kTarget, target);
        put32(kAccel, accel);
    }
    i32 speed() const { return i32(get32(kSpeed)); }
};

TEST_F(DepthScroll, the_reset_clears_everything_and_the_path_goes_to_four_five_six) {
    state(0, 0x00500000, 0x300, 0x200, 0x100);
    put32(kDepthA, 7);
    put32(kDepthB, 9);
    put32(kSlot + 84, 0x55);
    frame();
    for (u32 a : {kPosition, kSpeed, kTarget, kAccel, kDepthA, kDepthB})
        EXPECT_EQ(get32(a), 0u) << std::hex << a;
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get32(kSlot + 84), 0u);
    // Phase 4 latches A and runs phase 5 at once; nothing has moved yet.
    frame();
    EXPECT_EQ(get8(kSlot + 2), 5u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(get32(kStack - 32 - 128), get32(kTable)) << "the table is copied to the frame";
    // A moves more than 1/16: phase 6 follows A while B is 0.
    put32(kDepthA, 0x00001001);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 6u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(get32(kPosition), 0x00001001u) << "within a unit the position lands on A";
    put32(kDepthB, 0x00200000);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(speed(), -i32(0x001F4000)) << "31 units or more read entry 31, rising toward B";
}

TEST_F(DepthScroll, phase_five_moves_on_only_when_a_depth_is_over_a_sixteenth_away) {
    struct Case {
        u32 a, b, p, phase;
    } cases[] = {{0, 0, 0, 5},           {0x1000, 0, 0, 5},      {0x1001, 0, 0, 6},
                 {0, 0xFFFFEFFF, 0, 6},  {0x00500000, 0x00500800, 0x00500000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        SetUp();
        state(5, c.p);
        put32(kDepthA, c.a);
        put32(kDepthB, c.b);
        frame();
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        TearDown();
    }
}

TEST_F(DepthScroll, the_follow_step_sets_speed_and_target_from_the_distance) {
    struct Case {
        u32 b, p;
        i32 speed;
    } cases[] = {
        {0x00108000, 0x00100000, -0x8000},                  // half a unit: lands on B
        {0x00100000, 0x00108000, 0x8000},
        {0x00110000, 0x00100000, -i32(0x00014000)},        // one unit: entry 1, rising
        {0x00100000, 0x00110000, 0x00014000},               // falling: the entry as stored
        {0x00100000, 0x00100000, 0},                        // on B
        {0x00380000, 0x00100000, -i32(0x001F4000)},        // 40 units: entry 31
        {0x00100000, 0x00158000, 0x00054000},               // 5.5 units: entry 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        SetUp();
        state(2, c.p, 0x1234, 0x5678, 0x100);
        put32(kDepthB, c.b);
        put32(kSlot + 84, 0xAA);
        frame();
        EXPECT_EQ(speed(), c.speed);
        EXPECT_EQ(i32(get32(kTarget)), c.speed);
        EXPECT_EQ(get32(kPosition), c.p - u32(c.speed));
        EXPECT_EQ(get32(kSlot + 84), 0xAAu) << "the follow step leaves the difference";
        EXPECT_EQ(get8(kSlot + 2), 2u);
        TearDown();
    }
}

TEST_F(DepthScroll, the_approach_step_moves_the_speed_toward_the_target) {
    struct Case {
        u32 phase, speed, target, accel;
        i32 after;
    } cases[] = {
        {7, 0x1000, 0x1000, 0x100, 0x1000},     // no difference
        {7, 0x9000, 0x1000, 0, 0x9000},         // no step
        {7, 0x1080, 0x1000, 0x100, 0x1000},     // within a step: lands
        {7, 0x1100, 0x1000, 0x100, 0x1000},     // exactly a step
        {0xFF, 0x2000, 0x1000, 0x100, 0x1F00},  // above: down a step
        {3, 0, 0x1000, 0x100, 0x100},           // below: up a step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SetUp();
        state(c.phase, 0x00400000, c.speed, c.target, c.accel);
        frame();
        EXPECT_EQ(get32(kSlot + 84), c.speed - c.target);
        EXPECT_EQ(speed(), c.after);
        EXPECT_EQ(get32(kPosition), 0x00400000u - u32(c.after));
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        TearDown();
    }
}

TEST_F(DepthScroll, phase_one_stops_below_sixteen_and_phase_three_lets_b_go_at_a_hundred) {
    state(1, 0x00100000, 0x800, 0x800, 0);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    state(1, 0x000FFFFF, 0x800, 0x800, 0);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get32(kTarget), 0u);
    EXPECT_EQ(get32(kAccel), 0x100u);
    EXPECT_EQ(speed(), 0x700);
    for (const auto& [b, phase] : {std::pair{0x00640000u, 3u}, std::pair{0x00640001u, 2u}}) {
        SetUp();
        state(3, 0, 0, 0, 0);
        put32(kDepthB, b);
        frame();
        EXPECT_EQ(get8(kSlot + 2), phase);
        TearDown();
    }
}

} // namespace
