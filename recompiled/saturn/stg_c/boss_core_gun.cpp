// The stage 4 boss's core (kind 126): rides on the boss body at a fixed
// distance along two of the body's angle words, arms when the body reaches
// phase 2 and fires fans of nine linked shots while the fire-mode word is
// negative. Below half its hit points it turns to its damaged pattern and
// releases further objects; destroyed (or told so by a positive fire mode)
// it ends the boss fight and stays on the body as a smoking wreck.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/stg_c.h"
#include "recompiled/saturn/stg_c/stg_c_memory.h"

namespace p_stg_c {

// Runs one frame of the core: checks its link to the body, follows the body's angles, then acts by
// phase. Set-up leads to waiting, waiting to armed once the body is ready, and armed to wreck,
// which has no way back. hit_step() can damage the core, while touch_step() serves the phases that
// must not. The timer byte has two uses, the fan interval while armed and the fragment delay in
// the wreck. Each path pops the handler's frame exactly once, mostly through draw(), so nothing
// may touch the emulated stack after it.
Routine r_060E2CE6{module, 0x060E2CE6, f_060E2CE6, 573};

namespace {
constexpr u32 kKindByte = 126;
constexpr u32 kPattern = 20;
constexpr u32 kIntact = 2, kDamaged = 3;
constexpr u32 kMountRadius = 88;
constexpr u32 kHitShape = 0x8E, kHitPoints = 0x92, kStartHitPoints = 0x94;
constexpr u32 kTimer = 0x96, kAttempts = 0x97, kWeight = 0x9E;
constexpr u32 kParentPitch = 0x30, kParentHeading = 0x32, kAttackMode = 0x74;
constexpr u32 kArmingPhase = 2, kBodyDefeated = 13;
constexpr u32 kDepthLift = 0x00140000; // 20.0
constexpr u32 kScore = 100000;
constexpr u32 kFanShots = 9;
constexpr u32 kFastFire = 0xFFFFFFFE; // -2

constexpr u32 kIntervalRows = 0x060E5B60;
constexpr u32 kHitBlock = 0x060E5C50;
constexpr u32 kFanOffsets = 0x060E6250;
constexpr u32 kFanStart = 0x060E6274;
constexpr u32 kFanEnd = 0x060E6286;
constexpr u32 kFragment = 0x060E6994;
constexpr u32 kFanList = 0x060E8038;
constexpr u32 kDamageList = 0x060E80D8;
constexpr u32 kDebrisHandler = 0x060308A0;
constexpr u32 kExplosionHandler = 0x0602C330;

// Value 2 has no name and is not set by the handler; the default case would run it as a hit test
// without firing.
enum Phase : u32 { kSetUp, kWaiting, kArmed = 3, kWreck = 4 };

// Where the handler's calls return to, from its entry.
namespace at {
constexpr u32 kParentCheck = 0x0E, kMount = 0x30, kHitPointsSet = 0x4A, kClear = 0x52, kInterval = 0xA6;
constexpr u32 kTurn = 0xE4, kBlend = 0xF4, kFan = 0x118, kReload = 0x12C;
constexpr u32 kFragmentCall = 0x176, kKind = 0x184, kTimerDraw = 0x1B0;
constexpr u32 kHit = 0x1D2, kRelease = 0x21A, kScoreCall = 0x25C, kDefeated = 0x266, kTouch = 0x28A;
} // namespace at

// Works on the slot at address s through the handler's call context; it holds no state of its own,
// so slot memory is read afresh at each use.
struct Core {
    const OverlayCode& c;
    u32 s;

    u32 parent() const { return ld32(s + part::kParent); }
    i32 fire_mode() const { return i32(lds16(kCoreFireMode)); }
    void phase(u32 p) const { st8(s + part::kPhase, p); }

