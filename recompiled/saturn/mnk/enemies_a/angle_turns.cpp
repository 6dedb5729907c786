// Angles kept inside an arc: the arc runs upward from its lower end L to its
// upper end U, so an angle A lies in it when (A - L) & 0xFFFF is at most
// (U - L) & 0xFFFF. Distances to the ends are the plain differences of the
// sign-extended words, with no wrap: on an arc across the half turn an end
// can look far away, and the next call's clamp puts a step that overshot it
// back on the end.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

Routine r_0602B47A{module, 0x0602B47A, f_0602B47A, 41};
Routine r_0602B4CC{module, 0x0602B4CC, f_0602B4CC, 80};

namespace {
// The run-time library's absolute value of r4; it changes only r0 and T.
u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}
} // namespace

void f_0602B47A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B47A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B47A, 0x0602B49A, 26});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    r[12] = exts16(r[6]);
    r[7] = lds16(r[14]);
    r[3] = (r[7] - r[12]) & 0xFFFF;
    r[2] = (r[13] - r[12]) & 0xFFFF;
    ctx.t = r[3] > r[2];
    if (!ctx.t) {
        block(ctx, tm, {0x0602B4BC, 0x0602B4BE, 2});
        r[0] = 0;
    } else {
        block(ctx, tm, {0x0602B49C, 0x0602B4A0, 4});
        r[6] = absolute(ctx, tm, r[7] - r[12], 0x0602B4A4);
        block(ctx, tm, {0x0602B4A4, 0x0602B4A8, 4});
        r[5] = absolute(ctx, tm, r[7] - r[13], 0x0602B4AC);
        block(ctx, tm, {0x0602B4AC, 0x0602B4BA, 11});
        ctx.t = i32(r[6]) >= i32(r[5]);
        st16(r[14], ctx.t ? r[13] : r[12]);
        r[0] = 0xFFFFFFFF;
    }
    block(ctx, tm, {0x0602B4C0, 0x0602B4CA, 12});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0602B4CC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B4CC);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B4CC, 0x0602B4F0, 30});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    // The lower end is the caller's pushed long, above the saves and work space.
    r[10] = lds16(r[15] + 8 + 4 + 7 * 4 + 2);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    r[12] = exts16(r[6]);
    r[11] = exts16(r[7]);
    st16(r[15], r[13]);
    r[4] = r[14];
    r[5] = r[11];
    r[6] = r[10];
    polled_call(ctx, tm, f_0602B47A, 0x0602B4F4);
    block(ctx, tm, {0x0602B4F4, 0x0602B4F8, 5});
    if (r[0] == 0xFFFFFFFF) {
        block(ctx, tm, {0x0602B556, 0x0602B56A, 18});
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        return rts(ctx);
    }
    block(ctx, tm, {0x0602B4FA, 0x0602B508, 12});
    r[9] = lds16(r[14]);
    r[8] = exts16(lds16(r[15]) - r[9]);
    st16(r[15] + 2, r[8]);
    const u32 magnitude = absolute(ctx, tm, r[8], 0x0602B50C);
    block(ctx, tm, {0x0602B50C, 0x0602B510, 5});
    ctx.t = i32(magnitude) <= i32(r[12]);
    if (ctx.t) {
        block(ctx, tm, {0x0602B512, 0x0602B516, 5});
        st16(r[14], lds16(r[15]));
    } else if (i32(lds16(r[15] + 2)) > 0) {
        block(ctx, tm, {0x0602B518, 0x0602B51E, 6});
        const u32 to_end = absolute(ctx, tm, r[9] - r[11], 0x0602B522);
        block(ctx, tm, {0x0602B522, 0x0602B534, 14});
        st16(r[14], i32(to_end) > i32(r[12]) ? r[9] + r[12] : r[11]);
    } else {
        block(ctx, tm, {0x0602B536, 0x0602B53C, 6});
        const u32 to_end = absolute(ctx, tm, r[9] - r[10], 0x0602B540);
        block(ctx, tm, {0x0602B540, 0x0602B552, 14});
        st16(r[14], i32(to_end) > i32(r[12]) ? r[9] - r[12] : r[10]);
    }
    block(ctx, tm, {0x0602B554, 0x0602B56A, 19});
    r[0] = 0xFFFFFFFF;
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
