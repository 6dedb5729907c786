// Contact push: two touching objects fly apart on extra velocities that share
// their combined speed in inverse proportion to their weights, each at least
// its weight's floor speed. The first object bounces off the second when both
// move and it heads toward the second; the second always goes straight away.
// The steps let each push fade over about the other object's weight class.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

Routine r_060299F8{module, 0x060299F8, f_060299F8, 22};
Routine r_06029A24{module, 0x06029A24, f_06029A24, 186};

namespace {
using namespace helper_slot;
constexpr u32 kPushes = 0x80; // hit-class bit: the entry's owner is pushed

// Frame offsets below the eight saves.
constexpr u32 kFrameSize = 24;
// Slots are reused, so the order of stores matters: offset 8 holds A's weight until B's class
// replaces it, and offsets 0 and 4 hold weights before the total and A's share.
constexpr u32 kTotal = 0, kShareA = 4, kWeightAThenClassB = 8, kBearing = 12, kDirectionAB = 16, kClassA = 20;

u32 direction(SH2Context& ctx, const Timing& tm, u32 x, u32 y, u32 ret) {
    ctx.r[4] = x;
    ctx.r[5] = y;
    polled_call(ctx, tm, f_060355B8, ret);
    return ctx.r[0];
}
// Chains two calls, the second working on the first one's r0. The result is compared directly with
// the 16.16 floor speeds.
u32 speed(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    ctx.r[4] = s + kVelocityX;
    polled_call(ctx, tm, f_06004552, ret);
    block(ctx, tm, {ret, ret + 2, 3});
    ctx.r[4] = ctx.r[0];
    polled_call(ctx, tm, f_0605A558, ret + 6);
    return ctx.r[0];
}
u32 clamp(SH2Context& ctx, const Timing& tm, u32 v, u32 lo, u32 hi, u32 ret) {
    ctx.r[4] = v;
    ctx.r[5] = lo;
    ctx.r[6] = hi;
    polled_call(ctx, tm, f_0602AD80, ret);
    return ctx.r[0];
}
// Gives total * w / sum. Callers pass the other object's weight as w, which is what makes the
// split inverse; sum must not be 0.
u32 share(SH2Context& ctx, const Timing& tm, u32 total, u32 w, u32 sum, u32 ret) {
    ctx.r[4] = total;
    ctx.r[5] = w;
    ctx.r[6] = sum;
    polled_call(ctx, tm, f_0600417C, ret);
    return ctx.r[0];
}
u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}
// |component / class| stored as the step, then 1 in place of a 0.
void step(SH2Context& ctx, const Timing& tm, u32 s, u32 field, u32 klass, u32 ret) {
    u32* r = ctx.r;
    // The component lies a fixed distance below its step field, and the X distance serves Y too. A
    // component of 0x30000 with class 6 gives a step of 0x8000; the sign is dropped.
    const u32 q = runtime_divide(ctx, tm, ld32(s + field - (kExtraStepX - kExtraX)), klass, ret);
    r[0] = absolute(ctx, tm, q, ret + 4);
    block(ctx, tm, {ret + 4, ret + 8, 6});
    st32(s + field, r[0]);
    // A component smaller than the class divides to 0, as 5 / 6 does. Storing 1 keeps the step
    // from ever being zero.
    if (r[0] == 0) {
        block(ctx, tm, {ret + 10, ret + 14, 5});
        r[0] = field;
        st32(s + field, 1);
    }
}

