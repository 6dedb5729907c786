// The stage 1 boss's second attack family: bursts aimed at the nearest
// player while it flies between random goals, a volley phase braking to a
// stop, and a roaming phase after the nearest player's ship, in a loop.
#include "recompiled/saturn/stg_b/boss.h"

#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b::boss {
namespace {
using namespace boss_slot;

constexpr u32 kBurstSpacing = 0x060E7DA6;
constexpr u32 kBurstShot = 0x060E8398;
constexpr u32 kVolleyBases = 0x060E8648;
constexpr u32 kVolleySteps = 0x060E8688;
constexpr u32 kVolleyLists = 0x060EAC9C;
constexpr u32 kLevelIntervals = 0x060E7EC6;
constexpr u32 kUnitIntervals = 0x060E7ED2;
constexpr u32 kRoamThresholds = 0x060E7DB6;
constexpr u32 kCruiseSpacing = 0x060E7DAE;
constexpr u32 kCruiseShot = 0x060E83B8;
constexpr u32 kUnitLimit = 10;
constexpr u32 kArrived = 16;
constexpr u32 kNone = 0xFFFFFFFF;

namespace at {
constexpr u32 kBurstBrakeSteps = 0xA0A;
constexpr u32 kShotBlend = 0xA2A;
constexpr u32 kRepeatBlend = 0xA38;
constexpr u32 kSpacing = 0xA4A;
constexpr u32 kBurstGoal = 0xA52;
constexpr u32 kPatternRandom = 0xA5E;
constexpr u32 kPatternBlend = 0xA72;
constexpr u32 kBurstBrake = 0xAB8;
constexpr u32 kBurstAim = 0xAD6;
constexpr u32 kBurstCount = 0xADE;
constexpr u32 kBurstShot = 0xAF6;
constexpr u32 kReloadRandom = 0xB12;
constexpr u32 kReloadBlend = 0xB26;
constexpr u32 kBurstSteer = 0xB3A;
constexpr u32 kBurstTurn = 0xB48;
constexpr u32 kBurstVelocity = 0xB52;
constexpr u32 kBurstNewGoal = 0xB62;
constexpr u32 kVolleyRandom = 0xBD4;
constexpr u32 kVolleyPattern = 0xBEC;
constexpr u32 kVolleyShotBlend = 0xBF8;
constexpr u32 kVolleyBrakeSteps = 0xC00;
constexpr u32 kVolleyAim = 0xC20;
constexpr u32 kVolleyPick = 0xC40;
constexpr u32 kVolley = 0xC5A;
constexpr u32 kIntervalRandom = 0xC80;
constexpr u32 kLevelBlend = 0xC9E;
constexpr u32 kUnitBlend = 0xCB8;
constexpr u32 kVolleyBrake = 0xCCA;
constexpr u32 kFirstCruiseGoal = 0xD3A;
constexpr u32 kLeftOver = 0xD4E;
constexpr u32 kCruiseSpacing = 0xD62;
constexpr u32 kCruiseRandom = 0xD6E;
constexpr u32 kCruiseBlend = 0xD82;
constexpr u32 kSteerFirst = 0xDC0;  // the steering step of state 20 ...
constexpr u32 kSteerSecond = 0xE5C; // ... and of state 21
constexpr u32 kFireCount = 0xE0C;
constexpr u32 kCruiseAim = 0xE16;
constexpr u32 kCruiseShot = 0xE2A;
constexpr u32 kFirstKind = 0xE3E;
constexpr u32 kSecondKind = 0xE4A;
} // namespace at

void aim(const Frame& f, u32 jsr) {
    f.c.call(p_mnk::f_0602B0E8, jsr, f.s + kX, f.s + kAimDistance, f.s + kAimAngle);
}

// Limits the count to 10, the last index volleys uses in the interval table. The comparison is
// unsigned, so a negative count would also become 10.
u32 units() {
    const u32 n = ld32(kUnitCount);
    return n >= kUnitLimit ? kUnitLimit : n;
}

u32 progress() {
    return ld32(p_mnk::kGameProgress);
}

// Toward the goal by at most the turn step, with a new goal once close.
End steer(const Frame& f, u32 jsr, u32 turn, SH2Fn goal) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    // The distance goes to a frame local, leaving the stored aim alone. Bursts depends on this,
    // since it keeps one aim angle through a whole burst while steering each frame.
    c.call(p_mnk::f_0602B240, jsr, s, f.frame + 12, s + kCourseToGoal);
    // The later calls sit at fixed offsets from the first at each place this sequence occurs. From
    // 0xB3A they give 0xB48, 0xB52 and 0xB62, matching the burst constants above.
    c.call(p_mnk::f_0602B358, jsr + 0x0E, s + kCourse, lds16(s + kCourseToGoal), turn);
    c.call(p_mnk::f_06016448, jsr + 0x18, s, lds16(s + kCourse));
    if (ld16(f.frame + 12) < kArrived) c.call(goal, jsr + 0x28, s);
    return End::hit;
}

