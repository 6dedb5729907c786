// 10^n from the game image's power tables through the real multiplication,
// rounding and exact small powers: table entries come back as stored, the
// exact powers stay exact, products round to nearest, and a rounding carry
// moves into the exponent.
#include "tests/recompiled/saturn/mnk/math_vdp1/extended_fixture.h"

namespace {
using namespace extended_test;

constexpr u32 kExponent = 0x06030000;
constexpr u32 kMantissa = 0x06030010;

// 10^27 = 5^27 x 2^27 is exact in 64 bits; the other entries are made up.
constexpr u64 kTenTo27 = 0xCECB8F27F4200F3A;
Extended entry(u32 j) {
    if (j == 0) return {89, kTenTo27, 0};
    return {i32(j < 8 ? 100 * j : -100 * j), 0x8000000000000000 | u64(0x0123456789ABCDEF) * (j + 1), 0};
}

// The product of two normalised mantissas rounded to 64 bits, ties to even.
Extended times(Extended a, Extended b) {
    u128 p = u128(a.mantissa) * b.mantissa;
    i32 e = a.exponent + b.exponent;
    if (p >> 127)
        e++;
    else
        p <<= 1;
    u64 m = u64(p >> 64);
    const u64 low = u64(p);
    const bool guard = low >> 63, rest = (low << 1) != 0;
    if (guard && (rest || (m & 1))) {
        if (++m == 0) {
            m = 0x8000000000000000;
            e++;
        }
    }
    return {i16(e), m, 0};
}
Extended small_power(u32 k) {
    u64 five = 1;
    for (u32 i = 0; i < k; i++)
        five *= 5;
    const int z = std::countl_zero(five);
    return {i32(k) + 63 - z, five << z, 0};
}

// The exact small power written as the real routine writes it: the exponent
// and bytes 0-7, without charges.
void exact_power(SH2Context& c) {
    const Extended e = small_power(c.r[4]);
    put16(c.r[5], u32(e.exponent));
    put64(c.r[6], e.mantissa);
    c.r[0] = c.r[6];
    rts(c);
}

class PowerOfTenTest : public ExtendedTest {
  protected:
    void SetUp() override {
        ExtendedTest::SetUp();
        u64 five = 1;
        for (u32 k = 0; k < 28; k++, five *= 5)
            put64(kPowerOfFiveTable + 8 * k, five);
        for (u32 j = 0; j < 16; j++)
            put_entry(j, entry(j));
    }
    void put_entry(u32 j, Extended e) {
        put64(kPowerOfTenMantissas + 8 * j, e.mantissa);
        put16(kPowerOfTenExponents + 2 * j, u32(e.exponent));
    }
    Extended power(i32 n) {
        put64(kMantissa, 0x1111111111111111);
        put_bytes(kMantissa + 8, {0x5A});
        mark_registers();
        EXPECT_EQ(run(f_06059F38, {{4, u32(n)}, {5, kExponent}, {6, kMantissa}}), kMantissa);
        EXPECT_EQ(get8(kMantissa + 8), 0x5Au) << "only bytes 0-7 are the result";
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
        return {i32(i16(get16(kExponent))), get64(kMantissa), 0};
    }
};

TEST_F(PowerOfTenTest, powers_come_from_entries_and_exact_small_powers) {
    const Extended one{0, 0x8000000000000000, 0};
    struct Case {
        i32 n;
        Extended want;
    } const cases[] = {
        {0, one},
        {1, {3, 0xA000000000000000, 0}},
        {26, {86, 0xA56FA5B99019A5C8, 0}},
        {27, entry(0)},
        {54, entry(1)},
        {3456, entry(7)},
        {-27, entry(8)},
        {-54, entry(9)},
        {-1, times(entry(8), small_power(26))},
        {-28, times(times(entry(8), entry(8)), small_power(26))},
        {28, times(entry(0), small_power(1))},
        {81, times(entry(0), entry(1))},
        {27 * 5 + 7, times(times(entry(0), entry(2)), small_power(7))},
        {6912, one},
        {6913, {3, 0xA000000000000000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(power(c.n), c.want);
    }
    // 10^28 = 5^28 x 2^28 rounded once, since 10^27 and 10 are both exact.
    const u128 five28 = u128(0x6765C793FA10079D) * 5;
    const int shift = 128 - 64 - std::countl_zero(u64(five28 >> 64));
    u64 m = u64(five28 >> shift);
    if ((five28 >> (shift - 1)) & 1) m++;
    EXPECT_EQ(power(28).mantissa, m);
}

TEST_F(PowerOfTenTest, a_rounding_carry_raises_the_exponent) {
    // (2^63 + 1)(2^64 - 2) = 2^127 - 2: all ones after the normalising shift,
    // with guard and round bits that carry out of the top.
    put_entry(0, {10, 0x8000000000000001, 0});
    put_entry(1, {20, 0xFFFFFFFFFFFFFFFE, 0});
    EXPECT_EQ(power(81), (Extended{31, 0x8000000000000000, 0}));
}

TEST_F(PowerOfTenTest, calls_and_charges_follow_the_bits_of_the_quotient) {
    calls().clear();
    power(0);
    EXPECT_EQ(calls()[lc::kDivide], 1);
    EXPECT_EQ(calls()[lc::kRemainder], 1);
    EXPECT_EQ(calls()[lc::kFillBytes], 1);
    EXPECT_EQ(calls()[lc::kCopyBytes], 1);
    set({.combat = 1});
    // Stand-ins that charge nothing, so the routine's own blocks show.
    stand_in(0x06059EC8, library_stand_ins::multiply_extended);
    stand_in(0x0605A08C, library_stand_ins::round_at);
    stand_in(0x0605A474, exact_power);
    struct Case {
        i32 n;
        u32 units;
    } const cases[] = {
        {0, 89 + 8 * 12 + 3 + 17 + 27},
        {-27, 91 + 29 + 7 * 12 + 3 + 17 + 27},
        {-1, 97 + 8 * 12 + 3 + 32 + 17 + 27},
        {27 * 3, 89 + 2 * 29 + 6 * 12 + 3 + 17 + 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        start_timing();
        power(c.n);
        EXPECT_EQ(charged(), c.units);
    }
    set({});
    start_timing();
    power(27 * 3 + 2);
    // Division, remainder, clearing, two products with their roundings, the
    // small power with its product and rounding, the copy, seven back-edges.
    EXPECT_EQ(ticks(), 3 + 4 + 3 + 1 + 7);
}

} // namespace
