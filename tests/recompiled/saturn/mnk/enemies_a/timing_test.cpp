// Timing tiers: outside combat a poll tick at each call and loop turn; in
// combat on the master the blocks' issue units instead; in stage play with
// load timing the instruction words, with the same effects on memory.
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;

class EnemyTiming : public EnemyTest {};

TEST_F(EnemyTiming, ticks_come_from_calls_only_outside_combat) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4;
        i32 ticks;
    } const cases[] = {
        {"a countdown", f_0602B56C, kSlot, 0},
        {"a clamp that moves the angle", f_0602B47A, 0x06030000, 2},
    };
    put16(0x06030000, 0x5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.poll_budget = kBudget;
        call(c.fn, c.r4, 0x1000, 0xF000);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

TEST_F(EnemyTiming, combat_charges_the_same_units_for_the_same_path) {
    set({.combat = 1, .mode = 0x0602});
    put_bytes(kSlot + enemy_slot::kCountdown, {5, 5});
    call(f_0602B56C, kSlot);
    const u32 counting = units();
    EXPECT_EQ(counting, 16u);
    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    put_bytes(kSlot + enemy_slot::kCountdown, {0, 5});
    call(f_0602B56C, kSlot);
    EXPECT_EQ(units(), 23u);
}

TEST_F(EnemyTiming, issue_tier_reports_the_words_and_keeps_the_results) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    put_bytes(kSlot + enemy_slot::kCountdown, {0, 9});
    EXPECT_EQ(call(f_0602B56C, kSlot), 0u);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
    EXPECT_EQ(get8(kSlot + enemy_slot::kCountdown), 9u);
}

} // namespace
