// Steps toward a target point: the distance divided by the speed gives the
// steps still needed (16.16); with a whole step or more left the difference
// is scaled down by it, with less each routine arrives in its own way. The
// braking forms add, per axis, the deceleration v * v / (2 |d|) that brings
// the velocity to rest over the distance. Result vectors may be inputs: each
// component is written after that component of every input has been read.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/display_list/quad_steps.h"

namespace p_mnk {

Routine r_060168AC{module, 0x060168AC, f_060168AC, 60};
Routine r_06016924{module, 0x06016924, f_06016924, 73};
Routine r_060169B6{module, 0x060169B6, f_060169B6, 76};
Routine r_06016A4E{module, 0x06016A4E, f_06016A4E, 79};
Routine r_06016B04{module, 0x06016B04, f_06016B04, 104};

namespace {
// 1.0 in 16.16; a smaller quotient means the target is nearer than one step at the given speed.
constexpr u32 kOneStep = 0x10000;

void clear(u32 v, u32 axes) {
    for (u32 k = 0; k < axes; k++)
        st32(v + 4 * k, 0);
}

// v * v / (2 |d|) for one axis, 0 for a zero distance; d = current - target.
u32 braking(SH2Context& ctx, const Timing& tm, u32 v, u32 distance, u32 at) {
    // The distance passed in is already doubled and made positive. For v = 2.0 and |d| = 8.0 it is
    // 16.0, so the result is 4.0 / 16.0 = 0.25. Zero has to leave before the division. The result
    // is a magnitude without direction.
    if (distance == 0) return 0;
    const u32 square = fixed_multiply(ctx, tm, v, v, at);
    block(ctx, tm, {at, at + 2, 3});
    return fixed_divide(ctx, tm, square, distance, at + 6);
}
// The difference must stay below 16384.0 in size, or doubling it overflows the signed 32-bit range
// before the sign is tested.
u32 doubled_distance(u32 current, u32 target) {
    const u32 d = 2 * (ld32(current) - ld32(target));
    return i32(d) < 0 ? 0 - d : d;
}
} // namespace

// Two-axis step: r4 current point, r5 target, r6 speed, r7 result. Returns 0 with the step
// written, or -1 with a zeroed step when the speed is zero or less than one step remains; the
// caller then has to place the object on the target itself.
void f_060168AC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060168AC);
    u32* r = ctx.r;
    block(ctx, tm, {0x060168AC, 0x060168BE, 20});
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[11] = exts16(r[6]);
    u32 result = 0xFFFFFFFF;
    if (r[11] != 0) {
        polled_call(ctx, tm, f_060167A6, 0x060168C4);
        block(ctx, tm, {0x060168C4, 0x060168CA, 7});
        // The speed is a signed 8.8 word, so the shift by 8 brings it to 16.16. A distance of 10.0
        // at speed 0x0200 gives 5.0 steps.
        r[10] = fixed_divide(ctx, tm, r[0], r[11] << 8, 0x060168CE);
        block(ctx, tm, {0x060168CE, 0x060168D2, 5});
        // The signed comparison also sends a negative speed to the zeroed result, as its quotient
        // is negative.
        if (i32(r[10]) >= i32(kOneStep)) {
            r[4] = r[10];
            polled_call(ctx, tm, f_0605B2FC, 0x060168D8);
            r[10] = r[0] & 0xFFFF;
            block(ctx, tm, {0x060168D8, 0x060168E2, 12});
            // The divisor is now a whole count, not 16.16, so a plain integer division keeps the
            // difference's scale: 6.0 over 5 steps gives 1.2 per step.
            st32(r[12] + 0, runtime_divide(ctx, tm, ld32(r[13] + 0) - ld32(r[14] + 0), r[10], 0x060168E6));
            block(ctx, tm, {0x060168E6, 0x060168F0, 12});
            st32(r[12] + 4, runtime_divide(ctx, tm, ld32(r[13] + 4) - ld32(r[14] + 4), r[10], 0x060168F4));
            result = 0;
        }
    }
    if (result != 0) {
        block(ctx, tm, {0x060168F6, 0x060168FE, 8});
        clear(r[12], 2);
    }
    block(ctx, tm, {0x06016900, 0x06016922, 22});
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// Three-axis step, with the speed in r6 already 16.16. Unlike f_060168AC it returns 0 even when
// less than one step remains, and gives -1 only for a zero speed.
void f_06016924(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016924);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016924, 0x06016938, 22});
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The speed is kept on the stack because r6 need not survive the distance call.
    st32(r[15], r[6]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    if (r[6] == 0) {
        block(ctx, tm, {0x0601693A, 0x06016942, 8});
        clear(r[12], 3);
        r[0] = 0xFFFFFFFF;
    } else {
        polled_call(ctx, tm, f_060167C6, 0x06016948);
        block(ctx, tm, {0x06016948, 0x0601694C, 5});
        r[11] = fixed_divide(ctx, tm, r[0], ld32(r[15]), 0x06016950);
        block(ctx, tm, {0x06016950, 0x06016954, 4});
        for (r[10] = 0; r[10] < 12; r[10] += 4) {
            if (r[10] > 0) branch_poll(ctx, tm);
            block(ctx, tm, {0x06016956, 0x06016962, 12});
            const u32 difference = ld32(r[13] + r[10]) - ld32(r[14] + r[10]);
            // Within the last step the whole difference is returned, so adding it lands exactly on
            // the target. Otherwise the fractional step count is kept: 5.0 over 2.5 steps gives
            // 2.0.
            if (i32(r[11]) < i32(kOneStep))
                st32(r[12] + r[10], difference);
            else
                st32(r[12] + r[10], fixed_divide(ctx, tm, difference, r[11], 0x06016966));
        }
        r[0] = 0;
    }
    block(ctx, tm, {0x0601699A, 0x060169B4, 20});
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// Writes the next position rather than a step, with the result in r6 and the speed in r7. It
// returns the distance measured before the move, so 0 means the point was already there; a zero
// speed returns -1 and leaves the result unwritten.
void f_060169B6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060169B6);
    u32* r = ctx.r;
    block(ctx, tm, {0x060169B6, 0x060169CA, 24});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (r[7] == 0) {
        block(ctx, tm, {0x060169CC, 0x060169CE, 2});
        r[0] = 0xFFFFFFFF;
    } else {
        polled_call(ctx, tm, f_060167C6, 0x060169D4);
        r[9] = r[0];
        block(ctx, tm, {0x060169D4, 0x060169D8, 5});
        r[11] = fixed_divide(ctx, tm, r[9], ld32(r[15]), 0x060169DC);
        block(ctx, tm, {0x060169DC, 0x060169E0, 4});
        for (r[10] = 0; r[10] < 12; r[10] += 4) {
            if (r[10] > 0) branch_poll(ctx, tm);
            block(ctx, tm, {0x060169E2, 0x060169EE, 12});
            if (i32(r[11]) < i32(kOneStep)) {
                // Copying the target instead of adding a step prevents an overshoot and leaves no
                // rounding remainder.
                st32(r[12] + r[10], ld32(r[13] + r[10]));
            } else {
                r[8] = ld32(r[14] + r[10]);
                const u32 step = fixed_divide(ctx, tm, ld32(r[13] + r[10]) - r[8], r[11], 0x060169F2);
                st32(r[12] + r[10], r[8] + step);
            }
        }
        r[0] = r[9];
    }
    block(ctx, tm, {0x06016A2E, 0x06016A4C, 24});
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Two-axis braking form: f_060168AC writes the velocity through r7, then each axis's deceleration
// is worked out from that velocity and the distance left.
void f_06016A4E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016A4E);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016A4E, 0x06016A5E, 18});
    // The fifth argument lies on top of the caller's stack, so it must be read before the pushes
    // move r15.
    const u32 deceleration = ld32(r[15]);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[11] = deceleration;
    polled_call(ctx, tm, f_060168AC, 0x06016A64);
    block(ctx, tm, {0x06016A64, 0x06016A68, 4});
    // The velocity has already been zeroed by f_060168AC here, so only the deceleration is left to
    // clear.
    if (exts16(r[0]) != 0) {
        block(ctx, tm, {0x06016A6A, 0x06016A70, 6});
        clear(r[11], 2);
        r[0] = 0xFFFFFFFF;
    } else {
        for (u32 k = 0; k < 2; k++) {
            block(ctx, tm, {0x06016A72 + 30 * k, 0x06016A80 + 30 * k, 14});
            r[10] = doubled_distance(r[14] + 4 * k, r[13] + 4 * k);
            r[9] = ld32(r[12] + 4 * k);
            st32(r[11] + 4 * k, braking(ctx, tm, r[9], r[10], 0x06016A84 + 30 * k));
        }
        r[0] = 0;
    }
    block(ctx, tm, {0x06016AE4, 0x06016B02, 22});
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

