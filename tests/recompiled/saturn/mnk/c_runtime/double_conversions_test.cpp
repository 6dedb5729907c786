// Conversions between integers and doubles: truncation with wrap-around,
// exact integer to double, the registers kept and the stack removed.
#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

#include <cmath>
#include <limits>

namespace runtime_test {
namespace {

// Drives three conversion routines by address through a small fixture that lays out the guest
// stack, runs the routine and reads back its result. The two directions pass data differently: a
// double goes in on the stack and its integer comes back in r0, while an integer goes in through
// r0 and its double is written through a pushed pointer. Fixed tables pin the edge values, a
// pseudo-random walk checks both directions against the host and against each other, and a last
// table pins the cost of the shift loops.
constexpr u32 kToInteger = 0x06057118, kFromSigned = 0x060571A4, kFromUnsigned = 0x0605740C;
constexpr u32 kResult = 0x06001F80;

class ConversionTest : public RuntimeTest {
  protected:
    // The 8-byte operand is the only thing on the stack, and the routine itself must remove it, so
    // r15 has to end at kStack.
    u32 to_integer(u64 d) {
        ctx.r[15] = kStack - 8;
        put_double(kStack - 8, d);
        run(kToInteger);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        return ctx.r[0];
    }
    // The only stack word is the result pointer, which the routine pops. Only r0 and r15 are
    // overwritten here, so registers marked before the call can still be checked after it.
    u64 to_double(u32 routine, u32 v) {
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, kResult);
        ctx.r[0] = v;
        run(routine);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[0], get32(kResult)); // r0 keeps the high word
        return get_double(kResult);
    }
};

TEST_F(ConversionTest, double_to_integer_truncates_and_wraps) {
    struct Case {
        double d;
        u32 result;
    };
    // The result is the truncated value modulo 2^32. So -7.9 becomes -7, or 0xFFFFFFF9, and
    // -3000000000 becomes 2^32 - 3000000000 = 1294967296, or 0x4D2FA200. From 2^84 up, and for
    // infinities and NaN, the result is 0.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.5, 0},
        {-0.5, 0},
        {std::numeric_limits<double>::denorm_min(), 0},
        {1.0, 1},
        {-1.0, 0xFFFFFFFF},
        {2.5, 2},
        {-7.9, 0xFFFFFFF9},
        {1048576.0, 0x00100000},
        {65536.0 * 1.5, 0x00018000},
        {2147483647.0, 0x7FFFFFFF},
        {2147483648.0, 0x80000000},
        {-2147483648.0, 0x80000000},
        {4294967296.0, 0},
        {3000000000.0, 0xB2D05E00},
        {-3000000000.0, 0x4D2FA200},
        {4503599627370497.0, 1}, // 2^52 + 1
        {std::ldexp(1.0, 63), 0},
        {std::ldexp(1.0, 83), 0},
        {std::ldexp(1.0, 84), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        mark_registers();
        EXPECT_EQ(to_integer(bits(c.d)), c.result);
        // r0 is left out because it carries the result, and r15 because the helper checks it.
        for (int i = 1; i < 15; i++)
            EXPECT_EQ(ctx.r[i], 0x11111111u * u32(i) + 0x0100) << "r" << i;
        EXPECT_EQ(ctx.mach, 0x4D414348u);
    }
}

TEST_F(ConversionTest, integer_to_double_is_exact) {
    struct Case {
        u32 routine, value;
        u64 result;
    };
    const Case cases[] = {
        {kFromSigned, 0, 0},
        {kFromSigned, 1, 0x3FF0000000000000},
        {kFromSigned, u32(-1), 0xBFF0000000000000},
        {kFromSigned, 5, 0x4014000000000000},
        {kFromSigned, 0x7FFFFFFF, 0x41DFFFFFFFC00000},
        {kFromSigned, 0x80000000, 0xC1E0000000000000},
        {kFromUnsigned, 0, 0},
        {kFromUnsigned, 0x80000000, 0x41E0000000000000},
        {kFromUnsigned, 0xFFFFFFFF, 0x41EFFFFFFFE00000},
        {kFromUnsigned, 1000000, 0x412E848000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.value);
        mark_registers();
        EXPECT_EQ(to_double(c.routine, c.value), c.result);
        for (int i = 1; i < 15; i++)
            EXPECT_EQ(ctx.r[i], 0x11111111u * u32(i) + 0x0100) << "r" << i;
        EXPECT_EQ(ctx.macl, 0x4D41434Cu);
    }
}

