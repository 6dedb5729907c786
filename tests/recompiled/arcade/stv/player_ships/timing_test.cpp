// Time charged by the player side's routines: one poll tick at each call and
// each taken backward branch outside combat, none of their own during combat
// (only the estimate of their words), and one per fifteen branches with fast
// combat.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kOwner = 0x0607C000;

class PlayerSideTiming : public ShipsTest {};

// Player 1's block of 84 slots from slot 120, every slot in use.
void fill_block() {
    put16(ps::kBlockSlots, 120);
    put32(kCurrentPlayer, 0);
    put16(kOwner + ps::slot::kWord112, 0);
    for (u32 i = 0; i < 84; i++)
        put8(slot_at(120 + i), 1);
}

TEST_F(PlayerSideTiming, branch_polls_in_each_tier) {
    struct Case {
        const char* name;
        SH2Fn fn;
        std::function<void()> prepare;
        i32 polls;
    };
    const Case cases[] = {
        {"sweep of 84 slots", f_06017684, [] { put16(ps::kPlayerSlotRanges, 100); }, 83},
        {"release of three", f_06015792,
         [] {
             put8(kOwner + object::kChildCount, 3);
             put32(kOwner + object::kChildPointer, kShotLists);
         },
         2},
        {"reserve of three", f_0601562A,
         [] { std::memset(g_wram_h + (kShotLists & 0xFFFFF), 0, 0x3000); }, 4},
        {"companion record", f_060157C8,
         [] {
             put32(kCurrentStage, 2);
             put16(ps::kCompanionStages + 4, 1);
         },
         1},
        {"shadow in a stage without one", f_06015800, [] { put32(kCurrentStage, 2); }, 0},
        {"ship burst over a full block", f_06017BD4, [] { fill_block(); }, 83},
        {"bomb burst over a full block", f_06018038, [] { fill_block(); }, 83},
        {"play resets", f_06019528, [] {}, 0},
        {"pause bit", f_06019456, [] {}, 0},
    };
    const Flags tiers[] = {{0, 0}, {1, 0}, {0, 1}};
    for (const Flags& f : tiers) {
        for (const Case& c : cases) {
            c.prepare();
            set(f);
            ctx.poll_budget = kBudget;
            ctx.r[5] = 3;
            call_on(c.fn, kOwner);
            if (f.combat)
                EXPECT_TRUE(only_the_estimate()) << c.name << ": only the estimate of the words";
            else
                EXPECT_EQ(ticks(), f.fast ? c.polls / 15 : c.polls) << c.name << " fast " << int(f.fast);
            set({});
        }
    }
}

} // namespace
} // namespace stv_test
