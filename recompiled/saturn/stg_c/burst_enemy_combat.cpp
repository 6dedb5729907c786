// The burst-firing enemy in combat: hit test and destruction (score, count
// and the motion of its fall), its movement script and behaviour modes or
// the carried drift, the burst fire with its pauses, and leaving the screen.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/burst_enemy.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

// The view-box test of the last enemy group, whose header cannot share a
// translation unit with the group above.
namespace p_stg_c::burst_enemy {

namespace {
// Carries one enemy slot through a frame of combat. is_destroyed() comes first and hands over to
// shot_down(), which ends the frame; otherwise a carried enemy drifts, and a free one runs its
// script, its behaviour and then its guns. Placing, moving, the exit test and drawing follow for
// both. The burst word holds shots fired in its high byte and the burst length in its low byte;
// the countdown word likewise pairs the frames left with their reload value.
constexpr u32 kHitReaction = 0x060EB010;
constexpr u32 kExplosion = 0x0602C69E;
constexpr u32 kScore = 2000;
constexpr u32 kDestroyedMark = 0xFFF;
constexpr u32 kModeMask = 0xF00, kLeaving = 0xE00, kReversed = 0x300, kHoldFire = 0x1000;
constexpr u32 kDrift = 6, kCarriedLimit = 0x1999;
constexpr i32 kDepthLimit = 0x200000;
constexpr i32 kLowestFiringY = 30;
constexpr u32 kShotParameter = 0x1000;

namespace at {
constexpr u32 kHit = 0x1B0, kReleaseSeparate = 0x1E0, kAward = 0x25C, kVariantDraw = 0x26C,
              kTimerDraw = 0x274;
constexpr u32 kSettle = 0x290, kDriftDraw = 0x2F6, kClamp = 0x314, kScript = 0x322, kBehaviour = 0x326;
constexpr u32 kDistance = 0x346, kProximity = 0x352, kFire = 0x410, kPauseDraw = 0x438, kPlace = 0x462;
constexpr u32 kMove = 0x468, kViewBox = 0x47C, kRelease = 0x484, kDraw = 0x4CA;
} // namespace at

u32 mode(u32 s) {
    return ld16(s + kBehaviour) & kModeMask;
}

bool is_destroyed(const OverlayCode& c, u32 s) {
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, kHitReaction) == 0xFFFFFFFFu) return true;
    // The low twelve bits all set let the behaviour word itself end the enemy, with no hit needed.
    if ((ld16(s + kBehaviour) & kDestroyedMark) == kDestroyedMark) return true;
    return (ld16(kPlayerFlags) & kForcedEnd) != 0;
}

void shot_down(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    // This byte has to be read before kVariant is overwritten with random bits further down. Kind
    // 4 gives no score and is not counted, just as set_up() leaves it out of the enemies that
    // appeared.
    if (ld8(s + kVariant + 1) == kSeparateKind) {
        c.call(p_mnk::f_0601788A, at::kReleaseSeparate, s);
        release_frame(ctx);
        ctx.r[4] = kExplosion;
        ctx.r[5] = s;
        branch_poll(ctx, c.tm);
        return jump(ctx, p_mnk::f_06007EC8);
    }
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    c.call(p_mnk::f_0602A246, at::kAward, s, kScore);
    st8(s + kKillFlags, 0);
    st8(s + kHitClass, 0);
    st16(s + kVariant, c.call(p_mnk::f_0605B91E, at::kVariantDraw) & 0x13);
    st16(s + kTimer, (c.call(p_mnk::f_0605B91E, at::kTimerDraw) & 31) + 32);
    st16(s + kAnimation, 0);
    st16(s + kDrawMode, ld16(s + kBaseDrawMode));
    c.call(p_mnk::f_06016E34, at::kSettle, s, 48);
    const u32 pattern = ld16(s + kPattern);
    if (pattern >= 4 && pattern <= 32) {
        // The heading pattern becomes the whole part of an 8.8 animation value: pattern 9 is
        // stored as 0x0800.
        st16(s + kAnimation, (pattern - 1) << 8);
        st16(s + kVariant, ld16(s + kVariant) | 0x1000);
    } else if (pattern >= 33 && pattern <= 41) {
        st16(s + kVariant, ld16(s + kVariant) | 0x2000);
    } else if (pattern >= 42) {
        // destroyed() counts down before it tests, so a timer of 1 brings the follow-up object on
        // its first frame.
        st16(s + kTimer, 1);
    }
    st8(s + part::kPhase, ld8(s + part::kPhase) + 1);
    release_frame(ctx);
    rts(ctx);
}

