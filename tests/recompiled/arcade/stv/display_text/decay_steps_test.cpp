// Deceleration steps from a frame count, the approach to zero, the
// extra-velocity decay and the eased approach to a target.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using V3 = std::array<u32, 3>;

class DecaySteps : public LibraryTest {
  protected:
    u32 step(SH2Fn fn, u32 on = kRecord) {
        call_on(fn, on);
        return ctx.r[0];
    }
};

// Each step is the velocity's magnitude divided by the frame count, rounded down but never below
// 1, so 0x10000 over 30 gives 2184 and 5 over 30 gives 1. The frame count is the unsigned low half
// of r5. When that half is 0, as in 0x10000, the steps become 1 and the run-time error word is set
// to 0x44E.
TEST_F(DecaySteps, steps_are_the_velocity_over_the_frames_at_least_one) {
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 value_at, step_at, frames;
        V3 v, s;
        bool error;
    };
    const Case cases[] = {
        {"30 frames",
         f_06014E84,
         ls::kVelocityX,
         ls::kOffsetX,
         30,
         {0x10000, 0xFFFF0000, 5},
         {2184, 2184, 1},
         false},
        {"only the low half counts",
         f_06014E84,
         ls::kVelocityX,
         ls::kOffsetX,
         0x0001001E,
         {0x10000, 0, 0},
         {2184, 1, 1},
         false},
        {"-1 is 65535 frames",
         f_06014E84,
         ls::kVelocityX,
         ls::kOffsetX,
         0xFFFFFFFF,
         {0x7FFF0000, 0, 0},
         {0x7FFF, 1, 1},
         false},
        {"-2^31 over 1 stays",
         f_06014E84,
         ls::kVelocityX,
         ls::kOffsetX,
         1,
         {0x80000000, 0, 0},
         {0x80000000, 1, 1},
         false},
        {"no frames",
         f_06014E84,
         ls::kVelocityX,
         ls::kOffsetX,
         0x10000,
         {0x10000, 0x10000, 0x10000},
         {1, 1, 1},
         true},
        {"x and y only",
         f_06014EFE,
         ls::kVelocityX,
         ls::kOffsetX,
         2,
         {0x100, 0x200, 0x300},
         {0x80, 0x100, 0x77},
         false},
        {"extra velocity",
         f_06014F80,
         ls::kExtraX,
         ls::kExtraStepX,
         4,
         {0x100, 0xFFFFFE00, 0x300},
         {0x40, 0x80, 0xC0},
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        put3(kSlot + c.value_at, c.v[0], c.v[1], c.v[2]);
        // Fills the steps with a marker, so the two-axis routine can be seen to leave the third at
        // 0x77.
        put3(kSlot + c.step_at, 0x77, 0x77, 0x77);
        ctx.r[5] = c.frames;
        call_on(c.fn, kSlot);
        EXPECT_EQ(get3(kSlot + c.step_at), c.s) << c.what;
        EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), c.error ? 0x44Eu : 0u) << c.what;
    }
}

// A step moves the velocity toward zero and stops there instead of crossing: 7 by 5 gives 2, 3 by
// 5 gives 0. The step is signed, so a negative one moves away from zero, and 3 by -2 gives 5.
// 0x80000000 has no positive counterpart and is expected to drop straight to 0, even for a step of
// 5.
TEST_F(DecaySteps, an_approach_step_stops_at_zero) {
    struct Case {
        u32 v, s, after;
    };
    const Case cases[] = {
        {7, 5, 2},
        {5, 5, 0},
        {3, 5, 0},
        {0xFFFFFFF9, 5, 0xFFFFFFFE},
        {0xFFFFFFFB, 5, 0},
        {0xFFFFFFFD, 5, 0},
        {0, 0, 0},
        {9, 0, 9},
        {0x80000000, 5, 0},
        {0x80000000, 0x80000000, 0},
        {3, 0xFFFFFFFE, 5},
        {0, 0xFFFFFFFE, 2},
        {0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFB},
    };
    for (const Case& c : cases)
        for (u32 k = 0; k < 3; k++) {
            // One routine per axis; their velocities and steps lie four bytes apart, so the same
            // cases serve all three.
            SH2Fn fn = k == 0 ? f_06014FFA : k == 1 ? f_0601502E : f_0601506A;
            put32(kRecord + lr::kVelocityX + 4 * k, c.v);
            put32(kRecord + lr::kStepX + 4 * k, c.s);
            EXPECT_EQ(step(fn), c.after) << std::hex << c.v << " " << c.s << " axis " << k;
            EXPECT_EQ(get32(kRecord + lr::kVelocityX + 4 * k), c.after);
            EXPECT_EQ(ctx.r[5], 0u);
        }
    // The extra-velocity decay follows the same rule on +0xA4 by +0xB0.
    for (const Case& c : cases) {
        put32(kSlot + ls::kExtraX, c.v);
        put32(kSlot + ls::kExtraStepX, c.s);
        EXPECT_EQ(step(f_06015100, kSlot), c.after);
    }
}

// ORing the new components gives 0 only when all of them have stopped. Velocities 6, 8, 1 with
// steps 2, 4, 1 become 4, 4, 0 and answer 4. The two-axis routine neither changes the third
// component nor counts it.
TEST_F(DecaySteps, the_combined_steps_or_the_new_components) {
    struct Case {
        SH2Fn fn;
        V3 v, s;
        u32 r0;
        V3 after;
    };
    const Case cases[] = {
        {f_060150BA, {6, 8, 1}, {2, 4, 1}, 4, {4, 4, 0}},
        {f_060150BA, {2, 0xFFFFFFFE, 1}, {1, 1, 5}, 0xFFFFFFFF, {1, 0xFFFFFFFF, 0}},
        {f_060150BA, {0, 0, 1}, {1, 1, 1}, 0, {0, 0, 0}},
        {f_060150DE, {1, 1, 0x55}, {1, 1, 1}, 0, {0, 0, 0x55}},
    };
    for (const Case& c : cases) {
        put3(kRecord + lr::kVelocityX, c.v[0], c.v[1], c.v[2]);
        put3(kRecord + lr::kStepX, c.s[0], c.s[1], c.s[2]);
        EXPECT_EQ(step(c.fn), c.r0);
        EXPECT_EQ(ctx.r[4], c.r0);
        EXPECT_EQ(get3(kRecord + lr::kVelocityX), c.after);
    }
}

