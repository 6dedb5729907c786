// The division and remainder routines built on DIV1 steps: results against
// plain arithmetic, the registers they keep, the zero divisor and the units
// charged per path.
#include <algorithm>

#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

// Checks five division and remainder routines, which take the dividend in r1 and the divisor in r0
// and answer in both registers. divide() runs one of them and checks what it must keep, while
// reference() works out the expected r0 and r1 with the host's own operators. A table of literal
// results tests the routines and reference() together, and a sweep of generated operands then
// relies on reference() alone. Further tests cover the status bits, the zero divisor, the charges
// and the runs with every instruction reported.
constexpr u32 kSignedDivide = 0x06056594;
constexpr u32 kUnsignedDivide = 0x06056648;
constexpr u32 kSignedRemainder = 0x060566F0;
constexpr u32 kUnsignedRemainder = 0x060567B8;
constexpr u32 kShortRemainder = 0x06056870;
constexpr u32 kErrorWord = 0x060D84C4;

struct Expected {
    u32 r0, r1;
};

i32 s(u32 v) {
    return i32(v);
}

// What each routine leaves in r0 and r1, from plain arithmetic.
Expected reference(u32 routine, u32 dividend, u32 divisor) {
    // The divisor must not be zero, nor its low half for the short remainder, since the host's
    // division is undefined there. Zero divisors have a test of their own.
    switch (routine) {
    case kSignedDivide: {
        // 0x80000000 / -1 overflows a signed 32-bit value, which C++ leaves undefined, so the
        // wrapped quotient is given directly.
        const u32 q = (dividend == 0x80000000 && divisor == ~0u) ? dividend : u32(s(dividend) / s(divisor));
        return {q, q};
    }
    case kUnsignedDivide:
        return {dividend / divisor, dividend / divisor};
    case kSignedRemainder: {
        const bool wraps = dividend == 0x80000000 && divisor == ~0u;
        const u32 q = wraps ? dividend : u32(s(dividend) / s(divisor));
        const u32 r = wraps ? 0 : u32(s(dividend) % s(divisor));
        const u32 d = (dividend ^ divisor) >> 31;
        // r1 holds the quotient one shift short of complete. d is 1 when the signs differ: for -7
        // / 3, q = -2, q - d = -3, and halving with the sign kept gives 0xFFFFFFFE. For 100 / 7 it
        // is 14 >> 1 = 7.
        return {r, (q - d) >> 1 | d << 31};
    }
    case kUnsignedRemainder:
        return {dividend % divisor, (dividend / divisor) >> 1};
    default: {
        // Only the low halves count, taken as signed: 0x00012345 and 0xABCD0007 are 9029 and 7,
        // with remainder 6.
        const i32 a = i16(dividend), b = i16(divisor);
        const i32 r = b == -1 ? 0 : a % b;
        // r1 holds the low half of the remainder, except that a negative dividend that divides
        // evenly leaves 0x10000: -14 by 7 gives that, while -15 by 7 gives 0xFFFF.
        return {u32(r), (a < 0 && r == 0) ? 0x10000u : u32(r) & 0xFFFF};
    }
    }
}

class DivisionTest : public RuntimeTest {
  protected:
    // Runs one routine the way a compiled caller does, with every other
    // register marked, and checks what it must keep.
    void divide(u32 routine, u32 dividend, u32 divisor) {
        // Must precede the operands, which it would otherwise overwrite.
        mark_registers();
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        // Clears pc so that finding kReturn there afterwards shows that the routine returned.
        ctx.pc = 0;
        run(routine);
        for (u32 i = 2; i < 15; i++)
            EXPECT_EQ(ctx.r[i], 0x11111111 * i + 0x0100) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.macl, 0x4D41434Cu);
    }
};

constexpr u32 kRoutines[] = {kSignedDivide, kUnsignedDivide, kSignedRemainder, kUnsignedRemainder,
                             kShortRemainder};

