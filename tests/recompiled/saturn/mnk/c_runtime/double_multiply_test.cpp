// The software double multiply: correctly rounded products, special operands,
// the registers kept, and the charges of its main paths.
#include "tests/recompiled/saturn/mnk/c_runtime/double_arithmetic_fixture.h"

namespace runtime_test {
namespace {

// Calls the multiply routine through the shared stack-passing helper and compares results bit for
// bit, so that signed zeros and the single NaN pattern count too. Chosen operands cover rounding,
// overflow and underflow, and a seeded random run uses the host's own multiplication as reference.
// The remaining tests look at side effects: the words saved below the stack, the T flag, and the
// units and polls charged on each path.
constexpr u32 kMultiply = 0x0605729C;

class MultiplyTest : public DoubleTest {
  protected:
    u64 multiply(u64 left, u64 right) { return binary(kMultiply, left, right); }
};

// Unlike the integer conversions, this routine must keep r0 as well, because its result goes to
// memory; expect_kept therefore starts at r0.
TEST_F(MultiplyTest, products_of_the_edge_cases) {
    const double inf = std::numeric_limits<double>::infinity();
    const u64 min_sub = 1, max_sub = 0x000FFFFFFFFFFFFF;
    struct Case {
        u64 left, right, result;
    };
    // Ties go to the even neighbour: 3 * 0.5 is 1.5 subnormal steps and gives 2, and 5 * 0.5 is
    // 2.5 steps and also gives 2. The largest subnormal times 1 + 2^-52 falls just short of 2^52
    // steps and rounds up to the smallest normal, 0x0010000000000000. 2^-537 squared is exactly
    // one step, while half of that ties down to 0.
    const Case cases[] = {
        {bits(1.5), bits(2.0), 0x4008000000000000},
        {bits(65536.0), bits(160.0), 0x4164000000000000},
        {bits(0.1), bits(0.7), 0x3FB1EB851EB851EB},
        {0x3FF0000000000001, 0x3FF0000000000001, 0x3FF0000000000002},
        {bits(-0.0), bits(5.0), 0x8000000000000000},
        {bits(-0.0), bits(-0.0), 0},
        {bits(inf), 0, kDefaultNaN},
        {bits(-inf), 0, kDefaultNaN},
        {0, bits(inf), kDefaultNaN},
        {0xFFF8000000000000, bits(1.0), kDefaultNaN},
        {bits(1.0), 0x7FF0000000000001, kDefaultNaN},
        {0x7FF0000000000001, 0, kDefaultNaN},
        {bits(-inf), bits(2.0), 0xFFF0000000000000},
        {bits(inf), bits(-inf), 0xFFF0000000000000},
        {bits(inf), min_sub, kInfinity},
        {bits(1e200), bits(1e200), kInfinity},
        {kMaxFinite, bits(2.0), kInfinity},
        {bits(std::ldexp(1.0, 1023)), bits(2.0), kInfinity},
        {kMaxFinite, bits(1.0), kMaxFinite},
        {bits(1e-200), bits(1e-200), 0},
        {min_sub, bits(1.0), min_sub},
        {min_sub, bits(0.5), 0},
        {3, bits(0.5), 2},
        {5, bits(0.5), 2},
        {bits(std::ldexp(1.0, -1022)), bits(0.5), 0x0008000000000000},
        {max_sub, 0x3FF0000000000001, 0x0010000000000000},
        {bits(std::ldexp(1.0, -537)), bits(std::ldexp(1.0, -537)), 1},
        {bits(std::ldexp(1.0, -538)), bits(std::ldexp(1.0, -537)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.left << " x " << c.right);
        mark_registers();
        EXPECT_EQ(multiply(c.left, c.right), c.result);
        expect_kept();
        // Swapping the operands must not change a bit, even where the special operand is found on
        // the other side.
        EXPECT_EQ(multiply(c.right, c.left), c.result);
    }
}

TEST_F(MultiplyTest, random_products_are_the_rounded_binary64_products) {
    u64 state = 0x0123456789ABCDEF;
    for (int k = 0; k < 20000; k++) {
        // The declarators are evaluated in order, so a takes the first operand and b the next. Two
        // calls inside one argument list would have no fixed order, and the sequence could differ
        // between compilers.
        const u64 a = next_operand(state), b = next_operand(state);
        SCOPED_TRACE(testing::Message() << std::hex << a << " x " << b);
        // The assertion stops at the first mismatch, so a broken routine does not report thousands
        // of failures.
        ASSERT_EQ(multiply(a, b), expected_bits(from_bits(a) * from_bits(b)));
    }
}

TEST_F(MultiplyTest, saves_below_the_stack_and_t_after_the_call) {
    mark_registers();
    multiply(bits(-0.0), bits(3.0));
    EXPECT_EQ(ctx.t, 1u); // a zero result leaves its sign in T
    // The value of r15 on entry, where the result pointer lies. The saves are read back after the
    // return, which works because the words stay in memory below the stack and the registers again
    // hold their marked values.
    const u32 s = kStack - 28;
    EXPECT_EQ(get32(s - 4), ctx.r[0]);
    EXPECT_EQ(get32(s - 8), ctx.r[1]);
    EXPECT_EQ(get32(s - 12), ctx.r[4]);
    EXPECT_EQ(get32(s - 24), ctx.r[7]);
    EXPECT_EQ(get32(s - 28), ctx.r[2]);
    EXPECT_EQ(get32(s - 36), ctx.r[8]);
    EXPECT_EQ(get32(s - 60), ctx.r[14]);
    EXPECT_EQ(get32(s - 64), ctx.macl);
    EXPECT_EQ(get32(s - 68), ctx.mach);
    // A nonzero product, 6, must leave T clear even though the call before it set T.
    multiply(bits(2.0), bits(3.0));
    EXPECT_EQ(ctx.t, 0u);
}

TEST_F(MultiplyTest, charges_of_the_main_paths) {
    struct Case {
        u64 left, right;
        u32 units;
        int polls;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Overflow has two costs. kMaxFinite * 2 is already too large by its exponents and ends early
    // at 180 units. 0x7FE8000000000000 is 1.5 * 2^1023, so times 1.5 it becomes 2.25 * 2^1023:
    // only the carry out of the fractions overflows, and the whole product is paid for, 238 units.
    const Case cases[] = {
        {bits(1.5), bits(2.0), 231, 0},
        {bits(1e200), bits(1e200), 180, 1},
        {bits(1e-200), bits(1e-200), 170, 1},
        {bits(5.0), 0, 166, 1}, // the right operand, X, is the zero
        {0, bits(5.0), 169, 1},
        {bits(1.0), 0x7FF8000000000000, 169, 1}, // X, the right operand, is the NaN
        {0, bits(inf), 187, 1},
        {kMaxFinite, bits(2.0), 180, 1},
        {0x7FE8000000000000, bits(1.5), 238, 1}, // the overflow shows after the product
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.left << " x " << c.right);
        combat();
        ctx.poll_budget = kBudget;
        multiply(c.left, c.right);
        EXPECT_EQ(units(), c.units);
        set({});
        ctx.poll_budget = kBudget;
        multiply(c.left, c.right);
        EXPECT_EQ(ticks(), c.polls);
    }
    // Normal results stay within their range of charges.
    u64 state = 42;
    combat();
    for (int k = 0; k < 200; k++) {
        // Keeps the sign and fraction but forces the exponent to that of 1, so both magnitudes lie
        // in [1, 2) and the product in [1, 4). No operand or result can then take a special path.
        const u64 a = (next_operand(state) & 0x800FFFFFFFFFFFFF) | 0x3FF0000000000000;
        const u64 b = (next_operand(state) & 0x800FFFFFFFFFFFFF) | 0x3FF0000000000000;
        // Combat is entered once, before the loop, so the count must be cleared here for units()
        // to cover a single call.
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        multiply(a, b);
        EXPECT_GE(units(), 231u);
        EXPECT_LE(units(), 250u);
    }
}

} // namespace
} // namespace runtime_test
