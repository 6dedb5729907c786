// A particle record's cycle: placed at a random offset beside (sometimes also
// ahead of) where it stands, it travels along its heading for a forward
// range, wanders with a drifting heading and a jittering speed for 15 to 30
// frames and then jumps back home.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Runs one phase of the record's cycle per call, with the phase number kept in the byte at kSize.
// Speed, lateral range and forward range come in through r5 to r7 on each call, and the later
// phases compare against them again, so they should stay the same through a cycle. Placing fills
// in the countdown, speed, drift side and wander angle for those phases, while the home position
// is only read and must be set beforehand. r0 returns 0 for placed, 1 for moved, 2 for back home,
// and the phase itself when it is none of the three.
Routine r_060484F2{module, 0x060484F2, f_060484F2, 282};

namespace {
constexpr u32 kCountdown = 2; // byte
constexpr u32 kHomeX = 60;
constexpr u32 kHomeY = 64;
constexpr u32 kTravelled = 68;
constexpr u32 kSpeed = 72;
constexpr u32 kDriftSide = 74; // 0 grows, 1 shrinks, 2 none
constexpr u32 kWander = 76;
constexpr u32 kQuarterTurn = 0x4000;

enum : u32 { kPlacing = 1, kTravelling = 2, kWandering = 3 };

void advance(u32 rec) {
    st32(rec + kit_record::kX, ld32(rec + kit_record::kX) + ld32(rec + kit_record::kVelocityX));
    st32(rec + kit_record::kY, ld32(rec + kit_record::kY) + ld32(rec + kit_record::kVelocityY));
}
} // namespace

