// The extended-precision multiply and divide: the product's and the
// quotient's 64 mantissa bits with guard, round and sticky bits in the first
// operand's place, the exponent, the one normalising shift, and the
// divide's calls per step.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;

// Places two 64-bit mantissas in memory as big-endian bytes, runs the divide or the multiply on
// them and reads nine bytes back from where the first operand stood: the mantissa and then the
// rounding byte. The first exponent is a 16-bit word in memory that the result overwrites, while
// the second travels in r6. The one-bit shift is stood in by a logging routine, so the tests can
// count steps and normalising shifts in g_calls as well as compare results.
constexpr u32 kExponent = 0x06040000, kDivisor = 0x06040010, kDividend = 0x06040020;

// Shifts r5 bytes at r4 left by one bit as a single big-endian number and returns the bit that
// falls out in r0. It works from the last byte to the first so that each carry reaches its
// neighbour: 80 01 becomes 00 02 with r0 = 1.
void shift_left_one(SH2Context& ctx) {
    logged<kShiftBytesLeftOne>(ctx);
    const u32 a = ctx.r[4], n = ctx.r[5];
    u32 carry = 0;
    for (u32 k = n; k-- > 0;) {
        const u32 b = ld8(a + k);
        st8(a + k, (b << 1 | carry) & 0xFF);
        carry = b >> 7;
    }
    ctx.r[0] = carry;
    rts(ctx);
}

class ExtendedDivision : public MathTest {
  protected:
    void SetUp() override {
        MathTest::SetUp();
        stand_in(kShiftBytesLeftOne, shift_left_one);
    }
    // The divisor is the first operand, so the quotient replaces it and the result's exponent
    // replaces the divisor's.
    std::vector<u32> divide(u64 dividend, i32 dividend_exponent, u64 divisor, i32 divisor_exponent) {
        put16(kExponent, u32(divisor_exponent));
        for (u32 k = 0; k < 8; k++) {
            put8(kDivisor + k, u32(divisor >> (56 - 8 * k)));
            put8(kDividend + k, u32(dividend >> (56 - 8 * k)));
        }
        // The ninth byte lies beyond the divisor's mantissa; a value other than any expected
        // rounding byte shows that the routine fills it in.
        put8(kDivisor + 8, 0xEE);
        mark_saved();
        call(f_06056514, {{4, kExponent}, {5, kDivisor}, {6, u32(dividend_exponent)}, {7, kDividend}});
        expect_saved();
        std::vector<u32> out;
        for (u32 k = 0; k < 9; k++)
            out.push_back(get8(kDivisor + k));
        return out;
    }
};

TEST_F(ExtendedDivision, quotient_rounding_byte_and_exponent) {
    struct Case {
        const char* name;
        u64 dividend;
        i32 dividend_exponent;
        u64 divisor;
        i32 divisor_exponent;
        std::vector<u32> quotient;
        i32 exponent;
    };
    // The exponent is the dividend's less the divisor's, and one less again when the quotient is
    // below 1. For two thirds the 66 quotient bits are 0 followed by 1010..., which leaves guard
    // 0, round 1 and sticky 1, or 0x60; the normalising shift doubles that to 0xC0. With exponents
    // 0 and -3 the same mantissas give 0 + 3 - 1 = 2.
    const Case cases[] = {
        {"equal mantissas", 0x8000000000000000, 5, 0x8000000000000000, 2, {0x80, 0, 0, 0, 0, 0, 0, 0, 0}, 3},
        {"two thirds, shifted once",
         0x8000000000000000,
         0,
         0xC000000000000000,
         0,
         {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xC0},
         -1},
        {"one and a half, exact",
         0xC000000000000000,
         0,
         0x8000000000000000,
         0,
         {0xC0, 0, 0, 0, 0, 0, 0, 0, 0},
         0},
        {"a third of the top, sticky",
         0x8000000000000000,
         0,
         0xC000000000000000,
         -3,
         {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xC0},
         2},
        {"the largest over the smallest",
         0xFFFFFFFFFFFFFFFF,
         0,
         0x8000000000000000,
         0,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        EXPECT_EQ(divide(c.dividend, c.dividend_exponent, c.divisor, c.divisor_exponent), c.quotient);
        // The exponent is stored in 16 bits, so -1 is 0xFFFF in memory and needs the sign
        // extension before the comparison.
        EXPECT_EQ(i32(i16(get16(kExponent))), c.exponent);
    }
}

TEST_F(ExtendedDivision, each_step_shifts_the_quotient_and_the_remainder) {
    // Equal mantissas give a quotient of exactly 1, whose top bit is already set, so the shifts
    // counted below belong to the steps alone.
    divide(0x8000000000000000, 0, 0x8000000000000000, 0);
    // Per step two shifts; no normalising shift here. Fills and moves of
    // the set-up, and the final move of nine bytes.
    EXPECT_EQ(calls_of(kShiftBytesLeftOne).size(), 2u * 66);
    EXPECT_EQ(calls_of(kFillBytes).size(), 3u);
    const std::vector<Call> moves = calls_of(kMoveBytes);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].r6, 8u);
    EXPECT_EQ(moves[2].r4, kDivisor);
    // Nine bytes, not eight: the rounding byte moves along with the mantissa.
    EXPECT_EQ(moves[2].r6, 9u);
}

} // namespace

