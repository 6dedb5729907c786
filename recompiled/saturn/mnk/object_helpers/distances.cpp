// Interpolation toward a target, distances between points, and a planar
// vector scaled to a length, all in 16.16 through the fixed-point library.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// Works on an emulated register file: arguments arrive in r4 to r7, r15 is the stack pointer, and
// results go to r0 or to memory. Two routines move a three-long point part of the way to a target,
// two measure the gap between two points in the plane or in space, and the last rescales a
// two-long vector in place. They share no state beyond the registers and the stack, so each one
// must hand back r15, pr and the saved registers as it found them.
Routine r_060166F6{module, 0x060166F6, f_060166F6, 39};
Routine r_06016744{module, 0x06016744, f_06016744, 49};
Routine r_060167A6{module, 0x060167A6, f_060167A6, 16};
Routine r_060167C6{module, 0x060167C6, f_060167C6, 91};
Routine r_06017444{module, 0x06017444, f_06017444, 33};

// Moves the point at r4 toward the target at r5 by the 16.16 fraction in r6, overwriting the
// point. With a fraction of 0x8000, an axis at 10.0 with its target at 20.0 ends at 15.0; a
// fraction of 0 leaves it alone.
void f_060166F6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060166F6);
    u32* r = ctx.r;
    block(ctx, tm, {0x060166F6, 0x06016704, 16});
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    for (r[11] = 0; r[11] < 3; r[11]++) {
        if (r[11] > 0) branch_poll(ctx, tm);
        block(ctx, tm, {0x06016706, 0x06016714, 14});
        const u32 at = r[14] + 4 * r[11];
        const u32 step = fixed_multiply(ctx, tm, ld32(r[13] + 4 * r[11]) - ld32(at), r[12], 0x06016718);
        block(ctx, tm, {0x06016718, 0x06016726, 14});
        st32(at, ld32(at) + step); // the value read again after the product
    }
    block(ctx, tm, {0x06016728, 0x06016742, 22});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

// The same interpolation with a separate output: start r4, target r5, output r6, fraction r7. Both
// inputs of an axis are read before its result is stored, so the output may be the same array as
// either input.
void f_06016744(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016744);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016744, 0x06016758, 22});
    // r9 is left out because the routine does not use it; the pops at the end must run in exactly
    // the reverse order.
    for (int i : {14, 13, 12, 11, 10, 8})
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[10] = r[7];
    for (r[11] = 0; r[11] < 3; r[11]++) {
        if (r[11] > 0) branch_poll(ctx, tm);
        block(ctx, tm, {0x0601675A, 0x0601676A, 16});
        r[8] = ld32(r[14] + 4 * r[11]);
        st32(r[15], r[8]);
        const u32 step = fixed_multiply(ctx, tm, ld32(r[13] + 4 * r[11]) - r[8], r[10], 0x0601676E);
        block(ctx, tm, {0x0601676E, 0x0601677A, 12});
        st32(r[12] + 4 * r[11], r[8] + step);
    }
    block(ctx, tm, {0x0601677C, 0x060167A4, 30});
    r[15] += 4;
    ctx.pr = pop(ctx);
    for (int i : {8, 10, 11, 12, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

void f_060167A6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060167A6);
    u32* r = ctx.r;
    block(ctx, tm, {0x060167A6, 0x060167C4, 36});
    r[15] -= 8;
    // Both differences go to the stack first, because r4 and r5 are still the point addresses and
    // are about to become the arguments.
    st32(r[15] + 4, ld32(r[4] + 4) - ld32(r[5] + 4));
    st32(r[15] + 0, ld32(r[4] + 0) - ld32(r[5] + 0));
    r[5] = ld32(r[15] + 4);
    r[4] = ld32(r[15] + 0);
    r[15] += 8;
    // A jump, not a call: pr is untouched and the stack is already released, so the length routine
    // returns straight to this routine's caller with its result in r0.
    jump(ctx, f_0605A5AA);
}

