// The stage 1 boss's first attack family: a cycle that picks a goal point,
// publishes parameter sets to the overlay's other objects while it moves
// toward the goal, then roams between random goals with fanned volleys and
// aimed shots, and brakes to a standstill before the next cycle.
#include "recompiled/saturn/stg_b/boss.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b::boss {
namespace {
using namespace boss_slot;

constexpr u32 kLowA = 0x060E7E6C, kHighA = 0x060E7E74;
constexpr u32 kLowB = 0x060E7E7C, kHighB = 0x060E7E84;
constexpr u32 kVolleyIntervals = 0x060E7EA2;
constexpr u32 kBrakeLengths = 0x060E7EAE;
constexpr u32 kAimedIntervals = 0x060E7EBA;
constexpr u32 kVolleyLists = 0x060EAC8C;
constexpr u32 kAimedShot = 0x060E8368;
constexpr i32 kArrived = 16;

namespace at {
constexpr u32 kGoal = 0x418;
constexpr u32 kSetA = 0x44A;
constexpr u32 kSetB = 0x45C;
constexpr u32 kParity = 0x4AA;
constexpr u32 kRepeats = 0x4B6;
constexpr u32 kPatternRandom = 0x4F6;
constexpr u32 kPatternBlend = 0x50C;
constexpr u32 kStepLength = 0x5A0;
constexpr u32 kStep = 0x5B0;
constexpr u32 kRoamRandom = 0x5C8;
constexpr u32 kVolleyBlend = 0x5EA;
constexpr u32 kCourseRandom = 0x5FC;
constexpr u32 kFirstGoal = 0x60A;
constexpr u32 kBrakeRandom = 0x672;
constexpr u32 kBrakeBlend = 0x68A;
constexpr u32 kBrakeSteps = 0x696;
constexpr u32 kSteer = 0x6BA;
constexpr u32 kTurn = 0x6CA;
constexpr u32 kVelocity = 0x6D4;
constexpr u32 kFireCount = 0x6DE;
constexpr u32 kVolleyRandom = 0x6E8;
constexpr u32 kVolley = 0x71A;
constexpr u32 kNewGoal = 0x732;
constexpr u32 kAimedRandom = 0x764;
constexpr u32 kAimedBlend = 0x77C;
constexpr u32 kAim = 0x792;
constexpr u32 kSpreadRandom = 0x79A;
constexpr u32 kSpreadBlend = 0x7A6;
constexpr u32 kSpread = 0x7B2;
constexpr u32 kAimed = 0x7D4;
constexpr u32 kBrake = 0x80A;
} // namespace at

void new_goal(const Frame& f, u32 jsr) {
    f.c.call(f_060E15CA, jsr, f.s);
}
} // namespace

// Opens a cycle by blending four halfwords for each of two parameter sets by the game's progress.
// Both sets must be complete before publish_set, which copies one of them in this same frame.
End open_cycle(const Frame& f) {
    const u32 s = f.s;
    new_goal(f, at::kGoal);
    for (u32 i = 0; i < 4; i++) {
        st32(f.frame + 4, 2 * i);
        st32(f.frame + 8, i);
        st16(kAttackParamsA + 2 * i, f.blend(at::kSetA, ld16(kLowA + 2 * i), ld16(kHighA + 2 * i)));
        st16(kAttackParamsB + 2 * i, f.blend(at::kSetB, ld16(kLowB + 2 * i), ld16(kHighB + 2 * i)));
    }
    // Only the low bit of this number matters, as it decides which set is published first. Its
    // random start keeps the order from being the same in each cycle.
    st16(s + kParity, f.random(at::kParity) & 0xFF);
    // A count of 1 passes toward_goal's test twice, at 1 and at 0, before -1 ends the run. A count
    // of 2 passes three times.
    st16(s + kRepeatCount, (f.random(at::kRepeats) & 1) + 1);
    st32(kAttackMode, 2);
    return publish_set(f);
}

End publish_set(const Frame& f) {
    const u32 s = f.s;
    // Successive decrements flip the low bit, so the sets alternate: 7 takes set A, then 6 takes
    // set B. The wrap from 0 to -1 also flips it, so the alternation holds.
    const u32 from = (count_down(s + kParity) & 1) == 0 ? kAttackParamsB : kAttackParamsA;
    for (u32 i = 0; i < 8; i += 2)
        st16(kAttackParams + i, ld16(from + i));
    // The random number goes into a local first because C++ leaves the order of a sum's operands
    // open, and these calls must run in a fixed order.
    const u32 r = f.random_mod(at::kPatternRandom, 30);
    st16(s + kPatternTimer, r + f.blend(at::kPatternBlend, 80, 60));
    st8(kPartTurnMode, 2);
    st8(s + kPhase, 6);
    return toward_goal(f);
}

// Moves toward the goal while the pattern timer runs. When it falls below zero, either another set
// is due or the published parameters go back to their initial targets. The movement step still
// runs on that frame, and leaving by motion skips the tail's hit reaction.
End toward_goal(const Frame& f) {
    const u32 s = f.s;
    if (count_down(s + kPatternTimer) < 0) {
        if (count_down(s + kRepeatCount) >= 0) {
            st8(s + kPhase, 5);
        } else {
            st32(kAttackMode, 0);
            for (u32 i = 0; i < 8; i += 2)
                st16(kAttackParams + i, ld16(turret::kInitialTargets + i));
            st8(s + kPhase, 7);
            st16(s + kTimer, 60);
        }
    }
    const u32 step = f.c.call(p_mnk::f_0602AF34, at::kStepLength, 0x1999, 0x8000);
    f.c.call(p_mnk::f_060169B6, at::kStep, s + kX, s + kAuxX, s + kX, step);
    return End::motion;
}

