// Small shared helpers: the push velocity cleared, a clamp into a range, steps
// toward zero, limits to plus or minus a bound, and a random integer from a
// range. The 16-bit forms test the low words but answer from the whole
// registers, as callers pass values that fit.
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

Routine r_06027A44{module, 0x06027A44, f_06027A44, 14};
Routine r_06027A60{module, 0x06027A60, f_06027A60, 23};
Routine r_06027AA0{module, 0x06027AA0, f_06027AA0, 27};
Routine r_06027AD6{module, 0x06027AD6, f_06027AD6, 22};
Routine r_06027B02{module, 0x06027B02, f_06027B02, 25};
Routine r_06027B34{module, 0x06027B34, f_06027B34, 20};
Routine r_06027C6E{module, 0x06027C6E, f_06027C6E, 20};

using namespace enemies_a;

namespace {
// The frame of the forms that call: r14 and PR kept.
void close(SH2Context& ctx, u32 result) {
    ctx.r[0] = result;
    close_frame(ctx, 14);
}
// Toward zero by s when |x| is beyond it, else 0.
void step_toward_zero(SH2Context& ctx, const Timing& tm, u32 x, u32 s, u32 ret) {
    const u32 r4 = ctx.r[4], r5 = ctx.r[5];
    open_frame(ctx, 14);
    const u32 m = absolute(ctx, tm, x, ret);
    u32 v = 0;
    if (i32(m) > i32(s)) v = i32(x) > 0 ? r4 - r5 : r4 + r5;
    close(ctx, v);
}
// Limited to +/- b when |x| is beyond it, else x.
void limit(SH2Context& ctx, const Timing& tm, u32 x, u32 b, u32 ret) {
    const u32 r5 = ctx.r[5];
    open_frame(ctx, 14);
    const u32 m = absolute(ctx, tm, x, ret);
    u32 v = x;
    if (i32(m) > i32(b)) v = i32(x) > 0 ? r5 : 0 - r5;
    close(ctx, v);
}
} // namespace

void f_06027A44(SH2Context& ctx) {
    core_entry(ctx, r_06027A44);
    for (u32 k = 0; k < kPushLongs; k++)
        st32(ctx.r[4] + kPushVelocity + 4 * k, 0);
    rts(ctx);
}

void f_06027A60(SH2Context& ctx) {
    core_entry(ctx, r_06027A60);
    const u32 x = exts16(ctx.r[4]), low = exts16(ctx.r[5]), high = exts16(ctx.r[6]);
    const u32 m = i32(x) > i32(low) ? x : low;
    ctx.r[0] = i32(m) >= i32(high) ? high : m;
    rts(ctx);
}

void f_06027AA0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027AA0);
    step_toward_zero(ctx, tm, exts16(ctx.r[4]), ctx.r[5] & 0xFFFF, 0x06027AB4);
}

void f_06027AD6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027AD6);
    step_toward_zero(ctx, tm, ctx.r[4], ctx.r[5], 0x06027AE4);
}

void f_06027B02(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027B02);
    limit(ctx, tm, exts16(ctx.r[4]), exts16(ctx.r[5]), 0x06027B14);
}

void f_06027B34(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027B34);
    limit(ctx, tm, ctx.r[4], ctx.r[5], 0x06027B42);
}

void f_06027C6E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027C6E);
    open_frame(ctx, 13);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = ctx.r[5] - ctx.r[4];
    const u32 v = random(ctx, tm, 0x06027C7C);
    const u32 m = remainder(ctx, tm, v, ctx.r[13], 0x06027C84);
    ctx.r[0] = ctx.r[14] + m;
    close_frame(ctx, 13);
}

} // namespace p_stv
