// The screens' start-up: the library reset first, then the scroll block from
// the game's defaults and the play screen's size.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

// Runs the start-up routine twice over work RAM filled with other values, then checks the sixteen
// longs copied from the defaults, the longs on either side, the fixed 352 by 224 size and the
// saved registers. The stood-in reset counts its calls and samples the scroll block's first long
// as it finds it.
constexpr u32 kRegisterDirty = 0x06078874;

inline u32 g_resets = 0;
inline u32 g_block_at_reset = 0;
void vdp2_reset_stand_in(SH2Context& ctx) {
    g_resets++;
    g_block_at_reset = get32(p_stv::kScrollBlock);
    EXPECT_EQ(ctx.pr, 0x06010BACu);
    // A caller may not count on r0, r5 or r7 across a call, so junk here shows up a copy that
    // keeps its pointers in them.
    ctx.r[0] = ctx.r[5] = ctx.r[7] = 0x5C5C5C5C;
    rts(ctx);
}

class ScreenSetup : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_resets = 0;
        stand_in(rq::kVdp2Reset, vdp2_reset_stand_in);
    }
};

TEST_F(ScreenSetup, the_defaults_replace_the_whole_scroll_block) {
    for (u32 k = 0; k < 16; k++) {
        // k = 1 gives 0x02020001, so a long copied to the wrong place or with its halves swapped
        // shows.
        put32(p_stv::kScreenRegisterDefaults + 4 * k, 0x01010000u * (k + 1) + k);
        put32(p_stv::kScrollBlock + 4 * k, 0xBEEF0000u + k);
    }
    put32(p_stv::kScrollBlock + 64, 0x600DF00D);
    put32(p_stv::kScrollBlock - 4, 0x600DF00E);
    put32(rq::kScreenWidth, 320);
    put32(rq::kScreenHeight, 240);
    put16(kRegisterDirty, 0);
    for (int call = 0; call < 2; call++) {
        ctx.poll_budget = kBudget;
        mark_saved();
        run(p_stv::f_06010BA4);
        expect_saved();
        EXPECT_EQ(ticks(), 1);
        for (u32 k = 0; k < 16; k++)
            EXPECT_EQ(get32(p_stv::kScrollBlock + 4 * k), 0x01010000u * (k + 1) + k) << k;
        EXPECT_EQ(get32(p_stv::kScrollBlock + 64), 0x600DF00Du);
        EXPECT_EQ(get32(p_stv::kScrollBlock - 4), 0x600DF00Eu);
        EXPECT_EQ(get32(rq::kScreenWidth), 352u);
        EXPECT_EQ(get32(rq::kScreenHeight), 224u);
        EXPECT_EQ(get16(kRegisterDirty), 0u) << "the image is not marked changed";
    }
    EXPECT_EQ(g_resets, 2u);
    EXPECT_EQ(g_block_at_reset, 0x01010000u) << "the second reset ran after the first copy";
    EXPECT_EQ(get32(kStack - 4), kReturn) << "PR saved on the stack";
}

} // namespace
} // namespace stv_test
