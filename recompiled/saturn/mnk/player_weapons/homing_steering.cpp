// Steering of the lock-on controller's shots, once a frame toward a valid
// target. The homing shot aims by its age at its launch point, a point
// sliding to the target, a lead along the target's motion that later fades,
// and the target itself; the lock-on shot flies to its launch point first;
// the missile aims at the target alone with a speed in three distance bands.
// Each returns the distance it measured (the homing shot's pursuit returns
// what its distance register still holds: the distance routine's address).
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/call_arguments.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_0605B2CC(SH2Context& ctx); // r4 x r5
void f_0605B2E0(SH2Context& ctx); // r4 / r5 through the divider

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_060166F6(SH2Context& ctx);
void f_06016924(SH2Context& ctx);
void f_060169B6(SH2Context& ctx);
void f_0605B2F4(SH2Context& ctx);

Routine r_0601F91C{module, 0x0601F91C, f_0601F91C, 450};
Routine r_0601FCDA{module, 0x0601FCDA, f_0601FCDA, 176};
Routine r_0601FE3A{module, 0x0601FE3A, f_0601FE3A, 120};

namespace {
// Loaded into r9 at the start of f_0601F91C, where it stays until a measured distance replaces it.
constexpr u32 kDistanceRoutine = 0x060044B6;
constexpr u32 kBaseSpeed = 0x60000;
constexpr u32 kSpeedDivisor = 0xA0000; // a tenth
// 2.0 in 16.16 fixed point, the same scale as the speeds: kBaseSpeed is 6.0 and kSpeedDivisor
// 10.0.
constexpr u32 kLeadVelocityCap = 0x20000;

// Shared call path of mul and div: arguments go in through set_arguments and the result comes back
// in r0, so a second call overwrites it unless the caller has kept the returned copy.
u32 two(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 a, u32 b, u32 ret) {
    block(ctx, tm, 3);
    set_arguments(ctx, a, b);
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}
u32 mul(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    return two(ctx, tm, f_0605B2CC, a, b, ret);
}
u32 div(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    return two(ctx, tm, f_0605B2E0, a, b, ret);
}
u32 fix(SH2Context& ctx, const Timing& tm, u32 n, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = n;
    polled_call(ctx, tm, f_0605B2F4, ret);
    return ctx.r[0];
}
u32 distance(SH2Context& ctx, const Timing& tm, u32 from, u32 to, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = from;
    ctx.r[5] = to;
    polled_call(ctx, tm, f_060044B6, ret);
    return ctx.r[0];
}
// Signed limits, low tested first: with 16 and 127, a distance of 200 gives 127, and 5 or a
// negative value gives 16.
u32 clamp(u32 d, u32 low, u32 high) {
    return i32(d) <= i32(low) ? low : i32(d) >= i32(high) ? high : d;
}
void copy3(u32 to, u32 from) {
    for (u32 k = 0; k < 12; k += 4)
        st32(to + k, ld32(from + k));
}
// Points the velocity at r4's aim: out = toward(from, to, speed).
void toward(SH2Context& ctx, const Timing& tm, u32 from, u32 to, u32 speed, u32 out, u32 ret) {
    block(ctx, tm, 5);
    ctx.r[4] = from;
    ctx.r[5] = to;
    ctx.r[6] = speed;
    ctx.r[7] = out;
    polled_call(ctx, tm, f_06016924, ret);
}
// The same velocity address goes in both r4 and r6, with the wanted velocity in r5. The step sits
// in r7, the register toward uses for its output address.
void turn(SH2Context& ctx, const Timing& tm, u32 velocity, u32 goal, u32 step, u32 ret) {
    block(ctx, tm, 5);
    ctx.r[4] = velocity;
    ctx.r[5] = goal;
    ctx.r[6] = velocity;
    ctx.r[7] = step;
    polled_call(ctx, tm, f_060169B6, ret);
}
// aim[i] = base[i] + mul(min(velocity[i], 2.0), lead) for x, y, z.
void add_lead(SH2Context& ctx, const Timing& tm, u32 aim, u32 base, u32 velocity, u32 lead, u32 ret) {
    // Each axis is read before it is stored, so aim and base may be the same vector. The cap is
    // signed and one-sided: 3.0 becomes 2.0, but -3.0 stays -3.0. The return address moves 8 bytes
    // per axis.
    for (u32 k = 0; k < 12; k += 4) {
        block(ctx, tm, 6);
        u32 v = ld32(velocity + k);
        if (i32(v) >= i32(kLeadVelocityCap)) v = kLeadVelocityCap;
        const u32 b = ld32(base + k);
        st32(aim + k, b + mul(ctx, tm, v, lead, ret + 2 * k));
    }
}
// Leaves a 16-byte frame at r15: one word, then a three-word vector at r15 + 4. restore_registers
// undoes the steps in reverse and must be given the same lowest register, or the stack no longer
// lines up.
void save_registers(SH2Context& ctx, int lowest) {
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    ctx.r[15] -= 16;
}
void restore_registers(SH2Context& ctx, int lowest) {
    ctx.r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
}
} // namespace

