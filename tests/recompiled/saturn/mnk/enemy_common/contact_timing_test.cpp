// Timing of the hit, push and award routines: poll ticks at calls and at the
// loops' backward branches outside combat, issue units in combat.
#include "tests/recompiled/saturn/mnk/enemy_common/contact_fixture.h"

namespace contact_test {
namespace {

// Every case shares this setup: a kind with three box parts, so f_06029840 loops three times, and
// a three-entry row that f_0602A1CC walks to its end.
class ContactTiming : public ContactTest {
  protected:
    void SetUp() override {
        ContactTest::SetUp();
        shape(0x80, 3);
        put16(kObject + hit_slot::kKindWord, kShapeKind);
        put32(kExtendTable + 12 * 0, 1000);
        put32(kExtendTable + 12 * 0 + 4, 2000);
        put32(kExtendTable + 12 * 0 + 8, 3000);
        put32(kExtendThresholds, 3000);
    }
};

// Three parts cost a backward branch and a call each, 3 * 2 = 6 ticks, while the three-entry row
// branches back only twice.
TEST_F(ContactTiming, ticks_come_from_calls_and_loop_branches_outside_combat) {
    const u32 e = add_entry(0, 0x10, hit_entry::kBox, kOwnerA, 1);
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5, r6;
        i32 ticks;
    } const cases[] = {
        {"the hit application is a leaf", f_060296F0, kObject, kProfile, e, 0},
        {"a registration is a leaf", f_060299A0, kObject, 0x10000, 0, 0},
        {"three parts: a branch and a call each", f_06029840, kObject, 0, 0, 6},
        {"all three row entries passed: two branches", f_0602A1CC, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled before each case so that the ticks read afterwards belong to this call alone.
        ctx.poll_budget = kBudget;
        call(c.fn, c.r4, c.r5, c.r6);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

TEST_F(ContactTiming, combat_charges_units_and_no_branch_ticks) {
    set({.combat = 1, .mode = 0x0602});
    call(f_06029840, kObject);
    // Whole ticks are turned back into units at 15 each and the pending remainder is added, so two
    // runs that end within the same tick can still be told apart.
    const u32 three = u32(ticks()) * 15 + ostrel_timing::pending_issue_units;
    EXPECT_GT(three, 0u);
    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    shape(0x80, 1);
    call(f_06029840, kObject);
    // Only the order is checked: one part must cost less than three, whatever the exact charge.
    EXPECT_LT(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, three);
}

TEST_F(ContactTiming, issue_tier_keeps_the_results) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    call(f_06029840, kObject);
    // One entry for each of the three boxes, the same result as without issue timing.
    EXPECT_EQ(get32(kHitCounts), 3u);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
}

} // namespace
} // namespace contact_test