    void leave() const {
        SH2Context& ctx = c.ctx;
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
    }
    void draw() const {
        // The frame is popped before r4 is loaded, so the jump below is a tail call that returns
        // to the handler's caller.
        leave();
        c.ctx.r[4] = s + 16;
        branch_poll(c.ctx, c.tm);
        jump(c.ctx, p_mnk::f_0600F03E);
    }
    void set_up() const {
        st8(s + part::kKind, kKindByte);
        c.call(p_mnk::f_0602AE7C, at::kHitPointsSet, s, kHitPointTable);
        c.call(p_mnk::f_0602AD64, at::kClear, s);
        st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
        st16(s + part::kDrawFlags, 0xA0);
        st32(s + part::kGraphics, kPartGraphics);
        st16(s + kPattern, kIntact);
        st16(s + part::kColour, 0x700);
        st16(s + part::kBaseColour, 0x700);
        st16(s + part::kSize, 0x0100);
        st16(s + part::kHeading, 0);
        st16(s + part::kAim, 0);
        st8(s + part::kHitClass, 0x84);
        st8(s + part::kLockFlags, 0x40);
        st16(s + kHitShape, 10);
        st16(s + kWeight, 0x3000);
        st16(s + kMountRadius, 0x3A00);
        c.call(p_mnk::f_0602AEAA, at::kInterval, s, kIntervalRows);
        // The set-up frame ends without drawing, because mount() is skipped in this phase and the
        // core has no place on the body yet.
        phase(kWaiting);
        leave();
        rts(c.ctx);
    }
    void mount() const {
        const u32 p = parent();
        st16(s + part::kAim, ld16(p + kParentPitch));
        st16(s + part::kHeading, ld16(p + kParentHeading));
        c.call(p_mnk::f_06016032, at::kMount, p + 16, s + 16);
        // The lift is added after the placement call, so it comes on top of the Z found from the
        // body.
        st32(s + part::kZ, ld32(s + part::kZ) + kDepthLift);
    }
    // The fan: nine list entries rewritten from the offsets and the blended
    // directions, then spawned linked to the core, then the next interval.
    void fan() const {
        for (u32 i = 0; i < kFanShots; i++) {
            const u32 e = kFanList + 16 * i;
            // The offsets are copied from the table for every fan because the turn below works on
            // the list entry itself; without a fresh copy, each fan would be turned on top of the
            // last.
            st16(e + 4, ld16(kFanOffsets + 4 * i));
            st16(e + 6, ld16(kFanOffsets + 4 * i + 2));
            c.call(p_mnk::f_06015AE6, at::kTurn, e + 4, lds16(s + part::kHeading));
            const u32 d =
                c.call(p_mnk::f_0602AF0C, at::kBlend, lds16(kFanStart + 2 * i), lds16(kFanEnd + 2 * i));
            st16(e + 10, d + 0x100);
        }
        push(c.ctx, 0x8040); // 64 slots from the last one down
        c.call(p_mnk::f_06032562, at::kFan, s, kFanList, lds16(s + part::kHeading), 0x100);
        // Drops the stacked fifth argument. Left there, it would be popped as PR by leave().
        c.ctx.r[15] += 4;
        if (lds16(kCoreFireMode) == kFastFire) {
            st8(s + kTimer, c.call(p_mnk::f_0602AF0C, at::kReload, 20, 10));
        } else {
            const u32 row = lds16(parent() + kAttackMode);
            // Each attack mode has a row of eight bytes, one for every 32 steps of progress: mode
            // 2 at progress 70 reads byte 2 * 8 + 2 = 18. Progress has to stay below 256 to keep
            // within the row.
            st8(s + kTimer, ld8(kIntervalRows + 8 * row + (ld32(p_mnk::kGameProgress) >> 5)));
        }
    }
    void half_damage() const {
        // The pattern doubles as the once-only mark: after the change to kDamaged this test sends
        // later frames straight to draw().
        if (ld16(s + kPattern) != kIntact) return draw();
        const i32 half = i32(lds16(s + kStartHitPoints)) / 2;
        // The half is rounded down and must be undercut: from 101 points the limit is 50, so 50
        // left does nothing and 49 sets off the release.
        if (!(i32(lds16(s + kHitPoints)) < half)) return draw();
        st16(s + kPattern, kDamaged);
        push(c.ctx, 0x8030); // 48 slots from the last one down
        c.call(p_mnk::f_060321C2, at::kRelease, s + 16, kDamageList, lds16(s + part::kHeading), 0xD0);
        c.ctx.r[15] += 4;
        if (lds16(kBossDamageStage) == 0) st16(kBossDamageStage, 1);
        draw();
    }
    void destruction() const {
        phase(kWreck);
        // A timer of 0 makes the wreck throw its first fragment on the very next frame.
        st8(s + kTimer, 0);
        st8(parent() + part::kPhase, kBodyDefeated);
        st16(s + part::kColour, 0x700);
        st16(s + kPattern, kDamaged);
        c.call(p_mnk::f_0602A246, at::kScoreCall, s, kScore);
        st8(s + part::kLockFlags, 0);
        c.call(p_mnk::f_0602AB84, at::kDefeated);
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        draw();
    }
    void hit_step() const {
        const u32 p = parent();
        st32(s + part::kVelocityX, ld32(p + part::kVelocityX));
        st32(s + part::kVelocityY, ld32(p + part::kVelocityY));
        st32(s + part::kVelocityZ, ld32(p + part::kVelocityZ));
        const u32 r = c.call(p_mnk::f_06027D42, at::kHit, s, kHitBlock);
        // A positive fire mode destroys the core whatever its hit points. Since destruction()
        // leaves for the wreck phase, which does not come back here, score and count are given
        // once.
        if (i32(r) < 0 || fire_mode() > 0) return destruction();
        half_damage();
    }
    // Shots that touch an unarmed core or the wreck stop on it, without damage.
    void touch_step() const {
        c.call(p_mnk::f_0602865A, at::kTouch, s, kHitBlock, 1);
        draw();
    }
    void wreck() const {
        const u32 old = ld8(s + kTimer);
        st8(s + kTimer, old - 1);
        // The old value is tested, so a timer of n lets n frames pass before the next fragment.
        if (old != 0) return touch_step();
        const u32 f = c.call(p_mnk::f_0602B58E, at::kFragmentCall, s + 16, kFragment, 320, 64);
        // A result of 0 means there is no fragment to change; the timer and the attempt count go
        // on all the same.
        if (f != 0) {
            // Of the four values, 0 keeps the fragment as it was made, 1 turns it into debris, and
            // 2 and 3 make it an explosion that stands still.
            const u32 r = c.call(p_mnk::f_0605B91E, at::kKind) & 3;
            if (r == 1) {
                st32(f + 4, kDebrisHandler);
            } else if (r >= 2) {
                st32(f + 4, kExplosionHandler);
                st32(f + part::kVelocityX, 0);
                st32(f + part::kVelocityY, 0);
                st32(f + part::kVelocityZ, 0);
            }
        }
        st8(s + kTimer, c.call(p_mnk::f_0605B91E, at::kTimerDraw) & 1);
        st8(s + kAttempts, ld8(s + kAttempts) + 1);
        touch_step();
    }
    void armed() const {
        // The timer runs only while the fire mode is negative, so a pause in firing keeps the rest
        // of the interval. An interval of 10 gives a fan every 11th frame.
        if (fire_mode() >= 0) return hit_step();
        const u32 old = ld8(s + kTimer);
        st8(s + kTimer, old - 1);
        if (old == 0) fan();
        hit_step();
    }
};
} // namespace

void f_060E2CE6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2CE6);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const Core core{c, ctx.r[14] = ctx.r[4]};
    if (c.call(p_mnk::f_06017412, at::kParentCheck, core.s) == 0xFFFFFFFFu) {
        st8(core.s + part::kKind, 0);
        core.leave();
        return rts(ctx);
    }
    const u32 phase = ld8(core.s + part::kPhase);
    // The phase was read before the switch, so the frame that arms the core still ends in
    // touch_step(), and damage counts from the next one.
    if (phase != kSetUp) core.mount();
    switch (phase) {
    case kSetUp:
        return core.set_up();
    case kWaiting:
        if (ld8(core.parent() + part::kPhase) == kArmingPhase) {
            st8(core.s + part::kLockFlags, 0x20);
            core.phase(kArmed);
        }
        return core.touch_step();
    case kArmed:
        return core.armed();
    case kWreck:
        return core.wreck();
    default:
        return core.hit_step();
    }
}

} // namespace p_stg_c
