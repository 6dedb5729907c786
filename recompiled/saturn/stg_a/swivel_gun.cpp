// The swivel gun the stage 2 boss carries: it stays on its parent, turns its
// own angle toward a goal that the boss's part command chooses, flashes with
// the parent, and at the break-off command fires, throws debris and falls
// until it becomes an explosion. Its phase runs the case that the overlay's
// phase table names; the mode cases are in swivel_gun_modes.cpp.
#include "recompiled/saturn/stg_a/swivel_gun.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_stg_a {

// Runs one frame of a gun slot as a state machine. Below the break-off phase the slot first
// follows its parent and checks the shared part command; the phase then selects a case through a
// table of code offsets. Most cases prepare goal, rate, timers, shots or the next phase, and the
// common tail turns the angle, adds the parent's heading and draws. A falling gun skips that
// turning and spins on its own. The stack frame must be released exactly once on each way out,
// because drawing and the explosion hand-over are jumps, not calls.
Routine r_060E1E9E{module, 0x060E1E9E, f_060E1E9E, 560};

namespace swivel {
namespace {
constexpr u32 kGunKind = 120;
constexpr u32 kCaseBase = 0x060E1F16;
constexpr u32 kPhaseCount = 13;
constexpr u32 kBreakOffPhase = 11;
constexpr u32 kFallPhase = 12;
constexpr u32 kDebris = 16;
constexpr u32 kBreakSound = 69;
constexpr u32 kExplosionHandler = 0x0602C28C;
constexpr u32 kFlashColour = 0x500;

namespace at {
constexpr u32 kFollow = 0x0E;
constexpr u32 kAimedShot = 0x32A;
constexpr u32 kDebris = 0x33C;
constexpr u32 kFallSpeed = 0x34A;
constexpr u32 kDirection = 0x35A;
constexpr u32 kSpin = 0x36C;
constexpr u32 kFallTimer = 0x37E;
constexpr u32 kSound = 0x38E;
constexpr u32 kLeave = 0x39E;
constexpr u32 kFallMove = 0x3DE;
constexpr u32 kTurn = 0x420;
constexpr u32 kColour = 0x43E;
} // namespace at

void set_up(u32 s) {
    st8(s + obj::kKind, kGunKind);
    st16(s + obj::kDrawMode, 160);
    st16(s + obj::kColour, 0x2100);
    st16(s + obj::kBaseColour, 0x2100);
    st32(s + obj::kPatternTable, kSwivelPatterns);
    st16(s + obj::kPattern, 9);
    st16(s + obj::kBaseScale, 384);
    st16(s + obj::kHitShape, 0);
    st8(s + obj::kHitMask, 0);
    st8(s + obj::kHitFlags, 0);
    st8(s + obj::kPhase, 1);
}

// Lasts one frame: after the phase moves on, the common tail still draws the gun on its parent's
// heading, and the spin starts with the next frame.
void break_off(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_06032014, at::kAimedShot, s + obj::kRecord, kSwivelBreakShot, kShotFirstSlot, 64);
    for (u32 i = 0; i < kDebris; i++)
        c.call(p_mnk::f_0602BFEC, at::kDebris, s + obj::kX);
    // The speed is 0x8000 to 0xFFFF, so 0.5 to just under 1.0 in 16.16 fixed point and never zero.
    st32(s + kVelocityZ, (c.random(at::kFallSpeed) & 0x7FFF) + 0x8000);
    // The scratch word lets the direction be read back sign-extended: a random 0 gives 0xE000,
    // passed on as -0x2000. The range is -0x2000 to 0x1F00 in steps of 0x100.
    st16(c.ctx.r[15], (c.random(at::kDirection) & 0x3F00) - 0x2000);
    st16(s + kSpinRate, (c.random(at::kSpin) & 0x7F) - 64);
    // Gives 75 to 138. The fall tests the value from before its decrement, so 75 means 75 falling
    // frames and the explosion on the 76th.
    st16(s + kFallTimer, (c.random(at::kFallTimer) & 0x3F) + 75);
    c.call(p_mnk::f_060120EC, at::kSound, kBreakSound);
    c.call(p_mnk::f_06016476, at::kLeave, s + kVelocityX, lds16(c.ctx.r[15]), ld32(s + kVelocityZ));
    st8(s + obj::kPhase, kFallPhase);
}

// Undoes the handler's entry in reverse order. It has to come before a final jump, because the
// routine jumped to returns through the restored PR straight to the handler's caller.
void leave_frame(SH2Context& ctx) {
    ctx.r[15] += kScratchBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

// Tail steps 3 and 4: the parent's flash, then the drawing as the routine's last step.
void colour_and_draw(const OverlayCode& c, u32 s) {
    const u32 parent = ld32(s + obj::kParent);
    c.call(p_mnk::f_06027790, at::kColour, parent + obj::kRecord, s + obj::kRecord, kFlashColour);
    leave_frame(c.ctx);
    c.ctx.r[4] = s + obj::kRecord;
    jump(c.ctx, p_mnk::f_0600F03E);
}

void tail(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_0602B3C8, at::kTurn, s + kSwivelAngle, lds16(s + kSwivelGoal), lds16(s + kSwivelRate));
    const u32 parent = ld32(s + obj::kParent);
    // The 16-bit store lets the sum wrap round the circle: parent heading 0xF000 and angle 0x2000
    // give 0x1000.
    st16(s + obj::kHeading, ld16(parent + obj::kHeading) + ld16(s + kSwivelAngle));
    colour_and_draw(c, s);
}

// The fall: true when the slot went over to the explosion.
bool fall(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_06016330, at::kFallMove, s);
    const u32 before = ld16(s + kFallTimer);
    st16(s + kFallTimer, before - 1);
    if (before == 0) {
        // The frame is gone after this, so the caller must neither draw nor unwind again; the true
        // result tells it so.
        leave_frame(c.ctx);
        c.ctx.r[4] = kExplosionHandler;
        c.ctx.r[5] = s;
        jump(c.ctx, p_mnk::f_06007EC8);
        return true;
    }
    st16(s + obj::kHeading, ld16(s + obj::kHeading) + ld16(s + kSpinRate));
    return false;
}
} // namespace
} // namespace swivel