End cruise_steer(const Frame& f, u32 jsr) {
    return steer(f, jsr, 384, f_060E168C);
}
} // namespace

// Prepares the bursts and leaves without firing, so the first pause starts counting on the next
// frame.
End burst_set_up(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    c.call(p_mnk::f_06016EAE, at::kBurstBrakeSteps, s, 20);
    st32(kUnitCommandA, 1);
    st32(kUnitCommandB, 2);
    st32(kUnitCommandC, 3);
    st16(s + kShotTimer, f.blend(at::kShotBlend, 70, 30));
    st16(s + kRepeatCount, f.blend(at::kRepeatBlend, 3, 10));
    // Equality of these two fields marks the start of a burst, so the timer must be copied after
    // the repeat count is set.
    st16(s + kTimer, ld16(s + kRepeatCount));
    c.call(p_mnk::f_0602AEAA, at::kSpacing, s, kBurstSpacing);
    c.call(f_060E1612, at::kBurstGoal, s);
    st8(kPartTurnMode, 1);
    const u32 r = f.random_mod(at::kPatternRandom, 60);
    st16(s + kPatternTimer, f.blend(at::kPatternBlend, 360, 600) + r);
    st8(s + kPhase, 16);
    return End::hit;
}

// Alternates pauses with bursts while steering between goals. Steering and the pattern timer run
// during both, so the state can end in the middle of a burst.
End bursts(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    c.call(p_mnk::f_0601708E, at::kBurstBrake, s + kBody);
    if (ld16(s + kShotTimer) != 0) {
        st16(s + kShotTimer, ld16(s + kShotTimer) - 1);
    } else {
        // Aims only until the first shot lowers the timer, so the whole burst shares one angle
        // however the player moves.
        if (ld16(s + kTimer) == ld16(s + kRepeatCount)) aim(f, at::kBurstAim);
        if (c.call(p_mnk::f_0602B56C, at::kBurstCount, s) == 0) {
            spawn_shots(f, at::kBurstShot, kBurstShot, lds16(s + kAimAngle), 128);
            // The shot comes before the count, which ends the burst only below zero. A repeat
            // count of 3 gives five shots, at 3, 2, 1, 0 and -1.
            if (count_down(s + kTimer) < 0) {
                // Refilling the timer restores the equality tested above, so the next burst takes
                // a new aim.
                st16(s + kTimer, ld16(s + kRepeatCount));
                const u32 r = f.random_mod(at::kReloadRandom, 30);
                st16(s + kShotTimer, f.blend(at::kReloadBlend, 30, 10) + r);
            }
        }
    }
    steer(f, at::kBurstSteer, 0x300, f_060E1612);
    if (count_down(s + kPatternTimer) < 0) st8(s + kPhase, 17);
    return End::hit;
}

End volley_set_up(const Frame& f) {
    const u32 s = f.s;
    st32(kUnitCommandA, 3);
    st32(kUnitCommandB, 2);
    st32(kUnitCommandC, 1);
    const u32 r = f.random_mod(at::kVolleyRandom, 60);
    st16(s + kPatternTimer, f.blend(at::kVolleyPattern, 300, 480) + r);
    st16(s + kShotTimer, f.blend(at::kVolleyShotBlend, 90, 50));
    st8(kPartTurnMode, 2);
    f.c.call(p_mnk::f_06016EAE, at::kVolleyBrakeSteps, s, 20);
    st8(s + kPhase, 18);
    // The volley state runs in this same frame, so its timers and brake steps have to be in place
    // already.
    return volleys(f);
}

