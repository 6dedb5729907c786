// Set-up for the run-time library tests: registers r2-r14, MACH and MACL set
// to marks before a call, so a test can check what the routine must keep.
#pragma once
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace runtime_test {
using namespace stv_test;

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
};

} // namespace runtime_test
