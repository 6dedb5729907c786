// The turret gunship's stay and leaving: dashes at the players, free flight
// with its steering and volleys, the motion block that turns the hull after
// the turret, thrusts and counts the stay down, and the leave toward a
// heading away from the players until it is off screen.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/turret_gunship.h"

namespace p_stg_o::gunship {
namespace {
using namespace o_slot;

// Runs the part of the gunship's life in which it fights and then departs. stay_phases sends phase
// 2 to combat, which tests for hits, performs one step of a dash or of free flight and ends in
// motion_block; phase 3 runs motion_block alone, and other phases go to leaving. The steps share
// the slot: kState picks the dash step, kPhaseWord drives the pictures, and kFlags with kPattern
// decides whether motion_block thrusts. The turret turns first and hull_steering brings the hull
// after it, so the turret's heading is the hull's target. Once kStay is zero, motion_block picks a
// leave heading and raises the phase.
constexpr u32 kHitBlock = 0x060EF6C8;
// 1.0 in 16.16, the step handed over with the depth target both in the stay and while leaving.
constexpr u32 kDepthStep = 0x10000;

namespace at {
// Call positions as byte offsets in the handler's code. They must agree with the run ranges around
// them: the run before kHit ends at 0x564, two bytes past the call, because the SH-2 executes the
// delay slot before it enters the callee.
constexpr u32 kHit = 0x562;
constexpr u32 kDashVelocity = 0x576;
constexpr u32 kDashRandom = 0x5A0;
constexpr u32 kDashTurn = 0x5C4;
constexpr u32 kDashAdvance = 0x5D2;
constexpr u32 kAlignRandom = 0x612;
constexpr u32 kThrustAdvance = 0x63A;
constexpr u32 kRecoverAdvance = 0x666;
constexpr u32 kWebLock = 0x6C0;
constexpr u32 kDashAim = 0x6E0;
constexpr u32 kOnScreen = 0x712;
constexpr u32 kSpeedLimit = 0x720;
constexpr u32 kFreeVelocity = 0x75A;
constexpr u32 kSteering = 0x838;
constexpr u32 kVolley = 0x864;
constexpr u32 kDepth = 0x874;
constexpr u32 kThrustPush = 0x8C4;
constexpr u32 kFlames = 0x8C8;
constexpr u32 kHullTurn = 0x938;
constexpr u32 kMove = 0x942;
constexpr u32 kLeaveDepthRandom = 0x986;
constexpr u32 kLeaveAim = 0x9BA;
constexpr u32 kLeaveRandom = 0x9C2;
constexpr u32 kLeaveHit = 0xA9E;
constexpr u32 kLeaveDepth = 0xAAE;
constexpr u32 kLeaveFlames = 0xAC2;
constexpr u32 kTurretTurn = 0xB30;
constexpr u32 kLeaveHullTurn = 0xB8C;
constexpr u32 kLeaveVelocity = 0xBA0;
constexpr u32 kLeaveMove = 0xBAA;
constexpr u32 kLeaveTest = 0xBB4;
constexpr u32 kLeaveRelease = 0xBC0;
} // namespace at

u32 advance(const OverlayCode& c, u32 s, u32 jsr, u32 step, u32 count) {
    return c.call(p_mnk::f_06031A92, jsr, s + kPhaseWord, step, count);
}

// Both callers share this body, so its run ranges are counted back from the call: 0x938 gives a
// start of 0x90E, 0xB8C gives 0xB62. The hull is turned when the frame counter is a multiple of
// four and keeps its heading otherwise.
void hull_steering(const OverlayCode& c, u32 s, u32 jsr) {
    c.run(jsr - 0x2A, jsr - 0x22, 5);
    if ((ld32(p_mnk::kFrameCounter) & 3) != 0) return;
    c.run(jsr - 0x20, jsr - 0x02, 16);
    const u32 t = turret_of(s);
    // Half the remaining gap, so the turn slows as the hull closes in: a gap of 0x1000 gives
    // 0x800. The gap does not wrap, so headings 0x7000 and 0x9000 count as 0xE000 apart and give
    // 0x7000.
    u32 step = magnitude(heading_gap(ld16(t + kTurretHeading), ld16(s + kHeading))) >> 1;
    // Without this floor the halved step would shrink to nothing and alignment, which waits for
    // equal headings, could stall. A gap of 0x100 gives 0x80, raised to 0x100.
    if (step < 0x100) step = 0x100;
    st16(s + kHeading, c.call(p_mnk::f_06031D96, jsr, lds16(s + kHeading), lds16(t + kTurretHeading), step));
}

// Dash step 0x100: swings the turret while the pictures run from 9 up to 17. The aim was fixed
// when the dash began, but the random offset is drawn anew on each call, so the target jumps
// about.
void dash_turn(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x594, 0x5A2, 6);
    const u32 r = c.random(at::kDashRandom);
    c.run(0x5A4, 0x5C6, 18);
    const u32 aim = lds16(s + kDashAim), offset = (r & 7) << 12;
    // The offset, 0 to 0x7000 in steps of 0x1000, pulls the aim toward heading zero and may carry
    // it past. Aim 0x3000 with offset 0x5000 gives -0x2000; aim -0x4000 with offset 0x2000 gives
    // -0x2000 as well.
    const u32 target = i32(aim) >= 0 ? aim - offset : aim + offset;
    const u32 t = turret_of(s);
    // The address waits on the emulated stack during the call, and the pop below must match it or
    // r15 stays four bytes off.
    push(ctx, t + kTurretHeading);
    const u32 turned = c.call(p_mnk::f_06031D96, at::kDashTurn, lds16(t + kTurretHeading), target, 0x300);
    c.run(0x5C8, 0x5D4, 6);
    st16(pop(ctx), turned);
    const u32 w = advance(c, s, at::kDashAdvance, 64, 9);
    c.run(0x5D6, 0x5E6, 8);
    st16(s + kPattern, w + 9);
    if (ld16(s + kPattern) != 17) return;
    c.run(0x5E8, 0x5F4, 6);
    st16(s + kState, ld16(s + kState) + 0x100);
    // Leaves the phase word at the top of its range, from which thrust_step counts down.
    st16(s + kPhaseWord, 0x1000);
}

// Dash step 0x200: the turret is left alone here while hull_steering closes the gap, and the step
// ends when both headings are exactly equal.
void alignment(const OverlayCode& c, u32 s) {
    c.run(0x5F6, 0x604, 7);
    if (ld16(turret_of(s) + kTurretHeading) != ld16(s + kHeading)) return;
    if (ld32(s + kDepthTarget) == 0) {
        c.run(0x606, 0x614, 4);
        const u32 r = c.random(at::kAlignRandom);
        c.run(0x616, 0x61C, 3);
        // A depth from 0 to just under 64.0, drawn only when no target is pending, so a depth
        // already being approached is kept.
        st32(s + kDepthTarget, r & 0x003FFFFF);
    }
    c.run(0x61E, 0x62C, 8);
    st16(s + kState, ld16(s + kState) + 0x100);
    // The flag alone adds no speed; motion_block also wants a picture below 9, which thrust_step
    // reaches as it counts down.
    st16(s + kFlags, ld16(s + kFlags) | kThrust);
}

// Dash step 0x300: counts the pictures down to 1. The test sees the picture of the previous call,
// so motion_block still thrusts once with picture 1 before the flag is cleared here.
void thrust_step(const OverlayCode& c, u32 s) {
    c.run(0x62E, 0x634, 4);
    if (ld16(s + kPattern) != 1) {
        // 0xFF00 is -0x100 in a halfword, so the phase word runs backwards.
        const u32 w = advance(c, s, at::kThrustAdvance, 0xFF00, 17);
        c.run(0x63E, 0x642, 3);
        st16(s + kPattern, w + 1);
        return;
    }
    c.run(0x644, 0x658, 10);
    st16(s + kState, ld16(s + kState) + 0x100);
    st16(s + kFlags, ld16(s + kFlags) & 0xF7FF);
    st16(s + kPhaseWord, 0);
}

// Dash step 0x400: brings the pictures from 1 back to the rest picture 9, then clears the whole
// state halfword, which returns combat to free flight.
void recovery(const OverlayCode& c, u32 s) {
    c.run(0x65A, 0x660, 4);
    if (ld16(s + kPattern) != kRestPattern) {
        const u32 w = advance(c, s, at::kRecoverAdvance, 0x100, 9);
        c.run(0x66A, 0x66E, 3);
        st16(s + kPattern, w + 1);
        return;
    }
    c.run(0x670, 0x678, 4);
    st16(s + kPhaseWord, 0);
    st16(s + kState, 0);
}

// One frame without a dash: decides whether to start one, otherwise sets the velocity and runs the
// steering step and perhaps the volley. Velocity is computed before steering, so a turn of the
// turret affects the speed cut on the next call.
void free_flight(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x67A, 0x690, 10);
    bool dash = false;
    // A nonzero low byte means a volley stage or picture sequence is under way, and the request
    // and lock tests wait for it.
    if ((ld16(s + kState) & 0xFF) == 0) {
        c.run(0x692, 0x69A, 4);
        if ((ld16(s + kAttacks) & 1) != 0) {
            dash = true;
        } else {
            c.run(0x69C, 0x6B8, 12);
            st32(ctx.r[15], s + kFlags);
            // kDashing is still set on the first free frame after a dash, so the lock is asked for
            // at once and dashes can follow each other directly. Later frames ask once in eight.
            if ((ld16(ld32(ctx.r[15])) & kDashing) != 0 || (ld32(p_mnk::kFrameCounter) & 7) == 0)
                dash = c.call(p_mnk::find_enemy_web_lock_060214E0, at::kWebLock, s) == 0xFFFFFFFF;
        }
    }
    c.run(0x6C4, 0x6CA, 3);
    if (!dash && ld16(s + kStay) == 0) dash = true;
    if (dash) {
        c.run(0x6CC, 0x6E2, 10);
        st16(s + kFlags, ld16(s + kFlags) | kDashing);
        st16(s + kDashAim, c.call(p_mnk::f_06031B90, at::kDashAim, turret_of(s)));
        c.run(0x6E4, 0x702, 14);
        // Drops the dash request in bit 0 and keeps the attack count in the high byte.
        st16(s + kAttacks, ld16(s + kAttacks) & 0xFFFE);
        st16(s + kPhaseWord, 0);
        st16(s + kState, ld16(s + kState) + 0x100);
        return;
    }
    c.run(0x704, 0x714, 8);
    st16(s + kFlags, ld16(s + kFlags) & 0xFDFF);
    if (c.call(p_mnk::f_0604EBFC, at::kOnScreen, s + kRecord) == 0) {
        c.run(0x716, 0x722, 5);
        st16(s + kSpeed, c.call(p_mnk::f_0602AE22, at::kSpeedLimit, lds16(s + kSpeed), 0x600));
    }
    c.run(0x724, 0x75C, 28);
    const i32 d = i32(heading_gap(ld16(turret_of(s) + kTurretHeading), ld16(s + kHeading)));
    // Slows the hull by about 1/32 of its gap to the turret, in multiples of 4: a gap of 0x1000
    // gives 256 / 8 * 4 = 128. The cut goes into this frame's velocity and leaves the stored speed
    // alone.
    const i32 cut = (d >> 4) / 8 * 4;
    u32 speed = lds16(s + kSpeed) - u32(cut < 0 ? -cut : cut);
    if (i16(speed) < 0) speed = 0;
    c.call(p_mnk::f_06045F14, at::kFreeVelocity, s + kVelocityX, lds16(s + kHeading), speed);
    c.run(0x82E, 0x83A, 4);
    c.call(f_060E5A78, at::kSteering, s);
    c.run(0x83C, 0x866, 12);
    // Volleys are held back until the gunship is within 2.0 of depth zero.
    if (i32(magnitude(ld32(s + kZ))) < 0x20000) c.call(f_060E5F7C, at::kVolley, s);
}

