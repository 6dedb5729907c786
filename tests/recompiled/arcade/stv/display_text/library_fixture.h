// Stand-ins for the run-time and fixed-point routines the object library
// reaches by address, computing what those routines return, and a test base
// that puts them in place with a slot and a record in work RAM.
#pragma once
#include <cmath>
#include <cstring>

#include "recompiled/arcade/stv/display_text/object_library.h"
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {

namespace le = p_stv::library_entry;
namespace ls = p_stv::display_text::library_slot;
namespace lr = p_stv::display_text::library_record;

// Signed 16.16 quotient, cut toward zero: 0x30000 by 0x20000 gives 0x18000. The dividend is
// shifted as unsigned 64-bit so that a negative one is well defined. Division by zero gives the
// largest or smallest value by the sign of a, with 0 / 0 counting as positive.
inline u32 fx_div(u32 a, u32 b) {
    const i64 n = i64(u64(i64(i32(a))) << 16), d = i32(b);
    if (d == 0) return n >= 0 ? 0x7FFFFFFF : 0x80000000;
    const i64 q = n / d;
    // A quotient too large for 32 bits is held at the limit of its sign: 0x7FFF0000 by 1 gives
    // 0x7FFFFFFF.
    if (q > INT32_MAX || q < INT32_MIN) return (n >= 0) == (d > 0) ? 0x7FFFFFFF : 0x80000000;
    return u32(q);
}
// Rounds down, not toward zero, and keeps the low 32 bits without a limit: -1 times 0x8000 stays
// -1.
inline u32 fx_mul(u32 a, u32 b) {
    return u32(u64(i64(i32(a)) * i64(i32(b))) >> 16);
}
// Newton's method on 16.16 values. The first guess is the larger of v and 1.0, which is at or
// above the root, so the guesses fall until one is no smaller than the last. A negative v answers
// -1.0.
inline u32 fx_root(u32 v) {
    if (i32(v) == 0) return 0;
    if (i32(v) < 0) return 0xFFFF0000;
    u32 y = i32(v) > 0x10000 ? v : 0x10000;
    for (;;) {
        const u32 n = u32(i32(fx_div(v, y) + y) / 2);
        if (!(i32(n) < i32(y))) return y;
        y = n;
    }
}
// The quotient goes to both r0 and r1. On a zero divisor the error word is set, r0 is 0 and r1
// keeps the dividend. The smallest integer by -1 is caught because the host cannot represent the
// result.
inline void library_divide(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]), d = i32(ctx.r[0]);
    if (d == 0) {
        st32(p_stv::kRuntimeErrorWord, 0x44E);
        ctx.r[0] = 0;
    } else {
        ctx.r[0] = ctx.r[1] = (n == INT32_MIN && d == -1) ? 0x80000000 : u32(n / d);
    }
    rts(ctx);
}
// Negated as unsigned, so 0x80000000 comes back unchanged instead of overflowing.
inline void library_absolute(SH2Context& ctx) {
    ctx.r[0] = i32(ctx.r[4]) > 0 ? ctx.r[4] : 0 - ctx.r[4];
    rts(ctx);
}
inline void library_fixed_divide(SH2Context& ctx) {
    ctx.r[0] = fx_div(ctx.r[4], ctx.r[5]);
    rts(ctx);
}
// The arithmetic shift rounds down: 0xFFFF8000, minus a half, gives -1.
inline void library_whole_part(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[4]) >> 16);
    rts(ctx);
}
// The products are added at full width and shifted once. Three products of 0x8000 give 1, where
// shifting each alone would give 0. r4 and r5 are left past the three longs they pointed to.
inline void library_dot_product(SH2Context& ctx) {
    i64 s = 0;
    for (u32 k = 0; k < 3; k++)
        s += i64(i32(ld32(ctx.r[4] + 4 * k))) * i32(ld32(ctx.r[5] + 4 * k));
    ctx.r[0] = u32(u64(s) >> 16);
    ctx.r[4] += 12;
    ctx.r[5] += 12;
    rts(ctx);
}
inline void library_root(SH2Context& ctx) {
    ctx.r[0] = fx_root(ctx.r[4]);
    rts(ctx);
}
// The plane length as the library computes it, both of its ways.
inline void library_plane_length(SH2Context& ctx) {
    u32 a = i32(ctx.r[4]) < 0 ? 0 - ctx.r[4] : ctx.r[4];
    u32 b = i32(ctx.r[5]) < 0 ? 0 - ctx.r[5] : ctx.r[5];
    const u32 m = i32(a) > i32(b) ? a : b;
    if (i32(a) > 0x10000 || i32(b) > 0x10000) {
        // Dividing by the whole part of the longer side keeps the squares small. For 3.0 and 4.0,
        // k is 4, the sides become 0.75 and 1.0, their root 1.25, and 4 times that is 5.0.
        const u32 k = u32(i32(m) >> 16);
        a = u32(i32(a) / i32(k));
        b = u32(i32(b) / i32(k));
        ctx.r[0] = k * fx_root(fx_mul(a, a) + fx_mul(b, b));
    } else {
        // Short sides are scaled up so that the squares keep their fraction bits: 0x4000 and 0
        // give s = 4.0, a root of 1.0 and, divided by s, 0x4000 again. With both sides zero s is
        // at its limit, so the length 0 is answered directly.
        const u32 s = fx_div(0x10000, m);
        a = fx_mul(a, s);
        b = fx_mul(b, s);
        ctx.r[0] = m == 0 && a == 0 && b == 0 ? 0 : fx_div(fx_root(fx_mul(a, a) + fx_mul(b, b)), s);
    }
    rts(ctx);
}
// Doubles on the stack, high word first.
inline double get_double(u32 at) {
    const u64 bits = u64(ld32(at)) << 32 | ld32(at + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
inline void put_double(u32 at, double d) {
    u64 bits;
    std::memcpy(&bits, &d, 8);
    st32(at, u32(bits >> 32));
    st32(at + 4, u32(bits));
}
// The integer comes in r0 and the address for the result on the stack, which the routine pops
// itself.
inline void library_int_to_double(SH2Context& ctx) {
    put_double(ld32(ctx.r[15]), double(i32(ctx.r[0])));
    ctx.r[15] += 4;
    rts(ctx);
}
inline void library_unsigned_to_double(SH2Context& ctx) {
    put_double(ld32(ctx.r[15]), double(ctx.r[0]));
    ctx.r[15] += 4;
    rts(ctx);
}
// From the top of the stack: the result's address, then two doubles of 8 bytes. All 20 bytes are
// popped.
inline void library_double_multiply(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    put_double(ld32(sp), get_double(sp + 4) * get_double(sp + 12));
    ctx.r[15] += 20;
    rts(ctx);
}
inline void library_double_to_int(SH2Context& ctx) {
    ctx.r[0] = u32(i32(std::trunc(get_double(ctx.r[15]))));
    ctx.r[15] += 8;
    rts(ctx);
}
// The new seed is also the answer, so a test can fix the sequence by writing the seed long: 0
// gives 0x3573, then 0x140B2.
inline void library_random(SH2Context& ctx) {
    const u32 seed = ld32(0x06078834) * 5 + 0x3573;
    st32(0x06078834, seed);
    ctx.r[0] = seed;
    rts(ctx);
}

class LibraryTest : public DisplayTest {
  protected:
    static constexpr u32 kSlot = 0x0607C000;
    static constexpr u32 kRecord = kSlot + 16;
    void SetUp() override {
        DisplayTest::SetUp();
        // Of these only the multiply logs its operands. The divide is the limiting one above, not
        // the display fixture's, which answers 0 for a zero divisor.
        stand_in(le::kFixedMultiply, fixed_multiply_stand_in);
        stand_in(le::kFixedDivide, library_fixed_divide);
        stand_in(le::kWholePart, library_whole_part);
        stand_in(le::kDotProduct, library_dot_product);
        stand_in(le::kFixedRoot, library_root);
        stand_in(le::kPlaneLength, library_plane_length);
        stand_in(le::kDivide, library_divide);
        stand_in(le::kAbsolute, library_absolute);
        stand_in(le::kIntToDouble, library_int_to_double);
        stand_in(le::kUnsignedToDouble, library_unsigned_to_double);
        stand_in(le::kDoubleMultiply, library_double_multiply);
        stand_in(le::kDoubleToInt, library_double_to_int);
        stand_in(le::kRandom, library_random);
    }
    // Runs fn with r4 = at and checks the saved registers, MACL and the stack.
    void call_on(SH2Fn fn, u32 at) {
        // Only r4 is set here; a routine's further arguments must be in r5 to r7 before the call.
        ctx.r[4] = at;
        ctx.macl = 0x5A5A;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x5A5Au);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    static void put_direction(u32 n, u32 x, u32 y) {
        put16(p_stv::kDirectionXTable + 2 * n, x);
        put16(p_stv::kDirectionYTable + 2 * n, y);
    }
    static void put3(u32 at, u32 x, u32 y, u32 z) {
        put32(at, x);
        put32(at + 4, y);
        put32(at + 8, z);
    }
    static std::array<u32, 3> get3(u32 at) { return {get32(at), get32(at + 4), get32(at + 8)}; }
};

} // namespace stv_test
