// A screen's magnification: the inverse of each axis's value, clamped for the
// normal screens into their coordinate increments, unclamped for the rotation
// screens into their scale, which a coefficient table then carries on into
// the rotation parameters.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Takes two magnifications in r4 and r5, turns each into 1/value through f_0605B2E0 and stores the
// pair for the screen named by kSelectedScreen. The selection is read once to decide on clamping
// and inversion, and again to pick the destination. A normal screen ends there; a rotation screen
// goes on to f_0605FDDE when its byte of the KTCTL image is non-zero. Any other selection stores
// nothing.
Routine r_0605CED6{module, 0x0605CED6, f_0605CED6, 1457};

namespace {
// 0.25 to 255.0, by signed comparisons: zero and negative values go to 0.25.
u32 clamp_magnification(u32 v) {
    // For example, 0x01000000 (256.0) becomes 0x00FF0000, while 0xFFFF0000 (-1.0) and 0x00002000
    // (0.125) both become 0x00004000.
    if (i32(v) > 0x00FF0000) return 0x00FF0000;
    if (i32(v) < 0x00004000) return 0x00004000;
    return v;
}
} // namespace

void f_0605CED6(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605CED6);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605CED6, 0x0605CEEA);
    push(ctx, r[14]);
    push(ctx, r[13]);
    r[14] = r[4];
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    r[11] = callee::kInverse;
    // 1.0 in 16.16, the dividend of both calls below. It waits in r12, and the second value in
    // r13, because SH-2 callees preserve r8 to r14.
    r[12] = 0x00010000;
    r[3] = kSelectedScreen;
    r[0] = ld32(r[3]);
    r[13] = r[5];
    const u32 s = r[0];
    const bool normal = s == screen::kNbg0 || s == screen::kNbg1;
    if (normal || s == screen::kRbg0 || s == screen::kRbg1) {
        if (normal) {
            span(ctx, tm, 0x0605CF0C, 0x0605CF28);
            r[14] = clamp_magnification(r[14]);
            r[13] = clamp_magnification(r[13]);
        }
        span(ctx, tm, 0x0605CF50, 0x0605CF5A);
        r[4] = r[12];
        r[5] = r[14];
        polled_call(ctx, tm, f_0605B2E0, 0x0605CF5C);
        span(ctx, tm, 0x0605CF5C, 0x0605CF62);
        r[14] = r[0];
        r[4] = r[12];
        r[5] = r[13];
        polled_call(ctx, tm, f_0605B2E0, 0x0605CF64);
        r[13] = r[0];
    }
    span(ctx, tm, 0x0605CF64, 0x0605CF78);
    r[7] = 0x060D867C;
    r[5] = kRotationSets;
    r[4] = kScrollImage;
    r[3] = kSelectedScreen;
    r[0] = ld32(r[3]);
    r[6] = ld32(r[5]);
    bool rebuild = false;
    int jump_register = 2;
    switch (r[0]) {
    case screen::kNbg0:
    case screen::kNbg1: {
        span(ctx, tm, 0x0605CF7A, 0x0605CF88);
        const u32 to = r[0] == screen::kNbg0 ? kZoomNbg0 : kZoomNbg1;
        st32(to, r[14]);
        st32(to + 4, r[13]);
        ctx.t = 1;
        break;
    }
    case screen::kRbg0:
    case screen::kRbg1: {
        const u32 set = r[0] == screen::kRbg0 ? 0 : kRotationSetSize;
        span(ctx, tm, 0x0605CF8A, 0x0605CFA4);
        st32(r[6] + set + kSetKx, r[14]);
        r[6] = ld32(r[5]);
        st32(r[6] + set + kSetKy, r[13]);
        // RBG0 tests the low byte of the KTCTL image and RBG1 the high byte, so 0x0100 leads to a
        // rebuild for RBG1 but not for RBG0.
        r[0] = ld16(kKtctlImage);
        if (set == 0) {
            r[2] = r[6];
            rebuild = (r[0] & 0xFF) != 0;
        } else {
            r[2] = 0x0000FF00;
            // r2 holds the byte mask on this path, so the jump address goes into r1.
            jump_register = 1;
            rebuild = (r[0] & r[2]) != 0;
        }
        ctx.t = 1;
        break;
    }
    default:
        ctx.t = 0;
        break;
    }
    if (!rebuild) {
        span(ctx, tm, 0x0605CFD8, 0x0605CFEC);
        ctx.pr = pop(ctx);
        r[11] = pop(ctx);
        r[12] = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    span(ctx, tm, 0x0605CFA6, 0x0605CFB8);
    // The frame is undone before the jump, in reverse push order, so f_0605FDDE starts with the
    // caller's pr and returns straight to that caller.
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    r[4] = r[5] = r[6] = 0;
    r[jump_register] = callee::kRotationParameters;
    jump(ctx, f_0605FDDE);
}

} // namespace p_mnk
