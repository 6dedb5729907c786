// The start of a ratio fade: what it stores and in which order, the
// refusals, and the fade as the commit's fade step then runs it.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kCalculation = 0x06059F2E;

class RatioTransition : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in_runtime();
        // The recorder takes the place of the calculation, so each step of the fade shows up only
        // as a logged call, with the mask in r4 and the new value in r5.
        stand_in(kCalculation, recorder<kCalculation>);
    }
    void start(u32 mask, u32 period, u32 passes, u32 from, u32 to) {
        // The upper three bytes are filled to show that only the low byte of the stack argument
        // counts. The OR needs a target below 0x100.
        put32(kStack, 0xABCDEF00 | to); // the fifth argument
        ctx.r[4] = mask;
        ctx.r[5] = period;
        ctx.r[6] = passes;
        ctx.r[7] = from;
        mark_saved();
        run(f_0605B30C);
        expect_saved();
    }
};

TEST_F(RatioTransition, fills_the_record_in_order) {
    struct Case {
        u32 period, passes, from, to;
        u32 period_after, rising;
    };
    // A non-zero pass count replaces the period by passes / |to - from|, truncated: 60 / 31 gives
    // 1, 60 / 27 gives 2 and 1 / 31 gives 0. With 0 passes the period stays as given. In the last
    // case 0x1F0 counts as 0xF0, so the distance to 2 is 0xEE and 500 / 238 gives 2.
    const Case cases[] = {
        {9, 60, 31, 0, 1, 0},
        {9, 60, 0, 27, 2, 1},
        {9, 1, 0, 31, 0, 1},
        {1, 0, 0, 31, 1, 1},
        {9, 0, 0x10, 0xF0, 9, 1},
        {9, 500, 0x1F0, 0x02, 500 / 0xEE, 0}, // bytes only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passes);
        put8(kFadeMode, 0);
        g_stores.clear();
        watch(kFadeSelect, 0x2A);
        start(0x00000104, c.period, c.passes, c.from, c.to);
        std::vector<u32> order;
        for (const Store& s : g_stores)
            order.push_back(s.address);
        std::vector<u32> expected = {kFadeMode, kFadeSelect, kFadeInterval, kFadeRising};
        // The interval is stored a second time only when it is worked out from the pass count, and
        // that comes after the direction.
        if (c.passes != 0) expected.push_back(kFadeInterval);
        for (u32 a : {kFadeValue, kFadeValueTarget, kFadeWait})
            expected.push_back(a);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(get8(kFadeMode), kValueFade);
        EXPECT_EQ(get32(kFadeSelect), 0x104u);
        EXPECT_EQ(get32(kFadeInterval), c.period_after);
        EXPECT_EQ(get32(kFadeWait), c.period_after);
        EXPECT_EQ(get8(kFadeValue), c.from & 0xFF);
        EXPECT_EQ(get8(kFadeValueTarget), c.to);
        EXPECT_EQ(get8(kFadeRising), c.rising);
        EXPECT_EQ(ctx.r[0], kFadeWait);
    }
}

TEST_F(RatioTransition, refuses_while_a_fade_runs_and_for_equal_bytes) {
    struct Case {
        u32 mode, from, to, r0;
    };
    // A refusal leaves the target byte sign-extended in r0, so 0x90 comes back as 0xFFFFFF90. The
    // last case has an idle mode and is refused because 0x105 and 5 are equal as bytes.
    for (const Case& c : {Case{1, 0, 31, 31}, Case{2, 0, 31, 31}, Case{3, 0, 0x90, 0xFFFFFF90},
                          Case{0, 0x105, 5, 5}}) {
        SCOPED_TRACE(c.mode);
        put8(kFadeMode, c.mode);
        g_stores.clear();
        watch(kFadeSelect, 0x2A);
        start(4, 1, 60, c.from, c.to);
        EXPECT_TRUE(g_stores.empty());
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(get8(kFadeMode), c.mode);
    }
}

// The commit's step takes the first step on the first pass, then one every
// period + 1 passes, and never applies the start value.
TEST_F(RatioTransition, runs_to_its_target_under_the_fade_step) {
    struct Case {
        u32 from, to, passes, last_pass;
    };
    // The last pass is 1 + (steps - 1) * (period + 1). From 31 to 0 the period is 1, giving 1 + 30
    // * 2 = 61; from 0 to 27 it is 2, giving 1 + 26 * 3 = 79. The mode must leave the value fade
    // in the same pass as the last step.
    for (const Case& c : {Case{31, 0, 60, 61}, Case{0, 27, 60, 79}, Case{0, 31, 1, 31}}) {
        SCOPED_TRACE(c.passes);
        put8(kFadeMode, 0);
        start(0x04, 0, c.passes, c.from, c.to);
        g_calls.clear();
        u32 pass = 0;
        // The limit of 1000 keeps a fade that never ends from hanging the test.
        while (get8(kFadeMode) == kValueFade && pass < 1000) {
            pass++;
            run(f_0605A2B0);
        }
        EXPECT_EQ(pass, c.last_pass);
        const std::vector<Call> steps = calls_to(kCalculation);
        // This has to be an ASSERT, since front() and back() below need a non-empty list.
        ASSERT_EQ(steps.size(), c.from > c.to ? c.from - c.to : c.to - c.from);
        EXPECT_EQ(steps.front().r5, c.from > c.to ? c.from - 1 : c.from + 1);
        EXPECT_EQ(steps.back().r5, c.to);
        EXPECT_EQ(steps.front().r4, 0x04u);
    }
}

} // namespace
