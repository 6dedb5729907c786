// Timing tiers: outside combat a poll tick at each call and loop turn; in
// combat on the master the blocks' issue units; in stage play with load
// timing the instruction words, with the same effects on memory.
#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace {
using namespace motion_test;

class MotionTiming : public MotionTest {
  protected:
    void steer(u32 position, u32 target) {
        put32(kMotionRecord + motion::kPosX, position);
        put32(kMotionRecord + motion::kAuxX, target);
        put32(kMotionRecord + motion::kVelX, 0);
        call(f_06035392, kMotionRecord, 0x100);
    }
};

TEST_F(MotionTiming, outside_combat_only_calls_tick) {
    steer(0, 0x10000);
    EXPECT_EQ(ticks(), 0);
    ctx.poll_budget = kBudget;
    call(f_06035310, kMotionRecord);
    // Seven calls, and two more inside each of the two directions.
    EXPECT_EQ(ticks(), 11);
}

TEST_F(MotionTiming, combat_charges_each_paths_blocks) {
    struct Case {
        const char* name;
        u32 position, target, units;
    } const cases[] = {{"on the target", 5, 5, 14}, {"steering", 0, 5, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set({.combat = 1, .mode = 0x0602});
        ctx.poll_budget = kBudget;
        steer(c.position, c.target);
        EXPECT_EQ(units(), c.units);
    }
}

TEST_F(MotionTiming, issue_tier_reports_the_words_and_keeps_the_results) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    steer(0, 0x10000);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
    EXPECT_EQ(get32(kMotionRecord + motion::kVelX), 0x100u);
}

} // namespace
