// Interpolation toward a target, distances between points, and a planar
// vector scaled to a length, all in 16.16 through the fixed-point library.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {
namespace {
using namespace display_text;
} // namespace

// Supplies the point arithmetic for moving objects: two interpolations by a fraction, a planar and
// a spatial distance, and a rescaling of a planar vector. Points are consecutive 16.16 longs, x
// first, passed by address, and the distances come back in r0. The routines share no state beyond
// the registers and the stack.
Routine r_06014746{module, 0x06014746, f_06014746, 39};
Routine r_06014794{module, 0x06014794, f_06014794, 49};
Routine r_060147F6{module, 0x060147F6, f_060147F6, 16};
Routine r_06014816{module, 0x06014816, f_06014816, 91};
Routine r_06015494{module, 0x06015494, f_06015494, 33};

// Moves the point at r4 in place toward the one at r5 by the fraction in r6: with 0x8000 (0.5),
// 2.0 toward 6.0 becomes 4.0.
void f_06014746(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06014746);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    for (r[11] = 0; r[11] < 3; r[11]++) {
        if (r[11] > 0) branch_poll(ctx, tm);
        const u32 at = r[14] + 4 * r[11];
        const u32 step = fixed_multiply(ctx, tm, ld32(r[13] + 4 * r[11]) - ld32(at), r[12], 0x06014768);
        st32(at, ld32(at) + step); // the value read again after the product
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

// The same interpolation with the result at r6 and the fraction in r7, so the start point is kept
// unless r6 names it.
void f_06014794(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06014794);
    u32* r = ctx.r;
    // r9 is neither used nor saved, and the pops below must mirror this order.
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
        r[8] = ld32(r[14] + 4 * r[11]);
        st32(r[15], r[8]);
        const u32 step = fixed_multiply(ctx, tm, ld32(r[13] + 4 * r[11]) - r[8], r[10], 0x060147BE);
        st32(r[12] + 4 * r[11], r[8] + step);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    for (int i : {8, 10, 11, 12, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

void f_060147F6(SH2Context& ctx) {
    core_entry(ctx, r_060147F6);
    u32* r = ctx.r;
    const u32 dy = ld32(r[4] + 4) - ld32(r[5] + 4);
    const u32 dx = ld32(r[4] + 0) - ld32(r[5] + 0);
    // The differences pass through stack longs below r15, which itself does not move. The jump
    // leaves PR alone, so the length routine returns straight to the caller.
    st32(r[15] - 4, dx);
    st32(r[15] - 8, dy);
    r[4] = ld32(r[15] - 4);
    r[5] = ld32(r[15] - 8);
    jump(ctx, f_06056E02);
}

void f_06014816(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06014816);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 16;
    const u32 frame = r[15] + 4;
    // Axis magnitudes; a difference of -2^31 stays negative.
    for (u32 k = 0; k < 3; k++) {
        const u32 a = ld32(r[4] + 4 * k), b = ld32(r[5] + 4 * k);
        const u32 e = a - b;
        st32(frame + 4 * k, i32(e) >= 0 ? e : b - a);
    }
    u32 m = ld32(frame + 0);
    if (!(i32(m) > i32(ld32(frame + 4)))) m = ld32(frame + 4);
    if (!(i32(m) > i32(ld32(frame + 8)))) m = ld32(frame + 8);
    // The largest axis gives a whole divisor that keeps the squares within 16.16. Differences of
    // 300.0, 400.0 and 0 over 400 become 0.75, 1.0 and 0; the root of 1.5625 is 1.25, and times
    // 400 that is 500.0.
    r[4] = m;
    polled_call(ctx, tm, f_06057B54, 0x0601486C);
    r[14] = r[0];
    for (u32 k = 0; k < 3; k++) {
        st32(frame + 4 * k, runtime_divide(ctx, tm, ld32(frame + 4 * k), r[14], 0x06014878 + 12 * k));
    }
    r[4] = r[5] = frame;
    polled_call(ctx, tm, f_06057B5C, 0x0601489A);
    r[4] = r[0];
    polled_call(ctx, tm, f_06056DB0, 0x060148A2);
    ctx.macl = r[0] * r[14];
    // The product must reach r0 before the pop restores the caller's MACL.
    r[0] = ctx.macl;
    r[15] += 16;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06015494(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015494);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]);
    r[14] = r[4];
    r[13] = library_entry::kFixedDivide;
    r[4] = ld32(r[14] + 0);
    r[5] = ld32(r[14] + 4);
    polled_call(ctx, tm, f_06056E02, 0x060154A6);
    r[12] = fixed_divide(ctx, tm, r[0], ld32(r[15]), 0x060154AE);
    // Dividing by current length over wanted length rescales the vector: (3.0, 4.0) to length 10.0
    // has ratio 0.5 and becomes (6.0, 8.0). A zero ratio, as for a zero vector, leaves it
    // unchanged.
    if (r[12] != 0) {
        st32(r[14] + 0, fixed_divide(ctx, tm, ld32(r[14] + 0), r[12], 0x060154BC));
        r[0] = fixed_divide(ctx, tm, ld32(r[14] + 4), r[12], 0x060154C4);
        st32(r[14] + 4, r[0]);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
