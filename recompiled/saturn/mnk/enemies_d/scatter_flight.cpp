// A sprite record thrown out from where it stands and flown back to a
// target, with the arrival test that stops each velocity component once the
// distance still to go in its direction falls below a threshold.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Moves a record through a throw and a flight, with the record's kSize byte serving as the phase.
// A call in phase 1 throws it, aims its velocity at the target and returns 0; later calls fly it
// and return 1. Once f_060487E8 finds the three velocity components at 0, the phase goes back to 1
// and the result is 2, so a further call would throw the record again.
Routine r_06048414{module, 0x06048414, f_06048414, 111};
Routine r_060487E8{module, 0x060487E8, f_060487E8, 71};

namespace {
constexpr u32 kThrowPhase = 1;
constexpr u32 kArrived = 0x111;
constexpr u32 kArrivalWindow = 0x00010000;   // 1.0

// The routine takes its operands in r1 and r0, not from r4 on. The return address is the jsr plus
// 4, past the call and its delay slot.
u32 signed_remainder(const HandlerCode& k, u32 dividend, u32 divisor, u32 jsr) {
    k.ctx.r[1] = dividend;
    k.ctx.r[0] = divisor;
    polled_call(k.ctx, k.tm, f_060566F0, k.base + jsr + 4);
    return k.ctx.r[0];
}
} // namespace

void f_06048414(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048414);
    u32* r = ctx.r;
    // The fifth argument is the low half of a stack long, so it is read before the pushes move
    // r15.
    const u32 spread = lds16(r[15] + 2);
    k.run(0, 0x0C, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 rec = r[4], target = r[5];
    r[14] = rec;
    r[13] = target;
    st16(r[15], r[6]);
    st16(r[15] + 4, r[7]);
    const u32 speed = exts16(r[6]), reach = exts16(r[7]);
    const auto leave = [&](u32 result, u32 at) {
        k.run(at, at + 10, 9);
        r[0] = result;
        r[15] += 12;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    k.run(0x0E, 0x16, 7);
    if (ld8(rec + kit_record::kSize) == kThrowPhase) {
        st32(r[15] + 8, spread);
        const u32 a = k.call(f_0605B91E, 0x18);
        k.run(0x1C, 0x20, 4);
        const u32 s = signed_remainder(k, a, ld32(r[15] + 8), 0x22);
        k.run(0x26, 0x30, 8);
        k.call(f_06016520, 0x32, rec + kit_record::kX, exts16(ld16(rec + kit_record::kHeading)) + s,
               exts16(ld16(r[15] + 4)));
        k.run(0x36, 0x48, 12);
        // The distances are taken after f_06016520 has been given the record's position, so the
        // flight is aimed from where the throw left it.
        const u32 dx = ld32(target) - ld32(rec + kit_record::kX);
        const u32 dy = ld32(target + 4) - ld32(rec + kit_record::kY);
        const u32 d = k.call(f_060355B8, 0x4A, dx, dy);
        k.run(0x4E, 0x58, 8);
        k.call(f_06045F14, 0x5A, rec + kit_record::kVelocityX, exts16(d) << 8, exts16(ld16(r[15])));
        const u32 b = k.call(f_0605B91E, 0x5E);
        k.run(0x62, 0x66, 4);
        const u32 t = signed_remainder(k, b, ld32(r[15] + 8), 0x68);
        k.run(0x6C, 0x72, 5);
        // The first frame word, which held the speed, is reused for the result; the speed has had
        // its last use from there, and its first long is added to z.
        k.call(f_06045F14, 0x74, r[15], t, reach);
        k.run(0x78, 0x90, 16);
        st32(rec + kit_record::kZ, ld32(rec + kit_record::kZ) + ld32(r[15]));
        // With z velocity 0 the arrival test counts z as stopped from the start. During the flight
        // f_06045120 handles z instead.
        st32(rec + kit_record::kVelocityZ, 0);
        st8(rec + kit_record::kSize, ld8(rec + kit_record::kSize) + 1);
        return leave(0, 0xB4);
    }
    k.run(0x92, 0x9A, 6);
    const u32 f =
        k.call(f_060487E8, 0x9C, rec + kit_record::kX, target, rec + kit_record::kVelocityX, kArrivalWindow);
    k.run(0xA0, 0xA6, 5);
    if (f == kArrived) {
        st8(rec + kit_record::kSize, kThrowPhase);
        return leave(2, 0xB4);
    }
    k.run(0xA8, 0xBA, 14);
    st32(rec + kit_record::kX, ld32(rec + kit_record::kX) + ld32(rec + kit_record::kVelocityX));
    st32(rec + kit_record::kY, ld32(rec + kit_record::kY) + ld32(rec + kit_record::kVelocityY));
    k.call(f_06045120, 0xBC, rec + kit_record::kZ, ld32(target + 8), speed << 8);
    k.run(0xC0, 0xC2, 2);
    k.call(f_0600DF42, 0xC4, rec);
    leave(1, 0xB4);
}

// Adds up 0x001, 0x010 and 0x100 for x, y and z components that were already 0 on entry. One
// cleared in this call is counted in the next: if x stops now and the others are 0, the result is
// 0x110, then 0x111.
void f_060487E8(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060487E8);
    u32* r = ctx.r;
    k.run(0, 0x04, 4);
    push(ctx, r[13]);
    r[13] = 0;
    static constexpr u32 kBit[3] = {0x001, 0x010, 0x100};
    for (u32 axis = 0; axis < 3; axis++) {
        const u32 at = 0x06 + 0x2C * axis;
        k.run(at, at + 0x0A, 8);
        const u32 v = ld32(r[6] + 4 * axis);
        const u32 p = ld32(r[4] + 4 * axis), q = ld32(r[5] + 4 * axis);
        if (i32(v) < 0) {
            k.run(at + 0x0C, at + 0x16, 8);
            // The comparison is signed, so an overshoot, where the distance is negative, stops the
            // axis too. Position 0x00028000 and target 0x00020000 leave 0x8000, below the window
            // of 0x00010000.
            if (i32(p - q) < i32(r[7])) st32(r[6] + 4 * axis, 0);
        } else if (i32(v) > 0) {
            k.run(at + 0x18, at + 0x22, 8);
            if (i32(q - p) < i32(r[7])) st32(r[6] + 4 * axis, 0);
        } else {
            k.run(at + 0x24, at + 0x2A, 4);
            r[13] += kBit[axis];
        }
    }
    k.run(0x8A, 0x8C, 4);
    r[0] = r[13];
    r[13] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
