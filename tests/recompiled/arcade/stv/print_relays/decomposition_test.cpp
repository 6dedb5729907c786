// The double as 17 significant digits: the zero, infinity and NaN paths,
// and the correction passes of the finite path, with the double and
// multi-byte helpers stood in by host arithmetic that does what they do.
#include <cmath>
#include <cstring>

#include "tests/recompiled/arcade/stv/print_relays/format_fixture.h"

namespace {
using namespace print_test;
using namespace p_stv;

// Where the conversion puts its results: eight bytes of digits at kN, a long exponent at kE and
// one sign byte at kSign.
constexpr u32 kN = 0x06040000, kE = 0x06040010, kSign = 0x06040020;
constexpr u32 kPowerOfFiveTable = 0x0606EB94;
// The byte-string helpers, stood in by their rules.
constexpr u32 kAllZero = 0x06055E80, kSplitDouble = 0x06056440, kPowerOfFive = 0x060562DC;
constexpr u32 kBytesLeft = 0x0605626C, kCompareBytes = 0x060564E0;
constexpr u32 kExponentEstimate = 0x06055FA0, kScaleByTen = 0x06055EA0;

// Reads n bytes with the most significant first, whatever the host's own byte order. n may be at
// most 8, or the top bytes are shifted out.
u64 get_be(u32 at, u32 n) {
    u64 v = 0;
    for (u32 k = 0; k < n; k++)
        v = v << 8 | ld8(at + k);
    return v;
}
// Writes from the last byte backwards, so a value wider than n bytes loses its high part and keeps
// its low one.
void put_be(u32 at, u32 n, u64 v) {
    for (u32 k = n; k-- > 0; v >>= 8)
        st8(at + k, u32(v & 0xFF));
}
// The bits are copied rather than converted, so the sign of zero and the NaN patterns survive.
double stacked_double(u32 at) {
    const u64 bits = u64(ld32(at)) << 32 | ld32(at + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// Both logs are global because the helpers are plain functions without a fixture to reach. SetUp
// clears them, and tests that check one case at a time clear them again.
std::vector<u32> g_helpers; // the helpers called, in order
std::vector<i32> g_scales;  // the decimal scale of each scaling call

void all_zero(SH2Context& c) {
    g_helpers.push_back(kAllZero);
    c.r[0] = 1;
    // The count is compared as signed, so a zero or negative r5 reads nothing and reports all
    // zero.
    for (u32 k = 0; i32(k) < i32(c.r[5]); k++)
        if (ld8(c.r[4] + k) != 0) c.r[0] = 0;
    rts(c);
}
// Takes the double from the top of the stack and writes the sign byte, the biased exponent and a
// 56-bit mantissa. Shifting the 52 fraction bits left by 3 puts the leading one at bit 55, the top
// of the seven bytes: 1.0 gives exponent 1023 and mantissa 2^55.
void split(SH2Context& c) {
    g_helpers.push_back(kSplitDouble);
    const u64 bits = u64(ld32(c.r[15])) << 32 | ld32(c.r[15] + 4);
    st8(c.r[4], bits >> 63 ? 0xFF : 1);
    u32 exponent = u32(bits >> 52) & 0x7FF;
    u64 m = (bits & ((u64(1) << 52) - 1)) << 3;
    if (exponent > 0) {
        m |= u64(1) << 55;
    } else {
        // A subnormal has no implied leading one, so it is shifted up until bit 55 is set, with
        // the exponent falling below 1 to match. A mantissa of zero would never end this loop, so
        // zero must be dealt with before the split.
        exponent = 1;
        while (!(m >> 55)) {
            m <<= 1;
            exponent--;
        }
    }
    st16(c.r[5], exponent);
    put_be(c.r[6], 7, m);
    rts(c);
}
void estimate(SH2Context& c) {
    g_helpers.push_back(kExponentEstimate);
    int f = 0;
    std::frexp(stacked_double(c.r[15]), &f);
    // 0.301 approximates log10(2), and trunc rounds toward zero. 9.5 and 10.0 both have binary
    // exponent 4, so 1.204 gives 1 for both, one too many for 9.5. For 0.125 the exponent is -2
    // and the result is 0, one too many again.
    c.r[0] = u32(i32(std::trunc(double(f) * 0.301)));
    rts(c);
}
void power_of_five(SH2Context& c) {
    g_helpers.push_back(kPowerOfFive);
    // r4 is an entry number, not an offset, and must stay below the 28 entries SetUp fills.
    put_be(c.r[5], 8, get_be(kPowerOfFiveTable + 8 * c.r[4], 8));
    rts(c);
}
void bytes_left(SH2Context& c) {
    g_helpers.push_back(kBytesLeft);
    // Shifts the eight bytes in place as one number. The count must be below 64, as a wider shift
    // of a u64 is undefined.
    put_be(c.r[4], 8, get_be(c.r[4], 8) << c.r[6]);
    rts(c);
}
void compare(SH2Context& c) {
    g_helpers.push_back(kCompareBytes);
    c.r[0] = 0;
    // With the most significant byte first, the first differing byte also orders the two numbers.
    // The difference wraps to a negative value when the first number is smaller.
    for (u32 k = 0; k < c.r[6]; k++)
        if (ld8(c.r[4] + k) != ld8(c.r[5] + k)) {
            c.r[0] = ld8(c.r[4] + k) - ld8(c.r[5] + k);
            break;
        }
    rts(c);
}
// M x 2^(e - 63) / 10^k to the nearest integer, ties to even.
void scale(SH2Context& c) {
    g_helpers.push_back(kScaleByTen);
    const i32 e = i32(i16(c.r[4])), k = i32(c.r[6]);
    g_scales.push_back(k);
    using u128 = unsigned __int128;
    const u128 m = get_be(c.r[5], 8);
    u128 ten = 1;
    for (i32 i = 0; i < std::abs(k); i++)
        ten *= 10;
    u128 value;
    int shift;
    bool inexact = false;
    // A positive scale divides, so m is first moved up 60 bits to keep a fraction; being under
    // 2^64 it still fits in 128 bits. Any remainder of the division is remembered for the
    // rounding.
    if (k > 0) {
        value = (m << 60) / ten;
        inexact = (m << 60) % ten != 0;
        shift = 60 + 63 - e;
    } else {
        // A negative scale multiplies exactly. With m = 2^63, e = 0 and k = -16 the product is
        // shifted down by 63 and gives 10^16.
        value = m * ten;
        shift = 63 - e;
    }
    // Shifting a 128-bit value by 128 or more is undefined in C++, so the quotient is set to 0
    // directly in that case.
    u128 q = shift >= 128 ? 0 : value >> shift;
    const u128 rest = shift >= 128 ? value : value - (q << shift);
    const u128 half = shift >= 1 ? u128(1) << (shift - 1) : 0;
    // An exact tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. If the division
    // dropped a remainder, an apparent tie really lies above the half and is rounded up.
    if (shift >= 1 && (rest > half || (rest == half && (inexact || (q & 1))))) q++;
    put_be(c.r[7], 8, u64(q));
    rts(c);
}

class Decomposition : public FormatTest {
  protected:
    void SetUp() override {
        FormatTest::SetUp();
        // Entry k holds 5^k. The last one used, 5^27, still fits in 64 bits; the multiplication
        // after it wraps, but that value is not stored.
        u64 five = 1;
        for (u32 k = 0; k < 28; k++, five *= 5)
            put_be(kPowerOfFiveTable + 8 * k, 8, five);
        g_helpers.clear();
        g_scales.clear();
        stand_in(kAllZero, all_zero);
        stand_in(kSplitDouble, split);
        stand_in(kExponentEstimate, estimate);
        stand_in(kPowerOfFive, power_of_five);
        stand_in(kBytesLeft, bytes_left);
        stand_in(kCompareBytes, compare);
        stand_in(kScaleByTen, scale);
    }
    // Passes the double on the stack and the output pointers in registers, and fills the outputs
    // with 0x55 first so an output left unwritten can be told from a zero. The call is made
    // directly, so the return address, r8 to r14 and the stack pointer are checked here.
    u32 decompose(double d) {
        const Argument a(d);
        ctx.r[15] = kStack - 8;
        put32(ctx.r[15], a.hi);
        put32(ctx.r[15] + 4, a.lo);
        put_be(kN, 8, 0x5555555555555555);
        put32(kE, 0x55555555);
        put8(kSign, 0x55);
        mark_saved();
        ctx.r[4] = 17;
        ctx.r[5] = kN;
        ctx.r[6] = kE;
        ctx.r[7] = kSign;
        ctx.pr = kReturn;
        f_06055400(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack - 8);
        return ctx.r[0];
    }
};

TEST_F(Decomposition, finite_values_give_n_between_the_bounds) {
    struct Case {
        double value;
        u32 sign;
        i32 e;
        u64 n;
        size_t passes;
    };
    // The value equals n * 10^e, with n from 10^16 up to but not including 10^17. For 1.0 the
    // estimate 0 less 16 gives e = -16. For 9.5 the first scale, -15, gives 9.5 * 10^15, which is
    // too small, so a second pass at -16 gives 9.5 * 10^16.
    const Case cases[] = {
        {1.0, 1, -16, 10000000000000000ull, 1},
        {10.0, 1, -15, 10000000000000000ull, 1},
        {1e17, 1, 1, 10000000000000000ull, 1},
        {9.5, 1, -16, 95000000000000000ull, 2}, // the estimate a decade high
        {-2.5, 0xFF, -16, 25000000000000000ull, 1},
        {0.125, 1, -17, 12500000000000000ull, 1}, // e < 0: the estimate lowered by one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        g_scales.clear();
        EXPECT_EQ(decompose(c.value), 0u);
        EXPECT_EQ(ld8(kSign), c.sign);
        EXPECT_EQ(i32(ld32(kE)), c.e);
        EXPECT_EQ(get_be(kN, 8), c.n);
        // One scale is logged per pass, so the size counts the correction passes as well as the
        // first.
        EXPECT_EQ(g_scales.size(), c.passes);
        EXPECT_EQ(ld32(kStack - 8) >> 31, 0u); // the caller's copy is now the magnitude
    }
}

TEST_F(Decomposition, zero_infinity_and_nan) {
    struct Case {
        const char* name;
        u32 hi, lo;
        u32 r0, sign, hi_after;
        bool writes_n;
    };
    // r0 tells the outcomes apart: 0 for a number, 1 or -1 for the infinities, 2 for a NaN. The
    // last case shares its high word with +infinity, so the low word has to be examined. Negative
    // infinity loses its sign bit on the stack, but -0.0 keeps it.
    const Case cases[] = {
        {"0.0", 0x00000000, 0, 0, 1, 0x00000000, true},
        {"-0.0", 0x80000000, 0, 0, 0xFF, 0x80000000, true},
        {"+infinity", 0x7FF00000, 0, 1, 1, 0x7FF00000, false},
        {"-infinity", 0xFFF00000, 0, 0xFFFFFFFF, 0xFF, 0x7FF00000, false},
        {"a NaN", 0x7FF80000, 0, 2, 1, 0x7FF80000, false},
        {"a NaN in the low word", 0x7FF00000, 1, 2, 1, 0x7FF00000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_helpers.clear();
        u64 bits = u64(c.hi) << 32 | c.lo;
        double d;
        std::memcpy(&d, &bits, 8);
        EXPECT_EQ(decompose(d), c.r0);
        EXPECT_EQ(ld8(kSign), c.sign);
        EXPECT_EQ(ld32(kStack - 8), c.hi_after);
        if (c.writes_n) {
            EXPECT_EQ(get_be(kN, 8), 0u);
            EXPECT_EQ(ld32(kE), 0u);
            EXPECT_EQ(g_helpers, (std::vector<u32>{kAllZero})); // no split for zero
        } else {
            // For infinity and NaN the digits and exponent keep their fill, so a caller must look
            // at r0 before using them.
            EXPECT_EQ(get_be(kN, 8), 0x5555555555555555u);
            EXPECT_EQ(ld32(kE), 0x55555555u);
        }
    }
}

TEST_F(Decomposition, charges_its_segments_once_combat_begins) {
    // Combat begins at the first push; the helpers, stood in, charge nothing.
    stand_in(0x06053098, [](SH2Context& x) {
        // This helper takes the divisor in r0 and the dividend in r1, both signed, and returns the
        // quotient in r0.
        x.r[0] = u32(i32(x.r[1]) / i32(x.r[0]));
        rts(x);
    });
    sh2_set_watch(kStack - 128, 128);
    g_sh2_watch_report = [](u32, u32, int, const void*) { ostrel_timing::combat_active = 1; };
    struct Case {
        double value;
        u32 units;
    };
    // In range at the first pass; one lowering pass more; the sign bit cleared.
    const Case cases[] = {{1.0, 484}, {9.5, 484 + 71}, {-2.5, 484 + 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The previous case left combat on and may have left a part of a tick pending. Both are
        // cleared so that each case pays from its own first push.
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        EXPECT_EQ(decompose(c.value), 0u);
        // A tick is worth 15 units and the remainder stays pending, so the sum is exact: 484 units
        // are 32 ticks and 4 units, and 555 are 37 ticks with none left.
        EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, c.units);
    }
    // The combat flag is global and would otherwise carry over into the next test.
    ostrel_timing::combat_active = 0;
}

} // namespace
