// The swivel gun's command modes: the boss's part command puts the gun into
// rest, sweep, track, track and fire or scatter fire, and each mode picks the
// goal angle and turning rate that the gun's tail then applies.
#include "recompiled/saturn/stg_a/swivel_gun.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_stg_a::swivel {

namespace {
using obj::kPhase;

// Translates the shared part command into the gun's phases. Phase 1 is the hub where a mode
// starts; a mode then cycles through its own phases until the command no longer matches and phase
// 1 takes over again. The cases store only a goal and a rate, and the turning happens after they
// return, so arrival is tested in later frames. Sweep and scatter use the counter word as a
// countdown, while track and fire uses it to alternate muzzles.
constexpr i32 kRest = 0, kSweep = 1, kTrack = 2, kTrackAndFire = 3, kScatter = 4;
constexpr u32 kSweepSpan = 0x3000;
constexpr u32 kTrackLimit = 0x1800;

namespace at {
constexpr u32 kSweepGoal = 0x122;
constexpr u32 kSweepRemainder = 0x12C;
constexpr u32 kSweepHold = 0x13C;
constexpr u32 kSweepRate = 0x14C;
constexpr u32 kScatterGoal = 0x192;
constexpr u32 kScatterRate = 0x1A2;
constexpr u32 kScatterOffset = 0x1D8;
constexpr u32 kScatterShots = 0x1F6;
constexpr u32 kScatterInterval = 0x202;
constexpr u32 kScatterPause = 0x210;
constexpr u32 kTrackShots = 0x2A0;
constexpr u32 kTrackInterval = 0x2AC;
constexpr u32 kNearestPlayer = 0x2EE;
constexpr u32 kClamp = 0x316;
} // namespace at

i32 command() {
    return i32(lds16(kBossPartCommand));
}
// Called after a case has stored its next phase, so a changed command overrides that choice and is
// dispatched in the next frame.
void mode_check(u32 s, i32 mode) {
    if (command() != mode) st8(s + kPhase, 1);
}
// A countdown word that ends when it was already below 0 before the step.
bool count_down(u32 field) {
    // A start value of n takes n + 2 calls: from 1 the calls read 1, 0 and -1, and the third one
    // ends the count.
    const i32 before = i32(lds16(field));
    st16(field, u32(before) - 1);
    return before < 0;
}
bool at_goal(u32 s) {
    return ld16(s + kSwivelAngle) == ld16(s + kSwivelGoal);
}
} // namespace

void command_dispatch(u32 s) {
    switch (command()) {
    case kRest:
        // Rest stays in phase 1 and repeats this each frame; goal 0 lines the gun up with its
        // parent.
        st16(s + kSwivelGoal, 0);
        st16(s + kSwivelRate, 64);
        break;
    case kSweep:
        st8(s + kPhase, 2);
        break;
    case kTrack:
        st16(s + kSwivelRate, 256);
        st8(s + kPhase, 7);
        break;
    case kTrackAndFire:
        // The frame counter's low bit picks the muzzle that fires first. The timer of 1 puts the
        // first volley on the third count.
        st16(s + kSwivelCounter, ld16(p_mnk::kFrameCounter + 2) & 1);
        st16(s + kFireTimer, 1);
        st8(s + kPhase, 9);
        break;
    case kScatter:
        st8(s + kPhase, 4);
        break;
    default:
        break;
    }
}

void sweep_next_goal(const OverlayCode& c, u32 s) {
    if (command() != kSweep) {
        st8(s + kPhase, 1);
        return;
    }
    const u32 r1 = c.random(at::kSweepGoal);
    // The remainder routine takes its operands in r1 and r0, not as call arguments. A remainder of
    // 0 becomes goal -0x1800, and 0x2FFF becomes 0x17FF.
    c.ctx.r[1] = r1;
    c.ctx.r[0] = kSweepSpan;
    st16(s + kSwivelGoal, c.call(p_mnk::f_060567B8, at::kSweepRemainder) - 0x1800);
    push(c.ctx, s + kSwivelCounter);
    const u32 r2 = c.random(at::kSweepHold);
    c.ctx.r[15] += 4;
    // A count of 0 to 15 holds the gun for 2 to 17 frames once it has reached the goal.
    st16(s + kSwivelCounter, r2 & 0x0F);
    st16(s + kSwivelRate, (c.random(at::kSweepRate) & 0xFF) + 384);
    st8(s + kPhase, 3);
}

