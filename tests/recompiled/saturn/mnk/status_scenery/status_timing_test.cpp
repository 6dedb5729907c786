// Time charged by the status routines: poll ticks at calls and taken backward
// branches outside combat, issue units and no branch ticks in combat.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Measures the time that status routines charge, not what they draw. Outside combat the tests
// count poll ticks used from a fresh budget; in combat they compare the issue units left pending.
class StatusTiming : public StatusTest {};

TEST_F(StatusTiming, loops_poll_at_each_taken_backward_branch_outside_combat) {
    struct Case {
        const char* name;
        SH2Fn fn;
        i32 ticks;
    } cases[] = {
        {"layer clear", f_06022698, 0x800},
        {"lookup through five entries", f_060238F0, 4},
        {"page search of a full pool", f_0602392E, 15},
        {"gauge of five cells", f_060232AE, 4},
    };
    // With all sixteen pages in use the search finds none free and goes round to the end: sixteen
    // probes, fifteen branches back.
    for (u32 i = 0; i < 16; i++)
        put_bytes(kAttributePageInUse + i, {0xFF});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ctx.poll_budget = kBudget;
        ctx.r[4] = kPlane;
        ctx.r[7] = 1;
        run(k.fn);
        EXPECT_EQ(ticks(), k.ticks);
    }
}

TEST_F(StatusTiming, combat_charges_units_that_grow_with_the_work) {
    set({.combat = 1});
    auto units_of = [&](u32 in_use) {
        // With 0 in use the first probe succeeds; with 16 every page is probed.
        for (u32 i = 0; i < 16; i++)
            put_bytes(kAttributePageInUse + i, {u8(i < in_use ? 0xFF : 0)});
        ctx.poll_budget = kBudget;
        // Pending units add up across runs, so they start from zero for each measurement.
        ostrel_timing::pending_issue_units = 0;
        run(f_0602392E);
        return units();
    };
    const u32 one = units_of(0), all = units_of(16);
    EXPECT_GT(one, 0u);
    EXPECT_GT(all, one * 4) << "sixteen probes";
    ctx.poll_budget = kBudget;
    ostrel_timing::pending_issue_units = 0;
    run(f_06022698);
    EXPECT_GT(units(), 0x800u * 6) << "the fill's stores";
}

} // namespace