void f_060484F2(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060484F2);
    u32* r = ctx.r;
    k.run(0, 0x12, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 rec = r[4];
    const u32 speed = exts16(r[5]), lateral = exts16(r[6]), whole_lateral = r[6];
    st16(r[15], r[7]);
    r[14] = rec;
    r[13] = speed;
    r[12] = lateral;
    const auto leave = [&](u32 result, u32 at) {
        k.run(at, at + 10, 9);
        r[0] = result;
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    const u32 phase = ld8(rec + kit_record::kSize);
    k.run(0x14, 0x22, 12);
    if (phase == kPlacing) {
        const u32 t = remainder(ctx, k.tm, k.call(f_0605B91E, 0x24), lateral, k.base + 0x2C);
        k.run(0x2C, 0x3A, 10);
        const u32 t16 = exts16(t);
        u32 side = t;
        // With lateral 40 this takes t = 0 and t = 36 to 39. The record is then also put ahead and
        // given the full lateral offset, and its phase is raised here as well as at the end of
        // placing, so it goes from 1 to 3 and skips travelling.
        if (t16 == 0 || i32(lateral - t16) <= 4) {
            const u32 forward = lds16(r[15]);
            const u32 f = remainder(ctx, k.tm, k.call(f_0605B91E, 0x3C), forward, k.base + 0x44);
            st16(r[15], f);
            k.run(0x44, 0x50, 10);
            k.call(f_06016520, 0x52, rec + kit_record::kX, ld16(rec + kit_record::kHeading),
                   lds16(r[15]) << 8);
            k.run(0x56, 0x5E, 6);
            st8(rec + kit_record::kSize, ld8(rec + kit_record::kSize) + 1);
            side = whole_lateral;
        }
        const u32 s = k.call(f_0605B91E, 0x60) & 15;
        k.run(0x64, 0x7A, 14);
        u32 angle;
        if (s < 8) {
            st16(rec + kDriftSide, 1);
            angle = ld16(rec + kit_record::kHeading) - kQuarterTurn;
        } else {
            st16(rec + kDriftSide, 0);
            angle = ld16(rec + kit_record::kHeading) + kQuarterTurn;
        }
        k.call(f_06016520, 0x7C, rec + kit_record::kX, angle, exts16(side) << 8);
        k.run(0x80, 0x82, 2);
        // Two draws in 16 cancel the drift. This comes after the side is chosen, so it overrides
        // the 0 or 1 stored above without changing the offset.
        if ((k.call(f_0605B91E, 0x84) & 15) < 2) {
            k.run(0x88, 0x8C, 3);
            st16(rec + kDriftSide, 2);
        }
        k.run(0x8E, 0x96, 6);
        k.call(f_06045F14, 0x98, rec + kit_record::kVelocityX, ld16(rec + kit_record::kHeading), speed);
        k.run(0x9C, 0x9E, 3);
        st16(rec + kSpeed, speed);
        const u32 c = k.call(f_0605B91E, 0xA0);
        k.run(0xA4, 0xBA, 16);
        // Wandering lowers the count before testing it, so a count of 15 gives 14 moves and the
        // jump home on the fifteenth call.
        st8(rec + kCountdown, (c & 15) + 15);
        st32(rec + kTravelled, 0);
        st16(rec + kWander, 0);
        st8(rec + kit_record::kSize, ld8(rec + kit_record::kSize) + 1);
        return leave(0, 0x224);
    }
    if (phase == kTravelling) {
        k.run(0xBC, 0xE4, 24);
        advance(rec);
        st32(rec + kTravelled, ld32(rec + kTravelled) + speed);
        // The forward range is scaled by 256 to match the speed, and the test is strict: with
        // range 10 and speed 256 the total after ten calls is 2560, not above the limit, so the
        // eleventh call ends the phase.
        if (i32(ld32(rec + kTravelled)) > i32(lds16(r[15]) << 8)) {
            k.run(0xE6, 0xEA, 4);
            st8(rec + kit_record::kSize, ld8(rec + kit_record::kSize) + 1);
        }
        k.run(0xEC, 0xEE, 2);
        k.call(f_0600F03E, 0xF0, rec);
        return leave(1, 0x224);
    }
    if (phase != kWandering) return leave(phase, 0x224);
    k.run(0xF4, 0xFA, 6);
    const u32 side = lds16(rec + kDriftSide);
    if (side == 0 || side == 1) {
        const u32 s = k.call(f_0605B91E, 0xFC) & 15;
        k.run(0x100, 0x102, 2);
        const u32 a = k.call(f_0605B91E, 0x104) & 0x07FF;
        k.run(0x108, 0x11A, 12);
        // Ten draws in 16 turn the wander towards the side the record was placed on, six against
        // it: s = 3 grows it for side 0 and shrinks it for side 1, and s = 12 does the reverse.
        const bool grow = (s < 10) == (side == 0);
        st16(rec + kWander, grow ? ld16(rec + kWander) + a : ld16(rec + kWander) - a);
    }
    k.run(0x11C, 0x128, 10);
    const u32 count = (ld8(rec + kCountdown) - 1) & 0xFF;
    st8(rec + kCountdown, count);
    if (count == 0) {
        k.run(0x12A, 0x13A, 12);
        // The velocity and heading stay as they are; the next call places the record again,
        // starting from home.
        st32(rec + kit_record::kX, ld32(rec + kHomeX));
        st32(rec + kit_record::kY, ld32(rec + kHomeY));
        st8(rec + kit_record::kSize, kPlacing);
        return leave(2, 0x224);
    }
    const u32 jitter = k.call(f_0605B91E, 0x13C) & 15;
    k.run(0x140, 0x150, 10);
    const u32 now = lds16(rec + kSpeed);
    if (jitter < 10) {
        // Slowing is likelier than gaining speed, but it stops at 8 or below, so a positive speed
        // stays positive: 20 falls to 12, then 4, and holds there until a draw of 10 or more.
        if (i32(now) > 8) st16(rec + kSpeed, now - 8);
    } else if (i32(now) < i32(speed)) {
        st16(rec + kSpeed, now + 8);
    }
    k.run(0x152, 0x162, 10);
    // The wander angle is added for this velocity only; the stored heading stays unchanged for the
    // next placing.
    k.call(f_06045F14, 0x164, rec + kit_record::kVelocityX,
           ld16(rec + kit_record::kHeading) + ld16(rec + kWander), lds16(rec + kSpeed));
    k.run(0x168, 0x17A, 14);
    advance(rec);
    k.call(f_0600F03E, 0x17C, rec);
    leave(1, 0x224);
}

} // namespace p_mnk
