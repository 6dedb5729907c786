// Timing of the spawn steps, the effect children and the record movers: a
// poll tick at each call outside combat, units by the path in combat, and the
// same results when the instruction words are reported.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

constexpr u32 kEnemy = slot_at(250);
constexpr u32 kChild = slot_at(330);
constexpr u32 kDesc = 0x06032200;
constexpr u32 kCounter = kEnemy + 124;
constexpr u32 kSide = kEnemy + 114;
constexpr u32 kSpawner = 0x0602B58E;

class SpawnTiming : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        stand_in(kSpawner, part_stand_ins::answering<kSpawner>);
        answer()[kSpawner] = kChild;
        put32(kEntryA + 32, fx(-100));
        put32(kEntryB + 32, fx(-100));
        put32(kEnemy + 60, fx(-90));
        put16(kSide, 1);
    }
    // The counter is rewritten before each call, so the chosen path does not depend on what an
    // earlier step left there.
    u32 side_step(u32 counter) {
        put16(kCounter, counter);
        return call(f_0604903A, kEnemy, kCounter, kDesc, kSide);
    }
};

TEST_F(SpawnTiming, ticks_come_from_the_calls_on_the_path) {
    struct Case {
        const char* name;
        u32 counter;
        i32 ticks;
    } const cases[] = {
        {"not its turn: the division only", 3, 1},
        {"a spawn: the division and the spawner", 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilling the budget here makes the ticks belong to this step alone: 2 for the spawn,
        // not 3 with the previous case added.
        ctx.poll_budget = kBudget;
        side_step(c.counter);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    }
    // The mover makes no calls, so it must use no ticks.
    ctx.poll_budget = kBudget;
    call(f_06048888, kRun);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(SpawnTiming, combat_charges_more_for_a_spawn_than_for_a_count) {
    set({.combat = 1, .mode = 0x0602});
    side_step(3);
    const u32 counted = units();
    EXPECT_GT(counted, 0u);
    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    side_step(7);
    EXPECT_GT(units(), counted);
}

TEST_F(SpawnTiming, issue_tier_reports_the_words_and_keeps_the_results) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    EXPECT_EQ(side_step(7), 0u);
    // The child's word shows that the spawn really took place under this setting.
    EXPECT_EQ(get16(kChild + 118), 0x00FFu);
    put_vec(kRun + 36, 1, 2, 3);
    put_vec(kRun + 48, 1, 1, 1);
    call(f_06048888, kRun);
    // The mover adds the step to the position, here 3 + 1 in depth.
    EXPECT_EQ(get32(kRun + 44), 4u);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
}

} // namespace
} // namespace kit_d_test