End roam_set_up(const Frame& f) {
    const u32 s = f.s;
    st8(kPartTurnMode, 1);
    st16(s + kPatternTimer, 120 + f.random_mod(at::kRoamRandom, 60));
    st16(s + kShotTimer, 10);
    // While roaming, this timer is the volley number, so the lists start from the first.
    st16(s + kTimer, 0);
    const u32 interval = f.level_blend(at::kVolleyBlend, kVolleyIntervals);
    st8(s + kFireCount, interval);
    st8(s + kFireReload, interval);
    // The mask keeps the high byte, giving one of 256 evenly spaced starting courses.
    st16(s + kCourse, f.random(at::kCourseRandom) & 0xFF00);
    new_goal(f, at::kFirstGoal);
    st16(s + kSpeed, 192);
    st8(s + kPhase, 8);
    return roam(f);
}

// Steers between goals and fires fanned volleys, then hands over to brake_and_aim for the aimed
// shots. When the pattern timer runs out it switches to braking within the same frame.
End roam(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    if (count_down(s + kPatternTimer) < 0) {
        const u32 r = f.random_mod(at::kBrakeRandom, 30);
        // The same timer now holds the shortest time to spend braking, the blended length plus 0
        // to 29 frames.
        st16(s + kPatternTimer, f.level_blend(at::kBrakeBlend, kBrakeLengths) + r);
        c.call(p_mnk::f_06016EAE, at::kBrakeSteps, s, 20);
        st8(kPartTurnMode, 2);
        // The phase must be 9 before the call below, because brake_and_aim reads it to decide
        // whether to brake.
        st8(s + kPhase, 9);
        return brake_and_aim(f);
    }
    c.call(p_mnk::f_0602B240, at::kSteer, s, s + kAimDistance, s + kAimAngle);
    // The goal's angle is saved here because brake_and_aim may overwrite the aim angle with the
    // one to its target, while the tail turns the parts by the saved course.
    st16(s + kCourseToGoal, ld16(s + kAimAngle));
    c.call(p_mnk::f_0602B358, at::kTurn, s + kCourse, lds16(s + kAimAngle), 0x100);
    c.call(p_mnk::f_06016448, at::kVelocity, s, lds16(s + kCourse));
    if (c.call(p_mnk::f_0602B56C, at::kFireCount, s) == 0) {
        // The fan's angle lies between -0x1000 and 0xFFF: a draw of 0x400 gives -0xC00.
        const u32 angle = (f.random(at::kVolleyRandom) & 0x1FFF) - 0x1000;
        const u32 volley = ld16(s + kTimer);
        st16(s + kTimer, volley + 1);
        // The low two bits cycle through four lists. The halfword's wrap at 65536 keeps the cycle
        // intact, since that is a multiple of 4.
        spawn_shots(f, at::kVolley, ld32(kVolleyLists + 4 * (volley & 3)), angle, 128);
    }
    // This test must come before brake_and_aim, whose aiming reuses the same distance field.
    if (i32(lds16(s + kAimDistance)) < kArrived) new_goal(f, at::kNewGoal);
    return brake_and_aim(f);
}

// Fires the aimed shots for both roaming and braking. Only in phase 9 does it also brake, and it
// opens the next cycle once the boss has stopped and the timer has reached zero.
End brake_and_aim(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    if (count_down(s + kShotTimer) < 0) {
        const u32 r = f.random_mod(at::kAimedRandom, 20);
        st16(s + kShotTimer, f.level_blend(at::kAimedBlend, kAimedIntervals) + r);
        c.call(p_mnk::f_0602B0E8, at::kAim, s + kX, s + kAimDistance, s + kAimAngle);
        st32(f.frame + 4, f.random(at::kSpreadRandom));
        const u32 width = exts16(f.blend(at::kSpreadBlend, 0x1000, 0x300));
        const u32 rest = c.remainder(at::kSpread, ld32(f.frame + 4), width);
        // Subtracting half the width centres the spread on the aim: with a width of 0x300, a
        // remainder of 0x200 becomes 0x80. The result may be negative, so it is read back signed.
        st16(f.frame + 4, rest - u32(i32(width) >> 1));
        spawn_shots(f, at::kAimed, kAimedShot, lds16(s + kAimAngle) + lds16(f.frame + 4), 64);
    }
    if (ld8(s + kPhase) != 9) return End::hit;
    // This countdown stops at zero instead of going negative, so the wait stays satisfied if the
    // boss is still moving.
    if (ld16(s + kPatternTimer) != 0) st16(s + kPatternTimer, ld16(s + kPatternTimer) - 1);
    const u32 moving = c.call(p_mnk::f_0601708E, at::kBrake, s + kBody);
    if (moving == 0 && ld16(s + kPatternTimer) == 0) st8(s + kPhase, 4);
    return End::hit;
}

} // namespace p_stg_b::boss
