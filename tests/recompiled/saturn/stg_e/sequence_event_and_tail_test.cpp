// The sequence event post and the sequence step's two tail entries, run in
// the frame the sequence step builds: the scroll step, the drift velocity,
// the register image mark, and the caller's registers and stack restored.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kEvent = 0x060EFA90;
constexpr u32 kDrift = 0x060EFA9C;
constexpr u32 kScrollX = 0x060D863C;
constexpr u32 kScrollY = 0x060D8640;
constexpr u32 kDirty = 0x0607ADAC;
constexpr u32 kPointEight = 0x0000CCCC;
constexpr u32 kStepCaller = 0x06007000; // the sequence step's own caller

using EventTest = StgETest;

TEST_F(EventTest, posts_the_low_halfword_zero_extended) {
    struct Case {
        u32 r4, stored;
    } const cases[] = {
        {0x8000, 0x8000}, {0x00018000, 0x8000}, {0x0100, 0x0100}, {0xFFFF0210, 0x0210}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        put32(kEvent, 0x4000);
        ctx.r[0] = 0x0BADF00D;
        run(p_stg_e::f_060E13E2, c.r4);
        EXPECT_EQ(get32(kEvent), c.stored);
        EXPECT_EQ(ctx.r[2], kEvent);
        EXPECT_EQ(ctx.r[3], 0x0000FFFFu);
        EXPECT_EQ(ctx.r[4], c.stored);
        EXPECT_EQ(ctx.r[0], 0x0BADF00Du);
    }
}

TEST_F(EventTest, outside_combat_it_charges_no_tick) {
    run(p_stg_e::f_060E13E2, 0x100);
    EXPECT_EQ(ticks(), 0);
}

class TailTest : public StgETest {
  protected:
    // The sequence step's frame: its saves of r14-r8 and PR, its local long,
    // and the registers it holds before its tail.
    void build_step_frame() {
        for (int i = 14; i >= 8; i--)
            push(ctx, 0xC0DE0000u + i);
        push(ctx, kStepCaller);
        push(ctx, 0x7777); // the loop counter
        ctx.r[4] = kDrift;
        ctx.r[5] = 0xFFFF7852;
        ctx.r[6] = 0xFFFF3334;
        ctx.r[8] = 0x060EFA94;
        ctx.r[12] = 0x060EFA8C;
        ctx.r[13] = 0;
        ctx.r[14] = kScrollX;
        ctx.pr = 0x060E0D00; // wherever the step branched from
    }
    void enter(SH2Fn fn) {
        build_step_frame();
        fn(ctx);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kStepCaller);
        EXPECT_EQ(ctx.pc, kStepCaller);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xC0DE0000u + i) << "r" << i;
    }
};

TEST_F(TailTest, each_entry_moves_the_scroll_and_sets_the_drift) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 x, y, drift_x, drift_y;
    } const cases[] = {
        {"+0.8 and the frame's -0.53", p_stg_e::f_060E129E, 0x00010000 + kPointEight, 0x00020000 + 0xFFFF7852,
         kPointEight, 0xFFFF7852},
        {"+0.8 only, y untouched and its drift zeroed", p_stg_e::f_060E12E6, 0x00010000 + kPointEight,
         0x00020000, kPointEight, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.r[15] = kStack;
        put32(kScrollX, 0x00010000);
        put32(kScrollY, 0x00020000);
        put32(kDrift, 0x11111111);
        put32(kDrift + 4, 0x22222222);
        put16(kDirty, 0x5A5A);
        enter(c.fn);
        EXPECT_EQ(get32(kScrollX), c.x);
        EXPECT_EQ(get32(kScrollY), c.y);
        EXPECT_EQ(get32(kDrift), c.drift_x);
        EXPECT_EQ(get32(kDrift + 4), c.drift_y);
        EXPECT_EQ(get16(kDirty), 1u);
    }
}

TEST_F(TailTest, the_scroll_wraps_and_falls_each_call) {
    put32(kScrollX, 0xFFFF8000);
    put32(kScrollY, 0x00000000);
    for (int turn = 1; turn <= 3; turn++) {
        enter(p_stg_e::f_060E129E);
        EXPECT_EQ(get32(kScrollX), u32(0xFFFF8000u + turn * kPointEight));
        EXPECT_EQ(get32(kScrollY), u32(turn * 0xFFFF7852u));
    }
}

TEST_F(TailTest, outside_combat_each_run_time_call_is_one_poll_point) {
    const i32 before = ticks();
    enter(p_stg_e::f_060E12E6);
    // The double routines poll at their own calls too; the tail adds at least its two.
    EXPECT_GE(ticks() - before, 2);
}

} // namespace
} // namespace stg_e_test