// Three-axis braking form over f_06016924. As that routine returns 0 inside the last step as well,
// a deceleration is computed there too: with 3.0 left the velocity is 3.0 and the braking 9.0 /
// 6.0 = 1.5.
void f_06016B04(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016B04);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016B04, 0x06016B16, 20});
    const u32 deceleration = ld32(r[15]);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // Two stack longs: the doubled z distance at r15 and the z deceleration at r15 + 4.
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[11] = deceleration;
    polled_call(ctx, tm, f_06016924, 0x06016B1C);
    block(ctx, tm, {0x06016B1C, 0x06016B20, 4});
    if (r[0] != 0) {
        block(ctx, tm, {0x06016B22, 0x06016B2A, 8});
        clear(r[11], 3);
        r[0] = 0xFFFFFFFF;
    } else {
        block(ctx, tm, {0x06016B2C, 0x06016B46, 30});
        // All three distances are taken before the first deceleration is stored, so a result
        // vector that overlaps a point cannot disturb the later axes.
        r[10] = doubled_distance(r[14] + 0, r[13] + 0);
        r[9] = doubled_distance(r[14] + 4, r[13] + 4);
        st32(r[15] + 0, doubled_distance(r[14] + 8, r[13] + 8));
        r[8] = ld32(r[12] + 0);
        st32(r[11] + 0, braking(ctx, tm, r[8], r[10], 0x06016B4A));
        block(ctx, tm, {0x06016B52, 0x06016B56, 4});
        r[8] = ld32(r[12] + 4);
        st32(r[11] + 4, braking(ctx, tm, r[8], r[9], 0x06016B5A));
        block(ctx, tm, {0x06016B62, 0x06016B66, 5});
        // A zero z distance clears the x deceleration, not the z one.
        if (ld32(r[15] + 0) == 0) {
            st32(r[11] + 0, 0);
        } else {
            r[8] = ld32(r[12] + 8);
            st32(r[15] + 4, braking(ctx, tm, r[8], ld32(r[15] + 0), 0x06016B6E));
            st32(r[11] + 8, ld32(r[15] + 4));
        }
        r[0] = 0;
    }
    block(ctx, tm, {0x06016BB4, 0x06016BD2, 22});
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
