// The launcher's child: it rides on its parent until the parent signals the
// launch with a negative word +114, then flies off along +y with a growing
// speed while its depth closes in on 0. Shot down it explodes where it is,
// slows to a stop and frees itself when the explosion ends; off screen, or
// with its parent gone while attached, it frees itself at once. No score.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Drives one child slot through the phases in its phase byte: 0 sets it up and runs straight on
// into 1, riding; 2 is flight and 3 the explosion. Riding and flight share a closing part that
// moves, hit-tests and draws, and that can itself switch the slot to phase 3. The functions hand
// over to one another as their last act, and every path has to end in one call of leave, which
// undoes the pushes made on entry.
Routine r_060E29B2{module, 0x060E29B2, f_060E29B2, 229};

namespace {
using namespace l_slot;

constexpr u32 kChildKind = 124;
constexpr u32 kSizeByte = 16;
constexpr u32 kScreenX = 28;
constexpr u32 kScreenY = 30;
constexpr u32 kPatterns = 108;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kAcceleration = 80;  // the y offset's long, once launched
constexpr u32 kLaunchSignal = 114; // the parent's word: negative launches
constexpr u32 kHitPointsTable = 0x060ECB44;
constexpr u32 kFlightScript = 0x060EF7E2;
constexpr u32 kExplosionScript = 0x0606E83A;
constexpr u32 kExplosionPatterns = 0x060759D4;
constexpr u32 kLaunchSound = 43;
constexpr u32 kExplosionColour = 0x0680;
constexpr u32 kDepthStep = 0x00010000;
constexpr u32 kDepthBias = 0xFFF40000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kHitKinds = 0xC5;
constexpr u32 kSlowFrames = 20;

namespace at {
// Offsets of the calls from the start of the routine. The code normally resumes four bytes on,
// behind the two-byte jsr and its delay slot: kReset is at 0x3A and the next run starts at 0x3E.
constexpr u32 kReset = 0x3A;
constexpr u32 kHitPoints = 0x44;
constexpr u32 kFollow = 0x7E;
constexpr u32 kFlightStart = 0xA0;
constexpr u32 kSound = 0xA8;
constexpr u32 kProgress = 0xB4;
constexpr u32 kFlightStep = 0xD8;
constexpr u32 kDepth = 0xE6;
constexpr u32 kMove = 0xEE;
constexpr u32 kHitTest = 0xF6;
constexpr u32 kExplosionStart = 0x11E;
constexpr u32 kSlowSteps = 0x128;
constexpr u32 kOffScreen = 0x134;
constexpr u32 kDraw = 0x14E;
constexpr u32 kSlow = 0x15C;
constexpr u32 kExplosionStep = 0x164;
constexpr u32 kExplosionMove = 0x176;
constexpr u32 kExplosionDraw = 0x17E;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x180, 0x188, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

// Closes phases 1 and 2 and any unlisted phase value. It may store phase 3, so a caller that
// changes the phase must do so before coming here, or it would overwrite the explosion.
void flight_tail(const OverlayCode& c, u32 s) {
    c.run(0xDC, 0xE8, 6);
    c.call(p_mnk::f_0602AA4A, at::kDepth, s + kRecord, kDepthStep);
    c.run(0xEA, 0xF0, 3);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0xF2, 0xF8, 3);
    const u32 hit = c.call(p_mnk::f_060279BC, at::kHitTest, s);
    c.run(0xFA, 0xFE, 3);
    // A negative result means destroyed. This path returns without drawing; the explosion is drawn
    // from the next call on.
    if (i32(hit) < 0) {
        c.run(0x100, 0x120, 18);
        st8(s + kPhase, 3);
        st32(s + kPatterns, kExplosionPatterns);
        st16(s + kPattern, 1);
        st16(s + kColour, kExplosionColour);
        c.call(p_mnk::f_0601617C, at::kExplosionStart, s + kRecord, kExplosionScript);
        c.run(0x122, 0x12A, 4);
        c.call(p_mnk::f_06016E34, at::kSlowSteps, s, kSlowFrames);
        return leave(c);
    }
    c.run(0x12C, 0x136, 4);
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFF) {
        c.run(0x138, 0x13C, 2);
        // The slot is free from here, but the code runs on and draws the child once more.
        st8(s + kKind, 0);
    }
    c.run(0x13E, 0x150, 6);
    c.call(p_mnk::f_0600EC4C, at::kDraw, s + kRecord, kDepthBias);
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x30, 0x3C, 6);
    st8(s + kKind, kChildKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x3E, 0x46, 4);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x48, 0x72, 26);
    st8(s + kSizeByte, 16);
    st16(s + kPattern, 9);
    st8(s + kCredit, 0);
    st8(s + kHitMask, kHitKinds);
    st16(s + kHitShape, 1);
    st8(s + kDamage, 10);
    st16(s + kScreenX, 0);
    st16(s + kScreenY, 0);
    // The switch falls through, so the child already follows its parent in the call that set it
    // up.
    st8(s + kPhase, 1);
}

