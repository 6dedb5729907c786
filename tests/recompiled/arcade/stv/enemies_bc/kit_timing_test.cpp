// Time the kit charges outside combat: one poll tick per call and per loop
// back to the next entry; none for routines without calls. In combat the
// issue tier charges nothing at these points, only the estimate of the words.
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
    // In combat the master's polls charge nothing of their own.
    set({.combat = 1});
    only_free(320, 64);
    charge(f_0602E966, kList, 320, 64);
    EXPECT_TRUE(only_the_estimate());
}

TEST_F(KitTiming, MotionKitTicksAtCallsAndStepLoopBacks) {
    stand_in(enemies_entry::kByteCopy, logging<enemies_entry::kByteCopy>);
    const u32 record = slot(330) + slot::kRecord;
    put16(record + rec::kSpeed, 0x100);
    EXPECT_EQ(charge(f_060315C4, record), 0);
    EXPECT_EQ(charge(f_06031718, record), 0);
    EXPECT_EQ(charge(f_06031BEE, record, 0x800), 0);
    // The table copy and the division.
    EXPECT_EQ(charge(f_06031E14, 3, 5), 2);
    // On the target: the absolute value.
    EXPECT_EQ(charge(f_06031C5C, record, 0), 1);
    // A script of set_speed, set_variable and a set_heading that waits:
    // two loop-backs to the dispatch and the velocity call.
    const u32 s = slot(330), step = 0x060F0400;
    put16(0x06030DA0 + 2 * 0, 1180); // opcode 0: set_speed
    put16(0x06030DA0 + 2 * 1, 1544); // opcode 1: set_variable
    put16(0x06030DA0 + 2 * 2, 62);   // opcode 2: set_heading
    put_words(step, {0, 0x200, 1, 5, 2, 0x40, 3, 0});
    put32(s + script::kStep, step);
    put16(s + script::kWait, 1);
    EXPECT_EQ(charge(f_06030D30, s), 3);
    // Waiting: nothing.
    EXPECT_EQ(charge(f_06030D30, s), 0);
    set({.combat = 1});
    put32(s + script::kStep, step);
    put16(s + script::kWait, 1);
    charge(f_06030D30, s);
    EXPECT_TRUE(only_the_estimate());
}

} // namespace
} // namespace enemies_test
