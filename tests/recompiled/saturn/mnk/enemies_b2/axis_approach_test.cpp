// A velocity driven toward a goal on one axis at the record's rate.
#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace {
using namespace motion_test;

// One routine per component, found by address; the offset selects x, y or z within the position,
// velocity and rate vectors alike.
struct Axis {
    u32 address, offset;
} const kAxes[] = {{0x06035400, 0}, {0x06035490, 4}, {0x06035522, 8}};

class AxisApproach : public MotionTest {};

// Nothing names these routines: the tests reach them by address, as callers do.
TEST_F(AxisApproach, accelerates_toward_the_goal_and_stops_on_it) {
    // Off the goal, the rate is applied once if the velocity already heads in and twice if not: 0
    // - 2 * 0x1000 = 0xFFFFE000 from above. On the goal, a speed below the rate is replaced by 0
    // and a higher one is kept. The side is the sign of the wrapped difference, so 0x7FFFFFFF -
    // 0xFFFFFFFF = 0x80000000 counts as below. The most negative velocity stops too, as its
    // magnitude wraps to itself and compares as negative.
    struct Case {
        const char* name;
        u32 position, goal, velocity, rate;
        bool stores;
        u32 after;
    } const cases[] = {
        {"on the goal at the rate: kept", 0x50000, 0x50000, 0xFFFFF000, 0x1000, false, 0xFFFFF000},
        {"on the goal below the rate: stopped", 0x50000, 0x50000, 0x0FFF, 0x1000, true, 0},
        {"on the goal standing: 0 again", 0x50000, 0x50000, 0, 0x1000, true, 0},
        {"on the goal, most negative speed", 0, 0, 0x80000000, 1, true, 0},
        {"above, standing: twice the rate down", 0x60000, 0x50000, 0, 0x1000, true, 0xFFFFE000},
        {"above, moving away: twice down", 0x60000, 0x50000, 0x100, 0x1000, true, 0xFFFFE100},
        {"above, heading in: once more", 0x60000, 0x50000, 0xFFFFF000, 0x1000, true, 0xFFFFE000},
        {"below, standing: twice the rate up", 0x40000, 0x50000, 0, 0x1000, true, 0x2000},
        {"below, heading in: once more", 0x40000, 0x50000, 0x800, 0x1000, true, 0x1800},
        {"wrapped difference counts as below", 0x7FFFFFFF, 0xFFFFFFFF, 0, 0x10, true, 0x20},
        {"twice the rate wraps", 0x60000, 0x50000, 0, 0x40000000, true, 0x80000000},
    };
    for (const Axis& axis : kAxes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " axis +" << axis.offset);
            // Distinct fill values on all three axes reveal a routine that reads or writes the
            // wrong component.
            for (u32 o = 0; o < 12; o += 4) {
                put32(kMotionRecord + motion::kPosX + o, 0x1111);
                put32(kMotionRecord + motion::kVelX + o, 0x2222);
                put32(kMotionRecord + motion::kAuxX + o, 0x3333);
            }
            put32(kMotionRecord + motion::kPosX + axis.offset, c.position);
            put32(kMotionRecord + motion::kVelX + axis.offset, c.velocity);
            put32(kMotionRecord + motion::kAuxX + axis.offset, c.rate);
            // The log is emptied after the record is set up, so that it counts only the routine's
            // own stores.
            stores().clear();
            watch_record();
            // The call goes by address, so the registers are set by hand: r4 the record, r5 the
            // goal, pr the return address and r15 the stack. r14 gets a marker because the routine
            // must hand it back unchanged.
            ctx.r[14] = 0x14141414;
            ctx.r[4] = kMotionRecord;
            ctx.r[5] = c.goal;
            ctx.pr = kReturn;
            ctx.r[15] = kStack;
            ostrel_call(ctx, axis.address);
            EXPECT_EQ(ctx.pc, kReturn);
            EXPECT_EQ(ctx.r[15], kStack);
            EXPECT_EQ(ctx.r[14], 0x14141414u);
            // A velocity that is kept must not be written back, while a standing one on the goal
            // is stored as 0 again. The value alone couldn't tell these apart.
            EXPECT_EQ(stores().size(), c.stores ? 1u : 0u);
            EXPECT_EQ(get32(kMotionRecord + motion::kVelX + axis.offset), c.after);
            for (u32 o = 0; o < 12; o += 4) {
                EXPECT_EQ(get32(kMotionRecord + motion::kPosX + o), o == axis.offset ? c.position : 0x1111u);
                EXPECT_EQ(get32(kMotionRecord + motion::kAuxX + o), o == axis.offset ? c.rate : 0x3333u);
                if (o != axis.offset) {
                    EXPECT_EQ(get32(kMotionRecord + motion::kVelX + o), 0x2222u);
                }
            }
        }
    }
}

} // namespace
