// The decimal exponent estimate and its two splits: frexp and modf of
// normal, subnormal and signed values, their infinity and NaN marks, and the
// estimate trunc(E x 0.301) against the values the rule singles out. The
// run time's integer-to-double conversion, double subtract and variable
// shift are stood in by host arithmetic that does what they do.
#include <cmath>
#include <cstring>

#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;
using p_stv::kRuntimeErrorWord;

constexpr u32 kResult = 0x06040000, kSlot = 0x06040010;

u64 bits_of(double d) {
    u64 b;
    std::memcpy(&b, &d, 8);
    return b;
}
// The high word is at the lower address: 1.0 reads as 0x3FF00000 at `at` and 0 at `at + 4`.
double double_at(u32 at) {
    const u64 b = u64(ld32(at)) << 32 | ld32(at + 4);
    double d;
    std::memcpy(&d, &b, 8);
    return d;
}
void put_double(u32 at, double d) {
    const u64 b = bits_of(d);
    st32(at, u32(b >> 32));
    st32(at + 4, u32(b));
}
// Takes the integer in r0 and the result's address on top of the stack. It pops that word itself,
// so r15 returns to its value before the push.
void int_to_double(SH2Context& ctx) {
    put_double(ld32(ctx.r[15]), double(i32(ctx.r[0])));
    ctx.r[15] += 4;
    rts(ctx);
}
// The stack holds the result's address, the subtrahend at +4 and the minuend at +12; the 20 bytes
// popped are that address and both doubles. With 2.0 at +4 and 2.5 at +12 it stores 0.5.
void double_subtract(SH2Context& ctx) {
    put_double(ld32(ctx.r[15]), double_at(ctx.r[15] + 12) - double_at(ctx.r[15] + 4));
    ctx.r[15] += 20;
    rts(ctx);
}
void shift_left(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]);
    // A negative count leaves r0 alone. Counts of 32 and more are answered with 0 here because C++
    // does not define such a shift of a 32-bit value.
    if (n >= 0) ctx.r[0] = n >= 32 ? 0 : ctx.r[0] << n;
    rts(ctx);
}

class ExponentEstimate : public MathTest {
  protected:
    void SetUp() override {
        MathTest::SetUp();
        stand_in(0x06053BF4, int_to_double);
        stand_in(0x060537F0, double_subtract);
        stand_in(0x060534F4, shift_left);
        stand_in(kRuntimeDivide, f_06053098);
        stand_in(kShiftBytesLeft, f_0605626C);
    }
    void split(SH2Fn fn, u64 bits) {
        put32(kStack, kResult);
        put32(kStack + 4, u32(bits >> 32));
        put32(kStack + 8, u32(bits));
        // The fill shows whether the second output was written at all; the infinity and NaN test
        // expects it to survive.
        put32(kSlot, 0x55555555);
        put32(kSlot + 4, 0x55555555);
        put32(kRuntimeErrorWord, 0x1234);
        mark_saved();
        call(fn, {{4, kSlot}});
        expect_saved();
    }
    u64 result() const { return u64(get32(kResult)) << 32 | get32(kResult + 4); }
    u64 slot() const { return u64(get32(kSlot)) << 32 | get32(kSlot + 4); }
};

TEST_F(ExponentEstimate, frexp) {
    struct Case {
        const char* name;
        u64 x, m;
        i32 e;
    };
    // The mantissa's size lies in [0.5, 1) unless the value is zero: -3.0 is -0.75 x 2^2.
    // Subnormals are normalised too, so 2^-1074 becomes 0.5 x 2^-1073. A negative zero comes back
    // as +0.0.
    const Case cases[] = {
        {"1.0", bits_of(1.0), bits_of(0.5), 1},
        {"-3.0", bits_of(-3.0), bits_of(-0.75), 2},
        {"0.75", bits_of(0.75), bits_of(0.75), 0},
        {"+0.0", bits_of(0.0), 0, 0},
        {"-0.0", bits_of(-0.0), 0, 0},
        {"the smallest subnormal", 1, bits_of(0.5), -1073},
        {"the largest subnormal", 0x000FFFFFFFFFFFFF, 0x3FEFFFFFFFFFFFFE, -1022},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        split(f_06056002, c.x);
        EXPECT_EQ(result(), c.m);
        EXPECT_EQ(i32(get32(kSlot)), c.e);
        // The planted 0x1234 must remain: finite values report no error.
        EXPECT_EQ(get32(kRuntimeErrorWord), 0x1234u);
    }
}

