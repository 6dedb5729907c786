// Steps toward a target point: the distance divided by the speed gives the
// steps still needed (16.16); with a whole step or more left the difference
// is scaled down by it, with less each routine arrives in its own way. The
// braking forms add, per axis, the deceleration v * v / (2 |d|) that brings
// the velocity to rest over the distance. Result vectors may be inputs: each
// component is written after that component of every input has been read.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

// Works out how an object approaches a target point: a velocity, a next position, or a velocity
// with its braking deceleration. The first three routines get the distance from a shared routine,
// divide it by the speed and branch at one whole step. The two braking routines run a velocity
// routine first, on the argument registers they were given, then read back what it stored. r4
// points at the current position and r5 at the target throughout. A zero speed returns -1 in r0.
Routine r_060148FC{module, 0x060148FC, f_060148FC, 60};
Routine r_06014974{module, 0x06014974, f_06014974, 73};
Routine r_06014A06{module, 0x06014A06, f_06014A06, 76};
Routine r_06014A9E{module, 0x06014A9E, f_06014A9E, 79};
Routine r_06014B54{module, 0x06014B54, f_06014B54, 104};

namespace {
using namespace display_text;
constexpr u32 kOneStep = 0x10000;

void clear(u32 v, u32 axes) {
    for (u32 k = 0; k < axes; k++)
        st32(v + 4 * k, 0);
}

// v * v / (2 |d|) for one axis, 0 for a zero distance; d = current - target.
u32 braking(SH2Context& ctx, const Timing& tm, u32 v, u32 distance, u32 at) {
    if (distance == 0) return 0;
    // Overwrites the long at r15, so a caller must have reserved it in its frame.
    st32(ctx.r[15], v);
    const u32 square = fixed_multiply(ctx, tm, v, v, at);
    // The distance arrives already doubled: v = 2.0 over 8.0 gives 4.0 / 16.0 = 0.25. The result
    // is a magnitude without direction.
    return fixed_divide(ctx, tm, square, distance, at + 6);
}
u32 doubled_distance(u32 current, u32 target) {
    // Doubling wraps once an axis differs by 16384.0 (0x40000000) or more, so the points must lie
    // closer than that.
    const u32 d = 2 * (ld32(current) - ld32(target));
    return i32(d) < 0 ? 0 - d : d;
}
} // namespace

