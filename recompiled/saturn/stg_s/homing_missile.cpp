// A missile that rides on the object that launches it while its launch
// animation plays, is let go along its heading, flies straight for five
// frames, brakes while it turns toward the nearer player and then speeds up
// to its cruise while it keeps homing within a narrower window. The turn
// windows compare the headings as plain numbers, not round the circle, so a
// player across the half-turn line is never turned to.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Drives one missile through three slot phases: set up, carried by its parent, and free flight.
// Setup runs on into the carried phase in the same call, and the end of the launch script switches
// to flight from the next call. In flight the mode halfword steps from straight to braking to
// cruising, each homing mode taking a fresh aim, then changing speed, heading and velocity in that
// order. A shared tail then advances the animation, runs the removal checks and draws. The
// parent's start word carries a bit that is raised at setup and cleared at release.
Routine r_060E8874{module, 0x060E8874, f_060E8874, 297};

namespace {
constexpr u32 kKind = 0x92;
// Indexed by progress / 32, so progress has to stay below 256 to remain inside the eight words; 70
// picks entry 2.
constexpr u32 kSlowdownSteps = 0x060EE490; // eight signed words by the game progress
constexpr u32 kLaunchScript = 0x060EDDF0;
constexpr u32 kFlightScript = 0x060EDE0C;
constexpr u32 kDrawData = 0x060F1304;
constexpr u32 kLaunchSound = 46;
constexpr u32 kHeldByMissile = 0x8000; // in the parent's start word
constexpr u32 kReleaseSpeed = 0x0400;
// Also passed as the turn limit while cruising, so changing it alters the steering as well as the
// lowest speed.
constexpr u32 kSlowestSpeed = 256;
constexpr u32 kCruiseSpeed = 0x0600;
constexpr i32 kBrakingWindow = 0x2800;
constexpr i32 kCruisingWindow = 0x1000;
constexpr u32 kStraightFrames = 5;

namespace at {
constexpr u32 kSize = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kPosZ = 0x3C;
constexpr u32 kVelocity = 0x40;
constexpr u32 kSpeed = 0x58;
constexpr u32 kHeading = 0x5E;
constexpr u32 kRecordWord82 = 0x62;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kDrawData = 0x6C;
constexpr u32 kSpawnWord = 0x70;
constexpr u32 kMode = 0x74;
constexpr u32 kCountdown = 0x7A;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90;
constexpr u32 kHitMask = 0x91;
} // namespace at
} // namespace