// Takes the shot in r4 and the target in r5. Each age stage fills the aim vector in the frame; the
// common end then turns that point into a wanted velocity and steers the shot's own velocity to
// it.
void f_0601F91C(SH2Context& ctx) {
    enter(ctx, r_0601F91C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 22);
    save_registers(ctx, 8);
    const u32 shot = r[4], target = r[5];
    r[14] = shot;
    r[13] = target;
    r[9] = kDistanceRoutine;
    r[8] = weapon_entry::kFixedDivide;
    const u32 aim = r[15] + 4;
    const u32 at = shot + slot::kPosition, launch = shot + slot::kLaunchPoint;
    const u32 target_at = target + slot::kPosition, target_velocity = target + slot::kVelocity;

    // The age is stored already incremented, while the first-frame test uses the old value. The
    // later stages reread it, so the second call works with c = 2.
    const u32 old = lds16(shot + slot::kAge);
    st16(shot + slot::kAge, old + 1);
    u32 speed;
    if (old == 0) {
        r[9] = distance(ctx, tm, at, launch, 0x0601F950);
        speed = kBaseSpeed + div(ctx, tm, r[9], kSpeedDivisor, 0x0601F95C);
        block(ctx, tm, 8);
        copy3(aim, launch);
    } else {
        block(ctx, tm, 8);
        r[11] = weapon_entry::kFixedMultiply;
        const i32 c = i32(lds16(shot + slot::kAge));
        // Ages 2 to 29. The launch point is copied first because f_060166F6 works on the frame's
        // copy, moving it toward the target by the weight obtained from 1.0, the age and 30.
        if (c < 30) {
            block(ctx, tm, 8);
            copy3(aim, launch);
            r[4] = 0x10000;
            r[5] = u32(c);
            r[6] = 30;
            polled_call(ctx, tm, f_0600417C, 0x0601F9C4);
            const u32 f = r[0];
            block(ctx, tm, 4);
            r[4] = aim;
            r[5] = target_at;
            r[6] = f;
            polled_call(ctx, tm, f_060166F6, 0x0601F9D2);
            // Measured to the sliding point, not to the target, so both the lead and the speed of
            // this stage follow the nearer goal.
            r[9] = distance(ctx, tm, at, aim, 0x0601F9DE);
            block(ctx, tm, 6);
            const u32 n = fix_through_doubles(ctx, tm, clamp(r[9], 16, 127), f_060571A4, 0x0601FA0C);
            // Lead is (distance - 16.0) / 2.0: a distance of 48 gives 16.0, the lower clamp of 16
            // gives 0, and the upper clamp of 127 gives 55.5.
            const u32 lead = div(ctx, tm, n - 0x100000, 0x20000, 0x0601FA24);
            add_lead(ctx, tm, aim, aim, target_velocity, lead, 0x0601FA40);
        } else if (c < 90) {
            r[9] = distance(ctx, tm, at, target_at, 0x0601FAA0);
            const u32 n = fix(ctx, tm, clamp(r[9], 16, 96), 0x0601FAB6);
            const u32 lead = div(ctx, tm, n - 0x100000, 0x20000, 0x0601FAC2);
            add_lead(ctx, tm, aim, target_at, target_velocity, lead, 0x0601FAD0);
        } else if (c < 150) {
            r[9] = distance(ctx, tm, at, target_at, 0x0601FB30);
            const u32 n = fix(ctx, tm, clamp(r[9], 16, 96), 0x0601FB46);
            // Fade is (150 - c) / 120.0. At c = 90 it is 0.5, which matches the division by 2.0 of
            // the stage before, so the lead does not jump; at c = 149 it is down to 1/120.
            const u32 fade = div(ctx, tm, fix(ctx, tm, u32(150 - c), 0x0601FB52), 0x780000, 0x0601FB5E);
            const u32 lead = mul(ctx, tm, n - 0x100000, fade, 0x0601FB6A);
            add_lead(ctx, tm, aim, target_at, target_velocity, lead, 0x0601FB78);
        } else {
            block(ctx, tm, 8);
            copy3(aim, target_at);
        }
        block(ctx, tm, 6);
        // Speed uses the unclamped distance with a floor of 32: 6.0 + 32 / 10 = 9.2 at the least,
        // and 16.0 at a distance of 100. From age 150 nothing was measured, so r9's low half is
        // 0x44B6, or 17590.
        u32 m = r[9] & 0xFFFF;
        if (i32(m) < 32) m = 32;
        speed = kBaseSpeed + div(ctx, tm, fix_through_doubles(ctx, tm, m, f_060571A4, 0x0601FC2C),
                                 kSpeedDivisor, 0x0601FC40);
    }
    // The aim vector is both the goal and the output, so from here on it holds the wanted velocity
    // and no longer a point.
    toward(ctx, tm, at, aim, speed, aim, 0x0601FC8A);
    turn(ctx, tm, shot + slot::kVelocity, aim, 0x40000, 0x0601FC9C);
    block(ctx, tm, 14);
    r[0] = r[9];
    restore_registers(ctx, 8);
    rts(ctx);
}

