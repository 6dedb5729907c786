// The stage 2 boss's common tail: the attack bursts and sprays, the hit step
// with the destruction and the time level, the wreck's drift, the drawing of
// body, child record and glow part, and the removal that ends the stage.
#include "recompiled/saturn/stg_a/boss.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_stg_a::boss {

namespace {
using namespace boss_slot;

// Finishes the boss's frame from the stage the caller names in a Next value. tail() runs the
// attack, the hit step and the drawing in that order; later entry points skip earlier stages, and
// the wreck's drift takes the hit step's place. In attack(), kAttackState 1, 3 and 5 arm an
// attack, 2, 4 and 6 fire it, and other values do nothing. When attack() returns Next::store, a
// value waits in r0 and its slot offset in r1 until tail() writes it.
constexpr u32 kAttack = 0x060E3028;
constexpr u32 kWreck = 0x060E31FC;
constexpr u32 kHitStep = 0x060E324A;
constexpr u32 kDraw = 0x060E32EA;
constexpr u32 kRemoval = 0x060E3372;

constexpr u32 kKillScore = 300000;
constexpr i32 kUndestroyableAge = 5400;
constexpr u32 kKeepAttackingPhase = 8;
constexpr u32 kDestroyedPhase = 15;
constexpr u32 kStageEndHandler = 0x06014CC4;

u32 progress_index() {
    // One index step per 32 units of progress: 31 gives 0 and 100 gives 3.
    return ld32(p_mnk::kGameProgress) >> 5;
}

Next attack(const Walk& w) {
    const u32 s = w.s;
    switch (i32(lds16(s + kAttackState))) {
    case 1:
    case 3: {
        const u32 r = w.random(kAttack, 0);
        // Picks one of the table entries 4 to 7.
        st32(s + kAttackScript, ld32(kBossBurstScripts + 4 * (4 + (r & 3))));
        const u32 b = w.call(p_mnk::f_0602AF0C, kAttack, 1, 18, 7);
        st8(s + kFireTimer, b);
        st8(s + kFireInterval, b);
        st16(s + kAttackTimer, ld16(kBossBurstLengths + 2 * progress_index()));
        st16(s + kAttackState, 4);
        st16(s + kPhaseTimer, 0);
        return Next::hit;
    }
    // State 2 joins here without the arming above, so script pointer, index and timers must
    // already be set.
    case 2:
    case 4: {
        // A nonzero result ends the step before the script or the attack timer moves, so
        // kAttackTimer counts script steps here, not frames.
        if (w.call(p_mnk::f_0602B56C, kAttack, 2, s) != 0) return Next::hit;
        const u32 script = ld32(s + kAttackScript);
        // Script bytes are signed and a negative one marks the end: the index returns to 0 and the
        // first byte is played in the same pass.
        i32 c = i32(lds8(script + lds16(s + kPhaseTimer)));
        if (c < 0) {
            st16(s + kPhaseTimer, 0);
            c = i32(lds8(script));
        }
        st16(s + kPhaseTimer, ld16(s + kPhaseTimer) + 1);
        // Bytes 0 to 8 are rests that use up a step without firing; 9 fires with list entry 8.
        if (c >= 9) {
            // The fifth argument goes on the stack, and the caller must drop it again by adding 4
            // to r15.
            push(w.c.ctx, 64);
            w.call(p_mnk::f_060322D0, kAttack, 3, s + kRecord, ld32(kBossBurstLists + 4 * u32(c - 1)),
                   lds16(s + obj::kHeading), kShotFirstSlot);
            w.c.ctx.r[15] += 4;
        }
        const u32 left = ld16(s + kAttackTimer);
        // Counting down from 1 to 0 ends the burst in any phase. A timer already at 0 means no
        // countdown: firing goes on while the phase is 8 and otherwise stops after this step.
        if (left != 0) {
            st16(s + kAttackTimer, left - 1);
            if (ld16(s + kAttackTimer) == 0) st16(s + kAttackState, 0);
        } else if (ld8(s + obj::kPhase) != kKeepAttackingPhase) {
            st16(s + kAttackState, 0);
        }
        return Next::hit;
    }
    case 5: {
        const u32 b = w.call(p_mnk::f_0602AF0C, kAttack, 4, 30, 15);
        st8(s + kFireTimer, b);
        st8(s + kFireInterval, b);
        st16(s + kAttackState, 6);
        // A random 0 to 255 is the starting value of kAttackTimer, which state 6 counts up.
        // Nothing may touch r0 and r1 before tail() stores it.
        w.c.ctx.r[0] = w.random(kAttack, 5) & 0xFF;
        w.c.ctx.r[1] = kAttackTimer;
        return Next::store;
    }
    case 6:
        if (w.call(p_mnk::f_0602B56C, kAttack, 6, s) == 0) {
            const u32 k = ld16(s + kAttackTimer);
            st16(s + kAttackTimer, k + 1);
            // A progress index owns two lists, and the counter's lowest bit alternates between
            // them: index 3 with an odd count reads entry 7.
            const u32 list = ld32(kBossSprayLists + 4 * ((progress_index() & 7) * 2 + (k & 1)));
            push(w.c.ctx, 128);
            w.call(p_mnk::f_06032562, kAttack, 7, s, list, 0, kShotFirstSlot);
            w.c.ctx.r[15] += 4;
        }
        // Checked whether or not a spray was fired, so leaving phase 8 ends the attack in the same
        // frame.
        if (ld8(s + obj::kPhase) != kKeepAttackingPhase) st16(s + kAttackState, 0);
        return Next::hit;
    default:
        return Next::hit;
    }
}

void hit_step(const Walk& w) {
    const u32 s = w.s;
    const i32 old = i32(lds16(s + kElapsedFrames));
    st16(s + kElapsedFrames, u32(old) + 1);
    // The age before counting is tested, so 5399 is the last at which the boss can be destroyed.
    // After that, or with hit points at 0, the hit call still runs but its result is ignored.
    if (old < kUndestroyableAge && ld16(s + obj::kHitPoints) != 0) {
        if (w.call(p_mnk::f_06027D42, kHitStep, 0, s, kBossHitDescriptor) == 0xFFFFFFFF) {
            st8(s + obj::kPhase, kDestroyedPhase);
            w.call(p_mnk::f_0602AB84, kHitStep, 1);
            w.call(p_mnk::f_0602A246, kHitStep, 2, s, kKillScore);
            st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        }
    } else {
        w.call(p_mnk::f_06027D42, kHitStep, 3, s, kBossHitDescriptor);
    }
    const i32 age = i32(lds16(s + kElapsedFrames));
    // Uses the new count: 1200 gives level 0, 1201 and 3000 give 1, and 3001 gives 2.
    st16(kBossTimeLevel, age > 3000 ? 2 : age > 1200 ? 1 : 0);
}

void wreck_drift(const Walk& w) {
    const u32 s = w.s;
    const u32 r = w.random(kWreck, 0);
    w.c.ctx.r[1] = r;
    // For the wreck kAttackState is the divisor of a random number: a value of 8 releases a
    // fragment in about one frame of 8.
    w.c.ctx.r[0] = lds16(s + kAttackState);
    if (w.call(p_mnk::f_060567B8, kWreck, 1) == 0)
        w.call(p_mnk::f_0602B58E, kWreck, 2, s + kRecord, kBossFragment, 256, 64);
    // Here kHeadingGoal is the turn added per frame; at a magnitude of 4096 or more the heading
    // stays as it is.
    if (i32(w.call(p_mnk::f_06056D1C, kWreck, 3, lds16(s + kHeadingGoal))) < 4096)
        st16(s + obj::kHeading, ld16(s + obj::kHeading) + ld16(s + kHeadingGoal));
    // The result is dropped, so hits on the wreck add no score or kill here.
    w.call(p_mnk::f_06027D42, kWreck, 4, s, kBossHitDescriptor);
}

void draw_step(const Walk& w) {
    const u32 s = w.s;
    w.call(p_mnk::f_06016378, kDraw, 0, s);
    w.call(p_mnk::f_0601715C, kDraw, 1, s);
    w.call(p_mnk::f_0600F03E, kDraw, 2, s + kRecord);
    const u32 child = ld32(s + kChild);
    // The top five bits come from the boss and the low eleven from the child's own word: 0xA300
    // with 0x0690 gives 0xA690.
    st16(child + 8, (ld16(s + obj::kBaseColour) & 0xF800) | (ld16(child + 86) & 0x7FF));
    w.call(p_mnk::f_0600F304, kDraw, 3, s + kRecord, child, 0);
    if ((ld16(s + kBossFlags) & 1) == 0) return;
    const u32 glow = w.call(p_mnk::f_0600DF14, kDraw, 4);
    // A result of 0 means there is no record to fill, and the glow is left out for this frame.
    if (glow == 0) return;
    st16(glow + 6, 128);
    st32(glow + 92, kSwivelPatterns);
    st16(glow + 8, 0);
    st16(glow + 82, 256);
    // The low half of the frame counter steps the pattern through 11, 12, 13 and 14.
    st16(glow + 4, (ld16(p_mnk::kFrameCounter + 2) & 3) + 11);
    w.call(p_mnk::f_06027790, kDraw, 5, s + kRecord, glow, 0);
    w.call(p_mnk::f_0600F17E, kDraw, 6, s + kRecord, glow, 0);
}

void removal(const Walk& w) {
    st8(w.s + obj::kKind, 0);
    w.call(p_mnk::f_06007C38, kRemoval, 0, kStageEndHandler, 0, 7);
    st16(kPlayerFlagsWord, ld16(kPlayerFlagsWord) | 0x20);
}
} // namespace

void tail(const Walk& w, Next from) {
    switch (from) {
    case Next::attack:
        if (attack(w) == Next::store) {
            st16(w.s + w.c.ctx.r[1], w.c.ctx.r[0]);
        }
        [[fallthrough]];
    case Next::hit:
        hit_step(w);
        draw_step(w);
        return;
    case Next::store:
        st16(w.s + w.c.ctx.r[1], w.c.ctx.r[0]);
        hit_step(w);
        draw_step(w);
        return;
    case Next::drift:
        // hit_step() is left out on this path, so the elapsed frames and the time level stand
        // still for the wreck.
        wreck_drift(w);
        draw_step(w);
        return;
    case Next::draw:
        draw_step(w);
        return;
    case Next::removal:
        removal(w);
        return;
    case Next::exit:
        return;
    }
}

} // namespace p_stg_a::boss
