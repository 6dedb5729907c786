// A list of control points prepared for sampling: the knots as cumulative
// chord lengths scaled to run from 0 to 1.0, then the solver once per
// coordinate, the last by a tail jump that returns to the caller.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Control points get parameter values in proportion to the distance travelled between them, so
// widely spaced points receive a larger share of the range. f_0605AA82 does this in the plane and
// f_0605AB2E in space: sum the chords, scale the sums, then run f_0605A690 for each coordinate
// over the same knots. The knots must be final before the first solver run, since every run
// derives its intervals from them.
Routine r_0605AA82{module, 0x0605AA82, f_0605AA82, 86};
Routine r_0605AB2E{module, 0x0605AB2E, f_0605AB2E, 108};

namespace {
u32 element(u32 array, u32 i) {
    return ld32(array + 4 * i);
}
// Combines two perpendicular legs, 3 and 4 giving 5. A third leg takes a second call on the first
// result.
u32 length(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0605A5AA, ret);
    return ctx.r[0];
}

// The knots t[1..n-1] (in r14, n in r13) divided by the total length.
void scale_knots(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 11);
    // The total is read again from the last knot on each pass, so that knot must be divided last.
    // Going upward, 0, 5, 10 become 0, 0.5, 1.0; the first knot is already zero.
    for (r[12] = 1; r[12] < r[13]; r[12]++) {
        branch_poll(ctx, tm);
        block(ctx, tm, 9);
        r[4] = element(r[14], r[12]);
        r[5] = element(r[14], r[13] - 1);
        polled_call(ctx, tm, f_0605B2E0, ret);
        block(ctx, tm, 8);
        st32(r[14] + 4 * r[12], r[0]);
    }
}

void solve(SH2Context& ctx, const Timing& tm, u32 v, u32 c, u32 ret) {
    u32* r = ctx.r;
    r[4] = r[14];
    r[5] = v;
    r[6] = c;
    r[7] = r[13];
    polled_call(ctx, tm, f_0605A690, ret);
}

void tail_solve(SH2Context& ctx, u32 locals, u32 v, u32 c) {
    u32* r = ctx.r;
    // Copied out first, because pop_saved puts the caller's values back into r13 and r14.
    const u32 t = r[14], n = r[13];
    // locals must equal what the calling routine reserved, or pr and the saved registers would be
    // popped from the wrong place.
    r[15] += locals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    r[4] = t;
    r[5] = v;
    r[6] = c;
    r[7] = n;
    jump(ctx, f_0605A690);
}
} // namespace

// Takes the knots in r4, x and y in r5 and r6 and the x coefficients in r7; the y coefficients and
// n are on the stack.
void f_0605AA82(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605AA82);
    u32* r = ctx.r;
    const u32 args = r[15];
    // Fewer than three points make no curve; nothing is touched.
    if (ld32(args + 4) < 3) {
        rts(ctx);
        return;
    }
    block(ctx, tm, 48);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 frame = r[15];
    st32(frame, r[5]);
    st32(frame + 4, r[6]);
    st32(frame + 8, r[7]);
    r[14] = r[4];
    r[13] = ld32(args + 4); // n
    r[11] = r[5];
    r[10] = r[6];
    st32(r[14], 0);
    // Neighbouring points need to differ, since equal knots give the solver a zero interval to
    // divide by. Points (0,0), (3,4) and (3,9) give sums of 0, 5 and 10.
    for (r[12] = 1; r[12] < r[13]; r[12]++) {
        branch_poll(ctx, tm);
        block(ctx, tm, 36);
        const u32 dx = element(r[11], r[12]) - element(r[11], r[12] - 1);
        const u32 dy = element(r[10], r[12]) - element(r[10], r[12] - 1);
        r[9] = length(ctx, tm, dx, dy, 0x0605AAC4);
        block(ctx, tm, 13);
        st32(r[14] + 4 * r[12], element(r[14], r[12] - 1) + r[9]);
    }
    scale_knots(ctx, tm, 0x0605AAEE);
    block(ctx, tm, 10);
    solve(ctx, tm, ld32(frame), ld32(frame + 8), 0x0605AB04);
    block(ctx, tm, 35);
    tail_solve(ctx, 12, ld32(frame + 4), ld32(args));
}

// The space form has all three coefficient arrays on the stack, x, y, z, with n behind them.
void f_0605AB2E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605AB2E);
    u32* r = ctx.r;
    const u32 args = r[15];
    if (ld32(args + 12) < 3) {
        rts(ctx);
        return;
    }
    block(ctx, tm, 49);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 24;
    const u32 frame = r[15];
    // The slots hold x, z, y in that order, and the loads below follow it.
    st32(frame, r[5]);
    st32(frame + 4, r[7]);
    st32(frame + 8, r[6]);
    r[14] = r[4];
    r[13] = ld32(args + 12); // n
    st32(r[14], 0);
    for (r[12] = 1; r[12] < r[13]; r[12]++) {
        branch_poll(ctx, tm);
        block(ctx, tm, 65);
        const u32 x = ld32(frame), y = ld32(frame + 8), z = ld32(frame + 4);
        st32(frame + 12, element(x, r[12]) - element(x, r[12] - 1));
        st32(frame + 16, element(y, r[12]) - element(y, r[12] - 1));
        st32(frame + 20, element(z, r[12]) - element(z, r[12] - 1));
        r[9] = length(ctx, tm, ld32(frame + 12), ld32(frame + 16), 0x0605AB8A);
        block(ctx, tm, 7);
        // Differences of 2, 3 and 6 give the root of 13 first and then 7.
        r[9] = length(ctx, tm, r[9], ld32(frame + 20), 0x0605AB94);
        block(ctx, tm, 13);
        st32(r[14] + 4 * r[12], element(r[14], r[12] - 1) + r[9]);
    }
    scale_knots(ctx, tm, 0x0605ABBE);
    block(ctx, tm, 10);
    solve(ctx, tm, ld32(frame), ld32(args), 0x0605ABD4);
    block(ctx, tm, 10);
    solve(ctx, tm, ld32(frame + 8), ld32(args + 4), 0x0605ABE4);
    block(ctx, tm, 36);
    tail_solve(ctx, 24, ld32(frame + 4), ld32(args + 8));
}

} // namespace p_mnk
