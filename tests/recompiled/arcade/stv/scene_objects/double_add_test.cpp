// The software double add and subtract and the integer-to-double
// conversions: the sums and conversions the Parts' edge cases name, signed
// zeros, the one NaN, overflow and denormals, the stack and registers on
// return, and the charges once combat is on.
#include <bit>
#include <cmath>
#include <limits>

#include "tests/recompiled/arcade/stv/scene_objects/runtime_fixture.h"

namespace runtime_test {
namespace {

constexpr u32 kResult = 0x06032000;
// kMinusZero is the sign bit alone, so OR-ing it into kInf gives minus infinity.
constexpr u64 kNaN = 0x7FF0000000000001, kInf = 0x7FF0000000000000, kMinusZero = 0x8000000000000000;
constexpr u64 kLargest = 0x7FEFFFFFFFFFFFFF;

u64 bits(double d) {
    return std::bit_cast<u64>(d);
}
// 1 + 2^e, exact for e from -52 to 0, as a double has 52 fraction bits.
u64 one_plus(int e) {
    return bits(1.0 + std::ldexp(1.0, e));
}

class AddTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Entry n holds 2^(32-n), from 0x80000000 for n = 1 to 1 for n = 32. The high word of a 32
        // by 32 bit product with it is the other factor shifted right by n, and the low word holds
        // the bits shifted out.
        for (u32 n = 1; n <= 32; n++)
            put32(0x06053AE4 + 4 * n, u32(u64(1) << (32 - n)));
    }
    // The callers' pattern: the double at S+12 pushed first, then the one at
    // S+4, then the result pointer.
    u64 call(SH2Fn routine, u64 at_12, u64 at_4) {
        // Builds the 20-byte argument block below kStack: the result pointer at -20, one double at
        // -16 and the other at -8, high word first. The routine must pop all of it, ending with
        // r15 at kStack, keep r0 to r14, and leave both operands unchanged in their slots. T
        // starts at 1 so that the check for 0 proves it was cleared.
        mark_registers();
        ctx.r[15] = kStack - 20;
        put32(kStack - 20, kResult);
        put32(kStack - 16, u32(at_4 >> 32));
        put32(kStack - 12, u32(at_4));
        put32(kStack - 8, u32(at_12 >> 32));
        put32(kStack - 4, u32(at_12));
        ctx.t = 1;
        run(routine);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_kept(0, 14);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(u64(get32(kStack - 16)) << 32 | get32(kStack - 12), at_4);
        EXPECT_EQ(u64(get32(kStack - 8)) << 32 | get32(kStack - 4), at_12);
        return u64(get32(kResult)) << 32 | get32(kResult + 4);
    }
    // The first operand goes in the S+4 slot, pushed last. For the sum the order affects only the
    // path taken, and so the charges.
    u64 add(u64 x, u64 y) { return call(p_stv::f_060538A8, y, x); }
    // The minuend takes the S+12 slot, so the routine computes the double pushed first minus the
    // one pushed second.
    u64 subtract(u64 minuend, u64 subtrahend) { return call(p_stv::f_060537F0, minuend, subtrahend); }
};

