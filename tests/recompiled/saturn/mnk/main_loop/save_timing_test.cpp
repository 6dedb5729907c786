// Timing tiers of the save and record routines: poll ticks at calls and
// backward branches outside combat; issue units, and no branch ticks, in the
// block tier during combat.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/backup_devices.h"
#include "recompiled/saturn/mnk/main_loop/play_record_updates.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

class SaveTiming : public SavesTest {};

TEST_F(SaveTiming, branch_tier_ticks_at_loop_branches_and_calls) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5;
        i32 ticks;
    };
    const Case cases[] = {
        {"checksum of 5 bytes: four backward branches", f_060056FC, 0x06030000, 5, 4},
        {"checksum of nothing", f_060056FC, 0x06030000, 0, 0},
        {"settings compare: the call and the loop", f_06005716, 0, 0, 1 + 0x628 - 1},
        {"time stamp: three calls", f_060064A0, 0, 0, 3},
        {"continue mark: no call, no loop", f_06006926, 0, 0, 0},
    };
    put32(kSmpcClockReading, 0x060D9BE4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.poll_budget = kBudget;
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        run(c.fn);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

TEST_F(SaveTiming, block_tier_charges_units_instead_of_branch_ticks) {
    set({.combat = 1, .mode = 0x0602}); // stage play without load timing: block tier
    ctx.r[4] = 0x06030000;
    ctx.r[5] = 30;
    run(f_060056FC);
    const u32 units = u32(ticks()) * 15 + ostrel_timing::pending_issue_units;
    EXPECT_GT(units, 30u * 2); // every pass of the loop charges its units
    EXPECT_LT(ostrel_timing::pending_issue_units, 15u);

    // The same work charges the same units each time.
    ctx.poll_budget = kBudget;
    ostrel_timing::pending_issue_units = 0;
    ctx.r[4] = 0x06030000;
    ctx.r[5] = 30;
    run(f_060056FC);
    EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, units);

    // Off the master nothing is charged by blocks; the branches tick instead.
    ctx.poll_budget = kBudget;
    ostrel_timing::pending_issue_units = 0;
    ctx.cpu = 1;
    ctx.r[4] = 0x06030000;
    ctx.r[5] = 30;
    run(f_060056FC);
    EXPECT_EQ(ticks(), 29);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
}

} // namespace
