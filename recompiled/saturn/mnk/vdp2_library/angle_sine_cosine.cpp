// Sine and cosine of 16.16-degree angles of any size: one turn taken off by
// the remainder, the angle folded into the first quadrant and looked up in
// the quarter-wave table of the fixed-point kit.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605F934{module, 0x0605F934, f_0605F934, 56};
Routine r_0605F9A4{module, 0x0605F9A4, f_0605F9A4, 82};

namespace {

using vdp2::span;

constexpr u32 kTurn = 0x01680000, k270 = 0x010E0000, k180 = 0x00B40000, k90 = 0x005A0000;
constexpr u32 kMinus180 = 0xFF4C0000;
constexpr u32 kOne = 0x00010000, kMinusOne = 0xFFFF0000;

u32 negate(u32 v) {
    return 0 - v;
}

// The angle's size within one turn, through the division unit's remainder.
u32 within_turn(SH2Context& ctx, const Timing& tm, u32 angle, u32 ret) {
    ctx.r[1] = angle;
    ctx.r[0] = kTurn;
    polled_call(ctx, tm, f_060591B0, ret);
    return ctx.r[0];
}

u32 lookup(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 angle, u32 ret) {
    ctx.r[4] = angle;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}

} // namespace

// The table's last entry is just short of 1.0; only a positive lookup is
// raised to it, so the lower half-turn's extremes stay a unit short.
void f_0605F934(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605F934);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605F934, 0x0605F944);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    u32 a = r[4];
    const bool negative = i32(a) < 0;
    if (negative) a = negate(a);
    span(ctx, tm, 0x0605F946, 0x0605F94C);
    const i32 rest = i32(within_turn(ctx, tm, a, 0x0605F94E));
    u32 v;
    span(ctx, tm, 0x0605F94E, 0x0605F956);
    if (rest >= i32(k270)) {
        span(ctx, tm, 0x0605F958, 0x0605F960);
        v = negate(lookup(ctx, tm, f_0605B3CE, kTurn - u32(rest), 0x0605F962));
    } else if (rest >= i32(k180)) {
        span(ctx, tm, 0x0605F964, 0x0605F96C);
        v = negate(lookup(ctx, tm, f_0605B3CE, u32(rest) + kMinus180, 0x0605F96E));
    } else if (rest >= i32(k90)) {
        span(ctx, tm, 0x0605F970, 0x0605F976);
        v = lookup(ctx, tm, f_0605B3CE, k180 - u32(rest), 0x0605F978);
    } else {
        span(ctx, tm, 0x0605F97A, 0x0605F97E);
        v = lookup(ctx, tm, f_0605B3CE, u32(rest), 0x0605F980);
    }
    span(ctx, tm, 0x0605F980, 0x0605F986);
    if (v == 0x0000FFFF) v = kOne;
    if (negative) v = negate(v);
    span(ctx, tm, 0x0605F988, 0x0605F994);
    r[0] = v;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// 0 and 180 degrees are answered without the table, whose 90-degree entry
// falls short of 1.0.
void f_0605F9A4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605F9A4);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605F9A4, 0x0605F9B4);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    u32 a = r[4];
    if (i32(a) < 0) a = negate(a);
    span(ctx, tm, 0x0605F9B6, 0x0605F9BC);
    const i32 rest = i32(within_turn(ctx, tm, a, 0x0605F9BE));
    u32 v;
    span(ctx, tm, 0x0605F9BE, 0x0605F9C4);
    if (rest == 0) {
        span(ctx, tm, 0x0605F9C6, 0x0605F9C8);
        v = kOne;
    } else if (rest >= i32(k270)) {
        span(ctx, tm, 0x0605F9CA, 0x0605F9D4);
        v = lookup(ctx, tm, f_0605B3C8, kTurn - u32(rest), 0x0605F9D6);
    } else if (rest > i32(k180)) {
        span(ctx, tm, 0x0605F9D8, 0x0605F9E2);
        v = negate(lookup(ctx, tm, f_0605B3C8, u32(rest) + kMinus180, 0x0605F9E4));
    } else if (rest == i32(k180)) {
        span(ctx, tm, 0x0605F9E6, 0x0605F9EC);
        v = kMinusOne;
    } else if (rest >= i32(k90)) {
        span(ctx, tm, 0x0605F9EE, 0x0605F9F8);
        v = negate(lookup(ctx, tm, f_0605B3C8, k180 - u32(rest), 0x0605F9FA));
    } else {
        span(ctx, tm, 0x0605F9FC, 0x0605FA02);
        v = lookup(ctx, tm, f_0605B3C8, u32(rest), 0x0605FA04);
    }
    span(ctx, tm, 0x0605FA04, 0x0605FA10);
    r[0] = v;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
