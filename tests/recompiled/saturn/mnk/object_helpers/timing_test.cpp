// Timing tiers of the helpers: outside combat a poll tick at each call and
// taken backward branch only; in combat on the master the blocks' issue
// units instead; in stage play with load timing the instruction words.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;

class HelperTiming : public HelperTest {
  protected:
    // The budget and the pending issue units are both reset before the call, so one measurement
    // does not include what the previous one charged. The combat test relies on this too when it
    // reads units() after ticks_of.
    i32 ticks_of(SH2Fn fn, u32 r4, u32 r5 = 0) {
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        call(fn, r4, r5);
        return ticks();
    }
};

TEST_F(HelperTiming, ticks_come_from_calls_and_backward_branches_only) {
    put16(kLinkedEntryTable + 2 * kLinkedEntrySize, 0x8000);
    put16(kLinkedEntryTable + 2 * kLinkedEntrySize + linked_field::kId, 7);
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5;
        i32 ticks;
    };
    // A loop of n passes takes n - 1 backward branches: the hit at the third entry costs 2, a miss
    // over five entries 4, and twelve passes 11. The four slots inside a pass add nothing.
    const Case cases[] = {
        {"a straight move", f_06016330, kSlot, 0, 0},
        {"the pad repeat", f_060154E6, 0, 0, 0},
        {"a search ending at the third entry", f_06015654, kSlot, 7, 2},
        {"a search through all five", f_06015654, kSlot, 8, 4},
        {"twelve passes of four slots", f_06015928, 1, 0, 11},
        {"three decay steps", f_0601706A, kRecord, 0, 3},
        {"two products", f_060156F8, kSlot, 0, 2},
    };
    put32(kSlot + helper_slot::kLink, kLinkedEntryTable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ticks_of(c.fn, c.r4, c.r5), c.ticks);
    }
}

TEST_F(HelperTiming, combat_charges_units_in_place_of_ticks) {
    set({.combat = 1, .mode = 0x0602});
    ticks_of(f_06015928, 1);
    const u32 first = units();
    // The count must exceed 60 units for each of the twelve passes, and a second identical run
    // must charge exactly the same.
    EXPECT_GT(first, 12u * 60);
    ticks_of(f_06015928, 1);
    EXPECT_EQ(units(), first);
    ticks_of(f_06016330, kSlot);
    EXPECT_EQ(units(), 35u);
}

TEST_F(HelperTiming, issue_tier_reports_the_words_and_moves_the_same) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    put_vec(kSlot + helper_slot::kX, 1, 2, 3);
    put_vec(kSlot + helper_slot::kVelocityX, 10, 20, 30);
    // The tier may change the accounting but not the result: z goes from 3 to 33 with its velocity
    // of 30. The issue clock must have advanced, and retiring() must be false after the call.
    call(f_06016330, kSlot);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
    EXPECT_EQ(get32(kSlot + helper_slot::kZ), 33u);
}

} // namespace
