// Timing of the stage 1 object routines: their entry charges in combat, and
// outside combat a poll tick at each call.
#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

class ObjectTimingTest : public StgBTest {};

TEST_F(ObjectTimingTest, entry_charges_in_combat_leave_the_remainder_pending) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 pending;
    } const cases[] = {
        {"side part: 26 units", p_stg_b::f_060E3EA8, 11},
        {"twin-drive enemy: 28 units", p_stg_b::f_060E4238, 13},
        {"eight-record enemy: 28 units", p_stg_b::f_060E52B4, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set({.combat = 1});
        put_bytes(kSlot + 2, {9}); // no phase: the entry and the exit alone
        ctx.poll_budget = kBudget;
        if (c.fn == p_stg_b::f_060E52B4) stand_in(0x060568D8, [](SH2Context& x) { rts(x); });
        run(c.fn);
        EXPECT_EQ(ticks(), 1);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
        TearDown();
    }
}

TEST_F(ObjectTimingTest, outside_combat_the_charges_are_none_and_calls_tick) {
    stand_in(0x060568D8, [](SH2Context& x) { rts(x); });
    put_bytes(kSlot + 2, {9});
    ctx.poll_budget = kBudget;
    run(p_stg_b::f_060E52B4); // one call: the table copy
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
}

} // namespace
} // namespace stg_b_test
