// The run time's signed divisions: the 32-bit quotient and remainder on the
// calling CPU's divider (a zero divisor gives the divider's overflow values
// and no error mark), and the 16-bit quotient by DIV1 steps with its zero
// divisor reported in the error word.
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/print_relays/print_fixture.h"

namespace {
using namespace print_test;
using namespace p_stv;
using p_stv::print_relays::kZeroDivisorError;

// Placed in the error word before each division, so an untouched word can be told from one that
// was written.
constexpr u32 kMark = 0x12345678;

class DivisionHelpers : public PrintTest {
  protected:
    // The divisor goes in r0 and the dividend in r1. The stack pointer and r2 must come back
    // unchanged from all the routines tested; r3 and the error word differ between them, so the
    // tests check those themselves.
    void divide(SH2Fn fn, u32 dividend, u32 divisor) {
        put32(kRuntimeErrorWord, kMark);
        ctx.r[0] = divisor;
        ctx.r[1] = dividend;
        ctx.r[2] = 0x22222222;
        ctx.r[3] = 0x33333333;
        run(fn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[2], 0x22222222u);
    }
};

TEST_F(DivisionHelpers, thirty_two_bits_on_the_divider) {
    struct Case {
        i32 dividend, divisor;
        u32 quotient, remainder;
    };
    // Quotients round toward zero and the remainder takes the sign of the dividend: -100 is -14 *
    // 7 - 2. A zero divisor gives the largest or the smallest quotient by the dividend's sign.
    // INT32_MIN / -1 does not fit and stays at 0x80000000.
    const Case cases[] = {
        {100, 7, 14, 2},       {-100, 7, u32(-14), u32(-2)},    {100, -7, u32(-14), 2},
        {5, 0, 0x7FFFFFFF, 0}, {-5, 0, 0x80000000, 0xFFFFFFFF}, {INT32_MIN, -1, 0x80000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dividend << " / " << c.divisor);
        divide(f_06053EC4, u32(c.dividend), u32(c.divisor));
        EXPECT_EQ(ctx.r[0], c.quotient);
        EXPECT_EQ(ctx.r[1], u32(c.dividend));
        EXPECT_EQ(ctx.r[3], 0x33333333u);
        // The remainder routine gets a fresh setup, since the quotient routine has overwritten r0.
        divide(f_060553E4, u32(c.dividend), u32(c.divisor));
        EXPECT_EQ(ctx.r[0], c.remainder);
        EXPECT_EQ(ctx.r[1], u32(c.dividend));
        EXPECT_EQ(get32(kRuntimeErrorWord), kMark); // the divisor is not tested
        EXPECT_EQ(ticks(), 0);
    }
}

TEST_F(DivisionHelpers, sixteen_bits_by_steps_ignores_the_upper_halves) {
    struct Case {
        u32 dividend, divisor, quotient;
    };
    // Both operands are taken from their low words, so 0x00050007 / 0x00030002 is 7 / 2 = 3. The
    // quotient is a full 32-bit value: -32768 / -1 gives 32768, which a signed word could not
    // hold.
    const Case cases[] = {
        {7, 2, 3},
        {u32(-7), 2, u32(-3)},
        {7, u32(-2), u32(-3)},
        {u32(-7), u32(-2), 3},
        {u32(-32768), 1, 0xFFFF8000},
        {u32(-32768), u32(-1), 0x00008000}, // not narrowed back to 16 bits
        {u32(-1), 2, 0},
        {0x00050007, 0x00030002, 3},
        {0x7FFF, 0x7FFF, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dividend << " / " << c.divisor);
        divide(f_06053EE0, c.dividend, c.divisor);
        EXPECT_EQ(ctx.r[0], c.quotient);
        EXPECT_EQ(get32(kRuntimeErrorWord), kMark);
    }
}

TEST_F(DivisionHelpers, sixteen_bit_zero_divisor_marks_the_error_word) {
    // 0x00010000 is not zero as a long, but its low word is, so it must be reported in the same
    // way as 0.
    for (u32 divisor : {0u, 0x00010000u}) {
        divide(f_06053EE0, 7, divisor);
        EXPECT_EQ(ctx.r[0], 0u);
        // The error value is left in r1 as well as in the error word, so r1 no longer holds the
        // dividend after a zero divisor.
        EXPECT_EQ(ctx.r[1], kZeroDivisorError);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(get32(kRuntimeErrorWord), kZeroDivisorError);
    }
}

TEST_F(DivisionHelpers, in_combat_the_divider_routines_report_each_instruction) {
    // The routine's words are put in place before combat starts.
    put_words(0x06053EC4, {0x2F26, 0x2F36, 0x9309, 0xE200, 0x2302, 0x7308, 0x2322, 0x2316, 0x7310, 0x6032,
                           0x63F6, 0x000B, 0x62F6, 0xFF00});
    start({.combat = 1});
    divide(f_06053EC4, 100, 7);
    EXPECT_EQ(ctx.r[0], 14u);
    std::vector<u32> expected;
    // The expected reports end at 0x06053EDA, so the last two words placed above get no report of
    // their own.
    for (u32 a = 0x06053EC4; a <= 0x06053EDA; a += 2)
        expected.push_back(a);
    EXPECT_EQ(boundaries(), expected);
    expect_only_model_time();
}

TEST_F(DivisionHelpers, sixteen_bits_charge_their_blocks_once_combat_begins) {
    // Combat begins at the push of r2, after the entry's choice of tier.
    sh2_set_watch(kStack - 16, 16);
    g_sh2_watch_report = [](u32, u32, int, const void*) { ostrel_timing::combat_active = 1; };
    // A zero divisor leaves before the division steps and so costs 10 units instead of 30.
    for (const auto& [divisor, units] : {std::pair<u32, u32>{2, 30}, std::pair<u32, u32>{0, 10}}) {
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        divide(f_06053EE0, 7, divisor);
        // Whole ticks count 15 units each and the rest is pending, so the sum is the exact charge
        // however it is split.
        EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, units);
    }
    // Leaves combat off for the tests that follow, as the flag is shared.
    ostrel_timing::combat_active = 0;
}

} // namespace
