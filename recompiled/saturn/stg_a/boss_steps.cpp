// The stage 2 boss's subroutines: its sway goal, the part sprites chosen by
// a direction, the approach goal and its eased approach step, the push that
// its attached parts report, and the aim of its drawing at a player.
#include "recompiled/saturn/stg_a/stg_a.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

// Works on the boss slot passed in r4, choosing numbers and handing them to shared movement
// helpers. f_060E230E sets a target position, and f_060E236E steps toward it, placing part sprites
// through f_060E1DD0. f_060E1D24 sets up the other movement and stores an acceleration in the same
// kGoalX and kGoalY words, so a change of movement needs the matching setup first. f_060E2408
// turns the parts' reports into velocity and clears them, and f_060E24B2 sets a limited heading
// goal and passes it on.
Routine r_060E1D24{module, 0x060E1D24, f_060E1D24, 86};
Routine r_060E1DD0{module, 0x060E1DD0, f_060E1DD0, 58};
Routine r_060E230E{module, 0x060E230E, f_060E230E, 48};
Routine r_060E236E{module, 0x060E236E, f_060E236E, 77};
Routine r_060E2408{module, 0x060E2408, f_060E2408, 85};
Routine r_060E24B2{module, 0x060E24B2, f_060E24B2, 44};

namespace {
using namespace boss_slot;

constexpr u32 kSwayFarEdge = 0x00600000;      // 96.0
constexpr u32 kApproachNearEdge = 0x00200000; // 32.0
constexpr u32 kSwayAcceleration = 1024;
constexpr u32 kSwayMaxSpeed = 128;
// Read as 16.16 like the positions, the two speeds are about 1.8 and 0.3.
constexpr u32 kPeakSpeed = 0x0001CCCC;
constexpr u32 kEndSpeed = 0x00004CCC;

// Push strength by the low three bits of a part's pattern word; 0 = none.
u32 push_strength(u32 pattern) {
    // Bits above the low three do not count: a pattern word of 0x0B acts as 3 and gives 0x300.
    switch (pattern & 7) {
    case 2:
    case 4:
        return 0x100;
    case 3:
        return 0x300;
    default:
        return 0;
    }
}

namespace at {
// The values mark a call's place within its own routine, so equal numbers such as kSwayDistance
// and kPart do not clash.
constexpr u32 kSwayAbsolute = 0x0C;
constexpr u32 kNearestShip = 0x2A;
constexpr u32 kSwaySide = 0x38;
constexpr u32 kSwayDistance = 0x4C;
constexpr u32 kSwayRemainder = 0x56;
constexpr u32 kSwayHeight = 0x74;
constexpr u32 kPart = 0x4C;
constexpr u32 kGoalRandom = 0x0A;
constexpr u32 kGoalAbsolute = 0x14;
constexpr u32 kGoalShift = 0x3A;
constexpr u32 kApproach = 0x16;
constexpr u32 kTravel = 0x24;
constexpr u32 kParts = 0x46;
constexpr u32 kPush0 = 0x2C;
constexpr u32 kPush1 = 0x56;
constexpr u32 kBraking = 0x6C;
constexpr u32 kBrake = 0x76;
constexpr u32 kAimAt = 0x0C;
constexpr u32 kLimit = 0x1C;
} // namespace at
} // namespace

