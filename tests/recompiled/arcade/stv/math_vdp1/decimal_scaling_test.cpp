// The decimal scaling step: the rounding of a bit string to nearest with
// ties to even, the builder of 10^n from its table powers and its exact
// small power, and N for doubles scaled by 10^-k, with the variable shifts
// stood in by their rules and made-up table powers.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;

constexpr u32 kBits = 0x06040000, kExponentAt = 0x06040020, kMantissaAt = 0x06040030, kN = 0x06040040;
constexpr u32 kSignificandAt = 0x06040050;
// Made-up table powers: row 0 entry 0 and row 1 entry 0.
constexpr u64 kRow0Entry0 = 0xCECB8F27F4200F3A, kRow1Entry0 = 0x9E8B3B5DC53D5DE5;
// Each exponent belongs to the mantissa's top bit, so 0x8000000000000000 with exponent 0 stands
// for 1.
constexpr i32 kRow0Exponent0 = 89, kRow1Exponent0 = -90;

// The value comes in r0 and the count in r1, and the result goes back in r0. A selects the rule at
// compile time. Counts of 32 or more are split off because C++ leaves such a shift of a 32-bit
// value undefined; a negative count leaves the value alone.
template <u32 A> void variable_shift(SH2Context& ctx) {
    u32& v = ctx.r[0];
    const i32 n = i32(ctx.r[1]);
    if (n >= 0) {
        if (A == 0x060534F4) v = n >= 32 ? 0 : v << n;
        if (A == 0x060536CC) v = n >= 32 ? 0 : v >> n;
        if (A == 0x060535B4) v = u32(i32(v) >> (n >= 32 ? 31 : n));
    }
    rts(ctx);
}

// Bytes are stored from the last address back, so put_be(at, 2, 0x1234) writes 0x34 at at + 1 and
// then 0x12 at at.
void put_be(u32 at, u32 n, u64 v) {
    for (u32 k = n; k-- > 0; v >>= 8)
        put8(at + k, u32(v & 0xFF));
}
u64 get_be(u32 at, u32 n) {
    u64 v = 0;
    for (u32 k = 0; k < n; k++)
        v = v << 8 | get8(at + k);
    return v;
}

class DecimalScaling : public MathTest {
  protected:
    void SetUp() override {
        MathTest::SetUp();
        stand_in(0x060534F4, variable_shift<0x060534F4>);
        stand_in(0x060535B4, variable_shift<0x060535B4>);
        stand_in(0x060536CC, variable_shift<0x060536CC>);
        stand_in(kRuntimeDivide, f_06053098);
        u64 five = 1;
        // The entries are 5^k because the factor 2^k of 10^k goes into the exponent. 5^27 still
        // fits in 64 bits; the multiplication after it wraps, but that product is not stored.
        for (u32 k = 0; k < 28; k++, five *= 5)
            put_be(kDecimalPowerTable + 8 * k, 8, five);
        put_be(kTenPowerMantissas, 8, kRow0Entry0);
        put16(kTenPowerExponents, u32(kRow0Exponent0));
        // Row 1 lies eight entries after row 0, which is 64 bytes in the mantissas and 16 in the
        // exponents.
        put_be(kTenPowerMantissas + 64, 8, kRow1Entry0);
        put16(kTenPowerExponents + 16, u32(kRow1Exponent0));
    }
};

TEST_F(DecimalScaling, rounding_to_nearest_ties_to_even) {
    struct Case {
        const char* name;
        u64 kept;
        u32 byte8, bits;
        u64 after;
        u32 r0;
    };
    // The bit count runs from the top of the string, and r0 returns the carry out of it. With 14
    // bits kept, 0x0003 has its guard and round bits set, so 0x0004, the last kept bit, is added
    // and gives 0x0007. With 64 kept, the guard is the top bit of byte 8.
    const Case cases[] = {
        {"a tie with the last bit 1 carries out", 0xFFFFFFFFFFFFFFFF, 0x80, 64, 0, 1},
        {"a tie with the last bit 0", 0x1234567800000000, 0x80, 64, 0x1234567800000000, 0},
        {"guard and sticky", 0x1234567800000000, 0xA0, 64, 0x1234567800000001, 0},
        {"below the guard", 0x1234567800000001, 0x7F, 64, 0x1234567800000001, 0},
        {"a carry through the kept ones", 0x12345678FFFFFFFF, 0xC0, 64, 0x1234567900000000, 0},
        // At b = 14 the sticky mask is 0 and the round bit is the byte's last.
        {"b mod 8 = 6, guard and round", 0x0003000000000000, 0, 14, 0x0007000000000000,
         0}, // the dropped bits stay
        {"b mod 8 = 6, a tie to even", 0x0002000000000000, 0, 14, 0x0002000000000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_be(kBits, 8, c.kept);
        put8(kBits + 8, c.byte8);
        mark_saved();
        EXPECT_EQ(call(f_060568E4, {{4, kBits}, {5, c.bits}}), c.r0);
        expect_saved();
        EXPECT_EQ(get_be(kBits, 8), c.after);
        EXPECT_EQ(get8(kBits + 8), c.byte8);
    }
}

TEST_F(DecimalScaling, powers_of_ten_from_the_tables_and_the_exact_factor) {
    u64 five26 = 1;
    for (int i = 0; i < 26; i++)
        five26 *= 5;
    struct Case {
        i32 n;
        u64 mantissa;
        i32 exponent;
    };
    // For 26 no table power is needed: 5^26 has its top bit at 60, so it is shifted left by 3, and
    // the exponent is 60 + 26 = 86. 6912 is 27 * 256 with no remainder, which leaves the starting
    // value 1.
    const Case cases[] = {
        {0, 0x8000000000000000, 0}, {27, kRow0Entry0, kRow0Exponent0}, {-27, kRow1Entry0, kRow1Exponent0},
        {26, five26 << 3, 86},      {6912, 0x8000000000000000, 0}, // q = 256: no bit among the eight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        mark_saved();
        EXPECT_EQ(call(f_06056790, {{4, u32(c.n)}, {5, kExponentAt}, {6, kMantissaAt}}), kMantissaAt);
        expect_saved();
        EXPECT_EQ(get_be(kMantissaAt, 8), c.mantissa);
        EXPECT_EQ(i32(i16(get16(kExponentAt))), c.exponent);
    }
}

TEST_F(DecimalScaling, n_is_the_scaled_value_rounded) {
    struct Case {
        const char* name;
        i32 e;
        u64 significand;
        i32 k;
        u64 n;
    };
    // The input value is significand / 2^63 * 2^e. For 2.5 that is 1.25 * 2, which lies halfway
    // between 2 and 3 and goes to the even 2, while 1.5 goes up to 2.
    const Case cases[] = {
        {"1.0 by 10^16", 0, 0x8000000000000000, -16, 10000000000000000},
        {"1e17 over 10", 56, 0xB1A2BC2EC5000000, 1, 10000000000000000},
        {"1.5 rounds up", 0, 0xC000000000000000, 0, 2},
        {"2.5 ties to even", 1, 0xA000000000000000, 0, 2},
        {"0.75", -1, 0xC000000000000000, 0, 1},
        {"0.5 ties to even", -1, 0x8000000000000000, 0, 0},
        {"0.25", -2, 0x8000000000000000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_be(kSignificandAt, 8, c.significand);
        mark_saved();
        call(f_06055EA0, {{4, u32(c.e)}, {5, kSignificandAt}, {6, u32(c.k)}, {7, kN}});
        expect_saved();
        EXPECT_EQ(get_be(kN, 8), c.n);
    }
}

} // namespace
