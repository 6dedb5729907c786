// Shared set-up for the display-list and screen set-up tests: the MNK fixture
// with callee stand-ins that record each call's arguments in order.
#pragma once
#include <vector>

#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace quads_test {
using namespace mnk_test;

struct Call {
    u32 address;
    u32 r4, r5, r6;
};

// Calls seen by the stand-ins, in order; a stand-in returns to PR.
inline std::vector<Call>& calls() {
    static std::vector<Call> seen;
    return seen;
}

template <u32 Address> void recorder(SH2Context& ctx) {
    calls().push_back({Address, ctx.r[4], ctx.r[5], ctx.r[6]});
    ctx.pc = ctx.pr;
}

class QuadsTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        calls().clear();
    }
    // Callee-saved registers set to marks that run() checks afterwards.
    void mark_saved_registers() {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
    }
    void expect_saved_registers() {
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i) << "r" << i;
    }
    void run(SH2Fn fn) {
        mark_saved_registers();
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        expect_saved_registers();
    }
};

} // namespace quads_test