// The push from 0x06029A24 on, with A in r4 and B in r5.
void push_apart(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, {0x06029A24, 0x06029A46, 30});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    const u32 f = r[15];
    r[14] = r[4]; // A
    r[13] = r[5]; // B
    const u32 wa = ld16(r[14] + hit_slot::kWeight), wb = ld16(r[13] + hit_slot::kWeight);
    st16(f + kWeightAThenClassB, wa);
    st16(f + 4, wb);
    st32(f + kTotal, wa);
    st32(f + kTotal, wb);

    // Direction from A to B, taken from X and Y only; Z plays no part in the push.
    r[12] = direction(ctx, tm, ld32(r[13] + kX) - ld32(r[14] + kX), ld32(r[13] + kY) - ld32(r[14] + kY),
                      0x06029A4A);
    block(ctx, tm, {0x06029A4A, 0x06029A52, 10});
    st8(f + kDirectionAB, r[12]);
    const u32 heading = direction(ctx, tm, ld32(r[14] + kVelocityX), ld32(r[14] + kVelocityY), 0x06029A56);
    block(ctx, tm, {0x06029A56, 0x06029A5E, 10});
    // The signed byte wraps the difference into -128..127, where 256 is a full turn: direction
    // 0x10 less heading 0xF0 gives 32, not -224.
    const u32 bearing = exts8(ld8(f + kDirectionAB) - heading);
    st8(f + kBearing, bearing);

    r[11] = speed(ctx, tm, r[14], 0x06029A62);
    block(ctx, tm, {0x06029A68, 0x06029A6C, 4});
    r[10] = speed(ctx, tm, r[13], 0x06029A70);

    block(ctx, tm, {0x06029A76, 0x06029A82, 12});
    // The class counts whole 512s of weight, held to 1..63: weight 1024 gives 2, and weight 300
    // gives 1 instead of 0. The lower limit matters because the class later serves as a divisor in
    // step.
    const u32 ca = clamp(ctx, tm, wa >> 9, 1, 63, 0x06029A86);
    st16(f + kClassA, ca);
    block(ctx, tm, {0x06029A86, 0x06029A8E, 9});
    // At least 1, so the sum of both weights can't be 0 in the shares; at most 0x7FFF, so the
    // floor table index stays within 0..63.
    r[9] = clamp(ctx, tm, wa, 1, 0x7FFF, 0x06029A92); // w(A)
    block(ctx, tm, {0x06029A92, 0x06029A9A, 9});
    const u32 cb = clamp(ctx, tm, wb >> 9, 1, 63, 0x06029A9E);
    st16(f + kWeightAThenClassB, cb);
    block(ctx, tm, {0x06029A9E, 0x06029AA6, 9});
    r[8] = clamp(ctx, tm, wb, 1, 0x7FFF, 0x06029AAA); // w(B)

    block(ctx, tm, {0x06029AAA, 0x06029ACA, 40});
    const u32 floor_a = ld32(kPushSpeedFloors + 4 * (r[9] >> 9));
    const u32 floor_b = ld32(kPushSpeedFloors + 4 * (r[8] >> 9));
    // Each object brings the greater of its own speed and its floor, so one at rest still adds its
    // floor to the total.
    const u32 ea = i32(floor_a) > i32(r[11]) ? floor_a : r[11];
    const u32 eb = i32(floor_b) > i32(r[10]) ? floor_b : r[10];
    st32(f + kTotal, ea + eb);
    // Weights are crossed: with A at 1024, B at 3072 and a total of 4.0, A gets 3.0 and B gets
    // 1.0.
    const u32 share_a = share(ctx, tm, ld32(f + kTotal), r[8], r[9] + r[8], 0x06029ACE);
    st32(f + kShareA, share_a);
    block(ctx, tm, {0x06029ACE, 0x06029AD6, 10});
    const u32 share_b = share(ctx, tm, ld32(f + kTotal), r[9], r[9] + r[8], 0x06029ADA);
    r[9] = share_b;

    block(ctx, tm, {0x06029ADA, 0x06029AE4, 10});
    // Adding 0x80 is a half turn, which sends A straight away from B unless the bounce below
    // applies.
    u32 away = ld8(f + kDirectionAB) + 0x80;
    if (r[11] != 0 && r[10] != 0) {
        block(ctx, tm, {0x06029AE6, 0x06029AEA, 6});
        const u32 magnitude = absolute(ctx, tm, lds8(f + kBearing), 0x06029AEE);
        block(ctx, tm, {0x06029AEE, 0x06029AF2, 5});
        // Within a quarter turn of B, A's reversed heading is mirrored about the line between
        // them. Direction 0x40 and heading 0x30 give bearing 0x10, so A leaves at 0xD0 instead of
        // 0xC0.
        if (i32(magnitude) < 64) away = ld8(f + kDirectionAB) + lds8(f + kBearing) + 0x80;
    }
    block(ctx, tm, {0x06029AF4, 0x06029AFE, 11});
    r[4] = r[14] + kExtraX;
    r[5] = away;
    r[6] = ld32(f + kShareA);
    polled_call(ctx, tm, f_06016476, 0x06029B02);
    block(ctx, tm, {0x06029B02, 0x06029B0A, 9});
    r[4] = r[13] + kExtraX;
    r[5] = lds8(f + kDirectionAB);
    r[6] = r[9];
    polled_call(ctx, tm, f_06016476, 0x06029B0E);

    block(ctx, tm, {0x06029B0E, 0x06029B14, 8});
    // The steps divide the extra velocities, so both must be written first. Classes are crossed as
    // well: A's step uses B's class and B's uses A's, so a heavier partner makes the push fade
    // more slowly.
    step(ctx, tm, r[14], kExtraStepX, ld16(f + kWeightAThenClassB), 0x06029B18);
    step(ctx, tm, r[14], kExtraStepY, ld16(f + kWeightAThenClassB), 0x06029B30);
    step(ctx, tm, r[13], kExtraStepX, ld16(f + kClassA), 0x06029B48);
    step(ctx, tm, r[13], kExtraStepY, ld16(f + kClassA), 0x06029B60);

    block(ctx, tm, {0x06029B76, 0x06029B8A, 22});
    r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

// Entry for callers that already hold both slots, A in r4 and B in r5; unlike the stub below, it
// tests no hit-class bit.
void f_06029A24(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06029A24);
    push_apart(ctx, tm);
}

// Takes slot A in r4 and a hit entry in r5, and swaps the entry for its owner so that the push
// sees two slots.
void f_060299F8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060299F8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060299F8, 0x06029A0A, 20});
    r[3] = ld32(r[5] + hit_entry::kOwner);
    st32(r[15] - 4, r[3]);
    r[0] = ld8(r[5] + hit_entry::kMask);
    // Without the bit the call returns at once, leaving both objects' velocities and steps
    // untouched.
    if ((r[0] & kPushes) == 0) {
        block(ctx, tm, {0x06029A0C, 0x06029A0E, 3});
        return rts(ctx);
    }
    block(ctx, tm, {0x06029A10, 0x06029A14, 5});
    r[5] = r[3];
    // The stub runs on into the push with its caller's PR.
    push_apart(ctx, tm);
}

} // namespace p_mnk
