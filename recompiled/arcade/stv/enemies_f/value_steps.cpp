// Values stepped toward targets, and velocities driven so that a position
// approaches its target. The step results tell the caller how far it has
// come: -1 already there (nothing written), 1 set onto the target, 0 moved
// by one step. Braking in the approaches starts late by the game's own rule,
// so positions swing past their targets before they settle.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_stv {

Routine r_060415EC{module, 0x060415EC, f_060415EC, 36};
Routine r_06041634{module, 0x06041634, f_06041634, 43};
Routine r_060415A0{module, 0x060415A0, f_060415A0, 5};
Routine r_060415AA{module, 0x060415AA, f_060415AA, 33};
Routine r_06041698{module, 0x06041698, f_06041698, 71};
Routine r_06041726{module, 0x06041726, f_06041726, 76};
Routine r_060417BE{module, 0x060417BE, f_060417BE, 88};

namespace {
using namespace enemies_f;
constexpr u32 kAlready = 0xFFFFFFFF, kMoved = 0, kArrived = 1, kBraking = 1, kSettled = 2;

// v moved by step toward target; the caller has ruled out arrival.
u32 toward(u32 v, u32 target, u32 step) {
    return i32(v) > i32(target) ? v - step : v + step;
}

// The far step shared by the approaches: accelerate while the velocity is
// below half the remaining distance (compared signed, not by magnitude).
u32 drive(u32 velocity, u32 p, u32 target, u32 rate) {
    const u32 half = u32(i32(magnitude(p - target)) >> 1);
    const u32 kick = i32(half) > i32(velocity) ? rate : 0u - rate;
    return i32(p) > i32(target) ? velocity - kick : velocity + kick;
}

u32 step_long(SH2Context& ctx, const Timing& tm, u32 address, u32 target, u32 step, u32 ret) {
    ctx.r[4] = address;
    ctx.r[5] = target;
    ctx.r[6] = step;
    return enemies_bc::call_fn(ctx, tm, f_060415EC, ret);
}

enum class Band { narrow, wide };

// The approaches that settle the velocity at rest: near the target they
// brake the velocity by twice the rate, then step the position on.
void approach(SH2Context& ctx, const Routine& self, Band band) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    const u32 velocity = r[4], position = r[5], target = r[6], rate = r[7];
    push(ctx, ctx.pr);
    const u32 p = ld32(position);
    if (p == target) {
        if (band == Band::wide) st32(velocity, 0);
        r[0] = kAlready;
    } else {
        const u32 d = magnitude(p - target);
        const u32 bound = band == Band::wide ? rate << 1 : rate;
        if (i32(d) < i32(bound)) {
            if (step_long(ctx, tm, velocity, 0, rate << 1, at + 0x2E) == kMoved) {
                r[0] = kBraking;
            } else {
                step_long(ctx, tm, position, target, rate, at + 0x3C);
                r[0] = kSettled;
            }
        } else {
            st32(velocity, drive(ld32(velocity), p, target, rate));
            r[0] = kMoved;
        }
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060415EC(SH2Context& ctx) {
    core_entry(ctx, r_060415EC);
    u32* r = ctx.r;
    const u32 v = ld32(r[4]), target = r[5], step = r[6];
    if (v == target) {
        r[0] = kAlready;
    } else if (i32(magnitude(v - target)) < i32(step)) {
        st32(r[4], target);
        r[0] = kArrived;
    } else {
        st32(r[4], toward(v, target, step));
        r[0] = kMoved;
    }
    rts(ctx);
}

void f_06041634(SH2Context& ctx) {
    core_entry(ctx, r_06041634);
    u32* r = ctx.r;
    const u32 v = lds16(r[4]), target = exts16(r[5]), step = exts16(r[6]);
    if (v == target) {
        r[0] = kAlready;
    } else if (i32(magnitude(v - target)) < i32(step)) {
        st16(r[4], r[5]);
        r[0] = kArrived;
    } else {
        st16(r[4], i32(v) > i32(target) ? v - r[6] : v + r[6]);
        r[0] = kMoved;
    }
    rts(ctx);
}

void f_060415A0(SH2Context& ctx) {
    core_entry(ctx, r_060415A0);
    const u32 record = ctx.r[4];
    st32(record + rec::kZ, ld32(record + rec::kZ) + ld32(record + rec::kVelocityZ));
    rts(ctx);
}

void f_060415AA(SH2Context& ctx) {
    core_entry(ctx, r_060415AA);
    u32* r = ctx.r;
    const u32 x = ld32(r[4] + rec::kZ), bound = r[5], rate = r[6];
    if (i32(magnitude(x - bound)) < i32(rate)) {
        st32(r[4] + rec::kPulled, 0u - bound);
        r[0] = 1;
    } else {
        const u32 w = ld32(r[4] + rec::kPulled);
        st32(r[4] + rec::kPulled, i32(x) > 0 ? w - rate : w + rate);
        r[0] = 0;
    }
    rts(ctx);
}

void f_06041698(SH2Context& ctx) {
    approach(ctx, r_06041698, Band::narrow);
}

void f_06041726(SH2Context& ctx) {
    approach(ctx, r_06041726, Band::wide);
}

// Settles on a resting velocity rather than on rest; the rate is the first
// stacked argument.
void f_060417BE(SH2Context& ctx) {
    core_entry(ctx, r_060417BE);
    u32* r = ctx.r;
    const u32 velocity = r[4], resting = r[5], position = r[6], target = r[7], rate = ld32(r[15]);
    const u32 p = ld32(position), v = ld32(velocity);
    const bool resting_near = i32(magnitude(v - resting)) < i32(rate);
    if (p == target && resting_near) {
        st32(velocity, resting);
        r[0] = kAlready;
    } else if (p != target && i32(magnitude(p - target)) < i32(rate) && resting_near) {
        st32(velocity, resting);
        st32(position, target);
        r[0] = 1;
    } else {
        st32(velocity, drive(v, p, target, rate));
        r[0] = kMoved;
    }
    rts(ctx);
}

} // namespace p_stv
