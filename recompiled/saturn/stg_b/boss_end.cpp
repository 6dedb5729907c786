// How the stage 1 boss ends: leaving after its time is up, receding and
// drifting off the screen, or destroyed, breaking up for 240 frames with
// fragments and explosions before its panned end sound.
#include "recompiled/saturn/stg_b/boss.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_stg_b::boss {
namespace {
using namespace boss_slot;

constexpr i32 kRecededDepth = 0x300000;
constexpr u32 kWreckFragments = 0x060E86EC;
constexpr u32 kExplosionHandler = 0x0602C330;
constexpr u32 kStagePhaseHandler = 0x060308A0;
constexpr u32 kScreenEffect = 0x06014F54;
constexpr u32 kEndSound = 37;
constexpr u32 kNone = 0xFFFFFFFF;

namespace at {
constexpr u32 kRecedeBrake = 0xEC6;
constexpr u32 kGotAway = 0xEEC;
constexpr u32 kDriftBrake = 0xF3A;
constexpr u32 kOffScreen = 0xF52;
constexpr u32 kDestroyed = 0xF5E;
constexpr u32 kWreckY = 0xF9C;
constexpr u32 kWreckX = 0xFA4;
constexpr u32 kFragment = 0xFBA;
constexpr u32 kFragmentKind = 0xFC6;
constexpr u32 kInterval = 0xFF8;
constexpr u32 kDepth = 0x1024;
constexpr u32 kDirection = 0x1036;
constexpr u32 kSound = 0x1044;
constexpr u32 kEffect = 0x1064;
} // namespace at

void stop(u32 object) {
    st32(object + kVelocityZ, 0);
    st32(object + kVelocityY, 0);
    st32(object + kVelocityX, 0);
}
} // namespace

// Sets up the retreat that boss_tail triggers by writing phase 22 once the boss's age passes 7200
// frames. It only stores state, so nothing recedes until the next frame.
End leave_set_up(const Frame& f) {
    st8(kPartTurnMode, 2);
    st32(f.s + kAuxY, 0x2000);
    st32(f.s + kAuxX, 0x2000);
    st8(f.s + kPhase, 23);
    return End::hit;
}

// Brakes the boss while pushing it away in depth, 0x1000 (1/16 in 16.16) more velocity a frame,
// until it has receded far enough. It leaves by hit, but the tail starts no destruction at phase
// 22 or above, so a boss on its way out cannot be destroyed.
End recede(const Frame& f) {
    const u32 s = f.s;
    f.c.call(p_mnk::f_0601708E, at::kRecedeBrake, s + kBody);
    // The depth is compared as signed, so a negative Z counts as near. The limit 0x300000 is 48.0
    // in 16.16.
    if (i32(ld32(s + kZ)) >= kRecededDepth) {
        st8(kPartTurnMode, 1);
        st16(s + kCourseToGoal, 0);
        st8(kLayerRecordOn, 1);
        f.c.call(p_mnk::f_0603B0F2, at::kGotAway, kNone);
        st8(s + kScoreFlags, 0);
        st8(s + kPhase, 24);
        return End::hit;
    }
    st32(s + kVelocityZ, ld32(s + kVelocityZ) + 0x1000);
    return End::hit;
}

End drift_off(const Frame& f) {
    const u32 s = f.s;
    f.c.call(p_mnk::f_06016FAA, at::kDriftBrake, s + kBody);
    st32(s + kVelocityY, ld32(s + kVelocityY) - 0x3000);
    // An answer of all ones ends the boss through the closing block. Any other answer keeps it
    // moving, past the tail's hit reaction.
    if (f.c.call(p_mnk::f_060165E4, at::kOffScreen, s) == kNone) return End::closing;
    return End::motion;
}

End wreck_set_up(const Frame& f) {
    const u32 s = f.s;
    f.c.call(p_mnk::f_0603B0F2, at::kDestroyed, 0);
    st32(kUnitCommandC, kNone);
    st32(kUnitCommandB, kNone);
    st32(kUnitCommandA, kNone);
    st8(kPartTurnMode, 0);
    // The aim angle has no aiming to do during the wreck and serves as its frame countdown.
    st16(s + kAimAngle, 240);
    st16(s + kColour, ld16(s + kBaseColour));
    st32(s + kAuxX, 0x400);
    st32(s + kAuxY, 0x400);
    st32(s + kAuxZ, 0x200);
    st8(s + kPhase, 26);
    // The first wreck frame runs at once, so the countdown and the velocity it uses must be stored
    // before this call.
    return wreck(f);
}

End wreck(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    st32(s + kVelocityZ, ld32(s + kVelocityZ) - ld32(s + kAuxZ));
    c.call(p_mnk::f_06016FDE, at::kWreckY, s + kBody);
    c.call(p_mnk::f_06016FAA, at::kWreckX, s + kBody);
    const u32 count = ld8(s + kFireCount);
    st8(s + kFireCount, count - 1);
    // The test uses the count before the decrement. At 0 the stored byte wraps to 255, which does
    // not last, because the interval below overwrites it.
    if (count == 0) {
        const u32 fragment = c.call(p_mnk::f_0602B58E, at::kFragment, s + kBody, kWreckFragments, 320, 64);
        if (fragment != 0) {
            // Of four equal chances, one gives a still fragment with the explosion handler, one a
            // moving fragment with the other handler, and two a still fragment that keeps the
            // handler it was spawned with. No number is drawn when the spawn answered 0.
            switch (f.random(at::kFragmentKind) & 3) {
            case 0:
                st32(fragment + 4, kExplosionHandler);
                stop(fragment);
                break;
            case 1:
                st32(fragment + 4, kStagePhaseHandler);
                break;
            default:
                stop(fragment);
                break;
            }
        }
        // An interval of 0 spawns again on the next frame, and 1 skips one frame. The reload byte
        // counts the attempts, failed spawns included.
        st8(s + kFireCount, f.random(at::kInterval) & 1);
        st8(s + kFireReload, ld8(s + kFireReload) + 1);
    }
    const i32 left = count_down(s + kAimAngle);
    // The countdown answers the value before the decrement, so from 240 it answers 1 on the 240th
    // call.
    if (left == 1) {
        const u32 camera = p_mnk::kCameraPosition;
        const u32 depth = c.call(p_mnk::f_06056D1C, at::kDepth, ld32(s + kZ) - ld32(camera + 8));
        const u32 direction =
            c.call(p_mnk::f_060355B8, at::kDirection, ld32(s + kX) - ld32(camera), 0 - depth);
        // The half-range offset wraps within 0 to 127: a direction of 0 becomes 64, and 64 becomes
        // 0.
        c.call(p_mnk::f_060505D4, at::kSound, kEndSound, (direction + 64) & 127);
        return End::closing;
    }
    // While the effect call answers 0, the countdown goes from 29 back to 30, so the call is
    // repeated next frame and the wreck lasts longer than 240 frames.
    if (left == 30 && c.call(p_mnk::f_06007C38, at::kEffect, kScreenEffect, 0, 7) == 0)
        st16(s + kAimAngle, ld16(s + kAimAngle) + 1);
    return End::hit;
}

} // namespace p_stg_b::boss
