// A screen's zoom: the reciprocal of each magnification, clamped for NBG0 and
// NBG1 into their coordinate increments, unclamped for the rotation screens
// into their scale, which the rotation builder then carries on into the set's
// parameters when the set's coefficient table is in use.
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605972E{module, 0x0605972E, f_0605972E, 121};

namespace {

using namespace vdp2;

// 0.25 to 255.0 by signed comparisons: zero and negative values go to 0.25.
u32 clamp_magnification(u32 v) {
    if (i32(v) > 0x00FF0000) return 0x00FF0000;
    if (i32(v) < 0x00004000) return 0x00004000;
    return v;
}

void restore(SH2Context& ctx) {
    u32* r = ctx.r;
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
}

// 1.0 / r14 through the 16.16 divide, called through r11.
void reciprocal(SH2Context& ctx, const Timing& tm, u32 value, u32 ret) {
    ctx.r[4] = ctx.r[12];
    ctx.r[5] = value;
    branch_poll(ctx, tm);
    call_via(ctx, ctx.r[11], ret);
}

} // namespace

void f_0605972E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605972E);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605972E, 0x06059742);
    push(ctx, r[14]);
    push(ctx, r[13]);
    r[14] = r[4];
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    r[11] = callee::kFixedDivide;
    r[12] = 0x00010000;
    r[13] = r[5];
    r[0] = ld32(kVdp2SelectedScreen);
    const bool normal = r[0] == screen::kNbg0 || r[0] == screen::kNbg1;
    if (normal || r[0] == screen::kRbg0 || r[0] == screen::kRbg1) {
        if (normal) {
            span(ctx, tm, 0x06059764, 0x06059780);
            r[14] = clamp_magnification(r[14]);
            r[13] = clamp_magnification(r[13]);
        }
        span(ctx, tm, 0x060597A8, 0x060597B2);
        reciprocal(ctx, tm, r[14], 0x060597B4);
        span(ctx, tm, 0x060597B4, 0x060597BA);
        r[14] = r[0];
        reciprocal(ctx, tm, r[13], 0x060597BC);
        r[13] = r[0];
    }

    // The selector is read again: this read decides where the values go.
    span(ctx, tm, 0x060597BC, 0x060597D0);
    r[7] = kVdp2RegisterImage + kRpmdOffset;
    r[5] = kVdp2RotationTables;
    r[4] = kVdp2RegisterImage + kScrollOffset;
    r[0] = ld32(kVdp2SelectedScreen);
    r[6] = ld32(r[5]);
    u32 ktctl_byte = 0;
    switch (r[0]) {
    case screen::kNbg0:
    case screen::kNbg1: {
        span(ctx, tm, 0x060597D2, 0x060597E0);
        const u32 to = r[0] == screen::kNbg0 ? kNbg0IncrementX : kNbg1IncrementX;
        st32(to, r[14]);
        st32(to + 4, r[13]);
        break;
    }
    case screen::kRbg0:
    case screen::kRbg1: {
        const u32 set = r[0] == screen::kRbg0 ? 0 : kRotationSetSize;
        span(ctx, tm, 0x060597E2, 0x060597FC);
        st32(r[6] + set + kSetKx, r[14]);
        r[6] = ld32(r[5]);
        st32(r[6] + set + kSetKy, r[13]);
        r[0] = ld16(r[7] + kKtctlOffset - kRpmdOffset);
        ktctl_byte = set == 0 ? r[0] & 0x00FF : r[0] & 0xFF00;
        break;
    }
    default:
        break;
    }
    if (ktctl_byte == 0) {
        span(ctx, tm, 0x06059830, 0x06059844);
        restore(ctx);
        return rts(ctx);
    }
    span(ctx, tm, 0x060597FE, 0x06059810);
    restore(ctx);
    r[4] = r[5] = r[6] = 0;
    jump(ctx, f_0605C63A);
}

} // namespace p_stv
