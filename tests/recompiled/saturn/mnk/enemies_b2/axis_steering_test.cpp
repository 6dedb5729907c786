// One velocity component stepped toward the auxiliary vector, axis by axis.
#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace {
using namespace motion_test;

// Pairs each routine with the byte offset of its component. The auxiliary vector holds the target
// position here, and the step is passed as an argument.
struct Axis {
    SH2Fn fn;
    u32 offset;
} const kAxes[] = {{f_06035392, 0}, {f_060353B4, 4}, {f_060353DA, 8}};

class AxisSteering : public MotionTest {};

// The step is added when the position is below the target and subtracted when above, so 0x100 -
// 0x800 = 0xFFFFF900. The compare is signed, which puts a target of 0xFE000000 below 0x10000. The
// step's own sign isn't checked, so a negative one drives the velocity away, and the sum wraps
// from 0x7FFFFFFF to 0x80000000.
TEST_F(AxisSteering, steps_the_velocity_toward_the_target_on_its_own_axis_only) {
    struct Case {
        const char* name;
        u32 position, target, velocity, step;
        u32 after;
    } const cases[] = {
        {"below the target", 0x10000, 0x20000, 0x100, 0x800, 0x900},
        {"above the target", 0x30000, 0x20000, 0x100, 0x800, 0xFFFFF900},
        {"signed compare", 0x10000, 0xFE000000, 0, 0x800, 0xFFFFF800},
        {"wraps without saturating", 0, 1, 0x7FFFFFFF, 1, 0x80000000},
        {"negative step moves away", 0, 0x10000, 0, 0xFFFFF000, 0xFFFFF000},
        {"step 0 still stores", 0, 0x10000, 0x1234, 0, 0x1234},
    };
    for (const Axis& axis : kAxes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " axis +" << axis.offset);
            for (u32 o = 0; o < 12; o += 4) {
                put32(kMotionRecord + motion::kPosX + o, 0x5555);
                put32(kMotionRecord + motion::kVelX + o, 0x7777);
                put32(kMotionRecord + motion::kAuxX + o, 0x9999);
            }
            put32(kMotionRecord + motion::kPosX + axis.offset, c.position);
            put32(kMotionRecord + motion::kAuxX + axis.offset, c.target);
            put32(kMotionRecord + motion::kVelX + axis.offset, c.velocity);
            stores().clear();
            watch_record();
            call(axis.fn, kMotionRecord, c.step);
            // Exactly one store is expected even for a step of 0, where the velocity's value
            // wouldn't show whether it was written.
            ASSERT_EQ(stores().size(), 1u);
            EXPECT_EQ(stores()[0].address, kMotionRecord + motion::kVelX + axis.offset);
            EXPECT_EQ(get32(kMotionRecord + motion::kVelX + axis.offset), c.after);
            for (u32 o = 0; o < 12; o += 4) {
                if (o != axis.offset) {
                    EXPECT_EQ(get32(kMotionRecord + motion::kVelX + o), 0x7777u);
                }
            }
        }
    }
}

// Reaching the target doesn't stop the motion: the velocity of 0x4000 survives, so the next move
// carries the position past it.
TEST_F(AxisSteering, on_the_target_writes_nothing) {
    for (const Axis& axis : kAxes) {
        put32(kMotionRecord + motion::kPosX + axis.offset, 0x123456);
        put32(kMotionRecord + motion::kAuxX + axis.offset, 0x123456);
        put32(kMotionRecord + motion::kVelX + axis.offset, 0x4000);
        stores().clear();
        watch_record();
        call(axis.fn, kMotionRecord, 0x800);
        EXPECT_TRUE(stores().empty()) << axis.offset;
        EXPECT_EQ(get32(kMotionRecord + motion::kVelX + axis.offset), 0x4000u);
    }
}

// With a fixed step and no braking the motion swings about the target. In units of 0x8000 the
// target is 32 away, and after n frames x is n(n + 1) / 2, so frame 8 passes it at 36. The
// velocity then falls to 0 at 64 and reverses, and frame 24 is back below the target at 28.
TEST_F(AxisSteering, unrescaled_steering_swings_past_the_target) {
    put32(kMotionRecord + motion::kPosX, 0);
    put32(kMotionRecord + motion::kAuxX, 0x100000);
    put32(kMotionRecord + motion::kVelX, 0);
    bool passed = false, came_back = false;
    for (int frame = 0; frame < 200; ++frame) {
        call(f_06035392, kMotionRecord, 0x8000);
        // The routine changes only the velocity, so the test adds it to the position itself, after
        // the step.
        put32(kMotionRecord + motion::kPosX,
              get32(kMotionRecord + motion::kPosX) + get32(kMotionRecord + motion::kVelX));
        const i32 x = i32(get32(kMotionRecord + motion::kPosX));
        if (x > 0x100000) passed = true;
        // Being below the target counts only after it has been passed, since the motion starts
        // below it.
        if (passed && x < 0x100000) came_back = true;
    }
    EXPECT_TRUE(passed);
    EXPECT_TRUE(came_back);
}

} // namespace
