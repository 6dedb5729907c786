// The lock-on shots' steering: a desired velocity toward the aim point with
// a speed that grows with the distance, and the velocity turned toward it by
// a bounded step. The trail shot flies to its launch point, then its target;
// the homing step sets its velocity outright by distance bands; the leading
// shot aims by its age at the launch point, a curve onto the target or the
// target led by its (limited) velocity. None of them moves the shot.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601CC1A{module, 0x0601CC1A, f_0601CC1A, 176};
Routine r_0601CD7A{module, 0x0601CD7A, f_0601CD7A, 81};
Routine r_0601C85C{module, 0x0601C85C, f_0601C85C, 479};

using namespace weapons;

namespace {
// The value is 10.0, used as a divisor to take a tenth of a distance.
constexpr u32 kTenth = 0x000A0000;    // 10.0
constexpr u32 kBaseSpeed = 0x00060000; // 6.0
// Adding this subtracts 16.0, which matches the lower clamp of 16 and keeps the lead factor from
// going negative.
constexpr u32 kLessSixteen = 0xFFF00000;
// 2.0, used both as the limit of a velocity component and as a divisor that halves the lead
// factor.
constexpr u32 kLeadLimit = 0x00020000;
constexpr u32 kDistanceRoutine = 0x060044DE;

u32 distance(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    return call2(ctx, tm, f_060044DE, a, b, ret);
}
// The comparisons are unsigned, so a value with the top bit set ends at hi.
u32 clamp(u32 v, u32 lo, u32 hi) {
    const u32 c = v > lo ? v : lo;
    return c >= hi ? hi : c;
}
u32 fixed_divide(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    return call2(ctx, tm, f_06057B38, a, b, ret);
}
u32 fixed_multiply(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    return call2(ctx, tm, f_06057B24, a, b, ret);
}
// The desired velocity toward the aim point into `desired`, then the shot's
// velocity turned toward it by at most `turn`.
void steer(SH2Context& ctx, const Timing& tm, u32 shot, u32 aim, u32 speed, u32 desired, u32 turn, u32 ret) {
    library::on4(ctx, tm, f_06014974, shot + slot::kPosition, aim, speed, desired, ret);
    library::on4(ctx, tm, f_06014A06, shot + slot::kVelocity, desired, shot + slot::kVelocity, turn,
                 ret + 0x14);
}
// A target velocity component, 2.0 at most.
u32 limited(u32 v) {
    return i32(v) >= i32(kLeadLimit) ? kLeadLimit : v;
}
} // namespace

void f_0601CC1A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601CC1A);
    u32* r = ctx.r;
    open_saved_frame(ctx, 11, 16);
    const u32 f = r[15];
    st32(f, r[5]);
    const u32 shot = r[4];
    r[14] = shot;
    const i32 age = i16(u16(ld16(shot + slot::kAge)));
    st16(shot + slot::kAge, u32(age + 1));
    // The age is tested as it was before the increment, so ages 0 to 29 fly to the launch point
    // and later ones to the target.
    const bool launch_leg = age < 30;
    const u32 aim = launch_leg ? shot + slot::kSaved : ld32(f) + slot::kPosition;
    r[13] = aim;
    const u32 d = distance(ctx, tm, shot + slot::kPosition, aim, 0x0601CC50);
    r[12] = d;
    const u32 v = d & 0xFFFF;
    // The clamp bounds the speed set below: 16 gives 6.0 + 1.6 = 7.6 and 127 gives 6.0 + 12.7 =
    // 18.7.
    const u32 cf = fixed_through_doubles(ctx, tm, clamp(v, 16, 127), 0x0601CC8A);
    // Within 16 units of the launch point the age jumps ahead by 30, so an age of 5, already
    // stored as 6, becomes 36. This call still steers to the launch point; the next one aims at
    // the target.
    if (launch_leg && v < 16) st16(shot + slot::kAge, ld16(shot + slot::kAge) + 30);
    const u32 speed = kBaseSpeed + fixed_divide(ctx, tm, cf, kTenth, 0x0601CCDE);
    steer(ctx, tm, shot, aim, speed, f + 4, 0x00080000, 0x0601CD00);
    r[0] = d;
    close_saved_frame(ctx, 11, 16);
}

