// Timing tiers of the weapon routines: poll ticks at calls and loop branches
// outside combat, and issue units that grow with the work in the block tier.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

class WeaponsTiming : public WeaponsTest {
  protected:
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
    void count_locks(u32 entries) {
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        entry_count(0, entries);
        ctx.r[4] = 0;
        run(count_web_locks_0601F442);
    }
};

TEST_F(WeaponsTiming, branch_tier_ticks_once_per_pass_and_call) {
    count_locks(0);
    EXPECT_EQ(ticks(), 0);
    count_locks(5);
    EXPECT_EQ(ticks(), 5);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

    // The flag of one slot: one call.
    arithmetic();
    ctx.poll_budget = kBudget;
    ctx.r[4] = enemy(3);
    run(f_0601E856);
    EXPECT_EQ(ticks(), 1) << "the call of the division";
}

TEST_F(WeaponsTiming, block_tier_charges_units_that_grow_with_the_entries) {
    set({.combat = 1, .mode = 0x0602});
    count_locks(1);
    const u32 one = units();
    count_locks(8);
    const u32 eight = units();
    EXPECT_GT(one, 0u);
    EXPECT_GT(eight, one);
    count_locks(8);
    EXPECT_EQ(units(), eight) << "the same work, the same units";
}

} // namespace
