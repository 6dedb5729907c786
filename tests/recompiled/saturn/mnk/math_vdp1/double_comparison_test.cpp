// Greater-than and not-equal on doubles' bit patterns: NaNs never compare,
// the two zeros are equal, negative values order by the reversed pattern,
// and both routines pop their operands and keep every other register.
#include <limits>

#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

// Operands are given as two words so that NaN patterns and the sign of zero reach the routines
// exactly.
struct Bits {
    u32 hi, lo;
};
Bits of(double v) {
    return {hi_of(v), lo_of(v)};
}
constexpr Bits kPlusZero{0, 0}, kMinusZero{0x80000000, 0};
constexpr Bits kInfinity{0x7FF00000, 0};
// One NaN has its only fraction bit in the low word, the other in the high word, so a test that
// looks at just one of them would take a NaN for infinity.
constexpr Bits kNaNLow{0x7FF00000, 1}, kNaNHigh{0x7FF80000, 0};
constexpr Bits kSubnormal{0, 1}, kNegativeSubnormal{0x80000000, 1};

class DoubleComparisonTest : public LibraryTest {
  protected:
    // Runs one comparison on fresh marks and checks its convention: the routine removes all 16
    // bytes of operands itself and changes no register from r1 to r14.
    u32 compare(SH2Fn f, Bits a, Bits b) {
        ctx.r[15] = kStack;
        // b is pushed first, so a lies at the lower address, where r15 points on entry.
        push_double(ctx, b.hi, b.lo);
        push_double(ctx, a.hi, a.lo);
        mark_registers();
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        const u32 result = run(f, {});
        EXPECT_EQ(ctx.r[15], kStack) << "the operands are popped";
        for (int i = 1; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        return result;
    }
    u32 charged() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

// With a NaN on either side greater-than gives 0 and not-equal gives 1, even for a NaN against
// itself. Elsewhere greater implies different, but not the reverse.
TEST_F(DoubleComparisonTest, greater_and_not_equal_follow_the_bit_patterns) {
    // Its pattern is one step below that of infinity, so this pair checks the order right at the
    // boundary.
    const double largest = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        Bits a, b;
        u32 greater, differs;
    } const cases[] = {
        {"0 against -1", of(0.0), of(-1.0), 1, 1},
        {"0 against 1", of(0.0), of(1.0), 0, 1},
        {"-1 against -2", of(-1.0), of(-2.0), 1, 1},
        {"-2 against -1", of(-2.0), of(-1.0), 0, 1},
        {"+0 against -0", kPlusZero, kMinusZero, 0, 0},
        {"-0 against +0", kMinusZero, kPlusZero, 0, 0},
        {"+0 against a negative subnormal", kPlusZero, kNegativeSubnormal, 1, 1},
        {"+0 against the smallest subnormal", kPlusZero, kSubnormal, 0, 1},
        {"the smallest subnormal against +0", kSubnormal, kPlusZero, 1, 1},
        {"infinity against the largest value", kInfinity, of(largest), 1, 1},
        {"infinity against itself", kInfinity, kInfinity, 0, 0},
        {"equal values", of(1.5), of(1.5), 0, 0},
        {"differ in the lowest bit", of(1.5), {hi_of(1.5), 1}, 0, 1},
        {"larger in the lowest bit", {hi_of(1.5), 1}, of(1.5), 1, 1},
        {"NaN as b", of(1.0), kNaNLow, 0, 1},
        {"NaN as a", kNaNHigh, of(1.0), 0, 1},
        {"NaN against itself", kNaNHigh, kNaNHigh, 0, 1},
        {"NaN against infinity", kNaNLow, kInfinity, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compare(f_0605A1F4, c.a, c.b), c.greater);
        EXPECT_EQ(compare(f_0605A29C, c.a, c.b), c.differs);
    }
}

// Ordinary values take a straight path whose cost depends on where the decision falls. Adding
// epsilon to 1.0 changes only the low word, so that case costs 90 units, against 87 when the high
// words already differ and 92 when both words match.
TEST_F(DoubleComparisonTest, main_paths_charge_their_blocks_and_never_poll) {
    set({.combat = 1});
    struct Case {
        SH2Fn fn;
        double a, b;
        u32 units;
    } const cases[] = {
        {f_0605A1F4, 1.0, -1.0, 88},  // signs differ
        {f_0605A1F4, 2.0, 1.0, 95},   // both positive
        {f_0605A1F4, -1.0, -2.0, 94}, // both negative
        {f_0605A29C, 1.0, 2.0, 87},   // high longs differ
        {f_0605A29C, 1.0, 1.0 + std::numeric_limits<double>::epsilon(), 90},
        {f_0605A29C, 3.0, 3.0, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        compare(c.fn, of(c.a), of(c.b));
        EXPECT_EQ(charged(), c.units);
    }
    set({});
    // Under the default settings ticks() counts polls, and an ordinary comparison makes none.
    compare(f_0605A1F4, of(2.0), of(1.0));
    EXPECT_EQ(ticks(), 0);
}

TEST_F(DoubleComparisonTest, rare_paths_poll_where_they_rejoin) {
    // Each NaN, infinity or zero test charges 3 and polls where it decides.
    struct Case {
        const char* name;
        SH2Fn fn;
        Bits a, b;
        // One poll for each operand that needs the special tests: an infinite b alone gives 1, and
        // two infinities give 2. A subnormal also takes this way because its exponent field is
        // zero, like that of a zero.
        i32 ticks;
    } const cases[] = {
        {"greater, b NaN", f_0605A1F4, of(1.0), kNaNLow, 1},
        {"greater, b infinite", f_0605A1F4, of(1.0), kInfinity, 1},
        {"greater, both infinite", f_0605A1F4, kInfinity, kInfinity, 2},
        {"greater, two zeros", f_0605A1F4, kPlusZero, kMinusZero, 1},
        {"greater, b subnormal", f_0605A1F4, kPlusZero, kSubnormal, 1},
        {"differs, a NaN", f_0605A29C, kNaNHigh, of(1.0), 1},
        {"differs, b zero, a normal", f_0605A29C, of(1.0), kPlusZero, 1},
        {"differs, two zeros", f_0605A29C, kMinusZero, kPlusZero, 1},
        {"differs, b subnormal", f_0605A29C, kSubnormal, kSubnormal, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        compare(c.fn, c.a, c.b);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

} // namespace
