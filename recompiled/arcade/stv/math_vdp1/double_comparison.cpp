// Doubles on the stack looked at by their bit patterns: the kind of one
// (finite, NaN, infinity), and two compared for inequality and for less
// than. Both zeros are equal and neither is below the other; a NaN is equal
// to nothing and below nothing.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_060566A8{module, 0x060566A8, f_060566A8, 26};
Routine r_06056A4C{module, 0x06056A4C, f_06056A4C, 84};
Routine r_06056AF4{module, 0x06056AF4, f_06056AF4, 74};

namespace {
using namespace math_vdp1;

constexpr u32 kExponentField = 0x7FF00000, kHighFraction = 0x000FFFFF;

// A charged piece of two instructions of the NaN and zero tests.
inline void test_piece(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, BlockSpan{at, at + 2, 3});
}

struct Operands {
    u32 lh, ll, rh, rl;
    bool l_nan() const { return (lh & kExponentField) == kExponentField && ((lh & kHighFraction) | ll) != 0; }
    bool r_nan() const { return (rh & kExponentField) == kExponentField && ((rh & kHighFraction) | rl) != 0; }
    bool l_zero() const { return (lh & kExponentField) == 0 && ((lh & kHighFraction) | ll) == 0; }
    bool r_zero() const { return (rh & kExponentField) == 0 && ((rh & kHighFraction) | rl) == 0; }
};

// The common prologue: r4-r7 pushed, the operands loaded (L above R), r8-r11
// pushed; the entry run of twelve instructions, then a charged one.
Operands open(SH2Context& ctx, const Timing& tm, u32 entry, u32 second_piece) {
    u32* r = ctx.r;
    issue(ctx, tm, entry, entry + 22);
    for (int i = 4; i <= 7; i++)
        push(ctx, r[i]);
    r[4] = ld32(r[15] + 16 + 8);
    r[5] = ld32(r[15] + 16 + 12);
    r[6] = ld32(r[15] + 16);
    r[7] = ld32(r[15] + 16 + 4);
    block(ctx, tm, BlockSpan{second_piece, second_piece + 22, 12});
    for (int i = 8; i <= 11; i++)
        push(ctx, r[i]);
    return {r[4], r[5], r[6], r[7]};
}
void close(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, BlockSpan{at, at + 18, 27});
    for (int i = 11; i >= 4; i--)
        r[i] = pop(ctx);
    r[15] += 16;
    rts(ctx);
}
// The kind tests both comparisons make before their own: true when a NaN
// decides (the routine returns), with a poll for each infinity, a NaN and a
// zero-exponent L.
bool kind_tests(SH2Context& ctx, const Timing& tm, const Operands& o, u32 l_test, u32 r_test, u32 pieces) {
    if ((o.lh & kExponentField) == 0) {
        test_piece(ctx, tm, pieces);
        test_piece(ctx, tm, pieces + 4);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, BlockSpan{l_test, l_test + 2, 3});
    if ((o.lh & kExponentField) == kExponentField) {
        test_piece(ctx, tm, pieces + 8);
        branch_poll(ctx, tm);
        if (o.l_nan()) return true;
    }
    block(ctx, tm, BlockSpan{r_test, r_test + 2, 3});
    if ((o.rh & kExponentField) == kExponentField) {
        test_piece(ctx, tm, pieces + 12);
        branch_poll(ctx, tm);
        if (o.r_nan()) return true;
    }
    return false;
}
} // namespace

