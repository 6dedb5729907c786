// Timing tiers of the save and record routines: poll ticks at calls and
// backward branches outside combat; issue units, and no branch ticks, in the
// block tier during combat; charged passes of the SMPC waits in the fully
// timed tier.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/backup_devices.h"
#include "recompiled/saturn/mnk/main_loop/play_record_updates.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "runtime/core/mmio.h"
#include "runtime/devices/smpc.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

class SaveTiming : public SavesTest {};

// An SMPC that stays busy for kBusyTicks of the test's clock after each
// command. A wait that reads its flag kStalledReads times while the clock
// stands still would never see it clear: the fake gives up then, so that the
// test fails rather than hangs.
constexpr i32 kBusyTicks = 20;
constexpr u32 kStalledReads = 100000;
struct Stalled {};
const SH2Context* g_clock;
i32 g_ready_at;
u32 g_stalled_reads, g_commands;
i32 clock_ticks() {
    return kBudget - g_clock->poll_budget;
}
u32 slow_smpc_read(u32 offset, int) {
    if (offset != 0x63) return 0;
    if (clock_ticks() >= g_ready_at) return 0;
    if (++g_stalled_reads == kStalledReads) throw Stalled{};
    return 1;
}
void slow_smpc_write(u32 offset, u32, int) {
    if (offset != 0x1F) return;
    g_commands++;
    g_ready_at = clock_ticks() + kBusyTicks;
    g_stalled_reads = 0;
}
u32 real_smpc_read(u32 offset, int) {
    return smpc_read(offset);
}
void real_smpc_write(u32 offset, u32 value, int) {
    smpc_write(offset, value);
}
// The slow SMPC on the bus, timed by ctx's clock, for a scope.
struct SlowSmpc {
    explicit SlowSmpc(const SH2Context& ctx) {
        g_clock = &ctx;
        g_ready_at = 0;
        g_commands = 0;
        mmio_attach(MmioDevice::Smpc, slow_smpc_read, slow_smpc_write);
    }
    ~SlowSmpc() { mmio_attach(MmioDevice::Smpc, real_smpc_read, real_smpc_write); }
    SlowSmpc(const SlowSmpc&) = delete;
    SlowSmpc& operator=(const SlowSmpc&) = delete;
};

TEST_F(SaveTiming, fully_timed_tier_charges_the_smpc_waits_around_the_write) {
    struct Case {
        const char* name;
        SH2Fn fn;
    };
    const Case cases[] = {{"settings", f_060059FC}, {"scores", f_06005B50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        put32(kSmpcClockReading, 0x060D9BE4);
        const SlowSmpc smpc(ctx);
        try {
            run(c.fn);
        } catch (const Stalled&) {
            ADD_FAILURE() << "an SMPC wait of the write charged no time";
        }
        EXPECT_EQ(g_commands, 2u); // reset button off, then on again
        EXPECT_EQ(calls_to(kFakeServices + bup_slot::kWrite).size(), 1u);
        EXPECT_GE(ticks(), 2 * kBusyTicks);
    }
}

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