// Sets the velocity with no turn limit and returns the distance in r0. Unlike the two other
// steering routines it neither reads nor advances the shot's age.
void f_0601CD7A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601CD7A);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const u32 shot = r[4], target = r[5];
    r[14] = shot;
    r[13] = target;
    const u32 d = distance(ctx, tm, shot + slot::kPosition, target + slot::kPosition, 0x0601CD8C);
    r[12] = d;
    const u32 e = (d & 0xFFFF) > 16 ? d : 16;
    const u32 depth = fixed_through_doubles(ctx, tm, e, 0x0601CDA6);
    u32 speed;
    // Below 128.0 the speed is 9.8 plus a twentieth of the distance, so 16 gives 10.6. Above 192.0
    // it is 9.4 plus a tenth of the excess, so 256 gives 15.8. Between them it falls as the
    // distance grows, from 15.8 at 128 to 9.4 at 192, where it meets the outer band.
    if (i32(depth) < 0x00800000)
        speed = 0x0009CCCC + fixed_divide(ctx, tm, depth, 0x00140000, 0x0601CDD0);
    else if (i32(depth) > 0x00C00000)
        speed = 0x00096666 + fixed_divide(ctx, tm, depth + 0xFF400000, kTenth, 0x0601CDE6);
    else
        speed = 0x00030000 + fixed_divide(ctx, tm, 0x01000000 - depth, kTenth, 0x0601CDFA);
    library::on4(ctx, tm, f_06014974, shot + slot::kPosition, target + slot::kPosition, speed,
                 shot + slot::kVelocity, 0x0601CE0C);
    r[0] = d;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_0601C85C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C85C);
    u32* r = ctx.r;
    open_saved_frame(ctx, 8, 16);
    const u32 f = r[15], aim = f + 4;
    r[9] = kDistanceRoutine;
    r[8] = kFixedDivide;
    const u32 shot = r[4], target = r[5];
    r[14] = shot;
    r[13] = target;
    // The old age picks out the first call, while the phases below go by the incremented one: up
    // to 29 the curve, 30 to 89 the lead, 90 to 149 the fading lead, and from 150 the target's own
    // position.
    const u32 stored = ld16(shot + slot::kAge);
    st16(shot + slot::kAge, stored + 1);
    const i32 age = i16(u16(stored + 1));
    auto measure = [&](u32 to, u32 ret) {
        r[9] = distance(ctx, tm, shot + slot::kPosition, to, ret);
        return r[9];
    };
    // aim = base + the lead: the limited target velocity times g, per axis.
    auto lead = [&](u32 base, u32 g, u32 ret) {
        for (u32 k = 0; k < 12; k += 4) {
            const u32 from = ld32(base + k);
            st32(aim + k, from + fixed_multiply(ctx, tm, limited(ld32(target + slot::kVelocity + k)), g, ret + k));
        }
    };
    u32 speed;
    if (stored == 0) {
        const u32 d = measure(shot + slot::kSaved, 0x0601C8A4);
        speed = kBaseSpeed + fixed_divide(ctx, tm, d, kTenth, 0x0601C8B4);
        for (u32 k = 0; k < 12; k += 4)
            st32(aim + k, ld32(shot + slot::kSaved + k));
    } else {
        if (age >= 90) {
            if (age >= 150) {
                for (u32 k = 0; k < 12; k += 4)
                    st32(aim + k, ld32(target + slot::kPosition + k));
            } else {
                // The lead factor is (distance - 16) * (150 - age) / 120. At age 90 the fade is
                // 0.5, so a distance of 96 gives 40, the same as the phase before; by age 149 the
                // fade is down to 1/120.
                const u32 c = clamp(measure(target + slot::kPosition, 0x0601C8F0), 16, 96);
                const u32 cf = call1(ctx, tm, f_06057B4C, c, 0x0601C90A);
                const u32 left = call1(ctx, tm, f_06057B4C, u32(150 - age), 0x0601C918);
                const u32 fade = fixed_divide(ctx, tm, left, 0x00780000, 0x0601C926);
                lead(target + slot::kPosition, fixed_multiply(ctx, tm, cf + kLessSixteen, fade, 0x0601C934), 0x0601C950);
            }
        } else if (age >= 30) {
            const u32 c = clamp(measure(target + slot::kPosition, 0x0601C9D0), 16, 96);
            const u32 cf = call1(ctx, tm, f_06057B4C, c, 0x0601C9EA);
            // The factor is half the distance beyond 16, from 0 at 16 units to 40 at 96 and above.
            lead(target + slot::kPosition, fixed_divide(ctx, tm, cf + kLessSixteen, kLeadLimit, 0x0601C9F8), 0x0601CA14);
        } else {
            for (u32 k = 0; k < 12; k += 4)
                st32(aim + k, ld32(shot + slot::kSaved + k));
            // The routine gets 1.0, the age and 30, and its result goes to r6 as a further
            // argument of the library call on the aim and the target position. It must be in place
            // before that call.
            r[4] = 0x00010000;
            r[5] = u32(age);
            r[6] = 30;
            polled_call(ctx, tm, f_060041A4, 0x0601CAA6);
            r[6] = r[0];
            library::on2(ctx, tm, f_06014746, aim, target + slot::kPosition, 0x0601CAB2);
            // The distance is measured to the point on the curve, not to the target, so it has to
            // follow the library call that moves the aim.
            const u32 c = clamp(measure(aim, 0x0601CABE), 16, 127);
            const u32 cf = fixed_through_doubles(ctx, tm, c, 0x0601CAE8);
            lead(aim, fixed_divide(ctx, tm, cf + kLessSixteen, kLeadLimit, 0x0601CB0A), 0x0601CB26);
        }
        const u32 d = r[9] & 0xFFFF;
        // A value below 32 counts as 32, which gives a speed of 6.0 + 3.2 = 9.2.
        const u32 df = fixed_through_doubles(ctx, tm, d > 32 ? d : 32, 0x0601CB90);
        speed = kBaseSpeed + fixed_divide(ctx, tm, df, kTenth, 0x0601CBC2);
    }
    // The desired velocity overwrites the aim point in the same frame words, which are not needed
    // afterwards. The turn is 4.0 at most, half of what the trail shot is allowed.
    steer(ctx, tm, shot, aim, speed, aim, 0x00040000, 0x0601CBE0);
    r[0] = r[9];
    close_saved_frame(ctx, 8, 16);
}

} // namespace p_stv