void f_060E8874(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E8874);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[10]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[12] = 0x06045F14;
    ctx.r[15] -= 16;
    const u32 steps = ctx.r[15];
    copy_table(steps, kSlowdownSteps, 16);
    // Drops the 16-byte table before the pops, which must mirror the pushes. It finishes the
    // routine, so callers have to return straight after it or the stack is popped twice.
    const auto leave = [&] {
        ctx.r[15] += 16;
        ctx.pr = pop(ctx);
        ctx.r[10] = pop(ctx);
        ctx.r[11] = pop(ctx);
        ctx.r[12] = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    };
    const auto remove = [&] {
        st8(s + p_mnk::slot::kKind, 0);
        leave();
    };
    // Rebuilds the velocity from the stored heading and speed, so it has to follow any change to
    // either.
    const auto velocity = [&](u32 jsr) {
        c.call(p_mnk::f_06045F14, jsr, s + at::kVelocity, lds16(s + at::kHeading), lds16(s + at::kSpeed));
    };
    const auto next_mode = [&] { st16(s + at::kMode, ld16(s + at::kMode) + 1); };
    // Turns toward the aim only when the two headings, as signed numbers, lie
    // closer than the window.
    const auto turn = [&](u32 jsr, u32 aim, i32 window, u32 limit) {
        const i32 d = i32(exts16(aim) - lds16(s + at::kHeading));
        if ((d < 0 ? -i64(d) : i64(d)) >= window) return;
        st16(s + at::kHeading, c.call(p_mnk::f_06031D96, jsr, lds16(s + at::kHeading), aim, limit));
    };

    const u32 state = ld8(s + p_mnk::slot::kPhase);
    ctx.r[0] = state;
    ctx.r[13] = 0;
    if (state == 0) {
        st8(s + p_mnk::slot::kKind, kKind);
        st16(s + at::kDrawFlags, 0x0080);
        st32(s + at::kDrawData, kDrawData);
        st16(s + at::kBaseColour, 0x03A0);
        st16(s + at::kColour, 0x03A0);
        // Both hit bytes stay 0 while the missile is carried; the mask is set only at release.
        st8(s + at::kHitFlags, 0);
        st8(s + at::kHitMask, 0);
        st16(s + at::kPattern, 1);
        st16(s + at::kHitShape, 1);
        st8(s + at::kSize, 8);
        st16(s + at::kSpeed, kReleaseSpeed);
        st16(s + at::kRecordWord82, 0x0180);
        const u32 parent = ld32(s + p_mnk::slot::kParent);
        // Raised with OR so the parent's other bits survive; release clears just this one.
        st16(parent + p_mnk::slot::kStartWord, ld16(parent + p_mnk::slot::kStartWord) | kHeldByMissile);
        c.call(p_mnk::f_0600C1F4, 0x7A, s + 16);
        c.call(p_mnk::f_0601617C, 0x84, s + 16, kLaunchScript);
        c.call(p_mnk::f_060120EC, 0x8C, kLaunchSound);
        st16(s + at::kCountdown, kStraightFrames);
        st16(s + at::kMode, 0);
        st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1);
    } else if (state != 1 && state != 2) {
        return leave();
    }

    // Tests the phase read on entry, so a missile set up in this call is also carried and drawn in
    // it.
    if (state <= 1) {
        if (c.call(p_mnk::f_06032912, 0xA2, s) == 0) return remove();
        // A negative result marks the end of the launch script. The velocity is first computed
        // here, from the heading at that moment and the release speed.
        if (i32(c.call(p_mnk::f_0601612A, 0xAE, s + 16)) < 0) {
            const u32 parent = ld32(s + p_mnk::slot::kParent);
            st16(parent + p_mnk::slot::kStartWord, ld16(parent + p_mnk::slot::kStartWord) & 0x7FFF);
            velocity(0xD0);
            c.call(p_mnk::f_0601617C, 0xDA, s + 16, kFlightScript);
            st8(s + at::kHitMask, 0x41);
            st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1);
        }
        c.call(p_mnk::f_0600F03E, 0xEA, s + 16);
        return leave();
    }

    ctx.r[11] = kSlowestSpeed;
    switch (lds16(s + at::kMode)) {
    case 0: {
        // The count of 5 reaches 0 on the fifth flight frame, so homing starts on the sixth. The
        // velocity from release is left untouched meanwhile.
        const u32 left = ld16(s + at::kCountdown) - 1;
        st16(s + at::kCountdown, left);
        if ((left & 0xFFFF) == 0) next_mode();
        break;
    }
    case 1: {
        const u32 aim = c.call(p_mnk::f_0604751E, 0x12A, s + 16);
        const u32 slowdown = ld16(steps + 2 * (ld32(p_mnk::kGameProgress) >> 5));
        st16(s + at::kSpeed, ld16(s + at::kSpeed) - slowdown);
        // The signed comparison also catches a speed that has dropped below 0. From 0x0400, a
        // slowdown of 32 would take 24 frames to reach 256.
        if (i32(lds16(s + at::kSpeed)) <= i32(kSlowestSpeed)) {
            st16(s + at::kSpeed, kSlowestSpeed);
            next_mode();
        }
        turn(0x17A, aim, kBrakingWindow, 0x0300);
        velocity(0x18C);
        break;
    }
    case 2: {
        const u32 aim = ctx.r[10] = c.call(p_mnk::f_0604751E, 0x1A2, s + 16);
        // Going from 256 to the cruise speed of 0x0600 at 16 a frame takes 80 frames.
        const u32 faster = lds16(s + at::kSpeed) + 16;
        st16(s + at::kSpeed, faster);
        st16(s + at::kSpeed, c.call(p_mnk::f_0602AE22, 0x1B4, faster, kCruiseSpeed));
        turn(0x1E2, aim, kCruisingWindow, kSlowestSpeed);
        velocity(0x1F4);
        break;
    }
    default:
        break;
    }

    c.call(p_mnk::f_0601612A, 0x204, s + 16);
    c.call(p_mnk::f_060163C2, 0x20C, s);
    // With this spawn bit set, z is also brought toward 0 by 1.0 a frame.
    if ((ld16(s + at::kSpawnWord) & 0x0080) != 0)
        c.call(p_mnk::f_06045120, 0x222, s + at::kPosZ, 0, 0x00010000);
    // Either check ends the missile before the draw call, so it isn't drawn on the frame it is
    // removed.
    if (c.call(p_mnk::f_0604ED9E, 0x230, s + 16, 0) == u32(-1)) return remove();
    if (c.call(p_mnk::f_06027F00, 0x248, s) == 0) return remove();
    c.call(p_mnk::f_0600F03E, 0x25A, s + 16);
    leave();
}

} // namespace p_stg_s