// The hold does not read the command: it runs to its end first.
void sweep_hold(u32 s) {
    if (!at_goal(s)) return;
    if (count_down(s + kSwivelCounter)) st8(s + kPhase, 2);
}

void scatter_next_goal(const OverlayCode& c, u32 s) {
    // Goals lie between -0x800 and 0x7FF and rates between 128 and 383, a narrower and slower
    // motion than the sweep.
    st16(s + kSwivelGoal, (c.random(at::kScatterGoal) & 0xFFF) - 0x800);
    st16(s + kSwivelRate, (c.random(at::kScatterRate) & 0xFF) + 128);
    st8(s + kPhase, 5);
    mode_check(s, kScatter);
}

// Waits in this phase until the goal is reached. The command is tested last, so a volley due in
// the frame of a change still goes out.
void scatter_fire(const OverlayCode& c, u32 s) {
    if (at_goal(s)) {
        // Shifts the volley by -0x700 to 0x800 in steps of 0x100.
        const u32 offset = (c.random(at::kScatterOffset) & 0xF00) - 0x700;
        const u32 list = ld32(p_mnk::progress_entry(kSwivelScatterLists, 5, 4));
        push(c.ctx, 128);
        c.call(p_mnk::f_06032562, at::kScatterShots, s, list, offset, kShotFirstSlot);
        c.ctx.r[15] += 4;
        const u32 interval = c.call(p_mnk::f_0602AF0C, at::kScatterInterval, 120, 70);
        push(c.ctx, s + kSwivelCounter);
        push(c.ctx, interval);
        const u32 r2 = c.random(at::kScatterPause);
        c.ctx.r[15] += 8;
        // The mask takes the sum: the pause is 0 to 63 at any progress.
        st16(s + kSwivelCounter, (r2 + interval) & 0x3F);
        st8(s + kPhase, 6);
    }
    mode_check(s, kScatter);
}

void scatter_pause(u32 s) {
    if (count_down(s + kSwivelCounter)) st8(s + kPhase, 4);
    mode_check(s, kScatter);
}

void track_and_fire(const OverlayCode& c, u32 s) {
    // There is no return here: a volley that is due still fires, and the tracking step below may
    // set the phase again. If the command became plain track, phase 1 stands and the dispatch sets
    // the tracking rate next frame.
    if (command() != kTrackAndFire) st8(s + kPhase, 1);
    if (count_down(s + kFireTimer)) {
        const u32 k = ld16(s + kSwivelCounter);
        st16(s + kSwivelCounter, k + 1);
        const u32 list = ld32(p_mnk::progress_entry(kSwivelTrackLists, 4, 4));
        // Even counts use the first muzzle offset and odd ones the second; the alternation
        // survives the counter's wrap from 0xFFFF to 0.
        const u32 muzzle = ld32(kSwivelMuzzles + 4 * (k & 1));
        push(c.ctx, 64);
        push(c.ctx, kShotFirstSlot);
        c.call(p_mnk::f_06032616, at::kTrackShots, s, list, muzzle, 0xFFFF8000);
        c.ctx.r[15] += 8;
        st16(s + kFireTimer, c.call(p_mnk::f_0602AF0C, at::kTrackInterval, 40, 20));
    }
    track(c, s);
}

void track(const OverlayCode& c, u32 s) {
    const i32 mode = command();
    if (mode != kTrack && mode != kTrackAndFire) {
        st8(s + kPhase, 1);
        return;
    }
    if (mode == kTrackAndFire) st8(s + kPhase, 9);
    // This is the handler's scratch long, so arguments pushed by a caller must be dropped before
    // this point or the writes would land on them.
    const u32 scratch = c.ctx.r[15];
    st32(scratch, s + obj::kWord112);
    c.call(p_mnk::f_0602B0E8, at::kNearestPlayer, s + obj::kX, s + kPlayerDistance, s + kPlayerBearing);
    const u32 parent = ld32(s + obj::kParent);
    // Makes the bearing relative to the parent: bearing 0x9000 under parent heading 0x1000 is
    // stored as 0x8000.
    st16(s + kPlayerBearing, ld16(s + kPlayerBearing) - ld16(parent + obj::kHeading));
    st16(scratch, ld16(parent + obj::kHeading));
    const u32 p = lds16(scratch);
    st16(s + kSwivelGoal, c.call(p_mnk::f_0602AD80, at::kClamp, lds16(s + kPlayerBearing) - 0x8000,
                                 p - kTrackLimit, p + kTrackLimit));
}

} // namespace p_stg_a::swivel
