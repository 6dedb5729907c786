// Shared set-up for the object-helper tests: stand-ins for the library
// routines the helpers call (16.16 product and quotient, run-time division
// and absolute value, square root, lengths, doubles, the random draw), each
// doing what its caller relies on and counting its calls.
#pragma once
#include <cmath>
#include <map>

#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace helpers_test {
using namespace mnk_test;
using namespace p_mnk;

// An inline function's static is one object across the program, so each test source sees the same
// counters. Looking up a routine that was not called yields 0.
inline std::map<u32, int>& calls() {
    static std::map<u32, int> c;
    return c;
}

// The on-chip divider's 64 / 32 quotient, overflow included.
inline u32 divider(i64 dividend, u32 divisor) {
    // The divisor is tested for zero before the host divides. A zero divisor or a quotient beyond
    // 32 bits saturates by sign: 0x80000000 / -1 would be 2^31 and gives 0x7FFFFFFF.
    const i32 d = i32(divisor);
    const bool same = (dividend < 0) == (d < 0);
    if (d == 0) return dividend < 0 ? 0x80000000u : 0x7FFFFFFFu;
    const i64 q = dividend / d;
    if (q > INT32_MAX || q < INT32_MIN) return same ? 0x7FFFFFFFu : 0x80000000u;
    return u32(i32(q));
}
// The full 64-bit product is formed before the shift, so nothing is lost at the top, and negative
// products round down: raw -1 times raw 1 gives 0xFFFFFFFF.
inline u32 fixed_mul(u32 a, u32 b) {
    return u32(u64(i64(i32(a)) * i64(i32(b))) >> 16);
}
// The dividend is scaled by multiplication because shifting a negative value left is undefined
// before C++20. 1.0 / 2.0 gives 0x8000.
inline u32 fixed_div(u32 a, u32 b) {
    return divider(i64(i32(a)) * 65536, b);
}
// Newton's iteration from the larger of v and 1.0, a start not below the root, so the estimates
// fall until one fails to. For 4.0 they run 4.0, 2.5, 2.05 and on down to about 2.0. A negative
// argument returns -1.0.
inline u32 fixed_root(u32 v) {
    if (v == 0) return 0;
    if (i32(v) < 0) return 0xFFFF0000u;
    u32 y = i32(v) > 0x10000 ? v : 0x10000;
    for (;;) {
        const u32 next = u32(i32(y + fixed_div(v, y)) / 2);
        if (!(i32(next) < i32(y))) return y;
        y = next;
    }
}