// Planar form. The speed is the low word of r6 in 8.8, and the shift by 8 makes it 16.16: 0x0200
// becomes 2.0, so a distance of 10.0 is 5.0 steps. Less than one step left also returns -1 with a
// cleared velocity, leaving the last move to the caller.
void f_060148FC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060148FC);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[11] = exts16(r[6]);
    u32 result = 0xFFFFFFFF;
    if (r[11] != 0) {
        polled_call(ctx, tm, f_060147F6, 0x06014914);
        r[10] = fixed_divide(ctx, tm, r[0], r[11] << 8, 0x0601491E);
        if (i32(r[10]) >= i32(kOneStep)) {
            r[4] = r[10];
            polled_call(ctx, tm, f_06057B54, 0x06014928);
            r[10] = r[0] & 0xFFFF;
            st32(r[12] + 0, runtime_divide(ctx, tm, ld32(r[13] + 0) - ld32(r[14] + 0), r[10], 0x06014936));
            st32(r[12] + 4, runtime_divide(ctx, tm, ld32(r[13] + 4) - ld32(r[14] + 4), r[10], 0x06014944));
            result = 0;
        }
    }
    if (result != 0) {
        clear(r[12], 2);
    }
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// Form in space, with a full 16.16 speed in r6. With less than a step left it still succeeds and
// stores the whole difference, so adding the velocity once lands on the target.
void f_06014974(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06014974);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[6]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    if (r[6] == 0) {
        clear(r[12], 3);
        r[0] = 0xFFFFFFFF;
    } else {
        polled_call(ctx, tm, f_06014816, 0x06014998);
        r[11] = fixed_divide(ctx, tm, r[0], ld32(r[15]), 0x060149A0);
        for (r[10] = 0; r[10] < 12; r[10] += 4) {
            if (r[10] > 0) branch_poll(ctx, tm);
            const u32 difference = ld32(r[13] + r[10]) - ld32(r[14] + r[10]);
            if (i32(r[11]) < i32(kOneStep))
                st32(r[12] + r[10], difference);
            else
                st32(r[12] + r[10], fixed_divide(ctx, tm, difference, r[11], 0x060149B6));
        }
        r[0] = 0;
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// Stores the next position at r6 rather than a velocity, with the speed in r7. The last step
// copies the target exactly. r0 returns the distance measured before the step; a zero speed leaves
// the result unwritten.
void f_06014A06(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06014A06);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (r[7] == 0) {
        r[0] = 0xFFFFFFFF;
    } else {
        polled_call(ctx, tm, f_06014816, 0x06014A24);
        r[9] = r[0];
        r[11] = fixed_divide(ctx, tm, r[9], ld32(r[15]), 0x06014A2C);
        for (r[10] = 0; r[10] < 12; r[10] += 4) {
            if (r[10] > 0) branch_poll(ctx, tm);
            if (i32(r[11]) < i32(kOneStep)) {
                st32(r[12] + r[10], ld32(r[13] + r[10]));
            } else {
                r[8] = ld32(r[14] + r[10]);
                st32(r[15], r[8]);
                const u32 step = fixed_divide(ctx, tm, ld32(r[13] + r[10]) - r[8], r[11], 0x06014A42);
                st32(r[12] + r[10], r[8] + step);
            }
        }
        r[0] = r[9];
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06014A9E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06014A9E);
    u32* r = ctx.r;
    // The fifth argument lies at r15 on entry, so it is read before the pushes move r15.
    const u32 deceleration = ld32(r[15]);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[11] = deceleration;
    polled_call(ctx, tm, f_060148FC, 0x06014AB4);
    if (exts16(r[0]) != 0) {
        clear(r[11], 2);
        r[0] = 0xFFFFFFFF;
    } else {
        for (u32 k = 0; k < 2; k++) {
            r[10] = doubled_distance(r[14] + 4 * k, r[13] + 4 * k);
            r[9] = ld32(r[12] + 4 * k);
            st32(r[11] + 4 * k, braking(ctx, tm, r[9], r[10], 0x06014B0A + 32 * k));
        }
        r[0] = 0;
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

void f_06014B54(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06014B54);
    u32* r = ctx.r;
    const u32 deceleration = ld32(r[15]);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[11] = deceleration;
    polled_call(ctx, tm, f_06014974, 0x06014B6C);
    // Only a zero speed fails here. Inside the last step the velocity equals the difference, so
    // 0.5 left gives 0.25 of braking.
    if (r[0] != 0) {
        clear(r[11], 3);
        r[0] = 0xFFFFFFFF;
    } else {
        r[10] = doubled_distance(r[14] + 0, r[13] + 0);
        r[9] = doubled_distance(r[14] + 4, r[13] + 4);
        // Kept at r15 + 4 because braking uses the long at r15.
        st32(r[15] + 4, doubled_distance(r[14] + 8, r[13] + 8));
        r[8] = ld32(r[12] + 0);
        st32(r[11] + 0, braking(ctx, tm, r[8], r[10], 0x06014B9A));
        r[8] = ld32(r[12] + 4);
        st32(r[11] + 4, braking(ctx, tm, r[8], r[9], 0x06014BAA));
        // A zero z distance clears the x deceleration, not the z one.
        if (ld32(r[15] + 4) == 0) {
            st32(r[11] + 0, 0);
        } else {
            r[8] = ld32(r[12] + 8);
            st32(r[11] + 8, braking(ctx, tm, r[8], ld32(r[15] + 4), 0x06014BBE));
        }
        r[0] = 0;
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
