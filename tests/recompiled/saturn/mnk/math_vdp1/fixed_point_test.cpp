// The 16.16 kit: rounding of products and quotients, the divider's overflow
// values, the accumulator kept for the caller, the square root's loop.
#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

// Checks the 16.16 fixed-point routines on literal register values: conversions, multiply, divide,
// dot product and square root. Each test sets marks or operands, calls through run and compares r0
// as well as the registers a caller may rely on afterwards. The accumulator MACH:MACL counts as
// the caller's state in the multiply and dot product tests. The last test uses charged, which
// turns whole ticks into 15 issue units each and adds the pending remainder, so the poll budget
// and the pending units have to be reset before each measured call.
class FixedPointTest : public LibraryTest {
  protected:
    u32 charged() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

// The way to 16.16 is a left shift that drops the high half, so 0x10000 becomes 0 and 0x8000
// becomes negative. The way back is an arithmetic right shift: 0xFFFF8000 is -0.5 and gives -1,
// while 0x0001FFFF, just below 2.0, gives 1.
TEST_F(FixedPointTest, conversions_shift_and_round_toward_minus_infinity) {
    struct Case {
        SH2Fn fn;
        u32 in, out;
    } const cases[] = {
        {f_0605B2F4, 1, 0x00010000},      {f_0605B2F4, 0xFFFFFFFF, 0xFFFF0000},
        {f_0605B2F4, 0x7FFF, 0x7FFF0000}, {f_0605B2F4, 0x8000, 0x80000000},
        {f_0605B2F4, 0x10000, 0},         {f_0605B2FC, 0xFFFF8000, 0xFFFFFFFF},
        {f_0605B2FC, 0x0001FFFF, 1},      {f_0605B2FC, 0x80000000, 0xFFFF8000},
        {f_0605B2FC, 0x7FFFFFFF, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        mark_registers();
        EXPECT_EQ(run(c.fn, {{4, c.in}}), c.out);
        EXPECT_EQ(ctx.r[4], c.in);
        EXPECT_EQ(ctx.r[1], 0xA5A50001u);
    }
}

// The signed 64-bit product is cut, not rounded, so the smallest negative value times 1 remains
// 0xFFFFFFFF. Nothing saturates: 256.0 x 256.0 is 2^48, whose bits 16 to 47 are 0, and the lost
// part can be seen only in the high word left in r3.
TEST_F(FixedPointTest, multiply_keeps_bits_16_to_47_and_the_callers_accumulator) {
    struct Case {
        u32 a, b, product, high;
    } const cases[] = {
        {0xFFFFFFFF, 1, 0xFFFFFFFF, 0xFFFFFFFF},          {0x8000, 0x8000, 0x4000, 0},
        {0xFFFF0000, 0x8000, 0xFFFF8000, 0xFFFFFFFF},     {0x01000000, 0x01000000, 0, 0x00010000},
        {0x00800000, 0x01000000, 0x80000000, 0x00008000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        ctx.mach = 0x11112222;
        ctx.macl = 0x33334444;
        EXPECT_EQ(run(f_0605B2CC, {{4, c.a}, {5, c.b}}), c.product);
        EXPECT_EQ(ctx.r[3], c.high);
        EXPECT_EQ(ctx.r[1], 0x11112222u);
        EXPECT_EQ(ctx.r[2], 0x33334444u);
        EXPECT_EQ(ctx.mach, 0x11112222u);
        EXPECT_EQ(ctx.macl, 0x33334444u);
    }
}

// The dividend is widened to 64 bits and shifted left by 16, its high half in r2 and its low half
// in r4. -1.0 / 3.0 gives 0xFFFFAAAB, which is -0x5555, so the cut is toward zero, unlike in the
// multiply. A zero divisor or a quotient out of range gives the limit with the sign of the result:
// 16384.0 / 0.5 = 32768.0 does not fit and yields 0x7FFFFFFF.
TEST_F(FixedPointTest, divide_truncates_toward_zero_and_overflows_as_the_divider_does) {
    struct Case {
        u32 dividend, divisor, quotient;
    } const cases[] = {
        {0x10000, 0x20000, 0x8000},
        {0xFFFFFFFF, 0x20000, 0},
        {0x10000, 0x30000, 0x5555},
        {0xFFFF0000, 0x30000, 0xFFFFAAAB},
        {0x10000, 0, 0x7FFFFFFF},
        {0xFFFF0000, 0, 0x80000000},
        {0, 0, 0x7FFFFFFF},
        {0x40000000, 0x8000, 0x7FFFFFFF},
        {0x7FFFFFFF, 0x10000, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dividend);
        mark_registers();
        EXPECT_EQ(run(f_0605B2E0, {{4, c.dividend}, {5, c.divisor}}), c.quotient);
        EXPECT_EQ(ctx.r[2], u32(i32(c.dividend) >> 16));
        EXPECT_EQ(ctx.r[4], c.dividend << 16);
        EXPECT_EQ(ctx.r[5], c.divisor);
        EXPECT_EQ(ctx.r[3], 0xA5A50003u);
    }
}

// The second case is 1 x 1 + 2 x 2 + 3 x 3 = 14.0, or 0xE0000. Both pointers end 12 bytes on, past
// the three words read, so a caller can go straight to the next vector.
TEST_F(FixedPointTest, dot_product_sums_three_products_and_moves_both_pointers) {
    struct Case {
        std::initializer_list<u32> a, b;
        u32 dot;
    } const cases[] = {
        {{0x10000, 0, 0}, {0x10000, 0, 0}, 0x10000},
        {{0x10000, 0x20000, 0x30000}, {0x10000, 0x20000, 0x30000}, 0xE0000},
        {{0xFFFFFFFF, 0, 0}, {1, 0, 0}, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dot);
        u32 at = 0x06030000;
        for (u32 v : c.a)
            put32(at, v), at += 4;
        at = 0x06031000;
        for (u32 v : c.b)
            put32(at, v), at += 4;
        ctx.mach = 0x01020304;
        ctx.macl = 0x05060708;
        EXPECT_EQ(run(f_0605B304, {{4, 0x06030000}, {5, 0x06031000}}), c.dot);
        EXPECT_EQ(ctx.r[4], 0x0603000Cu);
        EXPECT_EQ(ctx.r[5], 0x0603100Cu);
        EXPECT_EQ(ctx.mach, 0x01020304u);
        EXPECT_EQ(ctx.macl, 0x05060708u);
    }
}

// Zero returns 0, and an input with the top bit set returns 0xFFFF0000, which is -1.0. For the
// others the first step halves x + 1.0. With 0x7FFF0000 that sum is 0x80000000, now negative, and
// its half 0xC0000000 comes back as the result.
TEST_F(FixedPointTest, square_root_is_the_truncated_root_until_the_first_sum_wraps) {
    struct Case {
        u32 x, root;
    } const cases[] = {
        {0x10000, 0x10000},
        {0x20000, 0x16A09},
        {0x40000, 0x20000},
        {1, 0x100},
        {2, 0x16A},
        {0x640000, 0xA0000},
        {0, 0},
        {0xFFFFFFFF, 0xFFFF0000},
        {0x80000000, 0xFFFF0000},
        {0x7FFF0000, 0xC0000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        mark_registers();
        EXPECT_EQ(run(f_0605A558, {{4, c.x}}), c.root);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 6; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        // Positive inputs alone reach the divide, which leaves x << 16 in r4. Zero and negative
        // inputs return before r5 is touched.
        if (i32(c.x) > 0) {
            EXPECT_EQ(ctx.r[5], c.root);
            EXPECT_EQ(ctx.r[3], 0u);
            EXPECT_EQ(ctx.r[4], c.x << 16);
        } else {
            EXPECT_EQ(ctx.r[5], 0xA5A50005u);
        }
    }
    // Just below the wrap the root stays positive and exact.
    const u32 big = run(f_0605A558, {{4, 0x7FFEFFFF}});
    // A 16.16 root squared has 32 fraction bits, so x is shifted by 16 to the same scale. The root
    // must not exceed it when squared, and the next larger value must.
    const u64 square = u64(0x7FFEFFFF) << 16;
    EXPECT_LE(u64(big) * big, square);
    EXPECT_GT(u64(big + 1) * (big + 1), square);
}

// The loop ends on a pass that repeats the previous estimate, so the root of 4.0 needs a fifth
// pass to confirm 2.0. Each pass costs 5 + 18 + 9 = 32 units, 18 of them in the divide.
TEST_F(FixedPointTest, combat_charges_the_blocks_and_the_square_root_polls_its_calls) {
    set({.combat = 1});
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4;
        u32 units;
    } const cases[] = {
        {"to 16.16", f_0605B2F4, 1, 4},
        {"to integer", f_0605B2FC, 1, 5},
        {"multiply", f_0605B2CC, 1, 12},
        {"divide", f_0605B2E0, 1, 18},
        {"square root of 0", f_0605A558, 0, 19 + 3 + 1 + 17},
        {"square root of a negative", f_0605A558, 0x80000000, 19 + 3 + 4 + 17},
        // 1.0: one pass (y = 1.0 again), whose divide charges 18.
        {"square root of 1.0", f_0605A558, 0x10000, 19 + 4 + 1 + 1 + 5 + 18 + 9 + 3 + 17},
        // 4.0: passes give 2.5, 2.05, 2.0006, 2.0, 2.0.
        {"square root of 4.0", f_0605A558, 0x40000, 19 + 4 + 3 + 1 + 5 * (5 + 18 + 9) + 3 + 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        // Gives the two-operand routines 1.0 as factor or divisor; the others take their input
        // from r4.
        ctx.r[5] = 0x10000;
        run(c.fn, {{4, c.r4}});
        EXPECT_EQ(charged(), c.units);
    }
    put32(0x06030000, 0x10000);
    ctx.poll_budget = kBudget;
    ostrel_timing::pending_issue_units = 0;
    run(f_0605B304, {{4, 0x06030000}, {5, 0x06030000}});
    EXPECT_EQ(charged(), 21u);

    set({});
    ctx.poll_budget = kBudget;
    run(f_0605A558, {{4, 0x40000}});
    EXPECT_EQ(ticks(), 5 + 4) << "one tick per divide call, one per pass back";
}

} // namespace
