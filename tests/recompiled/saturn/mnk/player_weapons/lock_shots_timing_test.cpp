// Timing of the trail rings, the point turns and the lock shots: poll ticks at
// loop branches and calls outside combat, and issue units that follow the
// work in the block tier.
#include "tests/recompiled/saturn/mnk/player_weapons/lock_shots_fixture.h"

namespace {
using namespace lock_shots_test;

class LockShotsTiming : public LockShotsTest {
  protected:
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
    void fresh() {
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
    }
    void claim_with_taken(u32 taken) {
        fresh();
        for (u32 r = 0; r < 32; r++)
            put_bytes(kTrailClaims + r, {u8(r < taken ? 1 : 0)});
        ctx.r[4] = kShot;
        run(f_060211D6);
    }
    void turn(u32 points) {
        fresh();
        ctx.r[4] = 0x20;
        ctx.r[5] = points;
        ctx.r[6] = 0x06030000;
        run(f_06021830);
    }
    void ribbon_frame(u32 count) {
        fresh();
        ring(count, count);
        phase(4);
        put16(kDisplayListCount, 0);
        put16(kPartPoolCount, 0);
        ctx.r[4] = kShot;
        run(f_0601FF28);
    }
};

TEST_F(LockShotsTiming, branch_tier_ticks_at_loop_branches_and_calls) {
    struct Case {
        u32 taken;
        i32 ticks;
    } claims[] = {{0, 0}, {3, 3}, {32, 32}};
    for (const Case& k : claims) {
        claim_with_taken(k.taken);
        EXPECT_EQ(ticks(), k.ticks) << "rings taken " << k.taken;
    }
    // Each point: four multiplies and the loop's branch.
    for (u32 n : {0u, 1u, 3u}) {
        turn(n);
        EXPECT_EQ(ticks(), i32(5 * n)) << n << " points";
    }
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
}

TEST_F(LockShotsTiming, block_tier_charges_units_that_follow_the_work) {
    set({.combat = 1, .mode = 0x0602});
    turn(1);
    const u32 one = units();
    turn(4);
    const u32 four = units();
    EXPECT_GT(one, 0u);
    EXPECT_GT(four, one);
    turn(4);
    EXPECT_EQ(units(), four) << "the same work, the same units";

    ribbon_frame(3);
    const u32 short_ribbon = units();
    ribbon_frame(32);
    const u32 full_ribbon = units();
    EXPECT_GT(full_ribbon, short_ribbon);
    ribbon_frame(32);
    EXPECT_EQ(units(), full_ribbon);
}

} // namespace
