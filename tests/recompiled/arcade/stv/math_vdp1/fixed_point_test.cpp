// The 16.16 kit: the divider's truncation and saturated values, the product's
// rounding and the caller's accumulator, the dot product, the square root's
// Newton loop, and the vector length's two scalings.
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;

// Calls the 16.16 routines with raw register values and checks the answer in r0 together with what
// they leave in other registers. The multiply and the dot product borrow the multiply-accumulate
// registers and must return them as they were, so marks are planted there first. The square root
// and the vector length are also judged by their polls or their division calls, which show the
// path taken. A unit below means 1/65536.
class FixedPointTest : public MathTest {};

// The quotient is (a << 16) / b over a 64-bit dividend. Minus one third is -0x5555, so 0xFFFFAAAB,
// where flooring would give 0xFFFFAAAA. A quotient that does not fit takes the dividend's sign,
// not its own: -16384 / -0.5 would be +32768 and yields 0x80000000. Division by zero follows the
// same rule, with 0 counted as positive.
TEST_F(FixedPointTest, divide_truncates_toward_zero_and_saturates_as_the_divider_does) {
    struct Case {
        u32 a, b, quotient;
    } const cases[] = {
        {0x10000, 0x10000, 0x10000},          {0x10000, 0x30000, 0x5555},
        {0xFFFF0000, 0x30000, 0xFFFFAAAB},    {0x40000000, 0x8000, 0x7FFFFFFF},
        {0x40000000, 0xFFFF8000, 0x80000000}, {0xC0000000, 0xFFFF8000, 0x80000000},
        {0xFFFF8000, 0xFFFFFFFF, 0x80000000}, {0x50000, 0, 0x7FFFFFFF},
        {0xFFFB0000, 0, 0x80000000},          {0, 0, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        ctx.r[3] = 0x33;
        EXPECT_EQ(call(f_06057B38, {{4, c.a}, {5, c.b}}), c.quotient);
        // r2 and r4 keep the high and low words of the 64-bit dividend a << 16; r3 must not be
        // touched.
        EXPECT_EQ(ctx.r[2], u32(i32(c.a) >> 16));
        EXPECT_EQ(ctx.r[4], c.a << 16);
        EXPECT_EQ(ctx.r[3], 0x33u);
    }
}

// Multiplies to 64 bits and keeps the middle 32. For -1.5 x 1.5 the high word is -3 and the result
// 0xFFFDC000, or -2.25. Bits above 47 are dropped without saturation, so 256 x 256 gives 0 with
// 0x10000 left in r3.
TEST_F(FixedPointTest, multiply_floors_bits_16_to_47_and_puts_the_accumulator_back) {
    struct Case {
        u32 a, b, product, high;
    } const cases[] = {
        {0x18000, 0x18000, 0x24000, 2},
        {0xFFFE8000, 0x18000, 0xFFFDC000, 0xFFFFFFFD},
        {0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF0000, 0x3FFFFFFF},
        {0xFFFFFFFF, 0x8000, 0xFFFFFFFF, 0xFFFFFFFF},
        {1, 0x8000, 0, 0},
        {0x01000000, 0x01000000, 0, 0x00010000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        ctx.mach = 0x11112222;
        ctx.macl = 0x33334444;
        EXPECT_EQ(call(f_06057B24, {{4, c.a}, {5, c.b}}), c.product);
        EXPECT_EQ(ctx.r[3], c.high);
        // The old accumulator is carried in r1 and r2 during the multiply and is still there
        // afterwards.
        EXPECT_EQ(ctx.r[1], 0x11112222u);
        EXPECT_EQ(ctx.r[2], 0x33334444u);
        EXPECT_EQ(ctx.mach, 0x11112222u);
        EXPECT_EQ(ctx.macl, 0x33334444u);
    }
}

// Going up, integer bits above 15 fall out, so 0x10001 becomes 1.0. Going down the shift is
// arithmetic and floors: -0.5 becomes -1.
TEST_F(FixedPointTest, conversions_shift_by_sixteen) {
    struct Case {
        SH2Fn fn;
        u32 in, out;
    } const cases[] = {
        {f_06057B4C, 1, 0x10000},       {f_06057B4C, 0xFFFFFFFF, 0xFFFF0000},
        {f_06057B4C, 0x10001, 0x10000}, {f_06057B54, 0xFFFF8000, 0xFFFFFFFF},
        {f_06057B54, 0x18000, 1},       {f_06057B54, 0x80000000, 0xFFFF8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(call(c.fn, {{4, c.in}}), c.out);
    }
}

TEST_F(FixedPointTest, dot_product_sums_at_full_precision_and_moves_both_pointers) {
    constexpr u32 u = 0x06010000, v = 0x06010100;
    put_longs(u, {0x10000, 0x20000, 0x30000});
    put_longs(v, {0x40000, 0x50000, 0x60000});
    ctx.mach = 0xAAAA;
    ctx.macl = 0xBBBB;
    // 1 x 4 + 2 x 5 + 3 x 6 = 32, which is 0x200000 in 16.16.
    EXPECT_EQ(call(f_06057B5C, {{4, u}, {5, v}}), 0x200000u);
    EXPECT_EQ(ctx.r[4], u + 12);
    EXPECT_EQ(ctx.r[5], v + 12);
    EXPECT_EQ(ctx.mach, 0xAAAAu);
    EXPECT_EQ(ctx.macl, 0xBBBBu);
    // Three products of half a unit each: only the sum is cut.
    put_longs(u, {1, 1, 1});
    put_longs(v, {0x8000, 0x8000, 0x8000});
    // The products add up to 0x18000, whose upper part is 1; cutting each product first would have
    // given 0.
    EXPECT_EQ(call(f_06057B5C, {{4, u}, {5, v}}), 1u);
    // With S set each step holds the sum to 48 bits.
    put_longs(u, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF});
    put_longs(v, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF});
    ctx.s = 1;
    // The held sum is 0x7FFFFFFFFFFF: its bits 16 to 47 are the result and its top word, 0x7FFF,
    // stays in r3.
    EXPECT_EQ(call(f_06057B5C, {{4, u}, {5, v}}), 0x7FFFFFFFu);
    EXPECT_EQ(ctx.r[3], 0x7FFFu);
}

TEST_F(FixedPointTest, square_root_is_the_floor_on_the_grid_by_newton_steps_from_above) {
    struct Case {
        u32 x, root;
        i32 polls; // one per divide, one per turn back
    } const cases[] = {
        {0x10000, 0x10000, 1},
        {0x40000, 0x20000, 9},
        {0x20000, 0x16A09, 9},
        {0x8000, 0xB504, 9},
        {1, 0x100, 21},
        {0x90000, 0x30000, 11},
        {0x7FFEFFFF, 0xB5043E, 23},
        {0, 0, 0},
        {0x80000000, 0xFFFF0000, 0},
        {0x7FFF0000, 0xC0000000, 3},
        {0x7FFFFFFF, 0xC0008000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        mark_saved();
        const i32 before = ticks();
        const u32 root = call(f_06056DB0, {{4, c.x}});
        EXPECT_EQ(root, c.root);
        expect_saved();
        EXPECT_EQ(ticks() - before, c.polls);
        // Only a positive argument reaches the divide, which leaves the low dividend word x << 16
        // in r4 as the divide test shows.
        if (i32(c.x) > 0) {
            EXPECT_EQ(ctx.r[5], root);
            EXPECT_EQ(ctx.r[3], 0u);
            EXPECT_EQ(ctx.r[4], c.x << 16);
        }
    }
}

TEST_F(FixedPointTest, vector_length_scales_down_by_the_integer_part_or_up_by_the_reciprocal) {
    struct Case {
        u32 x, y, length;
    } const cases[] = {
        {0x30000, 0x40000, 0x50000},
        {0xFFFD0000, 0x40000, 0x50000},
        {0x30000, 0xFFFC0000, 0x50000},
        {0x18000, 0x20000, 0x28000},
        {0, 0, 0},
        {0x10000, 0, 0x10000},
        {0x10000, 0x10000, 0x16A09},
        {0x8000, 0x8000, 0xB504},
        {1, 0, 0},
        {2, 0, 1},
        {0x64, 0, 0x63},
        {7, 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        mark_saved();
        ctx.r[6] = 0x66;
        ctx.r[7] = 0x77;
        EXPECT_EQ(call(f_06056E02, {{4, c.x}, {5, c.y}}), c.length);
        expect_saved();
        EXPECT_EQ(ctx.r[6], 0x66u);
        EXPECT_EQ(ctx.r[7], 0x77u);
    }
}

TEST_F(FixedPointTest, vector_length_of_the_largest_components_keeps_k_units_of_granularity) {
    const u32 length = call(f_06056E02, {{4, 0x7FFFFFFF}, {5, 0}});
    // The integer part of 0x7FFFFFFF is 32767 and the root is multiplied back by it, so the length
    // is a multiple of 32767.
    EXPECT_EQ(length % 32767, 0u);
    EXPECT_LT(length, 0x7FFF8000u);
    EXPECT_GT(length, 0x7FF00000u);
    EXPECT_EQ(ctx.macl, length);
    // Beyond 16.16 the product r x k wraps negative.
    EXPECT_LT(i32(call(f_06056E02, {{4, 30000u << 16}, {5, 30000u << 16}})), 0);
    // The scaled-down path divides twice through the on-chip division routine.
    g_calls.clear();
    call(f_06056E02, {{4, 0x30000}, {5, 0x40000}});
    EXPECT_EQ(calls_of(kOnChipDivide).size(), 2u);
}

TEST_F(FixedPointTest, combat_charges_the_words_and_otherwise_only_calls_poll) {
    set({.combat = 1});
    call(f_06056DB0, {{4, 0x10000}});
    EXPECT_EQ(ctx.r[0], 0x10000u);
    // Charged time may have become ticks already or still be pending, so both are added, one tick
    // counting as 15 units.
    EXPECT_GT(ticks() * 15 + ostrel_timing::pending_issue_units, 0);
    set({});
    const i32 before = ticks();
    // The multiply calls nothing, so without the combat setting neither ticks nor pending units
    // may move.
    call(f_06057B24, {{4, 0x10000}, {5, 0x10000}});
    EXPECT_EQ(ticks(), before);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0);
}

} // namespace
