// The stage 1 boss's reaction when one of its attached objects breaks off:
// a lurch to the side the object gives, a tilt, a wait until it has stopped
// and its attached objects are gone, and an animation throwing effects and
// sounds before its second attack family.
#include "recompiled/saturn/stg_b/boss.h"

#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b::boss {
namespace {
using namespace boss_slot;

constexpr u32 kLurchOffsets = 0x060E7E58;
constexpr u32 kTilts = 0x060E7E60;
constexpr u32 kBreakScript = 0x060E7C52;
constexpr u32 kEffectLists = 0x060EAC74;
constexpr u32 kSounds = 0x060E8080;
constexpr u32 kAttachedHandler = 0x060E0CD4;
constexpr u32 kLurchHeight = 0xFFE00000; // -32.0

namespace at {
constexpr u32 kDirection = 0x87A;
constexpr u32 kSpeedRandom = 0x894;
constexpr u32 kVelocity = 0x8A6;
constexpr u32 kBrakeSteps = 0x8B0;
constexpr u32 kTiltBrake = 0x8DC;
constexpr u32 kTilt = 0x8EC;
constexpr u32 kSettleBrake = 0x90C;
constexpr u32 kTurnBack = 0x91E;
constexpr u32 kAttached = 0x92C;
constexpr u32 kScript = 0x95A;
constexpr u32 kAnimBrake = 0x9B4;
constexpr u32 kAnimStep = 0x9BC;
constexpr u32 kEffects = 0x9F4;
constexpr u32 kSound = 0xA06;
} // namespace at
} // namespace

// Starts the lurch from the side held in the low bit of the course. That bit picks both the
// sideways offset and the tilt, so the two tables must keep their sides in the same order.
End lurch(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    st32(kAttackMode, 0xFFFFFFFF);
    const u32 side = ld16(s + kCourse) & 1;
    st32(s + kAuxX, ld32(s + kX) + ld32(kLurchOffsets + 4 * side));
    st32(s + kAuxY, kLurchHeight);
    st32(s + kAuxZ, 0);
    st8(kPartTurnMode, 2);
    // The distance goes to a frame local because only the direction is wanted.
    c.call(p_mnk::f_0602B240, at::kDirection, s, f.frame + 12, s + kCourseToGoal);
    // The aim distance is reused as the target tilt, which tilt passes on as the angle to turn the
    // heading to.
    st16(s + kAimDistance, ld16(kTilts + 2 * side));
    st16(s + kAimAngle, 0);
    // The mask leaves four possible speeds: 0x500, 0x600, 0x700 and 0x800. The speed is stored
    // before the velocity call below.
    st16(s + kSpeed, 0x500 + (f.random(at::kSpeedRandom) & 0x300));
    c.call(p_mnk::f_06016448, at::kVelocity, s, lds16(s + kCourseToGoal));
    c.call(p_mnk::f_06016EAE, at::kBrakeSteps, s, 35);
    st16(s + kTimer, 300);
    st16(s + kColour, ld16(s + kBaseColour));
    st8(s + kPhase, 13);
    return tilt(f);
}

End tilt(const Frame& f) {
    const u32 s = f.s;
    f.c.call(p_mnk::f_0601708E, at::kTiltBrake, s + kBody);
    if (f.c.call(p_mnk::f_0602B3C8, at::kTilt, s + kHeading, lds16(s + kAimDistance), 0x300) == 0)
        st8(s + kPhase, 13);
    return End::motion;
}

// Passes its gates in order: the boss must stop, then turn its heading back to 0, then wait for
// its attached objects. Each early return leaves the later steps untouched, and all leave by
// motion, so the hit reaction stays off until the animation.
End settle(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    // The timer also runs while the boss brakes and levels, so lurch's 300 frames cover the whole
    // reaction and not just the wait for attached objects.
    if (ld16(s + kTimer) != 0) st16(s + kTimer, ld16(s + kTimer) - 1);
    if (c.call(p_mnk::f_0601708E, at::kSettleBrake, s + kBody) != 0) return End::motion;
    if (c.call(p_mnk::f_0602B358, at::kTurnBack, s + kHeading, 0, 0x80) != 0) return End::motion;
    // All ones means no object with that handler was found. An expired timer ends the wait even if
    // one remains, so a lingering object cannot hold the boss here.
    if (c.call(p_mnk::f_060159E0, at::kAttached, kAttachedHandler) != 0xFFFFFFFF &&
        i32(lds16(s + kTimer)) > 0)
        return End::motion;
    st8(s + kHitClass, 0x84);
    st8(s + kScoreFlags, 0x20);
    c.call(p_mnk::f_0601617C, at::kScript, s + kBody, kBreakScript);
    st8(s + kPhase, 14);
    return End::motion;
}

// Steps the script settle started and acts on the sign of its answer: negative ends the animation,
// zero does nothing, and positive asks for an effect and a sound. It leaves by hit, so the boss
// can be destroyed again.
End break_animation(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    c.call(p_mnk::f_0601708E, at::kAnimBrake, s + kBody);
    const i32 flags = i32(c.call(p_mnk::f_0601612A, at::kAnimStep, s + kBody));
    if (flags < 0) {
        st8(s + kPhase, 15);
        st16(s + kPattern, 1);
        st32(kUnitCommandC, 1);
        st32(kUnitCommandB, 1);
        st32(kUnitCommandA, 1);
    } else if (flags > 0) {
        // The answer counts from 1 and table entries are four bytes: 1 reads offset 0, and 3 reads
        // offset 8.
        const u32 index = 4 * u32(flags - 1);
        c.call(p_mnk::f_0602BE30, at::kEffects, s, ld32(kEffectLists + index));
        c.call(p_mnk::f_060120EC, at::kSound, ld32(kSounds + index));
    }
    return End::hit;
}

} // namespace p_stg_b::boss
