// The stage 3 routines' frame: each keeps the stack and saved registers in
// every tier, charges nothing outside combat on a path without calls,
// charges its blocks in combat, reports its words in stage play with load
// timing, and polls at its calls.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

struct Routine {
    const char* name;
    SH2Fn fn;
};
const Routine kRoutines[] = {
    {"aiming turret", p_stg_o::f_060E2302},    {"extending arm", p_stg_o::f_060E2568},
    {"flying particle", p_stg_o::f_060E2BE8},  {"burst turret", p_stg_o::f_060E2D74},
    {"revolving mount", p_stg_o::f_060E3020},  {"rotating gun", p_stg_o::f_060E3658},
    {"hatch turret", p_stg_o::f_060E395C},     {"timed turret", p_stg_o::f_060E3DA2},
    {"homing missile", p_stg_o::f_060E4100},   {"launched pod", p_stg_o::f_060E43C8},
    {"scripted gunship", p_stg_o::f_060E4548},
};

class FrameTest : public StgOTest {
  protected:
    // A phase that no routine acts on: entry, dispatch and return only.
    void idle(SH2Fn fn) {
        put_bytes(kObj, {0x99, 0, 0xFF, 0});
        run_handler(fn);
        EXPECT_EQ(get8(kObj), 0x99u);
    }
};

TEST_F(FrameTest, an_idle_phase_charges_by_tier_and_keeps_the_frame) {
    for (const Routine& r : kRoutines) {
        SCOPED_TRACE(r.name);
        set({});
        ctx.poll_budget = kBudget;
        idle(r.fn);
        EXPECT_EQ(ticks(), 0);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

        set({.combat = 1});
        ctx.poll_budget = kBudget;
        idle(r.fn);
        EXPECT_GT(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 0);

        set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        sh2_issue::reset();
        idle(r.fn);
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    }
}

TEST_F(FrameTest, the_slave_charges_no_units_and_fast_combat_polls_every_15th_call) {
    set({});
    ctx.cpu = 1;
    put_bytes(kObj, {0x99, 0, 1, 0});
    put_bytes(kMount, {0x42}); // the turret's one call, then it frees itself
    ostrel_timing::combat_active = 1;
    run_handler(p_stg_o::f_060E2302);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    EXPECT_GE(ticks(), 1);

    ctx.cpu = 0;
    set({.fast = 1});
    ctx.poll_budget = kBudget;
    put_bytes(kObj, {0x99, 0, 1, 0});
    run_handler(p_stg_o::f_060E2302);
    EXPECT_EQ(ticks(), 0); // counted, not yet the 15th
    EXPECT_GT(ostrel_timing::pending_issue_units, 0u);
}

} // namespace
} // namespace stg_o_test
