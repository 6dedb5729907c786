// The run-time library's divisions and the routines behind the system-call
// words that the power-on road fills.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

TEST_F(FirmwareTest, the_divisions_truncate_and_a_zero_divisor_sets_the_error_word) {
    struct Case {
        SH2Fn fn;
        u32 dividend, divisor, quotient;
    };
    const Case cases[] = {
        {f_00002A40, 7, 2, 3},
        {f_00002A40, u32(-7), 2, u32(-3)},
        {f_00002A40, 7, u32(-2), u32(-3)},
        {f_00002A40, u32(-7), u32(-2), 3},
        {f_00002A40, 3, 5, 0},
        {f_00002A40, u32(-3), 5, 0},
        {f_00002A40, u32(-100), 7, u32(-14)},
        {f_00002A40, 100, u32(-7), u32(-14)},
        {f_00002A40, 0, u32(-5), 0},
        {f_00002A40, 0x80000000, 2, 0xC0000000},
        {f_00002A40, 0x80000000, 0xFFFFFFFF, 0x80000000},
        {f_00002AF4, 0xFFFFFFFF, 2, 0x7FFFFFFF},
        {f_00002AF4, 0xFFFFFFFF, 1, 0xFFFFFFFF},
        {f_00002AF4, 5, 0xFFFFFFFF, 0},
        {f_00002AF4, 0x80000000, 3, 0x2AAAAAAA},
    };
    put32(0x06002FC4, 0);
    for (const Case& c : cases) {
        ctx.r[1] = c.dividend;
        ctx.r[0] = c.divisor;
        ctx.r[2] = 0x2222;
        ctx.r[3] = 0x3333;
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.quotient) << i32(c.dividend) << " / " << i32(c.divisor);
        EXPECT_EQ(ctx.r[2], 0x2222u);
        EXPECT_EQ(ctx.r[3], 0x3333u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    EXPECT_EQ(get32(0x06002FC4), 0u);
    for (SH2Fn fn : {f_00002A40, f_00002AF4}) {
        ctx.r[1] = 99;
        ctx.r[0] = 0;
        ctx.r[2] = 0x2222;
        run(fn);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[2], 0x2222u);
        EXPECT_EQ(get32(0x06002FC4), 1102u);
        ctx.r[1] = 10;
        ctx.r[0] = 5;
        run(fn);
        EXPECT_EQ(get32(0x06002FC4), 1102u) << "kept after a good division";
    }
}

TEST_F(FirmwareTest, the_system_call_routines_return_load_or_restart) {
    for (int i = 0; i < 16; i++)
        ctx.r[i] = 0x1000 + i;
    ctx.r[15] = kStack;
    const SH2Context before = ctx;
    run(f_00004574);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(ctx.r[i], before.r[i]);

    stand_in(0x1D5A, recorded<0x1D5A>);
    g_answers[0x1D5A] = {0x2000};
    put32(0x06000248, 0x1020);
    run(f_00004578);
    EXPECT_EQ(calls_to(0x1D5A)[0], (Call{0x1D5A, 0x1020, 0x06004000, 0x1006, 0x1007}));
    EXPECT_EQ(ctx.r[0], 0x2000u);
    EXPECT_EQ(ctx.r[6], 0x2000u);
    EXPECT_EQ(ctx.r[15], kStack);

    struct Left {};
    stand_in(0x0424, [](SH2Context& c) {
        g_calls.push_back({0x0424, c.r[7], c.pr, 0, 0});
        throw Left{};
    });
    ctx.pr = 0x1234;
    EXPECT_THROW(f_0000458A(ctx), Left);
    EXPECT_EQ(g_calls.back(), (Call{0x0424, 0x48434747, 0x1234, 0, 0}));
}

} // namespace
} // namespace firmware_test