// Distance in space, with the axes scaled down before squaring. A gap of 400.0 squared would not
// fit in 16.16, so each magnitude is divided by a whole number derived from the largest, and the
// root is multiplied back. With magnitudes 300.0, 400.0 and 0 and a divisor of 400, the quotients
// are 0.75, 1.0 and 0, the root 1.25 and the result 500.0.
void f_060167C6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060167C6);
    u32* r = ctx.r;
    block(ctx, tm, {0x060167C6, 0x060167D2, 14});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // macl is saved because the final product passes through it; the product must be in r0 before
    // the old value is popped.
    push(ctx, ctx.macl);
    r[15] -= 16;
    const u32 frame = r[15] + 4;
    // Axis magnitudes; a difference of -2^31 stays negative.
    for (u32 k = 0; k < 3; k++) {
        block(ctx, tm, {0x060167D4 + 16 * k, 0x060167E2 + 16 * k, 14});
        const u32 a = ld32(r[4] + 4 * k), b = ld32(r[5] + 4 * k);
        const u32 e = a - b;
        st32(frame + 4 * k, i32(e) >= 0 ? e : b - a);
    }
    block(ctx, tm, {0x06016804, 0x06016818, 20});
    u32 m = ld32(frame + 0);
    if (!(i32(m) > i32(ld32(frame + 4)))) m = ld32(frame + 4);
    if (!(i32(m) > i32(ld32(frame + 8)))) m = ld32(frame + 8);
    r[4] = m;
    polled_call(ctx, tm, f_0605B2FC, 0x0601681C);
    r[14] = r[0];
    for (u32 k = 0; k < 3; k++) {
        block(ctx, tm, {0x0601681C + 12 * k, 0x06016824 + 12 * k, 8});
        st32(frame + 4 * k, runtime_divide(ctx, tm, ld32(frame + 4 * k), r[14], 0x06016828 + 12 * k));
    }
    block(ctx, tm, {0x06016840, 0x06016846, 5});
    // The same vector is passed as both operands, for the sum of squares.
    r[4] = r[5] = frame;
    polled_call(ctx, tm, f_0605B304, 0x0601684A);
    block(ctx, tm, {0x0601684A, 0x0601684E, 3});
    r[4] = r[0];
    polled_call(ctx, tm, f_0605A558, 0x06016852);
    block(ctx, tm, {0x06016852, 0x060168AA, 22});
    ctx.macl = r[0] * r[14];
    r[0] = ctx.macl;
    r[15] += 16;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Scales the vector at r4 to the length in r5 by dividing both parts by present length over wanted
// length. For (3.0, 4.0) and a wanted length of 10.0 the ratio is 5.0 / 10.0 = 0.5, which gives
// (6.0, 8.0).
void f_06017444(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017444);
    u32* r = ctx.r;
    block(ctx, tm, {0x06017444, 0x06017452, 16});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The wanted length waits on the stack, since r5 is needed for the y argument below.
    st32(r[15], r[5]);
    r[14] = r[4];
    r[13] = helper_callee::kFixedDivide;
    r[4] = ld32(r[14] + 0);
    r[5] = ld32(r[14] + 4);
    polled_call(ctx, tm, f_0605A5AA, 0x06017456);
    block(ctx, tm, {0x06017456, 0x0601745A, 6});
    r[12] = fixed_divide(ctx, tm, r[0], ld32(r[15]), 0x0601745E);
    block(ctx, tm, {0x0601745E, 0x06017462, 4});
    // A ratio of zero comes from a zero vector, or one too short beside the wanted length to
    // register in 16.16. The vector is then left as it is, which avoids dividing by zero.
    if (r[12] != 0) {
        block(ctx, tm, {0x06017464, 0x06017468, 5});
        st32(r[14] + 0, fixed_divide(ctx, tm, ld32(r[14] + 0), r[12], 0x0601746C));
        block(ctx, tm, {0x0601746C, 0x06017470, 5});
        r[0] = fixed_divide(ctx, tm, ld32(r[14] + 4), r[12], 0x06017474);
        st32(r[14] + 4, r[0]);
    }
    block(ctx, tm, {0x06017476, 0x06017484, 16});
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
