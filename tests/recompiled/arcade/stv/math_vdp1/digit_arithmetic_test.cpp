// The decimal conversion's digit work: carries across 16-bit digits, the
// 128-bit product row by row, the one-bit right shift, and a power-table
// entry normalised to a top-bit mantissa with its exponent.
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;

// The operands sit 0x40 bytes apart, so the 16-byte product at kP overlaps neither factor. The
// normalising test reuses kA for the exponent and kP for the mantissa.
constexpr u32 kA = 0x06020000, kB = 0x06020040, kP = 0x06020080;

class DigitTest : public MathTest {
  protected:
    // The high long goes first, which puts the most significant 16-bit digit at the lowest
    // address, the order the digit routines work in.
    void put64(u32 at, u64 v) {
        put32(at, u32(v >> 32));
        put32(at + 4, u32(v));
    }
    u64 get64(u32 at) { return u64(get32(at)) << 32 | get32(at + 4); }
};

TEST_F(DigitTest, add_carries_from_the_last_digit_to_the_first) {
    struct Case {
        std::initializer_list<u16> a, b, sum;
        // The length is in bytes and an odd one is rounded down to whole digits: 3 adds digit 0
        // alone, 0xFFFF + 1 = 0 with carry 1. Zero and 0xFFFFFFFD, which is -3 as a signed number,
        // add nothing and leave r0 at its entry value.
        u32 length, r0;
    } const cases[] = {
        {{0xFFFF, 0xFFFF}, {0, 1}, {0, 0}, 4, 1},    {{1, 0xFFFF}, {0, 1}, {2, 0}, 4, 0},
        {{0xFFFF, 5}, {1, 7}, {0, 5}, 3, 1}, // only digit 0
        {{0xFFFF, 5}, {1, 7}, {0xFFFF, 5}, 0, 0x77}, {{0xFFFF, 5}, {1, 7}, {0xFFFF, 5}, 0xFFFFFFFD, 0x77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        put_words(kA, c.a);
        put_words(kB, c.b);
        mark_saved();
        // r0 gets a value that no carry could have, so the cases with no digits can show that it
        // was not written.
        ctx.r[0] = 0x77;
        EXPECT_EQ(call(f_06056B88, {{4, kA}, {5, kB}, {6, c.length}}), c.r0);
        expect_saved();
        u32 at = kA;
        for (u16 d : c.sum) {
            EXPECT_EQ(get16(at), d);
            at += 2;
        }
    }
    // One run-time division by 0x10000 per digit.
    g_calls.clear();
    call(f_06056B88, {{4, kA}, {5, kB}, {6, 8}});
    // Eight bytes are four digits, hence four divisions.
    EXPECT_EQ(calls_of(kRuntimeDivide).size(), 4u);
}

TEST_F(DigitTest, multiply_gives_the_exact_128_bit_product_skipping_zero_digits) {
    struct Case {
        u64 a, b;
        // A zero digit of B adds no row, but a zero A still does: 0 times 0xFFFF0000FFFF0000 runs
        // two rows. With B zero, no row runs and the product must still read 0.
        u32 rows; // digits of B that are not zero
    } const cases[] = {
        {2, 3, 1},
        {~0ull, ~0ull, 4},
        {0x123456789ABCDEF0ull, 0x0000000100000000ull, 1},
        {0x8000000000000000ull, 0x0002000000000001ull, 2},
        {0, 0xFFFF0000FFFF0000ull, 2},
        {0xFEDCBA9876543210ull, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        put64(kA, c.a);
        put64(kB, c.b);
        // The product area is filled with 0xEE first, so a byte the routine failed to clear or
        // write would spoil the comparison.
        for (u32 k = 0; k < 16; k++)
            put8(kP + k, 0xEE);
        g_calls.clear();
        mark_saved();
        // MACH and MACL receive the SH-2's multiply results, so the routine has to put back the
        // caller's values after its own multiplications.
        ctx.macl = 0x2468;
        ctx.mach = 0x1357;
        call(f_06056BE8, {{4, kA}, {5, kB}, {6, kP}});
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x2468u);
        EXPECT_EQ(ctx.mach, 0x1357u);
        // The cast comes before the multiplication; without it the product would be cut to 64
        // bits.
        const unsigned __int128 product = (unsigned __int128)c.a * c.b;
        EXPECT_EQ(get64(kP), u64(product >> 64));
        EXPECT_EQ(get64(kP + 8), u64(product));
        // One fill is counted for the call itself and one more for each nonzero digit of B.
        EXPECT_EQ(calls_of(kFillBytes).size(), 1 + c.rows);
    }
}

TEST_F(DigitTest, shift_right_moves_each_low_bit_into_the_next_byte) {
    struct Case {
        std::initializer_list<u8> in, out;
        // r0 is the bit shifted out of the last byte. In {0x03, 0x01}, the low bit of 0x03 becomes
        // the 0x80 of the second byte, and the low bit of 0x01 comes out as 1. Lengths of 0 and -1
        // change nothing and return 0.
        u32 length, r0;
    } const cases[] = {
        {{0x03, 0x01}, {0x01, 0x80}, 2, 1},
        {{0x80}, {0x40}, 1, 0},
        {{0xFF, 0xFE, 0x01}, {0x7F, 0xFF, 0x00}, 3, 1},
        {{0x03}, {0x03}, 0, 0},
        {{0x03}, {0x03}, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        put_bytes(kA, c.in);
        mark_saved();
        EXPECT_EQ(call(f_06056D64, {{4, kA}, {5, c.length}}), c.r0);
        expect_saved();
        u32 at = kA;
        for (u8 b : c.out)
            EXPECT_EQ(get8(at++), b);
    }
}

TEST_F(DigitTest, power_entries_normalise_to_a_top_bit_mantissa) {
    struct Case {
        u32 n;
        u64 entry, mantissa;
        // The exponent is n plus the position of the entry's top bit. For n = 3, 1000 has its top
        // bit at 9, so the shift is 54 and the exponent 9 + 3 = 12.
        u32 exponent;
    } const cases[] = {
        {0, 1, 0x8000000000000000ull, 0},
        {1, 5, 5ull << 61, 3},
        {2, 0x8000000000000001ull, 0x8000000000000001ull, 65},
        {3, 1000, 1000ull << 54, 12},
        {26, 0x00A0000000000000ull, 0xA000000000000000ull, 26 + 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        put64(kDecimalPowerTable + 8 * c.n, c.entry);
        put64(kP, 0x1111111111111111ull);
        g_calls.clear();
        mark_saved();
        call(f_06056CCC, {{4, c.n}, {5, kA}, {6, kP}});
        expect_saved();
        EXPECT_EQ(get64(kP), c.mantissa);
        EXPECT_EQ(get16(kA), c.exponent);
        ASSERT_EQ(calls_of(kPowerEntry).size(), 1u);
        EXPECT_EQ(calls_of(kPowerEntry)[0].r4, c.n);
        // The shift routine is called once even for the entry whose top bit is already set.
        EXPECT_EQ(calls_of(kShiftBytesLeft).size(), 1u);
    }
}

} // namespace