// The answer is the new y component alone, not a combination: x = 7 with y = 0 answers 0 although
// x is still 2. A caller cannot take 0 to mean that both have stopped.
TEST_F(DecaySteps, the_extra_velocity_decay_leaves_zero_components_alone) {
    struct Case {
        u32 x, y;
        u32 r0, x_after, y_after;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {7, 0, 0, 2, 0}, {0, 7, 5, 0, 5}, {7, 0xFFFFFFF0, 0xFFFFFFF2, 2, 0xFFFFFFF2}};
    for (const Case& c : cases) {
        put32(kSlot + ls::kExtraX, c.x);
        put32(kSlot + ls::kExtraY, c.y);
        put32(kSlot + ls::kExtraStepX, 5);
        put32(kSlot + ls::kExtraStepY, 2);
        EXPECT_EQ(step(f_060151AC, kSlot), c.r0);
        EXPECT_EQ(get32(kSlot + ls::kExtraX), c.x_after);
        EXPECT_EQ(get32(kSlot + ls::kExtraY), c.y_after);
    }
}

// The position is 16.16 and the target a whole number, so only the position's upper half is
// compared. On target, the velocity brakes by one step, and arrival is reported once it is 0. Off
// target, a velocity already heading there grows by one step, while one at rest or heading away
// changes by two: 0x100 moving away with step 0x80 becomes 0.
TEST_F(DecaySteps, the_eased_approach_steers_brakes_and_reports_arrival) {
    struct Case {
        const char* what;
        u32 position, target, velocity, step, cap;
        u32 after, arrived;
    };
    // The cap is in 256ths and is compared after the velocity's low eight bits are dropped. With
    // cap 256, 0x100FF therefore stands, but one more makes 0x10100, which is cut to 0x10000. From
    // rest the cap is not applied: the doubled step gives 0x1000 although cap 4 means 0x400.
    const Case cases[] = {
        {"on target at rest", 0x000A0000, 10, 0, 0x800, 4, 0, 1},
        {"on target moving brakes", 0x000A0000, 10, 0x1800, 0x800, 4, 0x1000, 0},
        {"fraction counts as on target", 0x000AC000, 10, 0, 0x800, 4, 0, 1},
        {"below at rest: doubled step, no cap", 0x00050000, 10, 0, 0x800, 4, 0x1000, 0},
        {"toward, under the cap", 0x00050000, 10, 0x100FE, 1, 256, 0x100FF, 0},
        {"toward, over the cap", 0x00050000, 10, 0x100FF, 1, 256, 0x10000, 0},
        {"above moving toward, over the cap", 0x000F0000, 10, 0xFFFEFF01, 0x200, 256, 0xFFFF0000, 0},
        {"above moving away", 0x000F0000, 10, 0x100, 0x80, 256, 0, 0},
        {"-1 lies below 0", 0xFFFF0000, 0, 0, 0x80, 256, 0x100, 0},
    };
    for (const Case& c : cases)
        for (u32 k = 0; k < 3; k++) {
            SH2Fn fn = k == 0 ? f_060151D4 : k == 1 ? f_06015288 : f_06015348;
            SetUp();
            // Neither 0 nor 1, so the check proves that the arrival flag is written in both
            // outcomes.
            put16(kRecord + lr::kArrivedX + 2 * k, 7);
            put32(kRecord + lr::kX + 4 * k, c.position);
            // This halfword is the axis's target for the eased approach.
            put16(kRecord + lr::kHalfLength + 2 * k, c.target);
            put32(kRecord + lr::kVelocityX + 4 * k, c.velocity);
            put32(kRecord + lr::kStepX + 4 * k, c.step);
            put16(kRecord + lr::kSpeed, c.cap);
            call_on(fn, kRecord);
            EXPECT_EQ(get32(kRecord + lr::kVelocityX + 4 * k), c.after) << c.what << " axis " << k;
            EXPECT_EQ(get16(kRecord + lr::kArrivedX + 2 * k), c.arrived) << c.what << " axis " << k;
        }
}

// The combined routine answers 0 when each axis has arrived and -1 otherwise. All positions have
// the whole part 0x20, equal to their targets, so only a y velocity of 0x1000, too large for one
// step of 0x10 to stop, holds back arrival.
TEST_F(DecaySteps, the_combined_approaches_need_every_axis_arrived) {
    struct Case {
        SH2Fn fn;
        u32 y_velocity;
        u32 r0;
    };
    const Case cases[] = {{f_06015404, 0, 0}, {f_06015404, 0x1000, 0xFFFFFFFF}, {f_0601542E, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        for (u32 k = 0; k < 3; k++) {
            put32(kRecord + lr::kX + 4 * k, 0x00200000);
            put16(kRecord + lr::kHalfLength + 2 * k, 0x20);
            put32(kRecord + lr::kStepX + 4 * k, 0x10);
        }
        put32(kRecord + lr::kVelocityY, c.y_velocity);
        EXPECT_EQ(step(c.fn), c.r0);
    }
}

} // namespace
} // namespace stv_test