// Aims at one point per call, the launch point or the target, and adds a tenth of the clamped
// distance to the base speed: 50 gives 11.0, and the range is 7.6 to 18.7.
void f_0601FCDA(SH2Context& ctx) {
    enter(ctx, r_0601FCDA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    save_registers(ctx, 11);
    const u32 shot = r[4], target = r[5];
    st32(r[15], target);
    r[14] = shot;
    const u32 desired = r[15] + 4;
    const u32 old = lds16(shot + slot::kAge);
    st16(shot + slot::kAge, old + 1);
    // Decided on the age before the increment, so an old age of 29 still flies to the launch
    // point.
    const bool launching = i32(old) < 30;
    const u32 aim = launching ? shot + slot::kLaunchPoint : target + slot::kPosition;
    const u32 d = distance(ctx, tm, shot + slot::kPosition, aim, 0x0601FD10);
    r[13] = d;
    const u32 n = fix_through_doubles(ctx, tm, clamp(d, 16, 127), f_060571A4, 0x0601FD48);
    block(ctx, tm, 6);
    // Reaching the launch point early ends that stage by pushing the age past 30: an old age of 5
    // was stored as 6 and becomes 36. The aim of this call is already chosen, so the switch to the
    // target shows on the next one.
    if (launching && i32(d) < 16) st16(shot + slot::kAge, ld16(shot + slot::kAge) + 30);
    const u32 speed = kBaseSpeed + div(ctx, tm, n, kSpeedDivisor, 0x0601FD86);
    toward(ctx, tm, shot + slot::kPosition, aim, speed, desired, 0x0601FDA0);
    // The step is 8.0, twice the homing shot's 4.0, so this shot's velocity is allowed a larger
    // change per call.
    turn(ctx, tm, shot + slot::kVelocity, desired, 0x80000, 0x0601FDB2);
    block(ctx, tm, 12);
    r[0] = r[13];
    restore_registers(ctx, 11);
    rts(ctx);
}

// Has no turn step: toward writes straight into the shot's velocity, so the missile points at the
// target anew on each call.
void f_0601FE3A(SH2Context& ctx) {
    enter(ctx, r_0601FE3A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    save_registers(ctx, 11);
    const u32 shot = r[4], target = r[5];
    st32(r[15], target);
    r[14] = shot;
    const u32 d = distance(ctx, tm, shot + slot::kPosition, target + slot::kPosition, 0x0601FE58);
    r[13] = d;
    const u32 m = i32(d) <= 16 ? 16 : d;
    const u32 big = fix_through_doubles(ctx, tm, m, f_060571A4, 0x0601FE8C);
    block(ctx, tm, 6);
    u32 speed;
    // Bands split at 128.0 and 192.0. Below, speed is 9.8 + d / 20, so 16 gives 10.6. Between, it
    // is 3.0 + (256 - d) / 10, falling from 15.8 to 9.4. Above, it is 9.4 + (d - 192) / 10, which
    // joins the middle band at 192; adding 0xFF400000 is the subtraction of 192.0.
    if (i32(big) < 0x800000)
        speed = 0x9CCCC + div(ctx, tm, big, 0x140000, 0x0601FEA6);
    else if (i32(big) > 0xC00000)
        speed = 0x96666 + div(ctx, tm, big + 0xFF400000, kSpeedDivisor, 0x0601FEC4);
    else
        speed = 0x30000 + div(ctx, tm, 0x1000000 - big, kSpeedDivisor, 0x0601FEE0);
    toward(ctx, tm, shot + slot::kPosition, target + slot::kPosition, speed, shot + slot::kVelocity,
           0x0601FEFA);
    block(ctx, tm, 12);
    r[0] = r[13];
    restore_registers(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