TEST_F(AddTest, sums_and_differences_of_the_edge_cases) {
    struct Case {
        bool subtract;
        u64 x, y, result;
    };
    // Ties round to the even fraction: 1 + 2^-53 falls back to 1, while 1 + 3 * 2^-53 lies midway
    // between fractions 1 and 2 and goes to 2. Below 1 the spacing halves, so 1 - 2^-53 is exact
    // and 1 - 2^-54 is the tie. The largest double has a spacing of 2^971: adding 2^970 is a tie
    // that overflows to infinity, adding 2^969 changes nothing. Equal operands cancel to plus
    // zero, and a NaN with another payload or sign comes out as kNaN.
    const Case cases[] = {
        {false, bits(1.0), bits(1.0), 0x4000000000000000},
        {true, bits(3.0), bits(1.0), bits(2.0)},
        {false, bits(2.5), bits(-2.5), 0},
        {true, bits(-7.25), bits(-7.25), 0},
        {false, 0, kMinusZero, 0},
        {false, kMinusZero, kMinusZero, kMinusZero},
        {true, kMinusZero, 0, kMinusZero},
        {false, 0xFFF8000000000000, bits(1.0), kNaN},
        {false, bits(1.0), 0x7FF0000000000123, kNaN},
        {false, kInf, kInf | kMinusZero, kNaN},
        {true, kInf, kInf, kNaN},
        {false, kInf, bits(1.0), kInf},
        {false, kInf | kMinusZero, kInf | kMinusZero, kInf | kMinusZero},
        {false, bits(1.0), bits(std::ldexp(1.0, -53)), bits(1.0)},
        {false, bits(1.0), bits(3 * std::ldexp(1.0, -53)), 0x3FF0000000000002},
        {true, bits(1.0), bits(std::ldexp(1.0, -54)), bits(1.0)},
        {true, bits(1.0), bits(std::ldexp(1.0, -53)), bits(1.0 - std::ldexp(1.0, -53))},
        {false, bits(1.0), bits(std::ldexp(1.0, -54)), bits(1.0)},
        {false, bits(1.0), bits(std::ldexp(1.0, -60)), bits(1.0)},
        {true, bits(1.0), bits(std::ldexp(1.0, -60)), bits(1.0)},
        {false, bits(1.0), bits(std::ldexp(1.0, -10)), one_plus(-10)},
        {false, bits(1.0), bits(std::ldexp(1.0, -40)), one_plus(-40)},
        {false, kLargest, kLargest, kInf},
        {false, kLargest, bits(std::ldexp(1.0, 970)), kInf},
        {false, kLargest, bits(std::ldexp(1.0, 969)), kLargest},
        {false, 1, 1, 2},
        {true, 0x0010000000000000, 0x000FFFFFFFFFFFFF, 1},
        {false, 0x800000000000002A, 0, 0x800000000000002A},
        {false, 0, 0x000000000000002A, 0x000000000000002A},
        {false, bits(1.0), bits(-0.75), bits(0.25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << (c.subtract ? " - " : " + ") << c.y);
        EXPECT_EQ(c.subtract ? subtract(c.x, c.y) : add(c.x, c.y), c.result);
    }
}

TEST_F(AddTest, random_sums_are_the_rounded_binary64_results) {
    u64 seed = 0x9E3779B97F4A7C15;
    auto next = [&] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (int i = 0; i < 500; i++) {
        // The 53 bits left by the shift convert to double exactly, and the exponent offset of -100
        // to -21 keeps the values far from overflow and denormals. Offsets up to 79 apart also
        // cover operands too small to change the other. Negating every second y makes both
        // routines add and cancel magnitudes.
        const double x = std::ldexp(double(next() >> 11), int(next() % 80) - 100);
        const double y = std::ldexp(double(next() >> 11), int(next() % 80) - 100) * (i % 2 ? -1 : 1);
        SCOPED_TRACE(testing::Message() << x << " " << y);
        EXPECT_EQ(add(bits(x), bits(y)), bits(x + y));
        EXPECT_EQ(subtract(bits(x), bits(y)), bits(x - y));
    }
}

TEST_F(AddTest, charges_once_combat_is_on_and_polls_outside_it) {
    struct Case {
        bool subtract;
        double x, y;
        u32 units;
        i32 polls;
    };
    // Combat comes on at the first push, inside the entry piece.
    const Case cases[] = {
        {false, 1.5, 2.25, 149, 0},   // the operands exchanged
        {false, 1.0, 0.75, 143, 0},   // d = 1
        {false, 100.0, 0.1, 182, 0},  // the multiply shift with lost bits
        {false, 1.0, -1.0, 139, 1},   // cancellation
        {false, 0.0, 0.0, 113, 1},    // 0 + 0
        {false, std::numeric_limits<double>::infinity(), 1.0, 107, 1},
        {true, 2.25, 1.5, 180, 0},
        {true, 100.0, 0.1, 218, 0},
    };
    // Each case runs twice: first with all flags clear, to count the polls, then with combat
    // coming on at the first store, to count the units.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << (c.subtract ? " - " : " + ") << c.y);
        set({});
        ctx.poll_budget = kBudget;
        c.subtract ? subtract(bits(c.x), bits(c.y)) : add(bits(c.x), bits(c.y));
        EXPECT_EQ(ticks(), c.polls);
        combat_from_first_store();
        c.subtract ? subtract(bits(c.x), bits(c.y)) : add(bits(c.x), bits(c.y));
        EXPECT_EQ(units(), c.units);
        // Removes the watch, or the next case's run without combat would have it switched on at
        // its first store.
        sh2_set_watch(0, 0);
    }
}

