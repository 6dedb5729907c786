// Set-up for the run-time library tests: registers r2-r14, MACH and MACL set
// to marks before a call, so a test can check what the routine must keep, and
// combat turned on by a routine's first store, so that its later blocks
// charge.
#pragma once
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace runtime_test {
using namespace stv_test;

inline void combat_on(u32, u32, int, const void*) {
    ostrel_timing::combat_active = 1;
}

inline u32 mark(int i) {
    return 0x11111111u * u32(i) + 0x0100;
}

class RuntimeTest : public StvTest {
  protected:
    void mark_registers() {
        for (int i = 0; i < 15; i++)
            ctx.r[i] = mark(i);
        ctx.mach = 0x4D414348;
        ctx.macl = 0x4D41434C;
    }
    void expect_kept(int from, int to) {
        for (int i = from; i <= to; i++)
            EXPECT_EQ(ctx.r[i], mark(i)) << "r" << i;
        EXPECT_EQ(ctx.mach, 0x4D414348u);
        EXPECT_EQ(ctx.macl, 0x4D41434Cu);
    }
    void issue_tier() { set({.combat = 1}); }
    // Combat is off at entry, so the routine charges blocks, and comes on at
    // its first store to work RAM: every block from there on charges.
    void combat_from_first_store() {
        set({});
        ctx.poll_budget = kBudget;
        sh2_set_watch(0x06000000, 0x100000);
        g_sh2_watch_report = combat_on;
    }
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

} // namespace runtime_test