void motion_block(const OverlayCode& c, u32 s) {
    c.run(0x868, 0x876, 6);
    const u32 r = c.call(p_mnk::f_06045120, at::kDepth, s + kZ, ld32(s + kDepthTarget), kDepthStep);
    c.run(0x878, 0x8A0, 20);
    // During the stay a nonzero result sends the gunship back to depth zero and lets alignment
    // draw a new depth. With kStay at zero the target must survive, since it is then the leave
    // depth.
    if (r != 0 && ld16(s + kStay) != 0) st32(s + kDepthTarget, 0);
    const u32 t = turret_of(s);
    st16(t + kTurretPattern, turret_pattern(ld16(t + kTurretHeading)));
    if (ld16(s + kPattern) < kRestPattern && (ld16(s + kFlags) & kThrust) != 0) {
        c.run(0x8A2, 0x8C6, 16);
        // In a dash the push grows as the picture falls, from 45 at picture 8 to 52 at picture 1.
        // Outside a dash it is a steady 8, which feeds the speed-up sequence of the steering step.
        const u32 add = (ld16(s + kState) & 0xFF00) != 0 ? 53 - ld16(s + kPattern) : 8;
        st16(s + kSpeed, ld16(s + kSpeed) + add);
        c.call(p_mnk::f_06016520, at::kThrustPush, s + kVelocityX, lds16(s + kHeading), lds16(s + kSpeed));
        flames(c, s, at::kFlames);
    }
    hull_steering(c, s, at::kHullTurn);
    c.run(0x93C, 0x944, 4);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0x946, 0x956, 8);
    const u32 stay = ld16(s + kStay);
    if (stay != 0) {
        // The count holds at 1 until the rest picture shows, so a dash, sequence or volley
        // finishes its pictures before the stay runs out.
        if (!(stay == 1 && ld16(s + kPattern) != kRestPattern)) st16(s + kStay, stay - 1);
        return drawing_tail(c, s);
    }
    c.run(0x958, 0x968, 8);
    if (ld32(s + kDepthTarget) == 0) {
        c.run(0x96A, 0x988, 6);
        const u32 rd = c.random(at::kLeaveDepthRandom);
        c.run(0x98A, 0x9B0, 18);
        // Leave depth of 128.0 to just under 192.0 on the side chosen by option bit 0. A target
        // still pending from a dash is used instead.
        st32(s + kDepthTarget,
             (ld16(s + kOptions) & 1) != 0 ? 0xFF800000 - (rd & 0x003FFFFF) : 0x00800000 + (rd & 0x003FFFFF));
    }
    c.run(0x9B2, 0x9BC, 4);
    const u32 a = exts16(c.call(p_mnk::f_06031B90, at::kLeaveAim, turret_of(s)));
    c.run(0x9BE, 0x9C4, 3);
    const u32 rh = c.random(at::kLeaveRandom);
    c.run(0x9C6, 0x9EA, 16);
    // From here on kOffset is a heading, no longer a turn-away offset. It lies 0x6000 to 0x9F00
    // from the aim, around the opposite direction: aim 0x1000 with a random part of 0x2000 gives
    // 0x9000, exactly half a turn away.
    st16(s + kOffset, a + 0x6000 + (rh & 0x3F00));
    st8(s + kPhase, ld8(s + kPhase) + 1);
    drawing_tail(c, s);
}

