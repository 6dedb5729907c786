// Timing of the kit's entry points and handlers: a poll tick at each call and
// each repeat outside combat, issue units by the path in combat, and the same
// results when the instruction words are reported.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

class HandlerTiming : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        stand_in(0x060355B8, part_stand_ins::answering<0x060355B8>);
        put_script(kChargeScript, {{5, 9, 0}});
        give_parent();
    }
};

TEST_F(HandlerTiming, ticks_come_from_calls_and_repeats_outside_combat) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5, r6;
        i32 ticks;
    } const cases[] = {
        {"a leaf", f_06045F14, kVecA, 0x4000, 5, 0},
        {"two conversions", f_06045F36, kVecA, 0x4000, 5, 2},
        {"the choice and the direction", f_0604751E, kRecord, 0, 0, 2},
        {"a count of five: four repeats", f_06046084, 0, 10, 5, 4},
        {"a pattern number that fires nothing", f_060464A8, kRecord, 7, 0, 0},
        {"an idle phase", f_060460C4, kPartSlot, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only this routine reads a phase, so the slot is put into the idle one just before its
        // call.
        if (c.fn == f_060460C4) put_bytes(kPartSlot + 2, {2});
        // The budget is refilled so that ticks spent by an earlier case are not counted in this
        // one.
        ctx.poll_budget = kBudget;
        call(c.fn, c.r4, c.r5, c.r6);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    }
}

TEST_F(HandlerTiming, combat_charges_units_by_the_path) {
    set({.combat = 1, .mode = 0x0602});
    call(f_06046084, 0, 10, 5);
    // Kept as a yardstick: a count over one slot must cost less than this, yet more than nothing.
    const u32 five = units();
    EXPECT_GT(five, 0u);
    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    call(f_06046084, 0, 10, 1);
    EXPECT_LT(units(), five);
    EXPECT_GT(units(), 0u);
    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    handle(f_06046DAA);
    EXPECT_GT(units(), 0u);
    EXPECT_EQ(kind(), 0x92u);
}

TEST_F(HandlerTiming, issue_tier_reports_the_words_and_keeps_the_results) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    put_direction(0x40, 0x100, 0xFFF0);
    call(f_06045F14, kVecA, 0x4000, 5);
    // The same product as without issuing: 0x100 times the length 5.
    EXPECT_EQ(get32(kVecA), 0x500u);
    handle(f_06046DAA);
    EXPECT_EQ(kind(), 0x92u);
    EXPECT_EQ(get16(kPartSlot + kPattern), 5u);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
}

} // namespace
} // namespace kit_d_test