TEST_F(ExponentEstimate, modf) {
    struct Case {
        const char* name;
        double x, i, f;
    };
    // The slot takes the whole part and the result the fraction, which keeps the sign even when
    // zero, as for -3.0. From 2^20 on the fraction lies entirely in the low word, and from 2^52 on
    // no fraction bits are left.
    const Case cases[] = {
        {"2.5", 2.5, 2.0, 0.5},
        {"-2.5", -2.5, -2.0, -0.5},
        {"-3.0", -3.0, -3.0, -0.0},
        {"0.75", 0.75, 0.0, 0.75},
        {"-0.75", -0.75, 0.0, -0.75},
        {"2^20 + 0.75", 1048576.75, 1048576.0, 0.75},
        {"2^21 + 0.5", 2097152.5, 2097152.0, 0.5},
        {"2^52 + 1", 4503599627370497.0, 4503599627370497.0, 0.0},
        {"-(2^52 + 1)", -4503599627370497.0, -4503599627370497.0, -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        split(f_06056130, bits_of(c.x));
        EXPECT_EQ(slot(), bits_of(c.i)); // +0.0 for a negative value below 1 too
        EXPECT_EQ(result(), bits_of(c.f));
    }
}

TEST_F(ExponentEstimate, infinity_and_nan_are_marked) {
    struct Case {
        u64 x;
        u32 code;
    };
    const Case cases[] = {{0x7FF0000000000000, 1100}, {0xFFF0000000000000, 1100}, {0x7FF8000000000000, 1208}};
    for (const Case& c : cases) {
        for (SH2Fn fn : {f_06056002, f_06056130}) {
            split(fn, c.x);
            EXPECT_EQ(get32(kRuntimeErrorWord), c.code);
            EXPECT_EQ(result(), 0xFFFFFFFFFFFFFFFFu);
            EXPECT_EQ(slot(), 0x5555555555555555u);
        }
    }
}

TEST_F(ExponentEstimate, estimate_is_trunc_of_e_times_0_301) {
    struct Case {
        double x;
        i32 estimate;
    };
    // E is the exponent frexp gives, not one less: 8.0 is 0.5 x 2^4, and 4 x 0.301 = 1.204 gives
    // 1. Truncation is toward zero, so 0.01 with E = -6 turns -1.806 into -1. Just below 2^196,
    // 196 x 0.301 = 58.996 gives 58.
    const Case cases[] = {
        {1.0, 0},
        {1.5, 0},
        {8.0, 1},
        {9.99, 1},
        {10.0, 1},
        {999.0, 3},
        {1000.0, 3},
        {1024.0, 3},
        {0.5, 0},
        {0.1, 0},
        {0.0625, 0},
        {0.01, -1},
        {-999.0, 3},
        {std::ldexp(1.0, 999), 301},
        {std::ldexp(1.0, -1001), -301},
        {1.7976931348623157e308, 308},
        {std::ldexp(1.0, -1022), -307},
        {std::ldexp(1.0, -1074), -322},
        {std::nextafter(std::ldexp(1.0, 196), 0.0), 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const u64 b = bits_of(c.x);
        // No result address comes first here, so the double's high word is at the top of the
        // stack.
        stack_arguments({u32(b >> 32), u32(b)});
        mark_saved();
        EXPECT_EQ(i32(call(f_06055FA0)), c.estimate);
        expect_saved();
        EXPECT_EQ(ctx.pr, kReturn);
    }
}

} // namespace