void attached(const OverlayCode& c, u32 s) {
    c.run(0x74, 0x80, 4);
    // Has to come before the launch test: on failure the slot is freed and the parent pointer is
    // not read.
    if (c.call(p_mnk::f_06015A52, at::kFollow, s) == 0xFFFFFFFF) {
        c.run(0x82, 0x86, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x88, 0x94, 8);
    // Read as a signed word: the launcher's 0xFFFF is -1 and launches, its 0 keeps the child
    // riding.
    if (i16(ld16(ld32(s + kParent) + kLaunchSignal)) >= 0) return flight_tail(c, s);
    c.run(0x96, 0xA2, 5);
    c.call(p_mnk::f_0601617C, at::kFlightStart, s + kRecord, kFlightScript);
    c.run(0xA4, 0xAA, 3);
    c.call(p_mnk::f_060120EC, at::kSound, kLaunchSound);
    c.run(0xAC, 0xB6, 5);
    const u32 acceleration = c.call(p_mnk::f_0602AF34, at::kProgress, 0x4000, 0x8000);
    c.run(0xB8, 0xC6, 10);
    // Reuses the long that held the y offset while riding; phase 2 never goes back to attached, so
    // the offset is no longer needed.
    st32(s + kAcceleration, acceleration);
    st8(s + kCredit, kLockOnTarget);
    st8(s + kPhase, 2);
    flight_tail(c, s);
}

void launched(const OverlayCode& c, u32 s) {
    c.run(0xC8, 0xDA, 12);
    // Grows once per call: an acceleration of 0x4000 adds 0x10000 in four calls. The launching
    // call adds nothing, as attached goes directly to flight_tail.
    st32(s + kVelocityY, ld32(s + kVelocityY) + ld32(s + kAcceleration));
    c.call(p_mnk::f_0601612A, at::kFlightStep, s + kRecord);
    flight_tail(c, s);
}

// Has no hit test, so an exploding child cannot be destroyed a second time. When the script ends,
// the slot is freed without a last move or draw.
void exploding(const OverlayCode& c, u32 s) {
    c.run(0x152, 0x15E, 5);
    c.call(p_mnk::f_0601706A, at::kSlow, s + kRecord);
    c.run(0x160, 0x166, 3);
    const u32 step = c.call(p_mnk::f_0601612A, at::kExplosionStep, s + kRecord);
    c.run(0x168, 0x16C, 3);
    if (i32(step) < 0) {
        c.run(0x16E, 0x170, 2);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x172, 0x178, 3);
    c.call(p_mnk::f_060163C2, at::kExplosionMove, s);
    c.run(0x17A, 0x17E, 3);
    c.call(p_mnk::f_0600E6E6, at::kExplosionDraw, s + kRecord);
    leave(c);
}
} // namespace

void f_060E29B2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E29B2);
    c.run(0x00, 0x10, 8);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    c.run(0x12, 0x2E, 14);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        [[fallthrough]];
    case 1:
        return attached(c, s);
    case 2:
        return launched(c, s);
    case 3:
        return exploding(c, s);
    default:
        return flight_tail(c, s);
    }
}

} // namespace p_stg_l
