// The hit lists' reset and swap.
#include "recompiled/saturn/mnk/enemy_common/enemy_common_memory.h"
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

class HitLists : public SceneryTest {};

TEST_F(HitLists, reset_leaves_list_0_current_and_both_lists_empty) {
    put32(kHitFillIndex, 1);
    put32(kHitTestedIndex, 0);
    put32(kHitCounts, 17);
    put32(kHitCounts + 4, 128);
    put32(kHitLists, 0xAAAAAAAA);
    run(f_060277BC);
    EXPECT_EQ(get32(kHitFillIndex), 0u);
    EXPECT_EQ(get32(kHitTestedIndex), 1u);
    EXPECT_EQ(get32(kHitCounts), 0u);
    EXPECT_EQ(get32(kHitCounts + 4), 0u);
    EXPECT_EQ(get32(kHitLists), 0xAAAAAAAAu); // entries are never cleared
    EXPECT_EQ(ctx.r[0], kHitTestedIndex);
    EXPECT_EQ(ctx.r[1], 1u);
    EXPECT_EQ(ctx.r[2], kHitFillIndex);
    EXPECT_EQ(ctx.r[3], 0u);
    EXPECT_EQ(ctx.r[4], kHitCounts);
}

TEST_F(HitLists, swap_empties_only_the_list_that_becomes_current) {
    struct Case {
        u32 current;
        u32 new_current;
        u32 count0, count1; // after, from 5 and 9
        u32 r3;
        bool t;
    };
    const Case kCases[] = {
        {0, 1, 5, 0, 1, true},
        {1, 0, 0, 9, 1, false},
        {2, 0, 0, 9, 2, false}, // any other index counts as not 0
    };
    for (const Case& c : kCases) {
        put32(kHitFillIndex, c.current);
        put32(kHitTestedIndex, 7);
        put32(kHitCounts, 5);
        put32(kHitCounts + 4, 9);
        run(f_060277D0);
        EXPECT_EQ(get32(kHitTestedIndex), c.current);
        EXPECT_EQ(get32(kHitFillIndex), c.new_current);
        EXPECT_EQ(get32(kHitCounts), c.count0);
        EXPECT_EQ(get32(kHitCounts + 4), c.count1);
        EXPECT_EQ(ctx.r[0], c.current);
        EXPECT_EQ(ctx.r[3], c.r3);
        EXPECT_EQ(ctx.t != 0, c.t);
        EXPECT_EQ(ctx.r[2], kHitTestedIndex);
        EXPECT_EQ(ctx.r[4], kHitFillIndex);
        EXPECT_EQ(ctx.r[5], 0u);
        EXPECT_EQ(ctx.r[6], kHitCounts);
    }
}

TEST_F(HitLists, steps_alternate_the_lists_from_the_reset) {
    run(f_060277BC);
    const u32 expected[] = {1, 0, 1, 0};
    for (u32 want : expected) {
        put32(kHitCounts + 4 * (1 - want), 3); // what the step before registered
        run(f_060277D0);
        EXPECT_EQ(get32(kHitFillIndex), want);
        EXPECT_EQ(get32(kHitTestedIndex), 1 - want);
        EXPECT_EQ(get32(kHitCounts + 4 * want), 0u);
        EXPECT_EQ(get32(kHitCounts + 4 * (1 - want)), 3u);
    }
}

} // namespace
