// Time the kit charges outside combat: one poll tick per call and per loop
// back to the next entry; none for routines without calls. In combat the
// issue tier charges nothing at these points.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

class KitTiming : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kWebLocked, answering<enemies_entry::kWebLocked>);
        only_free(320, 64);
        list(8, {{1, 2}, {1, 2}});
    }
    i32 charge(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.poll_budget = stv_test::kBudget;
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        run(fn);
        return ticks();
    }
};

TEST_F(KitTiming, TicksAtCallsAndLoopBacks) {
    EXPECT_EQ(charge(f_0602DEFC, 0, 8, 4), 0);
    EXPECT_EQ(charge(f_0602E928, 0, 8, 4), 0);
    EXPECT_EQ(charge(f_0602E304, 1, 2, 3), 0);
    // The margin conversion; outside, the web-lock search too.
    EXPECT_EQ(charge(f_0602E0E4, slot(330)), 1);
    put32(slot(330) + slot::kX, 0x7FFF0000);
    EXPECT_EQ(charge(f_0602E0E4, slot(330)), 2);
    // Two entries: a spawn and two conversions each, one loop back, and the
    // spawner's own poll as its second search steps past the first new object.
    EXPECT_EQ(charge(f_0602E966, kList, 320, 64), 8);
    // In combat the master's polls charge nothing.
    set({.combat = 1});
    only_free(320, 64);
    EXPECT_EQ(charge(f_0602E966, kList, 320, 64), 0);
}

} // namespace
} // namespace enemies_test
