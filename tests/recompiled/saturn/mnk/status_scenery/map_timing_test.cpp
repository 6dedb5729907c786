// Timing of the map routines: poll ticks at calls and loop turns outside
// combat, the blocks' issue units in combat on the master, and the same
// memory either way.
#include "tests/recompiled/saturn/mnk/status_scenery/map_screen_fixture.h"

namespace {
using namespace scenery_test;

class MapTiming : public MapScreenTest {
  protected:
    // One diagonal step of the window streamer; returns the window's first block.
    std::vector<u32> step() {
        screen(4, 4, 2, 2);
        clear_window();
        position(990 << 16, 1000 << 16);
        velocity(10 << 16, 10 << 16);
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        stream(f_060261F8);
        std::vector<u32> v;
        for (u32 a = 0; a < 0x4000; a += 2)
            v.push_back(get16(kWindowBlocks + a));
        return v;
    }
};

TEST_F(MapTiming, combat_charges_units_where_play_outside_it_ticks_at_branches) {
    const std::vector<u32> outside = step();
    const i32 outside_ticks = ticks();
    EXPECT_GT(outside_ticks, 0);

    set({.combat = 1, .mode = 0x0602});
    const std::vector<u32> combat = step();
    EXPECT_EQ(combat, outside);
    EXPECT_GT(units(), 0u);
    EXPECT_LT(ticks(), outside_ticks);
}

TEST_F(MapTiming, a_longer_move_costs_more_in_every_tier) {
    for (const Flags& f : {Flags{}, Flags{.combat = 1, .mode = 0x0602}}) {
        auto cost = [&](i32 speed) {
            set(f);
            ctx.poll_budget = kBudget;
            screen(4, 4, 2, 2);
            position(512 << 16, 1000 << 16);
            velocity(0, speed << 16);
            stream(f_060261F8);
            return units() + u32(ticks());
        };
        EXPECT_GT(cost(30), cost(10));
    }
}

} // namespace
