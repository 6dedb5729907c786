// The zoom of the selected screen: the clamped reciprocals of NBG0 and NBG1,
// the unclamped scale of the rotation sets and the rotation builder's rebuild
// of a set whose coefficient table is in use.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kDivide = 0x06057B38, kBuilder = 0x0605C63A;
constexpr u32 kKtctl = kVdp2RegisterImage + 0xB4;

// (r4 << 16) / r5 truncated, as the on-chip divider gives it.
void divide(SH2Context& ctx) {
    // The return address is logged as well, so that a test can tell the routine's two division
    // sites apart.
    g_calls.push_back({kDivide, ctx.r[4], ctx.r[5], 0, 0, ctx.pr});
    // The dividend is widened to 64 bits first, as 0x10000 << 16 does not fit in 32. A divisor of
    // 0 is not handled here, so the caller must have replaced it.
    ctx.r[0] = u32((i64(i32(ctx.r[4])) << 16) / i32(ctx.r[5]));
    rts(ctx);
}

class ScreenZoom : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in(kDivide, divide);
        stand_in(kBuilder, recorder<kBuilder>);
    }
    void zoom(u32 screen, u32 across, u32 down) {
        // Clearing the log here makes every call count apply to a single run.
        g_calls.clear();
        put32(kVdp2SelectedScreen, screen);
        ctx.r[4] = across;
        ctx.r[5] = down;
        mark_saved();
        run(f_0605972E);
        expect_saved();
    }
};

TEST_F(ScreenZoom, normal_screens_take_clamped_reciprocals) {
    struct Case {
        u32 screen, across, down;
        u32 x, y;
    };
    // The result is 0x100000000 / zoom, with the zoom held between 0x4000 and 0x00FF0000. Zero,
    // negative and 0x3FFF inputs therefore give 4.0 (0x40000), and 0x4001 gives 0x3FFF0. At the
    // top, 0x00FF0000 gives 0x101, and so do the larger values.
    const Case cases[] = {
        {4, 0x00010000, 0x00010000, 0x00010000, 0x00010000},
        {4, 0x00008000, 0x00020000, 0x00020000, 0x00008000},
        {8, 0, 0xFFFF0000, 0x00040000, 0x00040000},
        {4, 0x3FFF, 0x4001, 0x00040000, 0x0003FFF0},
        {4, 0x01000000, 0x7FFFFFFF, 0x00000101, 0x00000101},
        {4, 0x00FF0000, 0x00018000, 0x00000101, 0x0000AAAA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.across);
        // Both screens start with a mark, so a store to the one not selected would show.
        put32(kNbg0IncrementX, 0xEEEE);
        put32(kNbg1IncrementX, 0xEEEE);
        put16(kKtctl, 0x0303);
        zoom(c.screen, c.across, c.down);
        const u32 at = c.screen == 4 ? kNbg0IncrementX : kNbg1IncrementX;
        EXPECT_EQ(get32(at), c.x);
        EXPECT_EQ(get32(at + 4), c.y);
        EXPECT_EQ(get32(c.screen == 4 ? kNbg1IncrementX : kNbg0IncrementX), 0xEEEEu);
        ASSERT_EQ(calls_to(kDivide).size(), 2u);
        EXPECT_EQ(g_calls[0].pr, 0x060597B4u);
        EXPECT_EQ(g_calls[1].pr, 0x060597BCu);
        EXPECT_TRUE(calls_to(kBuilder).empty()); // whatever KTCTL holds
    }
}

TEST_F(ScreenZoom, rotation_sets_take_the_scale_and_a_rebuild_when_their_table_is_used) {
    struct Case {
        u32 screen, ktctl, value;
        u32 k;
        bool rebuild;
    };
    // Each set looks at its own byte of KTCTL, the low one for screen 1 and the high one for
    // screen 2. So 0x0300 brings no rebuild for screen 1, while 0x0100 does for screen 2. The last
    // case shows the missing clamp: 0x100 gives 0x01000000, far above the normal screens' limit of
    // 0x40000.
    const Case cases[] = {
        {1, 0x0000, 0x00020000, 0x00008000, false}, {1, 0x0300, 0x00020000, 0x00008000, false},
        {1, 0x0003, 0x00020000, 0x00008000, true},  {2, 0x0003, 0x00020000, 0x00008000, false},
        {2, 0x0100, 0x00020000, 0x00008000, true},  {1, 0x0000, 0x00000100, 0x01000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ktctl);
        const u32 set = kRotationSetsAt + (c.screen == 1 ? 0 : kRotationSetSize);
        const u32 other = kRotationSetsAt + (c.screen == 1 ? kRotationSetSize : 0);
        put32(other + kSetKx, 0xEEEE);
        put16(kKtctl, c.ktctl);
        // A non-zero r6 on entry proves that the routine itself clears it before running the
        // builder.
        ctx.r[6] = 0x66;
        zoom(c.screen, c.value, c.value);
        EXPECT_EQ(get32(set + kSetKx), c.k);
        EXPECT_EQ(get32(set + kSetKy), c.k);
        EXPECT_EQ(get32(other + kSetKx), 0xEEEEu);
        const auto rebuilds = calls_to(kBuilder);
        ASSERT_EQ(rebuilds.size(), c.rebuild ? 1u : 0u);
        // r7 is compared with itself and so left open. The return address is that of the zoom's
        // own caller, because the builder runs as the tail and returns straight there.
        if (c.rebuild) { EXPECT_EQ(rebuilds[0], (Call{kBuilder, 0, 0, 0, rebuilds[0].r7, kReturn})); }
    }
}

TEST_F(ScreenZoom, other_screens_change_nothing_and_divide_nothing) {
    // 16 and 32 are NBG2 and NBG3, which get no zoom, and 0 selects no screen.
    for (u32 screen : {0u, 16u, 32u}) {
        put32(kNbg0IncrementX, 0xEEEE);
        zoom(screen, 0x00020000, 0x00020000);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kNbg0IncrementX), 0xEEEEu);
        EXPECT_EQ(get32(kRotationSetsAt + kSetKx), 0u);
    }
}

} // namespace
