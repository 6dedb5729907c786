// Calls of the software double routines as the game's code makes them: 8
// bytes reserved for the result, the left operand, the right operand and the
// result pointer pushed last.
#pragma once
#include <cmath>
#include <limits>

#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace runtime_test {

constexpr u64 kDefaultNaN = 0x7FF0000000000001;
constexpr u64 kMaxFinite = 0x7FEFFFFFFFFFFFFF;
constexpr u64 kInfinity = 0x7FF0000000000000;

// The host's own binary64 result, with every NaN as the routines' one pattern.
inline u64 expected_bits(double d) {
    return std::isnan(d) ? kDefaultNaN : bits(d);
}

class DoubleTest : public RuntimeTest {
  protected:
    // left op right; r15 then points at the result.
    u64 binary(u32 routine, u64 left, u64 right) {
        const u32 result = kStack - 8;
        put_double(kStack - 16, left);
        put_double(kStack - 24, right);
        put32(kStack - 28, result);
        ctx.r[15] = kStack - 28;
        ctx.pc = 0;
        run(routine);
        EXPECT_EQ(ctx.r[15], kStack - 8);
        EXPECT_EQ(ctx.pc, kReturn);
        return get_double(result);
    }
    // Every register as it was, T clear.
    void expect_kept() {
        for (int i = 0; i < 15; i++)
            EXPECT_EQ(ctx.r[i], 0x11111111u * u32(i) + 0x0100) << "r" << i;
        EXPECT_EQ(ctx.mach, 0x4D414348u);
        EXPECT_EQ(ctx.macl, 0x4D41434Cu);
    }
};

// A spread of operands: random bit patterns of every class and magnitude.
inline u64 next_operand(u64& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    u64 v = state ^ (state >> 29);
    switch ((state >> 60) & 7) {
    case 0:
        return v & 0x800FFFFFFFFFFFFF; // zero or subnormal
    case 1:
        return (v & 0x800FFFFFFFFFFFFF) | 0x3FF0000000000000; // [1, 2)
    case 2:
        return (v & 0x801FFFFFFFFFFFFF) | 0x3FE0000000000000; // near 1
    case 3:
        return (v & 0x80FFFFFFFFFFFFFF) | 0x7F00000000000000; // huge
    case 4:
        return v & 0x80000000000000FF; // tiny subnormal
    default:
        return v;
    }
}

} // namespace runtime_test