// A result of 0xFFFFFFFF from the hit call ends the frame in destruction, and neither flight nor
// motion runs.
void combat(const OverlayCode& c, u32 s) {
    c.run(0x558, 0x564, 6);
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock) == 0xFFFFFFFF) return destruction(c, s);
    c.run(0x566, 0x56E, 5);
    if ((ld16(s + kState) & 0x0F00) != 0) {
        c.run(0x570, 0x578, 4);
        c.call(p_mnk::f_06045F14, at::kDashVelocity, s + kVelocityX, lds16(s + kHeading), lds16(s + kSpeed));
    }
    c.run(0x57A, 0x592, 10);
    // The cases compare the whole halfword, so a dash step runs only while the low byte is zero.
    switch (lds16(s + kState)) {
    case 0x100:
        dash_turn(c, s);
        break;
    case 0x200:
        alignment(c, s);
        break;
    case 0x300:
        thrust_step(c, s);
        break;
    case 0x400:
        recovery(c, s);
        break;
    default:
        free_flight(c, s);
        break;
    }
    motion_block(c, s);
}

// Turns the turret to the heading in kOffset, lets the hull follow and flies on until f_0604ED24
// returns 0xFFFFFFFF. Dashes, steering and volleys are not run here, but the gunship can still be
// hit.
void leaving(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xA94, 0xAA0, 6);
    if (c.call(p_mnk::f_06027A2E, at::kLeaveHit, s, kHitBlock) == 0xFFFFFFFF) return destruction(c, s);
    c.run(0xAA2, 0xAB0, 6);
    c.call(p_mnk::f_06045120, at::kLeaveDepth, s + kZ, ld32(s + kDepthTarget), kDepthStep);
    c.run(0xAB2, 0xAC0, 8);
    // Gains 16 per call up to about 0x400; a speed of 0x3F8 ends at 0x408.
    if (i32(lds16(s + kSpeed)) < 0x400) st16(s + kSpeed, ld16(s + kSpeed) + 16);
    flames(c, s, at::kLeaveFlames);
    c.run(0xB14, 0xB32, 12);
    st32(ctx.r[15], turret_of(s));
    const u32 t = ld32(ctx.r[15]);
    st16(t + kTurretHeading,
         c.call(p_mnk::f_06031D96, at::kTurretTurn, lds16(t + kTurretHeading), lds16(s + kOffset), 0x100));
    c.run(0xB34, 0xB60, 18);
    st16(t + kTurretPattern, turret_pattern(ld16(t + kTurretHeading)));
    hull_steering(c, s, at::kLeaveHullTurn);
    c.run(0xB90, 0xBA2, 6);
    c.call(p_mnk::f_06045F14, at::kLeaveVelocity, s + kVelocityX, lds16(s + kHeading), lds16(s + kSpeed));
    c.run(0xBA4, 0xBAC, 3);
    c.call(p_mnk::f_060163C2, at::kLeaveMove, s);
    c.run(0xBAE, 0xBB6, 3);
    if (c.call(p_mnk::f_0604ED24, at::kLeaveTest, s) != 0xFFFFFFFF) return drawing_tail(c, s);
    c.run(0xBB8, 0xBC2, 4);
    // The release call gets the slot before removal ends its use.
    c.call(p_mnk::f_0601788A, at::kLeaveRelease, s);
    removal(c, s);
}
} // namespace

// Phase 3 skips the hit test and the velocity update, so the hull drifts on with the velocity it
// had. With kStay at zero motion_block runs its leave choice again there and raises the phase once
// more.
void stay_phases(const OverlayCode& c, u32 s, u32 phase) {
    if (phase == 2) return combat(c, s);
    if (phase == 3) {
        c.run(0x866, 0x866, 1);
        return motion_block(c, s);
    }
    leaving(c, s);
}

} // namespace p_stg_o::gunship
