// Timing of the enemy kit: outside combat a poll tick at each call and each
// taken backward branch; in combat the blocks' issue units and no branch
// ticks; in stage play with load timing the instruction words, with the same
// effects on memory.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kAngle = 0x06031600;
constexpr u32 kVector = 0x06031000;

class KitTiming : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // Ring 4 gets a count of 5, one word per ring, which sets the five passes of the ring
        // shift below.
        put16(kRingCounts + 2 * 4, 5);
        // The first three rings are taken and the fourth is free, so a reservation passes three of
        // them and costs three ticks.
        put_bytes(kRingInUse, {0xFF, 0xFF, 0xFF, 0x00});
        put16(kAngle, 0x1000);
    }
};

TEST_F(KitTiming, ticks_come_from_calls_and_loop_branches_outside_combat) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5, r6;
        i32 ticks;
    } const cases[] = {
        {"a leaf", f_0602AD80, 5, 1, 63, 0},
        {"the random range: two calls", f_0602AF8E, 0, 10, 0, 2},
        {"a ring shift: a branch per pass", f_0602A63E, kVector, 4, 0, 5},
        {"a reservation: a branch per ring passed", f_0602A594, kSlot, 0, 0, 3},
        {"the table turn: copy and absolute value", f_0602B3C8, kAngle, 0x2000, 0x100, 2},
        {"a limit: one call", f_0602AE54, 5, 3, 0, 1},
        {"a placement about 0: five calls and the doubles", f_0602A7C2, kRecord, 10, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set-up runs again for each case because the calls change the rings, the angle and the
        // record that later cases start from.
        SetUp();
        ctx.poll_budget = kBudget;
        call(c.fn, c.r4, c.r5, c.r6);
        EXPECT_EQ(ticks(), c.ticks);
        // Outside combat the cost is counted in ticks, so no issue units may be left pending.
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    }
}

TEST_F(KitTiming, combat_charges_units_by_the_path_and_no_branch_ticks) {
    set({.combat = 1, .mode = 0x0602});
    call(f_0602A63E, kVector, 4);
    const u32 five = units();
    EXPECT_GT(five, 0u);
    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    call(f_0602A63E, kVector, 4);
    // The same path must cost the same again, which makes the comparison with the shorter ring
    // below meaningful.
    EXPECT_EQ(units(), five);
    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    // One pass in place of five must cost fewer units, so the charge follows the path taken.
    put16(kRingCounts + 2 * 4, 1);
    call(f_0602A63E, kVector, 4);
    EXPECT_LT(units(), five);
}

TEST_F(KitTiming, the_slave_and_play_outside_combat_charge_no_units) {
    // Combat is on here, so the zero charge comes from running as the second processor.
    ctx.cpu = 1;
    set({.combat = 1, .mode = 0x0602});
    call(f_0602AD80, 5, 1, 63);
    EXPECT_EQ(units(), 0u);
}

TEST_F(KitTiming, issue_tier_reports_the_words_and_keeps_the_results) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    // The value is held within 1 to 63, so 64 comes back as 63.
    EXPECT_EQ(call(f_0602AD80, 64, 1, 63), 63u);
    // From 0x1000 a step of 0x100 lands exactly on the target 0x1100, and the call answers 0.
    EXPECT_EQ(call(f_0602B358, kAngle, 0x1100, 0x100), 0u);
    EXPECT_EQ(get16(kAngle), 0x1100u);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
}

} // namespace
} // namespace kit_test
