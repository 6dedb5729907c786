// The front-end screens under test: every routine they reach by address
// stood in for, the passes counted at the frame wait, and a limit on them.
#pragma once
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace modes_test {

class ScreenTest : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        passes_ = 0;
        on_pass_ = {};
        stub<p_mnk::entry::kFrameWait>([this](SH2Context&) {
            ++passes_;
            if (passes_ > kPassLimit) throw StopRun{};
            if (on_pass_) on_pass_(passes_);
        });
    }
    // Runs the mode routine from its caller; false when the pass limit stopped it.
    bool run(SH2Fn fn) {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x400 + i;
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        try {
            fn(ctx);
        } catch (const StopRun&) {
            return false;
        }
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x400u + i) << "r" << i;
        return true;
    }
    // The number of frame waits before the n-th call to address.
    int pass_of(u32 address, size_t n = 0) const {
        const int at = position(address, n);
        if (at < 0) return -1;
        int waits = 0;
        for (int i = 0; i < at; i++)
            waits += g_calls[size_t(i)].address == p_mnk::entry::kFrameWait;
        return waits + 1;
    }
    std::vector<Call> calls_with(u32 address, u32 r4) const {
        std::vector<Call> out;
        for (const Call& c : calls_to(address))
            if (c.r4 == r4) out.push_back(c);
        return out;
    }

    static constexpr int kPassLimit = 2000;
    int passes_ = 0;
    std::function<void(int)> on_pass_;
};

} // namespace modes_test
