// Doubles by their bit patterns: the kind of one, and two compared for
// inequality and less than, with the zeros, subnormals, infinities and NaNs
// that the rules single out; the comparisons pop their operands.
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;

constexpr u64 kPlusZero = 0, kMinusZero = 0x8000000000000000, kOne = 0x3FF0000000000000;
constexpr u64 kMinusOne = 0xBFF0000000000000, kMinusTwo = 0xC000000000000000;
constexpr u64 kInfinity = 0x7FF0000000000000, kMinusInfinity = 0xFFF0000000000000;
// A NaN has all exponent bits set and a nonzero fraction. The fraction of kLowNan lies wholly in
// the low word, so a check of the high word alone would take it for an infinity.
constexpr u64 kNan = 0x7FF8000000000000, kLowNan = 0x7FF0000000000001;
constexpr u64 kSmallest = 1, kLargest = 0x7FEFFFFFFFFFFFFF, kLowest = 0xFFEFFFFFFFFFFFFF;

class DoubleComparison : public MathTest {
  protected:
    // The right operand lies at the lower address and the left one above it, each with its high
    // word first. Swapping them would turn less than into greater than.
    u32 compare(SH2Fn fn, u64 left, u64 right) {
        stack_arguments({u32(right >> 32), u32(right), u32(left >> 32), u32(left)});
        mark_saved();
        // r4 to r7 are argument registers that a routine may normally overwrite. These comparisons
        // must keep them, so they get a pattern that is checked after the run along with r8 to
        // r14.
        for (int i = 4; i <= 7; i++)
            ctx.r[i] = 0x44440000u + i;
        run(fn);
        for (int i = 4; i <= 7; i++)
            EXPECT_EQ(ctx.r[i], 0x44440000u + i);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        // The callee has popped both doubles, 16 bytes in all. The stack pointer is then set back
        // so that the next comparison starts from the same place.
        EXPECT_EQ(ctx.r[15], kStack + 16);
        ctx.r[15] = kStack;
        return ctx.r[0];
    }
};

TEST_F(DoubleComparison, kind_of_a_double) {
    struct Case {
        u64 bits;
        u32 kind;
    };
    // The answer is 2 for an infinity of either sign, 1 for a NaN and 0 for the rest, including
    // the largest finite value, whose exponent is one below the infinities'.
    const Case cases[] = {{kInfinity, 2}, {kMinusInfinity, 2}, {kLowNan, 1},   {kNan, 1},
                          {kLargest, 0},  {kSmallest, 0},      {kMinusZero, 0}};
    for (const Case& c : cases) {
        stack_arguments({u32(c.bits >> 32), u32(c.bits)});
        EXPECT_EQ(call(f_060566A8), c.kind) << std::hex << c.bits;
        // The registers left behind are checked too: r4 holds the operand's address and r6 the
        // exponent mask of the high word.
        EXPECT_EQ(ctx.r[4], kStack);
        EXPECT_EQ(ctx.r[6], 0x7FF00000u);
    }
}

TEST_F(DoubleComparison, inequality_and_less_than) {
    struct Case {
        const char* name;
        u64 left, right;
        u32 unequal, less;
    };
    // A NaN is unequal to everything here, itself included, and less than nothing. Between two
    // negatives the order of the bit patterns reverses: -2 is 0xC000... and -1 is 0xBFF0..., yet
    // -2 is the lesser.
    const Case cases[] = {
        {"+0 and -0", kPlusZero, kMinusZero, 0, 0},
        {"-0 and +0", kMinusZero, kPlusZero, 0, 0},
        {"a NaN and itself", kNan, kNan, 1, 0},
        {"a NaN on the right", kOne, kLowNan, 1, 0},
        {"+inf and +inf", kInfinity, kInfinity, 0, 0},
        {"+inf and -inf", kInfinity, kMinusInfinity, 1, 0},
        {"the smallest subnormal and +0", kSmallest, kPlusZero, 1, 0},
        {"+0 and the smallest subnormal", kPlusZero, kSmallest, 1, 1},
        {"two equal subnormals", kSmallest, kSmallest, 0, 0},
        {"-1 and +0", kMinusOne, kPlusZero, 1, 1},
        {"-2 and -1", kMinusTwo, kMinusOne, 1, 1},
        {"-1 and -2", kMinusOne, kMinusTwo, 1, 0},
        {"1 and 1", kOne, kOne, 0, 0},
        {"-inf and the lowest finite", kMinusInfinity, kLowest, 1, 1},
        {"low words differ", kOne | 1, kOne, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compare(f_06056AF4, c.left, c.right), c.unequal);
        EXPECT_EQ(compare(f_06056A4C, c.left, c.right), c.less);
    }
}

TEST_F(DoubleComparison, polls_only_for_the_kinds_that_branch_back) {
    struct Case {
        u64 left, right;
        i32 polls;
    };
    // One zero or one NaN costs one poll, two infinities cost two, and ordinary operands none.
    // Both comparisons must agree on these counts.
    const Case cases[] = {
        {kOne, kMinusTwo, 0}, {kPlusZero, kOne, 1}, {kInfinity, kMinusInfinity, 2}, {kNan, kOne, 1}};
    for (const Case& c : cases) {
        for (SH2Fn fn : {f_06056AF4, f_06056A4C}) {
            ctx.poll_budget = kBudget;
            compare(fn, c.left, c.right);
            EXPECT_EQ(ticks(), c.polls) << std::hex << c.left << " " << c.right;
        }
    }
}

TEST_F(DoubleComparison, charges_once_combat_begins_at_the_first_push) {
    // Combat begins at the first push, after the entry's choice of tier:
    // every charged piece then counts.
    sh2_set_watch(kStack - 64, 64);
    // The watch covers the 64 bytes just below kStack. The operands lie from kStack upward, so
    // writing them does not start combat, while the routine's own first push does.
    g_sh2_watch_report = [](u32, u32, int, const void*) { ostrel_timing::combat_active = 1; };
    struct Case {
        u64 left, right;
        u32 unequal_units, less_units;
    };
    const Case cases[] = {
        {kOne, kMinusTwo, 51, 52},       // high words and signs differ
        {kOne | 1, kOne, 54, 59},        // only the low words differ, both positive
        {kOne, kOne, 56, 59},            // equal
        {kMinusOne, kMinusTwo, 51, 58},  // both negative
        {kPlusZero, kMinusZero, 65, 65}, // two zeros
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.left << " " << c.right);
        for (const auto& [fn, units] : {std::pair<SH2Fn, u32>{f_06056AF4, c.unequal_units},
                                        std::pair<SH2Fn, u32>{f_06056A4C, c.less_units}}) {
            // The callback leaves combat on, so it is switched off before each run; otherwise the
            // pieces ahead of the first push would be charged as well.
            ostrel_timing::combat_active = 0;
            ostrel_timing::pending_issue_units = 0;
            ctx.poll_budget = kBudget;
            compare(fn, c.left, c.right);
            // A tick stands for 15 issue units and the remainder stays pending, so 3 ticks with 6
            // units pending make 51.
            EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, units);
        }
    }
    // The flag is global and would otherwise carry over into later tests.
    ostrel_timing::combat_active = 0;
}

} // namespace
