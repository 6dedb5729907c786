// The length of a two-component 16.16 vector, scaled so that the square root
// sees values near 1.0: components above 1.0 are divided down by the larger
// one's integer part and the root multiplied back; smaller ones are scaled up
// by the larger one's reciprocal and the root divided by it again.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605A5AA{module, 0x0605A5AA, f_0605A5AA, 115};

namespace {
constexpr u32 kOne = 0x10000;

u32 fixed(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
u32 integer_divide(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_06057AD8, ret);
    return ctx.r[0];
}
} // namespace

void f_0605A5AA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A5AA);
    u32* r = ctx.r;
    block(ctx, tm, 21);
    for (int i = 14; i >= 11; i--)
        push(ctx, r[i]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (i32(r[14]) < 0) {
        block(ctx, tm, 2);
        r[14] = 0 - r[14];
    }
    if (i32(r[13]) < 0) {
        block(ctx, tm, 2);
        r[13] = 0 - r[13];
    }
    block(ctx, tm, 4);
    const bool first_larger = i32(r[14]) > i32(r[13]);
    block(ctx, tm, first_larger ? 6 : 3);
    r[12] = first_larger ? r[14] : r[13]; // the larger magnitude
    if (i32(r[14]) > i32(kOne) || i32(r[13]) > i32(kOne)) {
        block(ctx, tm, 4);
        r[4] = r[12];
        polled_call(ctx, tm, f_0605B2FC, 0x0605A5E6);
        r[12] = r[0]; // n, the integer part
        block(ctx, tm, 5);
        r[11] = integer_divide(ctx, tm, r[14], r[12], 0x0605A5F0);
        block(ctx, tm, 6);
        r[8] = integer_divide(ctx, tm, r[13], r[12], 0x0605A5FC);
        block(ctx, tm, 5);
        r[11] = fixed(ctx, tm, f_0605B2CC, r[11], r[11], 0x0605A606);
        block(ctx, tm, 5);
        r[8] = fixed(ctx, tm, f_0605B2CC, r[8], r[8], 0x0605A610);
        block(ctx, tm, 5);
        r[4] = r[11] + r[8];
        polled_call(ctx, tm, f_0605A558, 0x0605A61A);
        block(ctx, tm, 31);
        ctx.macl = r[12] * r[0];
        r[0] = ctx.macl;
        ctx.pr = pop(ctx);
        r[8] = pop(ctx);
        for (int i = 11; i <= 14; i++)
            r[i] = pop(ctx);
        rts(ctx);
        return;
    }
    block(ctx, tm, 5);
    r[12] = fixed(ctx, tm, f_0605B2E0, kOne, r[12], 0x0605A63A); // K, the reciprocal
    block(ctx, tm, 6);
    r[11] = fixed(ctx, tm, f_0605B2CC, r[14], r[12], 0x0605A646);
    block(ctx, tm, 6);
    r[8] = fixed(ctx, tm, f_0605B2CC, r[13], r[12], 0x0605A652);
    block(ctx, tm, 6);
    r[11] = fixed(ctx, tm, f_0605B2CC, r[11], r[11], 0x0605A65E);
    block(ctx, tm, 5);
    r[8] = fixed(ctx, tm, f_0605B2CC, r[8], r[8], 0x0605A668);
    block(ctx, tm, 5);
    r[4] = r[11] + r[8];
    polled_call(ctx, tm, f_0605A558, 0x0605A672);
    block(ctx, tm, 28);
    r[4] = r[0];
    r[5] = r[12];
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    for (int i = 11; i <= 14; i++)
        r[i] = pop(ctx);
    jump(ctx, f_0605B2E0);
}

} // namespace p_mnk