// The high word goes first, the big-endian order of the SH-2, and the shift makes this independent
// of the host's byte order.
inline void put_double(u32 at, double v) {
    u64 bits;
    std::memcpy(&bits, &v, 8);
    put32(at, u32(bits >> 32));
    put32(at + 4, u32(bits));
}
inline double get_double(u32 at) {
    const u64 bits = u64(get32(at)) << 32 | get32(at + 4);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

namespace stand_ins {
inline void count(u32 a) {
    calls()[a]++;
}
inline void fixed_multiply(SH2Context& c) {
    count(helper_callee::kFixedMultiply);
    // r3 is left with the upper 32 bits of the product, while r0 takes the middle 32.
    c.r[3] = u32(u64(i64(i32(c.r[4])) * i64(i32(c.r[5]))) >> 32);
    c.r[0] = fixed_mul(c.r[4], c.r[5]);
    rts(c);
}
inline void fixed_divide(SH2Context& c) {
    count(helper_callee::kFixedDivide);
    c.r[0] = fixed_div(c.r[4], c.r[5]);
    // r2 and r4 end as the high and low words of the dividend shifted up by 16. The quotient must
    // be taken first, since r4 is overwritten here.
    c.r[2] = exts16(c.r[4] >> 16);
    c.r[4] <<= 16;
    rts(c);
}
inline void whole_part(SH2Context& c) {
    count(helper_callee::kWholePart);
    c.r[0] = sar(c.r[4], 16);
    rts(c);
}
inline void dot(SH2Context& c) {
    count(helper_callee::kDotProduct);
    // The three products are summed at full width and shifted once, so their fractions carry into
    // the result. Both pointers end 12 bytes on, past their vectors.
    i64 sum = 0;
    for (u32 k = 0; k < 3; k++)
        sum += i64(i32(get32(c.r[4] + 4 * k))) * i64(i32(get32(c.r[5] + 4 * k)));
    c.r[0] = u32(u64(sum) >> 16);
    c.r[4] += 12;
    c.r[5] += 12;
    rts(c);
}
inline void root(SH2Context& c) {
    count(helper_callee::kFixedRoot);
    c.r[0] = fixed_root(c.r[4]);
    rts(c);
}
inline void planar_length(SH2Context& c) {
    count(helper_callee::kPlanarLength);
    const double x = i32(c.r[4]) / 65536.0, y = i32(c.r[5]) / 65536.0;
    c.r[0] = u32(i32(std::floor(std::sqrt(x * x + y * y) * 65536.0)));
    rts(c);
}
inline void divide(SH2Context& c) {
    count(helper_callee::kDivide);
    // Division by zero does not saturate here as it does in divider: it stores the error code and
    // returns 0.
    if (c.r[0] == 0) {
        put32(0x060D84C4, 0x44E);
        c.r[0] = 0;
    } else {
        c.r[0] = divider(i32(c.r[1]), c.r[0]);
    }
    rts(c);
}
inline void absolute(SH2Context& c) {
    count(helper_callee::kAbsolute);
    // The negation is done unsigned, so 0x80000000 comes back as itself without overflow.
    c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : 0 - c.r[4];
    rts(c);
}
// The caller pushes the address for the result. The routine pops it, stores the double there and
// leaves its high word in r0.
inline void to_double(SH2Context& c, double v) {
    const u32 at = get32(c.r[15]);
    c.r[15] += 4;
    put_double(at, v);
    c.r[0] = get32(at);
    rts(c);
}
inline void int_to_double(SH2Context& c) {
    count(helper_callee::kIntToDouble);
    to_double(c, double(i32(c.r[0])));
}
inline void unsigned_to_double(SH2Context& c) {
    count(helper_callee::kUnsignedToDouble);
    to_double(c, double(c.r[0]));
}
inline void double_multiply(SH2Context& c) {
    count(helper_callee::kDoubleMultiply);
    // From the top, the stack holds the result address and two 8-byte operands. The callee removes
    // these 20 bytes, or the stack check in run would fail.
    const u32 at = get32(c.r[15]);
    put_double(at, get_double(c.r[15] + 4) * get_double(c.r[15] + 12));
    c.r[15] += 20;
    rts(c);
}
inline void double_to_int(SH2Context& c) {
    count(helper_callee::kDoubleToInt);
    const double v = get_double(c.r[15]);
    c.r[15] += 8;
    // Going through 64 bits keeps values above the signed range: 3000000000.0 gives 0xB2D05E00.
    c.r[0] = u32(i64(std::trunc(v)));
    rts(c);
}
inline void random(SH2Context& c) {
    count(helper_callee::kRandom);
    // The new seed is both stored and returned, so a test can replay the draws from a known seed.
    const u32 seed = get32(0x0607AD6C) * 5 + 0x3573;
    put32(0x0607AD6C, seed);
    c.r[0] = seed;
    c.r[1] = 0x3573;
    c.r[4] = 0x0607AD6C;
    rts(c);
}
} // namespace stand_ins

class HelperTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        calls().clear();
        stand_in(helper_callee::kFixedMultiply, stand_ins::fixed_multiply);
        stand_in(helper_callee::kFixedDivide, stand_ins::fixed_divide);
        stand_in(helper_callee::kWholePart, stand_ins::whole_part);
        stand_in(helper_callee::kDotProduct, stand_ins::dot);
        stand_in(helper_callee::kFixedRoot, stand_ins::root);
        stand_in(helper_callee::kPlanarLength, stand_ins::planar_length);
        stand_in(helper_callee::kDivide, stand_ins::divide);
        stand_in(helper_callee::kAbsolute, stand_ins::absolute);
        stand_in(helper_callee::kIntToDouble, stand_ins::int_to_double);
        stand_in(helper_callee::kUnsignedToDouble, stand_ins::unsigned_to_double);
        stand_in(helper_callee::kDoubleMultiply, stand_ins::double_multiply);
        stand_in(helper_callee::kDoubleToInt, stand_ins::double_to_int);
        stand_in(helper_callee::kRandom, stand_ins::random);
    }
    // Runs a routine as a caller would, checking the return and the stack.
    void run(SH2Fn f) {
        // The return address and the stack pointer are set afresh for each run, so an unbalanced
        // push in one routine does not carry over to the next.
        ctx.pr = kReturn;
        ctx.r[15] = kStack;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    u32 call(SH2Fn f, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        run(f);
        return ctx.r[0];
    }
    // The direction tables: made-up factors, distinct per index.
    void put_direction(u32 h, u32 s, u32 c) {
        put16(kDirectionXTable + 2 * h, s);
        put16(kDirectionYTable + 2 * h, c);
    }
    // A tick counts as 15 units and the pending ones are added, so runs with equal ticks can still
    // differ.
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

constexpr u32 kSlot = 0x0607DEF8 + 10 * 0xC0; // a slot of object_table
constexpr u32 kParentSlot = 0x0607DEF8 + 20 * 0xC0;
constexpr u32 kRecord = kSlot + 16;
constexpr u32 kVecA = 0x06030000, kVecB = 0x06030040, kVecC = 0x06030080;
constexpr u32 fx(double v) {
    return u32(i32(std::floor(v * 65536)));
}
// Three words are written even when z is omitted, so a two-component call clears the word at
// offset 8.
inline void put_vec(u32 at, u32 x, u32 y, u32 z = 0) {
    put32(at, x);
    put32(at + 4, y);
    put32(at + 8, z);
}

} // namespace helpers_test