void f_060E1D24(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1D24);
    const u32 s = ctx.r[4];
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 a = c.call(p_mnk::f_06056D1C, at::kSwayAbsolute, ld32(s + kX));
    // From 96.0 outward the steer word is minus the whole part of X: -100 at X = 100.0. The 16-bit
    // read at kX gets the upper half of the big-endian long.
    if (i32(a) >= i32(kSwayFarEdge)) {
        st16(s + kSteerWordX, 0 - lds16(s + kX));
    } else {
        const u32 ship = c.call(p_mnk::f_0602AFB6, at::kNearestShip, s);
        // Just the sign of this value is used, and 0 counts as positive. Without a ship it runs
        // from -256.0 to 255.0 in whole steps, half of them negative, so both sides are equally
        // likely.
        const u32 side = ship != 0 ? ld32(ship + kX) : (c.random(at::kSwaySide) & 0x01FF0000) + 0xFF000000;
        const u32 r2 = c.random(at::kSwayDistance);
        // The remainder helper takes its operands in r1 and r0, not in the argument list, so both
        // are set after the random call and right before this one.
        ctx.r[1] = r2;
        ctx.r[0] = 160;
        const u32 m = c.call(p_mnk::f_060567B8, at::kSwayRemainder);
        st16(s + kSteerWordX, i32(side) >= 0 ? m : 0 - m);
    }
    // Gives -96 to -33.
    st16(s + kSteerWordY, (c.random(at::kSwayHeight) & 63) - 96);
    st32(s + kGoalX, kSwayAcceleration);
    st32(s + kGoalY, kSwayAcceleration);
    st32(s + kVelocityZ, 0);
    st16(s + kSteerMaxSpeed, kSwayMaxSpeed);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060E1DD0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1DD0);
    const u32 s = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // The nearest of 16 directions.
    const u32 sector = u32(i32(exts16(ctx.r[5])) + 0x0800) >> 12 & 15;
    // Adding half a sector rounds to the nearest: 0x07FF gives sector 0, 0x0800 gives 1, and
    // 0xF7FF, which is -0x801, gives 15.
    const u32 entry = kPartSectorTable + 8 * sector;
    for (u32 k = 0; k < 4; k++) {
        const u32 w = ld16(entry + 2 * k);
        // Table words count records from 1 so that 0 can mean no sprite; 3 selects the record 32
        // bytes into the list.
        if (w != 0) c.call(p_mnk::f_0602AB8E, at::kPart, s, kPartOffsetRecords + (w - 1) * 16, 0);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_060E230E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E230E);
    const u32 s = ctx.r[4];
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    // One random number serves three choices: bits 16 to 22 the distance, bit 0 the side and bits
    // 0 to 5 the height, so side and height are not independent.
    const u32 r = c.random(at::kGoalRandom);
    if (i32(c.call(p_mnk::f_06056D1C, at::kGoalAbsolute, ld32(s + kX))) < i32(kApproachNearEdge)) {
        // 64.0 to 191.0 from the centre, on either side. From 32.0 outward this is skipped and the
        // goal X keeps its earlier value.
        const u32 x = (r & 0x007F0000) + 0x00400000;
        st32(s + kGoalX, (r & 1) ? 0 - x : x);
    }
    st32(s + kGoalY, 0xFFD00000 - c.call(p_mnk::f_0605B2F4, at::kGoalShift, r & 63));
    st32(s + kGoalZ, 0xFFF00000);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    // The arguments are set after the stack is unwound, and the jump lets the helper return
    // straight to this routine's caller.
    ctx.r[4] = s + kRecord;
    ctx.r[5] = s + kGoalX;
    jump(ctx, p_mnk::f_06016BD4);
}

void f_060E236E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E236E);
    const u32 s = ctx.r[4];
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 d = c.call(p_mnk::f_06016C30, at::kApproach, s + kRecord, s + kGoalX, kPeakSpeed, kEndSpeed);
    const u32 travel =
        exts8(c.call(p_mnk::f_060355B8, at::kTravel, ld32(s + kVelocityX), ld32(s + kVelocityY))) << 8;
    // Speeding up the parts face the travel, slowing down its reverse.
    const bool first_half = i32(d & 0xFFFF) > i32(lds16(s + kSteerWordX));
    // The reverse is half a turn away: travel 0x4000 picks sector 4, its reverse 0xC000 sector 12.
    c.call(f_060E1DD0, at::kParts, s, first_half ? travel : travel + 0xFFFF8000);
    // The approach helper's result is the return value; setting r0 after the sprite call keeps
    // that call from replacing it.
    ctx.r[0] = d;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060E2408(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2408);
    const u32 s = ctx.r[4];
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    // A turn word of 0 means no report. Without reports the pushes and f_06016E34 are skipped, but
    // f_0601706A below still runs.
    if (ld16(s + kTurn0) != 0 || ld16(s + kTurn1) != 0) {
        const u32 turns[2] = {kTurn0, kTurn1}, patterns[2] = {kPattern0, kPattern1},
                  calls[2] = {at::kPush0, at::kPush1};
        for (u32 j = 0; j < 2; j++) {
            if (ld16(s + turns[j]) == 0) continue;
            const u32 strength = push_strength(ld16(s + patterns[j]));
            if (strength != 0)
                c.call(p_mnk::f_06016520, calls[j], s + kVelocityX, lds16(s + turns[j]), strength);
            // Cleared even when the strength was 0, so a report is used up in one pass.
            st16(s + turns[j], 0);
        }
        c.call(p_mnk::f_06016E34, at::kBraking, s, 4);
    }
    c.call(p_mnk::f_0601706A, at::kBrake, s + kRecord);
    // Zero only when both pattern words are zero, so one test by the caller covers both parts.
    ctx.r[0] = lds16(s + kPattern0) | lds16(s + kPattern1);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_060E24B2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E24B2);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 a = exts8(c.call(p_mnk::f_06031ADC, at::kAimAt, s + kRecord));
    // The angle byte is widened to 16 bits and turned by half a circle: 0x7F gives 0x7F00 - 0x8000
    // = -0x100. The limit, 0x1000, is a sixteenth of a turn.
    st16(s + kHeadingGoal, c.call(p_mnk::f_0602AE22, at::kLimit, (a << 8) - 0x8000, 0x1000));
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[4] = s + obj::kHeading;
    ctx.r[5] = lds16(s + kHeadingGoal);
    ctx.r[6] = 32;
    jump(ctx, p_mnk::f_0602B3C8);
}

} // namespace p_stg_a