TEST_F(DivisionTest, results_match_plain_arithmetic) {
    struct Case {
        u32 routine, dividend, divisor, r0, r1;
    };
    const Case cases[] = {
        {kSignedDivide, 100, 7, 14, 14},
        {kUnsignedDivide, 100, 7, 14, 14},
        {kSignedRemainder, 100, 7, 2, 7},
        {kUnsignedRemainder, 100, 7, 2, 7},
        {kSignedDivide, u32(-7), 3, u32(-2), u32(-2)},
        {kSignedRemainder, u32(-7), 3, u32(-1), (u32(-3) >> 1) | 0x80000000},
        {kUnsignedRemainder, u32(-7), 3, 0, 0x2AAAAAA9},
        {kSignedDivide, 7, u32(-3), u32(-2), u32(-2)},
        {kSignedRemainder, 7, u32(-3), 1, (u32(-3) >> 1) | 0x80000000},
        {kSignedDivide, 3, u32(-7), 0, 0},
        {kSignedRemainder, 3, u32(-7), 3, 0xFFFFFFFF},
        {kSignedRemainder, 0, u32(-5), 0, 0xFFFFFFFF},
        {kSignedDivide, 0x80000000, 0xFFFFFFFF, 0x80000000, 0x80000000},
        {kSignedRemainder, 0x80000000, 0xFFFFFFFF, 0, 0x40000000},
        {kUnsignedDivide, 0x80000000, 0xFFFFFFFF, 0, 0},
        {kUnsignedRemainder, 0x80000000, 0xFFFFFFFF, 0x80000000, 0},
        {kShortRemainder, 0x00012345, 0xABCD0007, 6, 6},
        {kShortRemainder, u32(-14), 7, 0, 0x00010000},
        {kShortRemainder, u32(-15), 7, 0xFFFFFFFF, 0x0000FFFF},
        {kShortRemainder, 0x8000, 0xFFFF, 0, 0x00010000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.dividend << " / " << c.divisor);
        divide(c.routine, c.dividend, c.divisor);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], c.r1);
        // Holds reference() to the same literals, so a slip in its formulas shows up here and not
        // as a puzzling failure in the sweep.
        const Expected e = reference(c.routine, c.dividend, c.divisor);
        EXPECT_EQ(e.r0, c.r0);
        EXPECT_EQ(e.r1, c.r1);
    }
}

TEST_F(DivisionTest, many_operands_match_plain_arithmetic) {
    // A fixed seed gives the same operands in every run, so a failure can be repeated.
    u32 seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245 + 12345;
        // Each operand joins the upper halves of two successive states, because the low bits of
        // such a generator repeat after short periods.
        const u32 hi = seed >> 16;
        seed = seed * 1103515245 + 12345;
        return hi << 16 | seed >> 16;
    };
    const u32 shifts[] = {0, 4, 12, 20, 28};
    for (int i = 0; i < 400; i++) {
        // The two shift indices run through all 25 pairs of operand sizes every 25 rounds, so
        // small by large and large by small both occur.
        const u32 dividend = next() >> shifts[i % 5];
        u32 divisor = next() >> shifts[(i / 5) % 5];
        if (i & 1) divisor = 0 - divisor;
        // The short remainder sees only the low half, so 0x00050000 would be a zero divisor to it;
        // setting bit 0 makes it 0x00050001.
        if (divisor == 0 || (divisor & 0xFFFF) == 0) divisor |= 1;
        for (u32 routine : kRoutines) {
            SCOPED_TRACE(testing::Message() << std::hex << routine << " " << dividend << " / " << divisor);
            divide(routine, dividend, divisor);
            const Expected e = reference(routine, dividend, divisor);
            ASSERT_EQ(ctx.r[0], e.r0);
            ASSERT_EQ(ctx.r[1], e.r1);
        }
    }
}

TEST_F(DivisionTest, status_bits_after_a_division) {
    // Signed division: M is the divisor's sign; T is set only for a zero
    // quotient of operands of different sign.
    struct Case {
        u32 routine, dividend, divisor, t, m;
    };
    // 3 / -7 and -3 / 7 both give zero from unlike signs and set T, while 21 / -7 gives -3 and
    // clears it.
    const Case cases[] = {
        {kSignedDivide, 3, u32(-7), 1, 1},
        {kSignedDivide, u32(-3), 7, 1, 0},
        {kSignedDivide, 3, 7, 0, 0},
        {kSignedDivide, 21, u32(-7), 0, 1},
        {kUnsignedDivide, 0xFFFFFFFF, 3, 0, 0},
        {kUnsignedDivide, 5, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.dividend << " / " << c.divisor);
        divide(c.routine, c.dividend, c.divisor);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.m, c.m);
    }
    // Unsigned remainder: Q is always the opposite of T.
    for (u32 dividend : {0u, 1u, 99u, 0xFFFFFFFFu, 0x80000001u}) {
        divide(kUnsignedRemainder, dividend, 10);
        EXPECT_EQ(ctx.m, 0u);
        EXPECT_EQ(ctx.q, 1 - ctx.t);
    }
}

