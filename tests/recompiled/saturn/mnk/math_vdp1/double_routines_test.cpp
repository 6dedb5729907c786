// The double routines: equality, parts, unpacking, the binary split, the
// decimal exponent estimate, the scaling and the decimal digits.
#include <limits>

#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kMax = std::numeric_limits<double>::max();
// The smallest subnormal, 2 to the power -1074: a lone lowest bit, the longest way for any
// normalising shift.
const double kTiny = std::bit_cast<double>(u64(1));
const double kLargestSubnormal = std::bit_cast<double>(u64(0x000FFFFFFFFFFFFF));
// The only fraction bit is in the low word, so the high word alone looks like infinity.
const double kNaN = std::bit_cast<double>(u64(0x7FF0000000000001));
constexpr u32 kResult = 0x06030000;
constexpr u32 kOther = 0x06030010;
constexpr u32 kArea = 0x06030020;

class DoubleTest : public LibraryTest {
  protected:
    // Calls with doubles pushed as the compiled code pushes them, the first
    // lowest in the list deepest on the stack.
    void push_args(std::initializer_list<double> values) {
        // Every call starts from the same stack top, so a test can tell from r15 whether a routine
        // removed its operands.
        ctx.r[15] = kStack;
        for (double v : values)
            push_double(ctx, hi_of(v), lo_of(v));
    }
};