// Checks both conversions to double against the host, then converts back. Wrap-around makes the
// unsigned trip work: 0x9E3779B9 becomes 2654435769.0, beyond the signed range, yet its low 32
// bits return unchanged.
TEST_F(ConversionTest, integers_come_back_from_doubles) {
    u32 v = 0x9E3779B9;
    for (int k = 0; k < 200; k++, v = v * 1664525 + 1013904223) {
        // The shifted copy spreads the operands over all bit lengths; k % 32 keeps the shift count
        // below the width of u32, where a shift is defined.
        for (u32 x : {v, v >> (k % 32), u32(k)}) {
            SCOPED_TRACE(testing::Message() << std::hex << x);
            EXPECT_EQ(to_double(kFromSigned, x), bits(double(i32(x))));
            EXPECT_EQ(to_integer(to_double(kFromSigned, x)), x);
            EXPECT_EQ(to_double(kFromUnsigned, x), bits(double(x)));
            EXPECT_EQ(to_integer(to_double(kFromUnsigned, x)), x);
        }
    }
}

TEST_F(ConversionTest, charges_and_polls_follow_the_shift_counts) {
    struct Case {
        u32 routine;
        u64 d; // for the double to integer
        u32 v; // for the others
        u32 units;
        int polls;
    };
    // The multiplier in a sum is the shift count. From an integer, the leading one is shifted out:
    // 1 takes 32 shifts and costs 52 + 4 * 32 = 180 units, 0x40000000 takes only 2. These loops
    // poll once less than they shift, so 32 shifts give 31 polls; the 2^30 case polls on all 10.
    const Case cases[] = {
        {kToInteger, bits(0.5), 0, 56, 1},
        {kToInteger, bits(std::ldexp(1.0, 90)), 0, 60, 1},
        {kToInteger, bits(5.0), 0, 67 + 4 * 18, 17}, // E = 2: 18 right shifts
        {kToInteger, bits(-5.0), 0, 68 + 4 * 18, 17},
        {kToInteger, bits(std::ldexp(1.0, 30)), 0, 74 + 7 * 10, 10}, // E = 30
        {kToInteger, bits(std::ldexp(1.0, 52)), 0, 75, 0},
        {kToInteger, bits(std::ldexp(1.0, 60)), 0, 78 + 4 * 8, 7},
        {kFromSigned, 0, 0, 37, 1},
        {kFromSigned, 0, 1, 52 + 4 * 32, 31},
        {kFromSigned, 0, u32(-1), 54 + 4 * 32, 31},
        {kFromSigned, 0, 0x40000000, 52 + 4 * 2, 1},
        {kFromUnsigned, 0, 0, 31, 1},
        {kFromUnsigned, 0, 0x80000000, 39 + 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.d << " " << c.v);
        // Each case runs twice, since units are read in combat and ticks outside it. The budget is
        // refilled before both runs so that they start alike.
        combat();
        ctx.poll_budget = kBudget;
        if (c.routine == kToInteger)
            to_integer(c.d);
        else
            to_double(c.routine, c.v);
        EXPECT_EQ(units(), c.units);
        set({});
        ctx.poll_budget = kBudget;
        if (c.routine == kToInteger)
            to_integer(c.d);
        else
            to_double(c.routine, c.v);
        EXPECT_EQ(ticks(), c.polls);
    }
}

} // namespace
} // namespace runtime_test
