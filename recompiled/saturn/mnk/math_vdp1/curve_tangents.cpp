// A curve point with its unit tangent: each coordinate's value stored as it
// comes, its derivative left in the tangent long by the evaluator, then every
// derivative divided by the length of the whole derivative vector.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// These are the emit routines run_curve uses when tangents are wanted, for the plane and for
// space. Each calls f_0605A948 once per coordinate, which returns the value in r0 and writes the
// derivative to the address passed on the stack. The tangent longs are both input and output of
// the scaling, so all derivatives must be present before the length is taken, and the length must
// be taken before the first division.
Routine r_0605AC4C{module, 0x0605AC4C, f_0605AC4C, 59};
Routine r_0605AD1A{module, 0x0605AD1A, f_0605AD1A, 84};

namespace {
u32 length(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0605A5AA, ret);
    return ctx.r[0];
}
// One tangent long replaced by its share of the length L.
void normalise(SH2Context& ctx, const Timing& tm, u32 tangent, u32 l, u32 ret) {
    // Derivatives 3 and 4 have length 5 and become 0.6 and 0.8.
    ctx.r[4] = ld32(tangent);
    ctx.r[5] = l;
    polled_call(ctx, tm, f_0605B2E0, ret);
    st32(tangent, ctx.r[0]);
}
} // namespace

// Takes the parameter in r4, the addresses for x and y in r5 and r6 and the knots in r7. The stack
// holds two value arrays, two coefficient arrays, n and the two tangent addresses.
void f_0605AC4C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605AC4C);
    u32* r = ctx.r;
    block(ctx, tm, 62);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    // 16 bytes of locals and five saved longs lie below the caller's stack arguments, hence 36.
    const u32 frame = r[15], args = frame + 36;
    st32(frame, r[4]);
    st32(frame + 4, r[7]);
    st32(frame + 8, r[6]);
    st32(frame + 12, r[5]);
    r[8] = ld32(args + 16);  // n
    r[13] = ld32(args + 20); // tangent x
    r[14] = ld32(args + 24); // tangent y
    // The evaluator finds n lowest on the stack and the tangent address above it.
    push(ctx, r[13]);
    push(ctx, r[8]);
    r[4] = ld32(frame);
    r[5] = ld32(frame + 4);
    r[6] = ld32(args);
    r[7] = ld32(args + 8);
    polled_call(ctx, tm, f_0605A948, 0x0605AC80);
    block(ctx, tm, 33);
    st32(ld32(frame + 12), r[0]);
    push(ctx, r[14]);
    push(ctx, r[8]);
    r[4] = ld32(frame);
    r[5] = ld32(frame + 4);
    r[6] = ld32(args + 4);
    r[7] = ld32(args + 12);
    polled_call(ctx, tm, f_0605A948, 0x0605AC9C);
    block(ctx, tm, 11);
    st32(ld32(frame + 8), r[0]);
    r[12] = length(ctx, tm, ld32(r[13]), ld32(r[14]), 0x0605ACA8);
    block(ctx, tm, 8);
    normalise(ctx, tm, r[13], r[12], 0x0605ACB0);
    block(ctx, tm, 10);
    normalise(ctx, tm, r[14], r[12], 0x0605ACBA);
    block(ctx, tm, 21);
    // The four longs pushed for the two evaluations are still on the stack; this drops them along
    // with the locals.
    r[15] = frame + 16;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605AD1A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605AD1A);
    u32* r = ctx.r;
    block(ctx, tm, 74);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 12;
    // Here 12 bytes of locals and eight saved longs make 44.
    const u32 frame = r[15], args = frame + 44;
    st32(frame, r[6]);
    st32(frame + 4, r[7]);
    st32(frame + 8, r[5]);
    r[14] = r[4];            // u
    r[13] = ld32(args);      // t
    r[12] = ld32(args + 28); // n
    r[11] = ld32(args + 32); // tangent x, y, z
    r[10] = ld32(args + 36);
    r[9] = ld32(args + 40);
    const u32 tangents[] = {r[11], r[10], r[9]};
    // Listed as x, y, z to match the tangents, although the saved slots run y, z, x.
    const u32 positions[] = {frame + 8, frame, frame + 4};
    const u32 units[] = {24, 24};
    const u32 returns[] = {0x0605AD4C, 0x0605AD6A, 0x0605AD86};
    for (u32 k = 0; k < 3; k++) {
        if (k > 0) {
            block(ctx, tm, units[k - 1]);
            // Each value is stored at the start of the next pass, before the next call replaces
            // r0; the third is stored after the loop.
            st32(ld32(positions[k - 1]), r[0]);
        }
        push(ctx, tangents[k]);
        push(ctx, r[12]);
        r[4] = r[14];
        r[5] = r[13];
        r[6] = ld32(args + 4 + 4 * k);
        r[7] = ld32(args + 16 + 4 * k);
        polled_call(ctx, tm, f_0605A948, returns[k]);
    }
    block(ctx, tm, 11);
    st32(ld32(positions[2]), r[0]);
    r[8] = length(ctx, tm, ld32(r[11]), ld32(r[10]), 0x0605AD96);
    block(ctx, tm, 6);
    // The z derivative joins the length of the other two: 2, 3 and 6 give 7 in all.
    r[8] = length(ctx, tm, r[8], ld32(r[9]), 0x0605AD9E);
    block(ctx, tm, 8);
    normalise(ctx, tm, r[11], r[8], 0x0605ADA6);
    block(ctx, tm, 9);
    normalise(ctx, tm, r[10], r[8], 0x0605ADAE);
    block(ctx, tm, 9);
    normalise(ctx, tm, r[9], r[8], 0x0605ADB6);
    block(ctx, tm, 30);
    // Drops the six longs pushed by the three passes as well as the locals.
    r[15] = frame + 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
