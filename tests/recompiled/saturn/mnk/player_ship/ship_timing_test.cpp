// Timing tiers of the player-ship routines: outside combat a poll tick at
// every call and taken backward branch; in the block tier during combat,
// issue units in place of the ticks, the same for the same path.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

class ShipTiming : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kPadRepeat, se::kRandom, se::kVelocity3, se::kStopSteps>();
        put_words(kBombFirstSlot, {100, 150});
        put_words(kShardFirstSlot, {200, 290});
    }
    i32 timed(SH2Fn fn, u32 r4) {
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        run(fn, r4);
        return ticks();
    }
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

TEST_F(ShipTiming, ticks_at_calls_and_loop_branches_outside_combat) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4;
        i32 ticks;
    };
    const Case cases[] = {
        {"player step: two sequences and the tail jump", f_0601B8A4, 0, 3},
        {"clean-up: 83 loop branches", f_06019A34, 1, 83},
        {"shards in a full range: 83 loop branches", f_0601A430, 0x0607DEF8, 83},
        {"caption bit: no call, no loop", f_0601B936, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (u32 i = 0; i < kShardRange; i++)
            put_bytes(slot_at(200 + i), {9});
        EXPECT_EQ(timed(c.fn, c.r4), c.ticks);
    }
    // One free shard slot adds its four calls.
    SetUp();
    for (u32 i = 1; i < kShardRange; i++)
        put_bytes(slot_at(200 + i), {9});
    EXPECT_EQ(timed(f_0601A430, 0x0607DEF8), 83 + 4);
}

TEST_F(ShipTiming, the_block_tier_charges_units_instead_of_ticks) {
    set({.combat = 1, .mode = 0x0602});
    timed(f_06019A34, 0);
    const u32 charged = units();
    EXPECT_GT(charged, 84u * 10);
    timed(f_06019A34, 0);
    EXPECT_EQ(units(), charged);
    timed(f_0601B8A4, 0);
    EXPECT_GT(units(), 0u);
}

} // namespace
