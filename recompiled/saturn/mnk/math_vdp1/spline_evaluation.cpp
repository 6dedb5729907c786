// One coordinate's spline at a parameter u: a binary search for the segment,
// then the cubic in nested 16.16 products and quotients; the second form also
// stores the derivative first. The sample emitters store one such value per
// coordinate of a plane or space sample.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605A874{module, 0x0605A874, f_0605A874, 106};
Routine r_0605A948{module, 0x0605A948, f_0605A948, 157};
Routine r_0605AC06{module, 0x0605AC06, f_0605AC06, 35};
Routine r_0605ACC2{module, 0x0605ACC2, f_0605ACC2, 44};

namespace {
u32 mul(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0605B2CC, ret);
    return ctx.r[0];
}
u32 div(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0605B2E0, ret);
    return ctx.r[0];
}

// The segment i with t[i] < u <= t[i+1] as far as the knots allow, 0 below
// the first knot and n - 2 above t[n-2]. Leaves it in r8 with u in r14, t in
// r13 and n in r12 (n read from the caller's stack argument at args).
void find_segment(SH2Context& ctx, const Timing& tm, u32 args) {
    u32* r = ctx.r;
    block(ctx, tm, 40);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = ld32(args);
    r[10] = 0;         // lo
    r[11] = r[12] - 1; // hi
    while (r[10] < r[11]) {
        branch_poll(ctx, tm);
        r[9] = (r[10] + r[11]) >> 1;
        if (i32(ld32(r[13] + 4 * r[9])) >= i32(r[14])) {
            block(ctx, tm, 15);
            r[11] = r[9];
        } else {
            block(ctx, tm, 18);
            r[10] = r[9] + 1;
        }
    }
    block(ctx, tm, r[10] > 0 ? 5 : 4);
    r[8] = r[10] > 0 ? r[10] - 1 : 0;
}

// The cubic of segment i (r8) at u: v[i] + d (s - h (2c[i] + c[i+1]) +
// d (3c[i] + d (c[i+1] - c[i]) / h)), each step rounded as the kit rounds it.
u32 segment_value(SH2Context& ctx, const Timing& tm, u32 v, u32 c, const u32 (&units)[6],
                  const u32 (&ret)[6]) {
    u32* r = ctx.r;
    const u32 t0 = ld32(r[13] + 4 * r[8]), t1 = ld32(r[13] + 4 * r[8] + 4);
    const u32 h = t1 - t0, d = r[14] - t0;
    const u32 c0 = ld32(c + 4 * r[8]), c1 = ld32(c + 4 * r[8] + 4);
    block(ctx, tm, units[0]);
    r[9] = mul(ctx, tm, c1 - c0, d, ret[0]);
    block(ctx, tm, units[1]);
    r[9] = div(ctx, tm, r[9], h, ret[1]);
    block(ctx, tm, units[2]);
    r[9] = mul(ctx, tm, r[9] + c0 + c0 + c0, d, ret[2]);
    const u32 v0 = ld32(v + 4 * r[8]), v1 = ld32(v + 4 * r[8] + 4);
    block(ctx, tm, units[3]);
    r[10] = div(ctx, tm, v1 - v0, h, ret[3]);
    block(ctx, tm, units[4]);
    r[11] = mul(ctx, tm, c0 + c0 + c1, h, ret[4]);
    block(ctx, tm, units[5]);
    return v0 + mul(ctx, tm, r[9] + r[10] - r[11], d, ret[5]);
}

void enter_evaluator(SH2Context& ctx, u32 locals) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= locals;
}
void leave_evaluator(SH2Context& ctx, const Timing& tm, u32 locals) {
    block(ctx, tm, 34);
    ctx.r[15] += locals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_0605A874(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A874);
    u32* r = ctx.r;
    const u32 args = r[15];
    const u32 v = r[6], c = r[7];
    enter_evaluator(ctx, 16);
    st32(r[15], c);
    st32(r[15] + 4, v);
    find_segment(ctx, tm, args);
    st32(r[15] + 8, c + 4 * r[8] + 4);
    st32(r[15] + 12, v + 4 * r[8]);
    r[0] = segment_value(ctx, tm, v, c, {37, 5, 11, 23, 15, 5},
                         {0x0605A8E6, 0x0605A8F0, 0x0605A902, 0x0605A91A, 0x0605A92C, 0x0605A936});
    leave_evaluator(ctx, tm, 16);
}

