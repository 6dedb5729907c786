// Sine and cosine of 16.16 degrees of any size: the sign taken off, the angle
// reduced modulo 360 by the on-chip remainder, folded into the first quadrant
// and looked up. The sine turns a positive 0xFFFF into 1.0 before it puts the
// sign back, so only the upper quadrants' -0xFFFF stays short of -1.0.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605C190{module, 0x0605C190, f_0605C190, 56};
Routine r_0605C200{module, 0x0605C200, f_0605C200, 57};

namespace {

using namespace vdp2;

constexpr u32 kFullTurn = 0x01680000, kThreeQuarters = 0x010E0000, kHalfTurn = 0x00B40000;
constexpr u32 kQuarter = 0x005A0000;

// Saves r14, r13, r12 and PR, takes the sign off r4 into r14 and reduces
// it; returns whether the angle was negative.
bool reduce(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    u32* r = ctx.r;
    span(ctx, tm, at, at + 14);
    push(ctx, r[14]);
    r[14] = r[4];
    r[3] = 0x80000000;
    push(ctx, r[13]);
    push(ctx, r[12]);
    ctx.t = (r[14] & r[3]) == 0;
    push(ctx, ctx.pr);
    r[12] = 0;
    const bool negative = !ctx.t;
    if (negative) {
        span(ctx, tm, at + 16, at + 20);
        r[14] = 0u - r[14];
    }
    span(ctx, tm, ret - 8, ret - 2);
    r[0] = kFullTurn;
    r[3] = callee::kRemainder;
    r[1] = r[14];
    branch_poll(ctx, tm);
    call(ctx, f_060553E4, ret);
    r[14] = r[0];
    return negative;
}

// A lookup through r13 with the folded angle in r4.
void lookup(SH2Context& ctx, const Timing& tm, u32 angle, u32 ret) {
    ctx.r[4] = angle;
    branch_poll(ctx, tm);
    call_via(ctx, ctx.r[13], ret);
}

void restore(SH2Context& ctx) {
    u32* r = ctx.r;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    rts(ctx);
    r[14] = pop(ctx);
}

} // namespace

void f_0605C190(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605C190);
    u32* r = ctx.r;
    r[12] = reduce(ctx, tm, 0x0605C190, 0x0605C1AE) ? 1 : 0;
    span(ctx, tm, 0x0605C1B0, 0x0605C1BE);
    r[13] = callee::kSineLookup;
    const i32 a = i32(r[14]);
    if (a >= i32(kHalfTurn)) {
        span(ctx, tm, 0x0605C1C0, 0x0605C1C6);
        const u32 folded = a >= i32(kThreeQuarters) ? kFullTurn - r[14] : r[14] - kHalfTurn;
        lookup(ctx, tm, folded, 0x0605C1CC);
        span(ctx, tm, 0x0605C1CC, 0x0605C1CC);
        r[4] = 0u - r[0];
    } else {
        span(ctx, tm, 0x0605C1D0, 0x0605C1DC);
        lookup(ctx, tm, a >= i32(kQuarter) ? kHalfTurn - r[14] : r[14], 0x0605C1E2);
        r[4] = r[0];
    }
    span(ctx, tm, 0x0605C1E4, 0x0605C1F2);
    if (r[4] == 0x0000FFFF) r[4] = 0x00010000;
    r[12] &= 0xFFFF;
    if (r[12] != 0) r[4] = 0u - r[4];
    span(ctx, tm, 0x0605C1F4, 0x0605C1FE);
    r[0] = r[4];
    restore(ctx);
}

void f_0605C200(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605C200);
    u32* r = ctx.r;
    reduce(ctx, tm, 0x0605C200, 0x0605C21A);
    span(ctx, tm, 0x0605C21C, 0x0605C224);
    if (r[14] == 0) {
        r[0] = 0x00010000;
        span(ctx, tm, 0x0605C268, 0x0605C270);
        return restore(ctx);
    }
    r[13] = callee::kCosineLookup;
    const i32 a = i32(r[14]);
    if (a >= i32(kThreeQuarters)) {
        span(ctx, tm, 0x0605C226, 0x0605C232);
        lookup(ctx, tm, kFullTurn - r[14], 0x0605C234);
        span(ctx, tm, 0x0605C234, 0x0605C236);
        r[4] = r[0];
    } else {
        span(ctx, tm, 0x0605C238, 0x0605C242);
        r[12] = kHalfTurn;
        if (a > i32(r[12]) || (a < i32(kHalfTurn) && a >= i32(kQuarter))) {
            span(ctx, tm, 0x0605C244, 0x0605C256);
            lookup(ctx, tm, a > i32(r[12]) ? r[14] - kHalfTurn : kHalfTurn - r[14], 0x0605C25C);
            span(ctx, tm, 0x0605C25C, 0x0605C25E);
            r[4] = 0u - r[0];
        } else if (a == i32(kHalfTurn)) {
            span(ctx, tm, 0x0605C244, 0x0605C24E);
            r[4] = 0xFFFF0000;
        } else {
            span(ctx, tm, 0x0605C244, 0x0605C252);
            lookup(ctx, tm, r[14], 0x0605C264);
            r[4] = r[0];
        }
    }
    span(ctx, tm, 0x0605C266, 0x0605C270);
    r[0] = r[4];
    restore(ctx);
}

} // namespace p_stv
