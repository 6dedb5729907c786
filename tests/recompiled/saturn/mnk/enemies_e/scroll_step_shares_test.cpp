// Shares of the scroll step: the shift rounds toward minus infinity and
// takes counts of 32 or more and negative ones as the library does; the
// division rounds toward zero and a zero divisor adds nothing; r5 counts
// with its low 16 bits; the sums wrap.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include <array>

#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kStep = 0x060900C8;
constexpr u32 kDivide = 0x06056594;
constexpr u32 kErrorWord = 0x060D84C4;
constexpr u32 kRecord = 0x06030000;

int g_divisions;
void divide(SH2Context& ctx) {
    g_divisions++;
    const i32 n = i32(ctx.r[1]), d = i32(ctx.r[0]);
    if (d == 0) {
        put32(kErrorWord, 1102);
        ctx.r[0] = 0;
    } else {
        ctx.r[0] = u32(i64(n) / d);
    }
    rts(ctx);
}

// The library shift, whose jump tables come from the game image.
int g_shifts;
void shift(SH2Context& ctx) {
    g_shifts++;
    const i32 v = i32(ctx.r[0]), n = i32(ctx.r[1]);
    ctx.r[0] = n < 0 ? u32(v) : n >= 32 ? (v < 0 ? 0xFFFFFFFF : 0) : u32(v >> n);
    rts(ctx);
}

class ScrollShares : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_divisions = 0;
        g_shifts = 0;
        stand_in(kDivide, divide);
        stand_in(0x06056B64, shift);
    }
    // The step (x, y, z) added to a velocity of (0, 0, base).
    std::array<u32, 3> run(SH2Fn fn, u32 r5, std::array<u32, 3> step, u32 base = 0) {
        for (u32 k = 0; k < 3; k++) {
            put32(kStep + 4 * k, step[k]);
            put32(kRecord + 0x30 + 4 * k, k == 2 ? base : 0);
        }
        ctx.r[4] = kRecord;
        ctx.r[5] = r5;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        mark_saved();
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
        return {get32(kRecord + 0x30), get32(kRecord + 0x34), get32(kRecord + 0x38)};
    }
};

using Triple = std::array<u32, 3>;

TEST_F(ScrollShares, shift_rounds_toward_minus_infinity) {
    struct Case {
        u32 count;
        Triple step, added;
    } const cases[] = {
        {3, {0x10000, 15, 0xFFFFFFFF}, {0x2000, 1, 0xFFFFFFFF}},
        {3, {0u - 15, 0, 8}, {0xFFFFFFFE, 0, 1}},
        {0, {0x12345, 0u - 7, 3}, {0x12345, 0u - 7, 3}},
        {0x0000FFFF, {0x12345, 0u - 7, 3}, {0x12345, 0u - 7, 3}}, // -1: the whole step
        {0x00010003, {0x10000, 15, 0xFFFFFFFF}, {0x2000, 1, 0xFFFFFFFF}},
        {32, {0x7FFFFFFF, 0x80000000, 0}, {0, 0xFFFFFFFF, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        g_shifts = 0;
        EXPECT_EQ(run(f_0604E188, c.count, c.step), c.added);
        EXPECT_EQ(g_shifts, 3);
        EXPECT_EQ(ctx.r[0], c.added[2]) << "r0 keeps the last share";
    }
}

TEST_F(ScrollShares, division_rounds_toward_zero_and_adds_nothing_for_zero) {
    struct Case {
        u32 divisor;
        Triple step, added;
        u32 error;
    } const cases[] = {
        {14, {0x10000, 0u - 0x10000, 0xFFFFFFFF}, {0x1249, 0u - 0x1249, 0}, 0},
        {1, {5, 0u - 5, 0x80000000}, {5, 0u - 5, 0x80000000}, 0},
        {0x0000FFFF, {5, 0u - 5, 0}, {0u - 5, 5, 0}, 0},
        {0, {5, 6, 7}, {0, 0, 0}, 1102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisor);
        put32(kErrorWord, 0);
        g_divisions = 0;
        EXPECT_EQ(run(f_0604E1BC, c.divisor, c.step), c.added);
        EXPECT_EQ(g_divisions, 3);
        EXPECT_EQ(get32(kErrorWord), c.error);
    }
}

TEST_F(ScrollShares, sums_wrap_at_32_bits) {
    EXPECT_EQ(run(f_0604E188, 0, {0, 0, 1}, 0x7FFFFFFF)[2], 0x80000000u);
    EXPECT_EQ(run(f_0604E1BC, 1, {0, 0, 1}, 0x7FFFFFFF)[2], 0x80000000u);
}

} // namespace