// Zeros are equal whatever their sign, and a NaN equals nothing, itself included. The second NaN
// has fraction bits in the low word only.
TEST_F(DoubleTest, equality_follows_ieee_rules) {
    struct Case {
        double a, b;
        u32 equal;
    } const cases[] = {
        {kNaN, kNaN, 0},
        {std::bit_cast<double>(u64(0x7FF00000FFFFFFFF)), 1.0, 0},
        {0.0, -0.0, 1},
        {-0.0, 0.0, 1},
        {kInf, kInf, 1},
        {kInf, -kInf, 0},
        {kInf, kMax, 0},
        {kTiny, kTiny, 1},
        {kTiny, -kTiny, 0},
        {kTiny, 0.0, 0},
        {0.0, kTiny, 0},
        {1.0, 1.0, 1},
        {1.0, std::nextafter(1.0, 2.0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " == " << c.b);
        push_args({c.a, c.b});
        mark_registers();
        EXPECT_EQ(run(f_06059588, {}), c.equal);
        // This routine takes both operands off the stack, unlike the parts, split and estimate
        // routines below, which leave theirs.
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 1; i <= 11; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << i;
    }
}

TEST_F(DoubleTest, parts_keep_the_sign_in_the_fraction) {
    // The values around 2 to the power 20 put the bit for one half in the low word, first at its
    // top and then one place lower; from 2 to the power 52 on there are no fraction bits left.
    struct Case {
        double x, whole, fraction;
    } const cases[] = {
        {2.5, 2.0, 0.5},           {-2.5, -2.0, -0.5},        {3.0, 3.0, 0.0},
        {-3.0, -3.0, -0.0},        {0.75, 0.0, 0.75},         {-0.75, 0.0, -0.75},
        {0.0, 0.0, 0.0},           {-0.0, 0.0, -0.0},         {1.5, 1.0, 0.5},
        {1048576.5, 1048576, 0.5}, {2097152.5, 2097152, 0.5}, {4503599627370496.0, 4503599627370496.0, 0.0},
        {-1e300, -1e300, -0.0},    {kTiny, 0.0, kTiny},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        push_args({c.x});
        // Pushed after the double, so the address for the fraction lies at r15 and the operand
        // just above it. The address for the whole part goes in r4.
        push(ctx, kResult);
        run(f_0605990C, {{4, kOther}});
        // Comparing bits tells -0.0 from 0.0: -3.0 must give the fraction -0.0, while -0.75 gives
        // a whole part of +0.0.
        EXPECT_EQ(std::bit_cast<u64>(double_at(kOther)), std::bit_cast<u64>(c.whole));
        EXPECT_EQ(std::bit_cast<u64>(double_at(kResult)), std::bit_cast<u64>(c.fraction));
        EXPECT_EQ(ctx.r[15], kStack - 12);
    }
}

// Both routines treat these inputs alike: an error code, 1208 for NaN and 1100 for either
// infinity, and all ones in the stack result and in the operand's own place on the stack. The
// output named by r4 keeps its old content.
TEST_F(DoubleTest, parts_and_split_of_nan_and_infinity_report_and_give_all_ones) {
    struct Case {
        double x;
        u32 code;
    } const cases[] = {{kNaN, 1208}, {kInf, 1100}, {-kInf, 1100}};
    for (const Case& c : cases) {
        for (SH2Fn fn : {f_0605990C, f_060597DE}) {
            put32(kRuntimeErrorWord, 0);
            put_double(kOther, 7.0);
            push_args({c.x});
            push(ctx, kResult);
            run(fn, {{4, kOther}});
            EXPECT_EQ(get32(kRuntimeErrorWord), c.code);
            EXPECT_EQ(get64(kResult), ~u64(0));
            EXPECT_EQ(get64(kStack - 8), ~u64(0));
            EXPECT_EQ(double_at(kOther), 7.0); // untouched
        }
    }
}

// The fraction lies in [0.5, 1) and x is fraction * 2^e, so -3.0 gives -0.75 and 2. The smallest
// subnormal gives 0.5 and -1073, while a zero of either sign gives +0.0 and 0.
TEST_F(DoubleTest, split_gives_fraction_and_exponent) {
    struct Case {
        double x, fraction;
        i32 e;
    } const cases[] = {
        {1.0, 0.5, 1},
        {-3.0, -0.75, 2},
        {0.0, 0.0, 0},
        {-0.0, 0.0, 0},
        {kTiny, 0.5, -1073},
        {kLargestSubnormal, 1 - std::ldexp(1.0, -52), -1022},
        {kMax, std::nextafter(1.0, 0.0), 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        put32(kRuntimeErrorWord, 0);
        push_args({c.x});
        push(ctx, kResult);
        mark_registers();
        run(f_060597DE, {{4, kOther}});
        EXPECT_EQ(std::bit_cast<u64>(double_at(kResult)), std::bit_cast<u64>(c.fraction));
        EXPECT_EQ(i32(get32(kOther)), c.e);
        EXPECT_EQ(get32(kRuntimeErrorWord), 0u);
        // The check starts at r9, since r8 is not held to its mark here.
        for (int i = 9; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
    }
}

// The exponent is the one that goes with a fraction in [0.5, 1), and the product is cut toward
// zero. For 1000 it is 10, so 3.01 gives 3; for 0.001 it is -9, so -2.709 gives -2. The sign of x
// does not matter.
TEST_F(DoubleTest, estimate_is_the_binary_exponent_times_0_301) {
    struct Case {
        double x;
        i32 estimate;
    } const cases[] = {
        {1.0, 0},
        {1000.0, 3},
        {512.0, 3},
        {0.001, -2},
        {0.5, 0},
        {std::ldexp(1.0, 195), 58},
        {std::ldexp(1.0, 999), 301},
        {std::ldexp(1.0, -1001), -301},
        {kMax, 308},
        {kTiny, -322},
        {-1000.0, 3},
        {0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        push_args({c.x});
        mark_registers();
        EXPECT_EQ(i32(run(f_0605977C, {})), c.estimate);
        EXPECT_EQ(ctx.r[15], kStack - 8);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
    }
}

// Subnormals are shifted until the top mantissa bit is set, and the exponent falls with each shift
// from a start of 1: one shift gives 0 for the largest, 52 shifts give -51 for the smallest.
// Infinity gets no special treatment and comes out as exponent 2047.
TEST_F(DoubleTest, unpacking_normalises_the_mantissa) {
    struct Case {
        double x;
        u32 sign;
        i32 exponent;
        u64 mantissa; // seven bytes, in the top of the long
    } const cases[] = {
        {1.0, 1, 1023, 0x8000000000000000},  {-2.0, 0xFF, 1024, 0x8000000000000000},
        {kInf, 1, 2047, 0x8000000000000000}, {kLargestSubnormal, 1, 0, 0xFFFFFFFFFFFFF000},
        {kTiny, 1, -51, 0x8000000000000000}, {1.5, 1, 1023, 0xC000000000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The routine fills seven bytes, so the eighth must be cleared for the 64-bit comparison
        // below.
        put64(kArea, 0);
        push_args({c.x});
        run(f_06059C1C, {{4, kResult}, {5, kOther}, {6, kArea}});
        EXPECT_EQ(get8(kResult), c.sign);
        EXPECT_EQ(i16(get16(kOther)), c.exponent);
        EXPECT_EQ(get64(kArea), c.mantissa);
    }
}

// A zero has no bit to shift to the top, so normalising must end some other way.
TEST_F(DoubleTest, unpacking_a_zero_still_returns) {
    push_args({0.0});
    run(f_06059C1C, {{4, kResult}, {5, kOther}, {6, kArea}});
    EXPECT_EQ(get8(kArea), 0u);
}

// r4 is the power and r5 the destination, which comes back in r0; the entry is a 64-bit integer.
TEST_F(DoubleTest, table_entry_copies_a_power_of_five) {
    EXPECT_EQ(run(f_06059AB8, {{4, 0}, {5, kArea}}), kArea);
    EXPECT_EQ(get64(kArea), 1u);
    run(f_06059AB8, {{4, 2}, {5, kArea}});
    EXPECT_EQ(get64(kArea), 25u);
    EXPECT_EQ(ctx.r[15], kStack);
}

// The result is x / 10^n as an integer, with ties going to the even neighbour: 12500 with n = 3 is
// 12.5 and gives 12, 13500 is 13.5 and gives 14. A negative n multiplies, so 123.456 with n = -2
// gives 12346.
TEST_F(DoubleTest, scaling_rounds_to_nearest_even) {
    struct Case {
        double x;
        i32 n;
        u64 result;
    } const cases[] = {
        {1.5, 0, 2},          {2.5, 0, 2},
        {3.5, 0, 4},          {0.5, 0, 0},
        {3.0, 0, 3},          {12345, 3, 12},
        {12500, 3, 12},       {13500, 3, 14},
        {123.456, -2, 12346}, {1e17, 0, 100000000000000000ull},
        {0.0625, 0, 0},       {0.1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " n " << c.n);
        int e = 0;
        // f lies in [0.5, 1), so f * 2^64 fits 64 bits with its top bit set. The routine counts
        // the exponent from that top bit, hence e - 1: for 1.5, f is 0.75, the mantissa
        // 0xC000000000000000 and the exponent 0.
        const double f = std::frexp(c.x, &e);
        put64(kArea, u64(std::ldexp(f, 64)));
        put64(kResult, 0xEEEEEEEEEEEEEEEE);
        mark_registers();
        run(f_0605967C, {{4, u32(e - 1)}, {5, kArea}, {6, u32(c.n)}, {7, kResult}});
        EXPECT_EQ(get64(kResult), c.result);
        EXPECT_EQ(get64(kArea), u64(std::ldexp(f, 64))); // X is only read
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
    }
}

class DigitsTest : public DoubleTest {
  protected:
    struct Out {
        u32 status;
        u64 d;
        i32 p;
        u32 sign;
    };
    // Fills every output with 0xEE bytes first, so a caller can see in the returned values which
    // ones the routine left alone.
    Out digits(double x, u32 n) {
        put64(kResult, 0xEEEEEEEEEEEEEEEE);
        put32(kOther, 0xEEEEEEEE);
        put_bytes(kArea, {0xEE});
        push_args({x});
        mark_registers();
        const u32 status = run(f_060591CC, {{4, n}, {5, kResult}, {6, kOther}, {7, kArea}});
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        EXPECT_EQ(ctx.r[15], kStack - 8);
        return {status, get64(kResult), i32(get32(kOther)), get8(kArea)};
    }
};

TEST_F(DigitsTest, finite_values_give_n_digits_and_their_exponent) {
    // A finite x is close to d * 10^p: 123 with 17 digits is 12300000000000000 and -14. Rounding
    // may carry into a new digit, as 9.5 with one digit becomes 10 and is given as d = 1, p = 1.
    struct Case {
        double x;
        u32 n;
        u64 d;
        i32 p;
        u32 sign;
    } const cases[] = {
        {0.0, 17, 0, 0, 1},
        {-0.0, 17, 0, 0, 0xFF},
        {1.0, 17, 10000000000000000ull, -16, 1},
        {0.5, 17, 50000000000000000ull, -17, 1},
        {123.0, 17, 12300000000000000ull, -14, 1},
        {9.0, 17, 90000000000000000ull, -16, 1},
        {-2.5, 17, 25000000000000000ull, -16, 0xFF},
        {1.0002e59, 3, 100, 57, 1}, // the first D equals 10^n: raised once, unchecked
        {1.003e59, 3, 100, 57, 1},  // above 10^n: one upward step
        {9.5, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const Out o = digits(c.x, c.n);
        EXPECT_EQ(o.status, 0u);
        EXPECT_EQ(o.d, c.d);
        EXPECT_EQ(o.p, c.p);
        EXPECT_EQ(o.sign, c.sign);
    }
    // The caller's copy holds |x| afterwards.
    digits(-2.5, 17);
    // The sign is cleared in the operand on the stack, so a caller must not reuse that slot as the
    // original value.
    EXPECT_EQ(double_at(kStack - 8), 2.5);
}

TEST_F(DigitsTest, extremes_land_on_their_exponents) {
    // The value is about 4.9e-324, and 17 digits take 16 more places: -324 - 16 = -340. For the
    // largest value it is 308 - 16 = 292.
    EXPECT_EQ(digits(kTiny, 17).p, -340);
    EXPECT_EQ(digits(kMax, 17).p, 292);
}

TEST_F(DigitsTest, infinities_and_nans_leave_the_results_alone) {
    struct Case {
        double x;
        u32 status, sign;
    } const cases[] = {
        {kInf, 1, 1},
        {-kInf, 0xFFFFFFFF, 0xFF},
        {kNaN, 2, 1},
        {std::bit_cast<double>(u64(0xFFF8000000000000)), 2, 0xFF},
    };
    for (const Case& c : cases) {
        const Out o = digits(c.x, 17);
        EXPECT_EQ(o.status, c.status);
        // The sign byte is written even here, from the sign bit alone, so a NaN can report 0xFF.
        EXPECT_EQ(o.sign, c.sign);
        EXPECT_EQ(o.d, 0xEEEEEEEEEEEEEEEEull);
        EXPECT_EQ(u32(o.p), 0xEEEEEEEEu);
    }
}

TEST_F(LibraryTest, zero_run_test_stops_at_the_first_set_byte) {
    put_bytes(0x06030000, {0, 0, 0, 5});
    EXPECT_EQ(run(f_0605965C, {{4, 0x06030000}, {5, 3}}), 1u);
    EXPECT_EQ(run(f_0605965C, {{4, 0x06030000}, {5, 4}}), 0u);
    // The scan leaves r4 at the nonzero byte, the fourth one.
    EXPECT_EQ(ctx.r[4], 0x06030003u);
    // A negative count means nothing to look at, so the answer is 1 although the byte at that
    // address is 5.
    EXPECT_EQ(run(f_0605965C, {{4, 0x06030003}, {5, u32(-1)}}), 1u);
}

} // namespace
