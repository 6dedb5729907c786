// Greater-than and not-equal of two doubles passed on the stack, on their bit
// patterns alone: NaNs and the two zeros are sorted out first, then the sign
// bits and the 64-bit patterns decide. Both pop their 16 bytes of operands.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605A1F4{module, 0x0605A1F4, f_0605A1F4, 84};
Routine r_0605A29C{module, 0x0605A29C, f_0605A29C, 74};

namespace {

constexpr u32 kExponentField = 0x7FF00000;
constexpr u32 kHighFraction = 0x000FFFFF;

// The operands as the prologue leaves them: b's longs in r4, r5 and a's in
// r6, r7, the exponent fields in r8 (b) and r9 (a), the high fraction bits
// in r10 (b) and r11 (a).
void load_operands(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 36);
    const u32 args = r[15];
    for (int i = 4; i <= 11; i++)
        st32(args - 4 * u32(i - 3), r[i]);
    r[15] = args - 32;
    r[6] = ld32(args);
    r[7] = ld32(args + 4);
    r[4] = ld32(args + 8);
    r[5] = ld32(args + 12);
    block(ctx, tm, 12);
    r[8] = r[4] & kExponentField;
    r[9] = r[6] & kExponentField;
    r[10] = r[4] & kHighFraction;
    r[11] = r[6] & kHighFraction;
}

// Restores the eight saved registers (r0 excepted) and pops the operands.
void restore_and_pop(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 27);
    const u32 args = r[15] + 32;
    for (int i = 4; i <= 11; i++)
        r[i] = ld32(args - 4 * u32(i - 3));
    r[15] = args + 16;
}

// One out-of-line test of the rare paths: 3 units.
bool nonzero(SH2Context& ctx, const Timing& tm, u32 v) {
    block(ctx, tm, 3);
    return v != 0;
}

} // namespace

void f_0605A1F4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A1F4);
    u32* r = ctx.r;
    load_operands(ctx, tm);
    auto finish = [&](u32 result) {
        r[0] = result;
        restore_and_pop(ctx, tm);
        rts(ctx);
    };
    block(ctx, tm, 2);
    if (r[8] == kExponentField) {
        if (nonzero(ctx, tm, r[10]) || nonzero(ctx, tm, r[5])) {
            ctx.t = 0;
            branch_poll(ctx, tm);
            return finish(0);
        }
        branch_poll(ctx, tm); // b is infinite: back to the tests of a
    }
    block(ctx, tm, 3);
    if (r[9] == kExponentField) {
        if (nonzero(ctx, tm, r[11]) || nonzero(ctx, tm, r[7])) {
            ctx.t = 0;
            branch_poll(ctx, tm);
            return finish(0);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    if (r[8] == 0) {
        if (nonzero(ctx, tm, r[9]) || nonzero(ctx, tm, r[10]) || nonzero(ctx, tm, r[5]) ||
            nonzero(ctx, tm, r[11]) || nonzero(ctx, tm, r[7])) {
            branch_poll(ctx, tm); // on to the signs
        } else {
            ctx.t = 1;
            branch_poll(ctx, tm);
            return finish(0);
        }
    }
    block(ctx, tm, 3);
    ctx.m = r[4] >> 31;
    ctx.q = r[6] >> 31;
    ctx.t = ctx.m ^ ctx.q;
    u32 result;
    if (ctx.t) {
        block(ctx, tm, 2);
        result = ctx.q == 0;
    } else if (ctx.q == 0) {
        block(ctx, tm, 3);
        block(ctx, tm, 6);
        result = (u64(r[4]) << 32 | r[5]) < (u64(r[6]) << 32 | r[7]);
        ctx.t = result;
    } else {
        block(ctx, tm, 3);
        block(ctx, tm, 5);
        result = (u64(r[6]) << 32 | r[7]) < (u64(r[4]) << 32 | r[5]);
        ctx.t = result;
    }
    finish(result);
}

void f_0605A29C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A29C);
    u32* r = ctx.r;
    load_operands(ctx, tm);
    auto finish = [&](u32 result) {
        r[0] = result;
        restore_and_pop(ctx, tm);
        rts(ctx);
    };
    block(ctx, tm, 2);
    if (r[8] == kExponentField) {
        if (nonzero(ctx, tm, r[10]) || nonzero(ctx, tm, r[5])) {
            ctx.t = 0;
            branch_poll(ctx, tm);
            return finish(1);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    if (r[9] == kExponentField) {
        if (nonzero(ctx, tm, r[11]) || nonzero(ctx, tm, r[7])) {
            ctx.t = 0;
            branch_poll(ctx, tm);
            return finish(1);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    if (r[8] == 0) {
        if (nonzero(ctx, tm, r[9])) {
            ctx.t = 0;
            branch_poll(ctx, tm);
            return finish(1);
        }
        if (nonzero(ctx, tm, r[10]) || nonzero(ctx, tm, r[5])) {
            branch_poll(ctx, tm); // b is subnormal: on to the longs
        } else if (nonzero(ctx, tm, r[11]) || nonzero(ctx, tm, r[7])) {
            ctx.t = 0;
            branch_poll(ctx, tm);
            return finish(1);
        } else {
            ctx.t = 1;
            branch_poll(ctx, tm);
            return finish(0);
        }
    }
    block(ctx, tm, 3);
    ctx.t = r[4] == r[6];
    if (ctx.t) {
        block(ctx, tm, 3);
        ctx.t = r[5] == r[7];
    }
    if (ctx.t) {
        block(ctx, tm, 3);
        return finish(0);
    }
    block(ctx, tm, 1);
    finish(1);
}

} // namespace p_mnk