void f_0605A948(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A948);
    u32* r = ctx.r;
    const u32 args = r[15];
    const u32 v = r[6], c = r[7];
    enter_evaluator(ctx, 20);
    st32(r[15], c);
    st32(r[15] + 4, v);
    find_segment(ctx, tm, args);
    st32(r[15] + 8, v + 4 * r[8]);
    st32(r[15] + 12, 4 * r[8]);
    st32(r[15] + 16, v + 4 * r[8] + 4);
    push(ctx, ld32(args + 4)); // where the derivative goes
    const u32 t0 = ld32(r[13] + 4 * r[8]), t1 = ld32(r[13] + 4 * r[8] + 4);
    const u32 h = t1 - t0, d = r[14] - t0;
    const u32 c0 = ld32(c + 4 * r[8]), c1 = ld32(c + 4 * r[8] + 4);
    block(ctx, tm, 47);
    r[9] = mul(ctx, tm, c1 - c0, d, 0x0605A9C6);
    block(ctx, tm, 4);
    r[9] = div(ctx, tm, r[9], h, 0x0605A9CE);
    block(ctx, tm, 9);
    r[9] = mul(ctx, tm, r[9] + c0 + c0, d, 0x0605A9DC);
    r[9] = r[9] + r[9] + r[9]; // g
    push(ctx, r[9]);
    const u32 v0 = ld32(ld32(r[15] + 16)), v1 = ld32(ld32(r[15] + 24));
    block(ctx, tm, 33);
    r[10] = div(ctx, tm, v1 - v0, h, 0x0605AA02);
    block(ctx, tm, 18);
    r[11] = mul(ctx, tm, c0 + c0 + c1, h, 0x0605AA18);
    r[9] = pop(ctx);
    st32(pop(ctx), r[10] + r[9] - r[11]);
    r[0] = segment_value(ctx, tm, v, c, {20, 4, 11, 19, 18, 7},
                         {0x0605AA2C, 0x0605AA34, 0x0605AA44, 0x0605AA5A, 0x0605AA6C, 0x0605AA74});
    leave_evaluator(ctx, tm, 20);
}

void f_0605AC06(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605AC06);
    u32* r = ctx.r;
    block(ctx, tm, 43);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 frame = r[15], args = frame + 24;
    st32(frame, r[4]);
    st32(frame + 4, r[7]);
    st32(frame + 8, r[6]);
    st32(frame + 12, r[5]);
    r[8] = ld32(args + 16); // n
    push(ctx, r[8]);
    r[4] = ld32(frame);
    r[5] = ld32(frame + 4);
    r[6] = ld32(args);
    r[7] = ld32(args + 8);
    polled_call(ctx, tm, f_0605A874, 0x0605AC2A);
    block(ctx, tm, 27);
    st32(ld32(frame + 12), r[0]);
    push(ctx, r[8]);
    r[4] = ld32(frame);
    r[5] = ld32(frame + 4);
    r[6] = ld32(args + 4);
    r[7] = ld32(args + 12);
    polled_call(ctx, tm, f_0605A874, 0x0605AC40);
    block(ctx, tm, 12);
    st32(ld32(frame + 8), r[0]);
    r[15] = frame + 16;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    rts(ctx);
}

void f_0605ACC2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605ACC2);
    u32* r = ctx.r;
    block(ctx, tm, 48);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 frame = r[15], args = frame + 32;
    st32(frame, r[6]);
    st32(frame + 4, r[7]);
    st32(frame + 8, r[5]);
    r[12] = r[4];
    r[14] = ld32(args);
    r[13] = ld32(args + 28);
    const u32 units[] = {19, 20, 21};
    const u32 returns[] = {0x0605ACE8, 0x0605ACFA, 0x0605AD0C};
    const u32 targets[] = {frame + 8, frame, frame + 4};
    for (u32 k = 0; k < 3; k++) {
        if (k > 0) {
            block(ctx, tm, units[k - 1]);
            st32(ld32(targets[k - 1]), r[0]);
        }
        push(ctx, r[13]);
        r[4] = r[12];
        r[5] = r[14];
        r[6] = ld32(args + 4 + 4 * k);
        r[7] = ld32(args + 16 + 4 * k);
        polled_call(ctx, tm, f_0605A874, returns[k]);
    }
    block(ctx, tm, units[2]);
    st32(ld32(targets[2]), r[0]);
    r[15] = frame + 12;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