void f_060E1E9E(SH2Context& ctx) {
    using namespace swivel;
    const OverlayCode c(ctx, r_060E1E9E);
    const u32 s = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kScratchBytes;
    ctx.r[14] = s;

    // From phase 11 on the gun neither follows its parent nor reads the command, so a later
    // command cannot call it back.
    if (ld8(s + obj::kPhase) < kBreakOffPhase) {
        if (i32(c.call(p_mnk::f_06015D48, at::kFollow, s)) == -1) {
            st8(s + obj::kKind, 0);
            leave_frame(ctx);
            return rts(ctx);
        }
        // The sign-extending read turns the word 0xFFFF into 0xFFFFFFFF. The phase is read again
        // below, so the break-off runs in this same frame.
        if (lds16(kBossPartCommand) == 0xFFFFFFFF) st8(s + obj::kPhase, kBreakOffPhase);
    }
    const u32 phase = ld8(s + obj::kPhase);
    if (phase >= kPhaseCount) return tail(c, s);

    // The table holds signed offsets from the case base, so the labels below are code offsets, not
    // phase numbers: 680 is 0x060E21BE.
    const u32 entry = lds16(kSwivelPhaseTable + 2 * phase);
    branch_poll(ctx, c.tm);
    switch (entry) {
    case 32:
        set_up(s);
        break;
    case 82:
        command_dispatch(s);
        break;
    case 160:
        sweep_next_goal(c, s);
        break;
    case 228:
        sweep_hold(s);
        break;
    case 272:
        scatter_next_goal(c, s);
        break;
    case 338:
        scatter_fire(c, s);
        break;
    case 426:
        scatter_pause(s);
        break;
    case 464:
        break;
    case 490:
        track_and_fire(c, s);
        break;
    case 582:
        track(c, s);
        break;
    case 680:
        break_off(c, s);
        break;
    case 866:
        // Both outcomes end in a jump that has already released the frame, hence the return past
        // the tail.
        if (!fall(c, s)) colour_and_draw(c, s);
        return;
    case 928:
        break;
    default:
        return jump_via(ctx, kCaseBase + entry);
    }
    tail(c, s);
}

} // namespace p_stg_a
