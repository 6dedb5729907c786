// The stage overlays' shared calls: what each form puts in the registers and
// on the stack for the callee, where the callee returns to, the one branch
// poll before it, and the copies' upward order.
#include <gtest/gtest.h>

#include <tuple>

#include "recompiled/arcade/overlay_calls.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace {
using namespace stv_test;

constexpr u32 kCaller = 0x060E1000, kCallee = 0x06058176;
constexpr u32 kMark = 0xA5A50000;

struct Seen {
    u32 r0, r1, r4, r5, r6, r7, pr, r15, top;
    auto all() const { return std::tuple(r0, r1, r4, r5, r6, r7, pr, r15, top); }
};
Seen g_seen;
void recorder(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_seen = {r[0], r[1], r[4], r[5], r[6], r[7], ctx.pr, r[15], ld32(r[15])};
    ctx.r[0] = 0x1234;
    rts(ctx);
}

class OverlayCalls : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
        stand_in(kCallee, recorder);
        for (int i = 0; i < 8; i++)
            ctx.r[i] = kMark + u32(i);
        put32(kStack, kMark);
    }
    // The ticks one branch poll takes in this tier.
    i32 one_poll() {
        const i32 before = ticks();
        branch_poll(ctx, tm);
        return ticks() - before;
    }
    Timing tm{};
    const arcade_overlay::Calls c{ctx, tm, kCaller};
};

TEST_F(OverlayCalls, each_form_sets_its_registers_returns_inside_the_caller_and_polls_once) {
    struct Case {
        const char* form;
        u32 (*make)(const arcade_overlay::Calls& c);
        Seen expected;
    } cases[] = {
        {"call with two arguments: r6 and r7 as they stand",
         [](const arcade_overlay::Calls& c) { return c.call(p_stv::f_06058176, 0x10, 4, 5); },
         {kMark, kMark + 1, 4, 5, kMark + 6, kMark + 7, kCaller + 0x10, kStack, kMark}},
        {"call with no arguments: r4-r7 as they stand",
         [](const arcade_overlay::Calls& c) { return c.call(p_stv::f_06058176, 0x14); },
         {kMark, kMark + 1, kMark + 4, kMark + 5, kMark + 6, kMark + 7, kCaller + 0x14, kStack, kMark}},
        {"call5: the fifth on top of the stack during the call",
         [](const arcade_overlay::Calls& c) { return c.call5(p_stv::f_06058176, 0x20, 4, 5, 6, 7, 0x55); },
         {kMark, kMark + 1, 4, 5, 6, 7, kCaller + 0x20, kStack - 4, 0x55}},
        {"bare: r4-r7 as they stand",
         [](const arcade_overlay::Calls& c) { return c.bare(p_stv::f_06058176, 0x30); },
         {kMark, kMark + 1, kMark + 4, kMark + 5, kMark + 6, kMark + 7, kCaller + 0x30, kStack, kMark}},
        {"r1 and r0 for the run-time library",
         [](const arcade_overlay::Calls& c) { return c.call_r1_r0(p_stv::f_06058176, 0x40, 100, 7); },
         {7, 100, kMark + 4, kMark + 5, kMark + 6, kMark + 7, kCaller + 0x40, kStack, kMark}},
        {"random: r4-r7 as they stand",
         [](const arcade_overlay::Calls& c) { return c.random(0x50); },
         {kMark, kMark + 1, kMark + 4, kMark + 5, kMark + 6, kMark + 7, kCaller + 0x50, kStack, kMark}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        SetUp();
        const i32 poll = one_poll();
        ASSERT_GT(poll, 0);
        const i32 before = ticks();
        EXPECT_EQ(k.make(c), 0x1234u);
        EXPECT_EQ(ticks() - before, poll);
        EXPECT_EQ(g_seen.all(), k.expected.all()) << "r0 r1 r4 r5 r6 r7 pr r15 and the long on top";
        EXPECT_EQ(ctx.r[15], kStack) << "the stack ends where it began";
    }
}

// A tail call hands the caller's own return to the callee; its one-argument
// form leaves r5 alone.
TEST_F(OverlayCalls, a_tail_call_returns_for_the_caller_and_sets_only_the_arguments_given) {
    ctx.pr = kReturn;
    c.tail_call(p_stv::f_06058176, 4);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(g_seen.pr, kReturn);
    EXPECT_EQ(g_seen.r4, 4u);
    EXPECT_EQ(g_seen.r5, kMark + 5);
    c.tail_call(p_stv::f_06058176, 4, 5);
    EXPECT_EQ(g_seen.r5, 5u);
}

// The copies go upwards through the store path, as the game's loops do: a
// copy onto the next long repeats the first one all the way, and an odd
// count of bytes still moves whole words.
TEST_F(OverlayCalls, copies_run_upwards_long_by_long_or_word_by_word) {
    constexpr u32 kTable = 0x060C0000;
    for (u32 i = 0; i < 4; i++)
        put32(kTable + 4 * i, 0x11111111 * (i + 1));
    arcade_overlay::copy_longs(kTable + 4, kTable, 12);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(ld32(kTable + 4 * i), 0x11111111u) << i;

    put32(kTable + 16, 0xAAAABBBB);
    put32(kTable + 20, 0xCCCCDDDD);
    put32(kTable + 24, 0);
    arcade_overlay::copy_words(kTable + 24, kTable + 16, 3);
    EXPECT_EQ(ld32(kTable + 24), 0xAAAABBBBu);
    EXPECT_EQ(ld16(kTable + 28), 0u);
}

} // namespace
