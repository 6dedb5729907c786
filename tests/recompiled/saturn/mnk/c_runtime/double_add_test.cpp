// The software double add and subtract: correctly rounded sums, signed zeros,
// special operands, and the registers and status bits they leave.
#include "tests/recompiled/saturn/mnk/c_runtime/double_arithmetic_fixture.h"

namespace runtime_test {
namespace {

// Checks the software double add and subtract against literal bit patterns and the host's binary64
// arithmetic. SetUp fills the table of multipliers that the routines read from memory to align
// operands, so it has to run before any sum. add() and subtract() pass operands as raw 64-bit
// patterns through binary(), which keeps signed zeros, subnormals and NaNs exact. The later tests
// cover Q and M, the table, the charges per path and the polls.
constexpr u32 kAdd = 0x06056E58, kSubtract = 0x06056DA0;
constexpr u64 kMinusZero = 0x8000000000000000;

class AddTest : public DoubleTest {
  protected:
    void SetUp() override {
        DoubleTest::SetUp();
        // Entry n is 2^(32 - n), so the upper word of a 64-bit product with it is the value
        // shifted right by n: entry 1 is 0x80000000 and entry 32 is 1.
        for (u32 n = 1; n <= 32; n++)
            put32(kShiftMultipliers + 4 * n, u32(u64(1) << (32 - n)));
    }
    u64 add(u64 left, u64 right) { return binary(kAdd, left, right); }
    u64 subtract(u64 left, u64 right) { return binary(kSubtract, left, right); }
};

double pow2(int e) {
    return std::ldexp(1.0, e);
}

TEST_F(AddTest, sums_of_the_edge_cases) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        u64 left, right, result;
    };
    // Halfway cases go to the even neighbour: 1 + 2^-53 stays 1, while the next double above 1
    // rounds up to ...02. Adding 2^-105 to the half breaks the tie and rounds up. The largest
    // finite value plus 2^970 is also a tie, and its even neighbour is infinity. Opposite values
    // give +0; only -0 + -0 keeps the minus sign. The 0x000F... cases cross between subnormal and
    // normal in both directions.
    const Case cases[] = {
        {bits(1.0), bits(-1.0), 0},
        {bits(-2.5), bits(2.5), 0},
        {kMinusZero, kMinusZero, kMinusZero},
        {0, kMinusZero, 0},
        {kMinusZero, 0, 0},
        {bits(7.25), 0, bits(7.25)},
        {bits(7.25), kMinusZero, bits(7.25)},
        {0, bits(-3.5), bits(-3.5)},
        {0, 0x8000000000000003, 0x8000000000000003},
        {kMinusZero, 0x0000000000000005, 0x0000000000000005},
        {kMaxFinite, kMaxFinite, kInfinity},
        {kMaxFinite | kMinusZero, kMaxFinite | kMinusZero, 0xFFF0000000000000},
        {kMaxFinite, bits(pow2(970)), kInfinity},
        {bits(inf), bits(1.0), kInfinity},
        {bits(-inf), bits(1e300), 0xFFF0000000000000},
        {bits(inf), bits(inf), kInfinity},
        {bits(inf), bits(-inf), kDefaultNaN},
        {0x7FF8000000000000, bits(1.0), kDefaultNaN},
        {bits(1.0), 0xFFF0000000000001, kDefaultNaN},
        {0x7FF0000000000001, bits(inf), kDefaultNaN},
        {bits(inf), 0x7FF0000100000000, kDefaultNaN},
        {bits(1.0), bits(pow2(-53)), bits(1.0)},
        {0x3FF0000000000001, bits(pow2(-53)), 0x3FF0000000000002},
        {bits(1.0), bits(3 * pow2(-54)), 0x3FF0000000000001},
        {bits(1.0), bits(pow2(-53) + pow2(-105)), 0x3FF0000000000001},
        {bits(1.0), bits(pow2(-60)), bits(1.0)},
        {bits(1.0), bits(-pow2(-54)), bits(1.0)},
        {bits(1.0), bits(-pow2(-53)), 0x3FEFFFFFFFFFFFFF},
        {0x000FFFFFFFFFFFFF, 0x0000000000000001, 0x0010000000000000},
        {0x0010000000000000, 0x8000000000000001, 0x000FFFFFFFFFFFFF},
        {bits(1.5), bits(2.25), bits(3.75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.left << " + " << c.right);
        mark_registers();
        EXPECT_EQ(add(c.left, c.right), c.result);
        expect_kept();
        EXPECT_EQ(ctx.t, 0u);
        // The exchanged order must give the same bits, which also covers the routine's own
        // ordering of the operands.
        EXPECT_EQ(add(c.right, c.left), c.result);
    }
}

TEST_F(AddTest, subtract_takes_the_right_operand_from_the_left) {
    struct Case {
        u64 left, right, result;
    };
    // The sign of a zero result shows that the right operand is negated: -0 - 0 is -0 + -0 and
    // stays -0, while -0 - -0 is -0 + 0 and gives 0.
    const Case cases[] = {
        {bits(2.25), bits(1.5), bits(0.75)},
        {bits(1.5), bits(2.25), bits(-0.75)},
        {kMinusZero, 0, kMinusZero},
        {0, 0, 0},
        {0, kMinusZero, 0},
        {kMinusZero, kMinusZero, 0},
        {bits(100.0), bits(0.1), bits(100.0 - 0.1)},
        {bits(std::numeric_limits<double>::infinity()), bits(std::numeric_limits<double>::infinity()),
         kDefaultNaN},
        {bits(3.0), bits(3.0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.left << " - " << c.right);
        mark_registers();
        EXPECT_EQ(subtract(c.left, c.right), c.result);
        expect_kept();
    }
    // An add after the subtracts shows that the change of sign does not carry over to later calls.
    EXPECT_EQ(add(bits(2.25), bits(1.5)), bits(3.75));
}

TEST_F(AddTest, random_sums_and_differences_are_the_rounded_binary64_results) {
    u64 state = 0xFEDCBA9876543210;
    for (int k = 0; k < 30000; k++) {
        const u64 a = next_operand(state);
        u64 b = next_operand(state);
        // Often a close exponent, for the alignment edges and cancellations.
        if (k % 3 == 0) {
            // Puts b's exponent 0 to 57 below a's, in steps of three because k is a multiple of
            // three here. The exponent stops at 0, as going lower would borrow into the sign bit.
            const u64 ea = (a >> 52) & 0x7FF, delta = u64(k % 60);
            b = (b & 0x800FFFFFFFFFFFFF) | (ea > delta ? ea - delta : 0) << 52;
        }
        // Flips the sign and at most the low eight bits of a, so the sum cancels nearly all
        // leading bits and needs a long renormalising shift. This replaces the operand made above
        // whenever k is a multiple of 21.
        if (k % 7 == 0) b = a ^ kMinusZero ^ (state & 0xFF);
        SCOPED_TRACE(testing::Message() << std::hex << a << ", " << b);
        // The host's double addition is the reference, so it has to round to nearest even in
        // binary64.
        ASSERT_EQ(add(a, b), expected_bits(from_bits(a) + from_bits(b)));
        ASSERT_EQ(subtract(a, b), expected_bits(from_bits(a) - from_bits(b)));
    }
}

TEST_F(AddTest, every_exponent_difference_of_the_alignment) {
    // A significand has 53 bits, so differences up to 70 run from no shift to the point where b
    // can affect only the rounding.
    for (int d = 0; d <= 70; d++) {
        // The fractions are empty, lowest bit alone, all ones, and highest with lowest bit, to
        // vary what is shifted out.
        for (u64 fraction : {0ull, 1ull, 0x000FFFFFFFFFFFFFull, 0x0008000000000001ull}) {
            const u64 a = 0x4000000000000000 | 0x5555555555555;
            const u64 b = (u64(1024 - d) << 52) | fraction;
            SCOPED_TRACE(testing::Message() << d << " " << std::hex << fraction);
            ASSERT_EQ(add(a, b), expected_bits(from_bits(a) + from_bits(b)));
            ASSERT_EQ(subtract(a, b), expected_bits(from_bits(a) - from_bits(b)));
        }
    }
}

TEST_F(AddTest, q_and_m_are_the_signs_after_the_ordering) {
    ctx.q = ctx.m = 1;
    // After the ordering M is the sign of the larger operand X and Q that of the smaller one Y,
    // here 1 and 0.
    add(bits(1.0), bits(-3.0)); // X = -3.0, Y = 1.0
    EXPECT_EQ(ctx.q, 0u);
    EXPECT_EQ(ctx.m, 1u);
    add(bits(1.0), bits(3.0));
    EXPECT_EQ(ctx.q, 0u);
    EXPECT_EQ(ctx.m, 0u);
    // Both start at 1 so that a path that clears them would be noticed.
    ctx.q = ctx.m = 1;
    add(bits(1.0), 0); // no addition of magnitudes: left as they were
    EXPECT_EQ(ctx.q, 1u);
    EXPECT_EQ(ctx.m, 1u);
}

// The subtract holds left - right in the registers in which the add holds
// (-right) + left, so the two take the same path after their entries.
TEST_F(AddTest, subtract_costs_the_add_and_four_units_more) {
    combat();
    const std::pair<double, double> pairs[] = {{2.25, 1.5}, {100.0, 0.1}, {1.0, 1e-30}, {5.0, 5.0}};
    for (auto [left, right] : pairs) {
        SCOPED_TRACE(testing::Message() << left << " " << right);
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        subtract(bits(left), bits(right));
        const u32 difference = units();
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        // Operands go in as (-right) + left to match the subtract's registers; left + (-right)
        // could add the cost of an exchange and spoil the fixed difference of four.
        add(bits(-right), bits(left));
        EXPECT_EQ(difference, units() + 4);
    }
}

TEST_F(AddTest, the_multiplier_table_is_read_from_memory) {
    // A table entry of 2^(32 - n) shifts by n; another value shows it is used.
    const u64 a = bits(1.0), b = bits(pow2(-10));
    put32(kShiftMultipliers + 4 * 10, 1u << 22);
    EXPECT_EQ(add(a, b), bits(1.0 + pow2(-10)));
    // With a zero multiplier the smaller operand vanishes in the alignment, so the sum falls back
    // to 1.0.
    put32(kShiftMultipliers + 4 * 10, 0);
    EXPECT_EQ(add(a, b), bits(1.0));
}


TEST_F(AddTest, charges_of_typical_paths) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        u32 routine;
        double at_4, at_12; // the right operand, then the left
        u32 units;
    };
    // The first number is the right operand: the first subtract row is 2.25 - 1.5. The alignment
    // paths are told apart by the exponent difference: 10 uses the multiplier alone, 40 moves a
    // whole word first, and 60 leaves nothing but the sticky bit.
    const Case cases[] = {
        {kAdd, 1.5, 2.25, 185},      // the operands exchanged
        {kAdd, 1.0, 0.75, 179},      // d = 1
        {kAdd, 3.0, pow2(-10), 215}, // the multiply shift
        {kAdd, 100.0, 0.1, 218},     // with lost bits
        {kAdd, 1.0, pow2(-40), 221}, // the word move first
        {kAdd, 1.0, pow2(-60), 182}, // nothing but a sticky bit
        {kAdd, 5.0, -3.0, 201},      // one renormalising shift
        {kAdd, 1.0, -1.0, 175},      // cancellation
        {kAdd, 7.0, 0.0, 154},       // x + 0
        {kAdd, 0.0, 0.0, 149},       // 0 + 0
        {kAdd, inf, 1.0, 143},       // infinity + 1
        {kAdd, std::numeric_limits<double>::quiet_NaN(), 1.0, 139},
        {kAdd, 1.7976931348623157e308, 1.7976931348623157e308, 176},
        {kSubtract, 1.5, 2.25, 211},  // 2.25 - 1.5
        {kSubtract, 0.1, 100.0, 249}, // 100.0 - 0.1, rounded
    };
    combat();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at_12 << (c.routine == kAdd ? " + " : " - ") << c.at_4);
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        // binary() takes the left operand first, so the two columns are passed in reverse.
        binary(c.routine, bits(c.at_12), bits(c.at_4));
        EXPECT_EQ(units(), c.units);
    }
}

TEST_F(AddTest, backward_branches_poll_outside_combat) {
    struct Case {
        double at_4, at_12;
        int polls;
    };
    // A poll falls on each branch back: three one-bit steps branch back twice. In the last row the
    // sum is 2^-21, and its renormalising shift of 21 is made up of 16 and 5.
    const Case cases[] = {
        {1.0, 0.75, 0},                                    // forward only
        {1.0, pow2(-3), 2},                                // three one-bit steps
        {1.0, -1.0, 1},                                    // cancellation
        {std::numeric_limits<double>::infinity(), 1.0, 1}, // into the special cases
        {1.0, -(1.0 - pow2(-21)), 1},                      // by 16, then five one-bit steps: one pass back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at_12 << " + " << c.at_4);
        // Refilled for each case, so the polls of earlier rows are not counted again.
        ctx.poll_budget = kBudget;
        binary(kAdd, bits(c.at_12), bits(c.at_4));
        EXPECT_EQ(ticks(), c.polls);
    }
}

} // namespace
} // namespace runtime_test