namespace {
using namespace math_test;

// Counts of 32 and more are held to 31, which leaves 0 or -1 according to the sign; a negative
// count changes nothing.
void arithmetic_shift_right(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]);
    if (n >= 0) ctx.r[0] = u32(i32(ctx.r[0]) >> (n >= 32 ? 31 : n));
    rts(ctx);
}

class ExtendedMultiply : public ExtendedDivision {
  protected:
    void SetUp() override {
        ExtendedDivision::SetUp();
        stand_in(0x060535B4, arithmetic_shift_right);
    }
    std::vector<u32> multiply(u64 a, i32 a_exponent, u64 b, i32 b_exponent) {
        put16(kExponent, u32(a_exponent));
        for (u32 k = 0; k < 8; k++) {
            put8(kDivisor + k, u32(a >> (56 - 8 * k)));
            put8(kDividend + k, u32(b >> (56 - 8 * k)));
        }
        mark_saved();
        call(f_06056720, {{4, kExponent}, {5, kDivisor}, {6, u32(b_exponent)}, {7, kDividend}});
        expect_saved();
        std::vector<u32> out;
        for (u32 k = 0; k < 9; k++)
            out.push_back(get8(kDivisor + k));
        return out;
    }
};

TEST_F(ExtendedMultiply, product_rounding_byte_and_exponent) {
    struct Case {
        const char* name;
        u64 a;
        i32 a_exponent;
        u64 b;
        i32 b_exponent;
        std::vector<u32> product;
        i32 exponent;
        size_t shifts;
    };
    // The exponents add, plus one when the 128-bit product has its top bit set: 1.5 x 1.5 is 2.25,
    // so 0 + 0 becomes 1. Otherwise one shift brings the top bit up and the plain sum stands, 3 -
    // 1 = 2. In the last case the sticky bit is 0x20 even after the shift, where shifting an
    // already gathered one would have made it 0x40.
    const Case cases[] = {
        {"one by one, shifted up",
         0x8000000000000000,
         3,
         0x8000000000000000,
         -1,
         {0x80, 0, 0, 0, 0, 0, 0, 0, 0},
         2,
         1},
        {"1.5 squared, top bit set",
         0xC000000000000000,
         0,
         0xC000000000000000,
         0,
         {0x90, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         0},
        {"guard, round and sticky",
         0xFFFFFFFFFFFFFFFF,
         0,
         0xFFFFFFFFFFFFFFFF,
         0,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x20}, // the last bit 1 far below
         1,
         0},
        {"shifted up, the low bits sticky",
         0x8000000000000001,
         0,
         0x8000000000000001,
         0,
         {0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x20},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        EXPECT_EQ(multiply(c.a, c.a_exponent, c.b, c.b_exponent), c.product);
        EXPECT_EQ(i32(i16(get16(kExponent))), c.exponent);
        // Clearing g_calls for each case makes this count the normalising shift of that one
        // product.
        EXPECT_EQ(calls_of(kShiftBytesLeftOne).size(), c.shifts);
    }
}

} // namespace