// Fires aimed volleys while braking, then chooses between another round of bursts and the roaming
// phase when the pattern timer runs out.
End volleys(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    // The shot is due at zero here, not below it. An interval of 20 therefore fires on the 21st
    // call after the last volley.
    if (count_down(s + kShotTimer) <= 0) {
        aim(f, at::kVolleyAim);
        const u32 base = ld32(kVolleyBases + 4 * (progress() >> 4));
        const u32 step = ld32(kVolleySteps + 4 * (f.random(at::kVolleyPick) & 3));
        // The progress picks a base and the random number one of four steps. Their sum is an index
        // into the pointer table, not a byte offset.
        spawn_shots(f, at::kVolley, ld32(kVolleyLists + 4 * (base + step)), lds16(s + kAimAngle), 128);
        const u32 k = units();
        const u32 r = f.random_mod(at::kIntervalRandom, 10);
        const u32 level = f.level_blend(at::kLevelBlend, kLevelIntervals);
        // Each unit count has a pair of halfwords to blend: a count of 10 reads offsets 40 and 42.
        const u32 pair = kUnitIntervals + 4 * k;
        const u32 unit = f.blend(at::kUnitBlend, ld16(pair), ld16(pair + 2));
        // The interval adds 0 to 9 random frames, a part for the time level and a part for the
        // units still present.
        st16(s + kShotTimer, r + level + unit);
    }
    c.call(p_mnk::f_0601708E, at::kVolleyBrake, s + kBody);
    if (count_down(s + kPatternTimer) >= 0) return End::hit;
    // Roaming follows at time level 2 or above, or when the unit count is no higher than the
    // threshold for the current progress. The count is limited to 10, so a threshold of 10 or more
    // is always met.
    if (i32(lds16(s + kTimeLevel)) >= 2 || ld16(kRoamThresholds + 2 * (progress() >> 4)) >= units())
        st8(s + kPhase, 19);
    else
        st8(s + kPhase, 15);
    return End::hit;
}

// The first goal must be chosen before cruise runs, as cruise may steer toward it in this same
// frame.
End cruise_set_up(const Frame& f) {
    st32(kUnitCommandA, 1);
    st32(kUnitCommandB, 2);
    st32(kUnitCommandC, 1);
    f.c.call(f_060E168C, at::kFirstCruiseGoal, f.s);
    st8(f.s + kPhase, 20);
    return cruise(f);
}

// Steers without firing while the lookup answers 0. Any other answer loads the shot spacing and
// the firing time and moves on to phase 21, with no steering on that frame.
End cruise(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    if (c.call(p_mnk::f_06015A2C, at::kLeftOver, 0x0602BA7C) == 0) return cruise_steer(f, at::kSteerFirst);
    c.call(p_mnk::f_0602AEAA, at::kCruiseSpacing, s, kCruiseSpacing);
    const u32 r = f.random_mod(at::kCruiseRandom, 20);
    st16(s + kPatternTimer, r + f.blend(at::kCruiseBlend, 90, 50));
    st8(s + kPhase, 21);
    return End::hit;
}

// Fires for as long as the pattern timer lasts, then holds fire until both lookups find nothing
// and the bursts can begin again. It steers on each frame, whichever branch ran.
End cruise_and_fire(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    if (ld16(s + kPatternTimer) != 0) {
        st16(s + kPatternTimer, ld16(s + kPatternTimer) - 1);
        if (c.call(p_mnk::f_0602B56C, at::kFireCount, s) == 0) {
            // Unlike a burst, each shot here takes a fresh aim, which must be stored before the
            // spawn reads the angle.
            aim(f, at::kCruiseAim);
            spawn_shots(f, at::kCruiseShot, kCruiseShot, lds16(s + kAimAngle), 128);
        }
    } else if (c.call(p_mnk::f_06015A2C, at::kFirstKind, 0x0602B67E) == kNone &&
               c.call(p_mnk::f_06015A2C, at::kSecondKind, 0x0602B7CC) == kNone) {
        st8(s + kPhase, 15);
    }
    return cruise_steer(f, at::kSteerSecond);
}

} // namespace p_stg_b::boss