// r0 = 0 finite, 1 NaN, 2 infinity, for the double at r15.
void f_060566A8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060566A8);
    u32* r = ctx.r;
    issue(ctx, tm, 0x060566A8, 0x060566B4);
    r[4] = r[15];
    r[5] = ld32(r[4]);
    r[6] = kExponentField;
    r[3] = r[5] & r[6];
    if (r[3] != r[6]) {
        block(ctx, tm, BlockSpan{0x060566B6, 0x060566B8, 3});
        r[0] = 0;
        return rts(ctx);
    }
    block(ctx, tm, BlockSpan{0x060566BA, 0x060566BE, 4});
    r[3] = kHighFraction;
    if ((r[5] & r[3]) != 0) {
        block(ctx, tm, BlockSpan{0x060566C0, 0x060566C2, 3});
        r[0] = 1;
        return rts(ctx);
    }
    block(ctx, tm, BlockSpan{0x060566C4, 0x060566C8, 6});
    r[1] = ld32(r[4] + 4);
    if (r[1] != 0) {
        block(ctx, tm, BlockSpan{0x060566CA, 0x060566CC, 3});
        r[0] = 1;
        return rts(ctx);
    }
    block(ctx, tm, BlockSpan{0x060566CE, 0x060566D0, 4});
    r[0] = 2;
    rts(ctx);
}

// r0 = 1 when the double at r15 + 8 is below the one at r15; pops them.
void f_06056A4C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056A4C);
    u32* r = ctx.r;
    const Operands o = open(ctx, tm, 0x06056A4C, 0x06056A64);
    block(ctx, tm, BlockSpan{0x06056A7C, 0x06056A7C, 2});
    auto done = [&](u32 result) {
        r[0] = result;
        close(ctx, tm, 0x06056AA4);
    };
    if (kind_tests(ctx, tm, o, 0x06056A7E, 0x06056A82, 0x06056AB8)) return done(0);
    if (o.l_zero() && o.r_zero()) {
        for (u32 at = 0x06056AC8; at <= 0x06056AD4; at += 4)
            test_piece(ctx, tm, at);
        return done(0);
    }
    block(ctx, tm, BlockSpan{0x06056A86, 0x06056A88, 3});
    const u64 l = u64(o.lh) << 32 | o.ll, rr = u64(o.rh) << 32 | o.rl;
    if ((o.lh ^ o.rh) >> 31) {
        block(ctx, tm, BlockSpan{0x06056AA0, 0x06056AA2, 2});
        return done(o.rh >> 31 ? 0 : 1);
    }
    block(ctx, tm, BlockSpan{0x06056A8A, 0x06056A8C, 3});
    if ((o.lh >> 31) == 0) {
        block(ctx, tm, BlockSpan{0x06056A8E, 0x06056A96, 6});
        return done(l < rr ? 1 : 0);
    }
    block(ctx, tm, BlockSpan{0x06056A98, 0x06056A9E, 5});
    done(rr < l ? 1 : 0);
}

// r0 = 0 when the doubles at r15 + 8 and r15 compare equal, else 1; pops them.
void f_06056AF4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056AF4);
    u32* r = ctx.r;
    const Operands o = open(ctx, tm, 0x06056AF4, 0x06056B0C);
    block(ctx, tm, BlockSpan{0x06056B24, 0x06056B24, 2});
    auto done = [&](u32 result) {
        if (result == 1) block(ctx, tm, BlockSpan{0x06056B3A, 0x06056B3A, 1});
        r[0] = result;
        close(ctx, tm, 0x06056B3C);
    };
    if (kind_tests(ctx, tm, o, 0x06056B26, 0x06056B2A, 0x06056B50)) return done(1);
    if ((o.lh & kExponentField) == 0) {
        if ((o.rh & kExponentField) != 0) return done(1);
        if (o.l_zero()) {
            for (u32 at = 0x06056B60; at <= 0x06056B6C; at += 4)
                test_piece(ctx, tm, at);
            return done(o.r_zero() ? 0 : 1);
        }
    }
    block(ctx, tm, BlockSpan{0x06056B2E, 0x06056B30, 3});
    if (o.lh != o.rh) return done(1);
    block(ctx, tm, BlockSpan{0x06056B32, 0x06056B34, 3});
    if (o.ll != o.rl) return done(1);
    block(ctx, tm, BlockSpan{0x06056B36, 0x06056B38, 3});
    done(0);
}

} // namespace p_stv