void drift(const OverlayCode& c, u32 s) {
    const u32 r = c.call(p_mnk::f_0605B91E, at::kDriftDraw);
    const u32 vy = ld32(s + part::kVelocityY);
    // The low random bit decides between 6 up and 6 down, so the vertical speed wanders a little
    // each frame.
    st32(s + part::kVelocityY, (r & 1) != 0 ? vy - kDrift : vy + kDrift);
    st32(s + part::kVelocityX,
         c.call(p_mnk::f_0602AE54, at::kClamp, ld32(s + part::kVelocityX), kCarriedLimit));
}

// Each test that fails ends the firing for the frame; the pause and the
// countdown run down only on frames that pass every test before them.
bool ready_to_fire(const OverlayCode& c, u32 s) {
    if ((ld16(s + kBehaviour) & kHoldFire) != 0) return false;
    const u32 distance =
        c.call(p_mnk::f_0605B2F4, at::kDistance, lds16(kFiringDistances + 2 * progress_row(5)));
    if (c.call(p_mnk::f_06045E40, at::kProximity, s + 16, distance, 0) != 1) return false;
    const i32 z = i32(ld32(s + part::kZ));
    // Depth must lie within 32.0 either way. Negating as unsigned keeps the most negative value
    // defined, and it then fails the test as 0x80000000.
    if ((z < 0 ? 0 - u32(z) : u32(z)) >= u32(kDepthLimit)) return false;
    if (ld8(s + kPause) != 0) {
        st8(s + kPause, ld8(s + kPause) - 1);
        return false;
    }
    if (mode(s) >= kLeaving) return false;
    // This is the field the hops use for their height, so there is no firing until the enemy is
    // back at height 0.
    if (ld32(s + kDepthOffset) != 0) return false;
    if (i32(lds16(s + kScreenY)) >= kLowestFiringY) return false;
    // Only the high byte counts: 0x0305 passes through 0x0205 and 0x0105 to 0x0005, and the shot
    // follows on the next frame that gets this far.
    if ((ld16(s + kCountdown) & 0xFF00) != 0) {
        st16(s + kCountdown, ld16(s + kCountdown) - 0x100);
        return false;
    }
    return true;
}

void fire(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    st16(s + kBurst, ld16(s + kBurst) + 0x100);
    push(ctx, kShotParameter);
    c.call(p_mnk::f_06047886, at::kFire, s, 0x100, 1, mode(s) >= kReversed ? 3 : u32(-12));
    ctx.r[15] += 4;
    const u32 burst = ld16(s + kBurst);
    // With a length of 3 the word goes 0x0103, 0x0203, 0x0303; the third shot makes the bytes
    // equal, and the burst gives way to a pause of 0 to 15 plus the base.
    if ((burst >> 8) == (burst & 0xFF)) {
        st16(s + kBurst, burst & 0xFF);
        st16(s + kCountdown, ld16(s + kCountdown) & 0xFF);
        st8(s + kPause, (c.call(p_mnk::f_0605B91E, at::kPauseDraw) & 15) + ld8(s + kPauseBase));
    } else {
        const u32 w = ld16(s + kCountdown);
        // The high byte is 0 here, as ready_to_fire() requires it, so OR is enough to reload it:
        // 0x0005 becomes 0x0505, five waiting frames.
        st16(s + kCountdown, w | ((w << 8) & 0xFF00));
    }
}
} // namespace

void combat(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    // Takes back the enemy's own vertical speed. The last frame left this field less the entry's
    // speed, and without the reload that would be subtracted again every frame.
    st32(s + part::kVelocityY, ld32(s + kStepY));
    if (is_destroyed(c, s)) return shot_down(c, s);
    if ((ld16(s + kVariant) & kCarried) != 0) {
        drift(c, s);
    } else {
        c.call(p_mnk::f_060344D4, at::kScript, s);
        // Runs after the script, so a new behaviour word acts in the same frame, and before the
        // firing test, which reads the mode and hop height it leaves.
        c.call(f_060E54C8, at::kBehaviour, s);
        if (ready_to_fire(c, s)) fire(c, s);
    }
    c.call(p_mnk::f_060156D8, at::kPlace, s);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    // Only modes 0xE00 and 0xF00 are tested against the view box; in other modes an enemy outside
    // it is kept.
    if (mode(s) >= kLeaving && c.call(p_mnk::f_0604ED24, at::kViewBox, s) == 0xFFFFFFFFu) {
        c.call(p_mnk::f_0601788A, at::kRelease, s);
        st8(s + part::kKind, 0);
        release_frame(ctx);
        return rts(ctx);
    }
    st32(s + kStepY, ld32(s + part::kVelocityY));
    st32(s + part::kVelocityY, ld32(s + part::kVelocityY) - ld32(ld32(s + kEntry) + 52));
    c.call(f_060E5420, at::kDraw, s);
    release_frame(ctx);
    ctx.r[4] = s;
    ctx.r[5] = 0;
    ctx.r[6] = 0;
    branch_poll(ctx, c.tm);
    jump(ctx, p_mnk::f_06044768);
}

} // namespace p_stg_c::burst_enemy