TEST_F(DivisionTest, zero_divisor_sets_the_error_word_and_returns_zero) {
    struct Case {
        u32 routine, divisor, r1;
    };
    // The unsigned divide leaves the error number in r1, the others the address of the error word.
    // 0x00010000 counts as zero for the short remainder because its low half is zero.
    const Case cases[] = {
        {kSignedDivide, 0, kErrorWord},    {kUnsignedDivide, 0, 1102},
        {kSignedRemainder, 0, kErrorWord}, {kUnsignedRemainder, 0, kErrorWord},
        {kShortRemainder, 0, kErrorWord},  {kShortRemainder, 0x00010000, kErrorWord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.divisor);
        put32(kErrorWord, 0);
        // Clears the slot below the stack so that the caller's r2 found there later must come from
        // this run.
        put32(kStack - 4, 0);
        // Q and M start at 1 to show that the error path leaves them alone.
        ctx.q = 1;
        ctx.m = 1;
        divide(c.routine, 1234, c.divisor);
        // 0x44E is 1102, the number the unsigned divide also leaves in r1.
        EXPECT_EQ(get32(kErrorWord), 0x0000044Eu);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.q, 1u);
        EXPECT_EQ(ctx.m, 1u);
        EXPECT_EQ(get32(kStack - 4), 0x22222322u); // the caller's r2
    }
}

TEST_F(DivisionTest, zero_divisor_store_is_reported_to_the_watch) {
    watch(kErrorWord, 4);
    divide(kSignedDivide, 5, 0);
    // Exactly one store of four bytes may reach the watched word.
    ASSERT_EQ(stores().size(), 1u);
    EXPECT_EQ(stores()[0], (Store{kErrorWord, 1102, 4}));
}

TEST_F(DivisionTest, units_charged_per_path_in_combat) {
    struct Case {
        u32 routine, dividend, divisor, units;
    };
    // A zero divisor costs 17 units in all five routines, as the division steps are skipped.
    const Case cases[] = {
        {kSignedDivide, 100, 7, 89},    {kSignedDivide, 1, 0, 17},        {kUnsignedDivide, 100, 7, 79},
        {kUnsignedDivide, 1, 0, 17},    {kUnsignedRemainder, 100, 7, 87}, {kUnsignedRemainder, 99, 3, 87},
        {kUnsignedRemainder, 1, 0, 17}, {kSignedRemainder, 1, 0, 17},     {kShortRemainder, 1, 0, 17},
    };
    combat();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.dividend << " / " << c.divisor);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        divide(c.routine, c.dividend, c.divisor);
        EXPECT_EQ(units(), c.units);
    }
    // The signed remainders cost three units more when the sign correction runs.
    struct Remainder {
        u32 routine, plain, corrected;
    };
    for (const Remainder& r : {Remainder{kSignedRemainder, 101, 104}, Remainder{kShortRemainder, 50, 53}}) {
        std::vector<u32> seen;
        // Both signs, exact multiples of 7 and zero are mixed so that runs with and without the
        // correction occur. Each charge must be one of the two values, and the counts below
        // require both to appear.
        for (u32 dividend : {100u, u32(-100), 98u, u32(-98), 0u, 6u, u32(-7), 14u, u32(-14)}) {
            set({.combat = 1});
            ctx.poll_budget = kBudget;
            divide(r.routine, dividend, 7);
            EXPECT_TRUE(units() == r.plain || units() == r.corrected) << units();
            seen.push_back(units());
        }
        EXPECT_NE(std::count(seen.begin(), seen.end(), r.plain), 0);
        EXPECT_NE(std::count(seen.begin(), seen.end(), r.corrected), 0);
    }
}

TEST_F(DivisionTest, results_are_the_same_when_every_instruction_is_reported) {
    for (u32 routine : kRoutines) {
        // The third pair takes the zero divisor path, so that path is compared in both modes too.
        for (auto [dividend, divisor] : {std::pair{100u, 7u}, {u32(-7), 3u}, {5u, 0u}}) {
            SCOPED_TRACE(testing::Message() << std::hex << routine << " " << dividend << " / " << divisor);
            set({});
            divide(routine, dividend, divisor);
            // Saves the results of the plain run, since the second run overwrites the registers.
            const u32 r0 = ctx.r[0], r1 = ctx.r[1], t = ctx.t;
            sh2_issue::reset();
            set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
            divide(routine, dividend, divisor);
            EXPECT_EQ(ctx.r[0], r0);
            EXPECT_EQ(ctx.r[1], r1);
            EXPECT_EQ(ctx.t, t);
            EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
        }
    }
}

TEST_F(DivisionTest, no_ticks_outside_combat) {
    for (u32 routine : kRoutines) {
        ctx.poll_budget = kBudget;
        divide(routine, 1000, 7);
        EXPECT_EQ(ticks(), 0) << std::hex << routine;
    }
}

} // namespace
} // namespace runtime_test