class ConversionTest : public RuntimeTest {
  protected:
    // add #-16,r15; jsr; mov.l r15,@-r15: the pointer to the reserved area on top.
    u64 convert(SH2Fn routine, u32 value) {
        mark_registers();
        ctx.r[0] = value;
        // Unlike the add routines, these pop only the pointer: r15 goes from kStack - 20 to kStack
        // - 16, and the result stays in the caller's reserved 16 bytes. r0 takes the value in and
        // returns the high word of the double.
        ctx.r[15] = kStack - 20;
        put32(kStack - 20, kStack - 16);
        run(routine);
        EXPECT_EQ(ctx.r[15], kStack - 16);
        expect_kept(1, 14);
        const u64 d = u64(get32(kStack - 16)) << 32 | get32(kStack - 12);
        EXPECT_EQ(ctx.r[0], u32(d >> 32));
        return d;
    }
};

TEST_F(ConversionTest, every_integer_converts_exactly) {
    struct Case {
        u32 value;
        u64 as_signed, as_unsigned;
    };
    // A 32-bit integer fits in the 53-bit significand, so nothing is rounded. With the top bit set
    // the two readings differ: 0xFFFFFFFF is -1 signed and 4294967295 unsigned.
    const Case cases[] = {
        {0, 0, 0},
        {1, 0x3FF0000000000000, 0x3FF0000000000000},
        {0x7FFFFFFF, bits(2147483647.0), bits(2147483647.0)},
        {0x12345678, bits(305419896.0), bits(305419896.0)},
        {0xFFFFFFFF, bits(-1.0), bits(4294967295.0)},
        {0x80000000, bits(-2147483648.0), bits(2147483648.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value);
        EXPECT_EQ(convert(p_stv::f_06053BF4, c.value), c.as_signed);
        // The signed conversion leaves T set for zero alone, the unsigned one for each value here.
        EXPECT_EQ(ctx.t, c.value == 0 ? 1u : 0u);
        EXPECT_EQ(convert(p_stv::f_06053E5C, c.value), c.as_unsigned);
        EXPECT_EQ(ctx.t, 1u);
    }
}

TEST_F(ConversionTest, normalising_passes_charge_and_poll) {
    struct Case {
        SH2Fn routine;
        u32 value;
        u32 units;
        i32 polls;
    };
    // Combat on from the first push: all but the entry block charge.
    const Case cases[] = {
        {p_stv::f_06053BF4, 1, 4 + 1 + 32 * 4 + 14 + 21, 31},
        {p_stv::f_06053BF4, u32(-1), 4 + 2 + 1 + 32 * 4 + 14 + 21, 31},
        {p_stv::f_06053BF4, 0x40000000, 4 + 1 + 2 * 4 + 14 + 21, 1},
        {p_stv::f_06053BF4, 0, 4 + 21, 1},
        {p_stv::f_06053E5C, 0x80000000, 1 + 4 + 11 + 18, 0},
        {p_stv::f_06053E5C, 1, 1 + 32 * 4 + 11 + 18, 31},
        {p_stv::f_06053E5C, 0, 4 + 18, 1},
    };
    // A nonzero magnitude takes one pass of 4 units per leading zero and one more, with a poll for
    // each pass that goes back. 0x40000000 has one leading zero, so 2 passes and 1 poll; 1 has 31,
    // so 32 passes and 31 polls. Zero skips the passes and polls once.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value);
        set({});
        ctx.poll_budget = kBudget;
        convert(c.routine, c.value);
        EXPECT_EQ(ticks(), c.polls);
        combat_from_first_store();
        convert(c.routine, c.value);
        EXPECT_EQ(units(), c.units);
        sh2_set_watch(0, 0);
    }
}

} // namespace
} // namespace runtime_test
