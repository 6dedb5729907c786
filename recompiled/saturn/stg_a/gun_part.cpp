// The gun part: rides on its parent, takes its colour so the parent's hit
// flash shows on it, and at its animation's fire cue sends out a linked shot
// child aimed at the nearer player. The child lowers the shot flag again.
#include "recompiled/saturn/stg_a/stg_a.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

// Drives the gun as a cycle of waiting, animating and firing, held in a timer byte and a shot
// flag. The first call only sets the object up; each later one follows the parent, lets fire_step
// advance the cycle, copies the colour and hands over to the drawing routine. Once a shot child
// exists the flag stops the cycle, and it resumes when the child clears that bit in the gun's
// word.
Routine r_060E33D4{module, 0x060E33D4, f_060E33D4, 170};

namespace {
using namespace obj;

constexpr u32 kGunKind = 0x88;
constexpr u32 kFireTimer = 150;
constexpr u32 kFireInterval = 151;
constexpr u32 kVariant = kWord114;
constexpr u32 kFrameBytes = 4;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kSetupRandom = 0x3A;
constexpr u32 kStartScript = 0x6E;
constexpr u32 kFollow = 0x82;
constexpr u32 kStep = 0xAA;
constexpr u32 kOffScreen = 0xBA;
constexpr u32 kAim = 0xCA;
constexpr u32 kSpawn = 0xE0;
constexpr u32 kRearm = 0x104;
constexpr u32 kDepth = 0x122;
} // namespace at

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kKind, kGunKind);
    st16(s + kDrawMode, 0x98);
    st16(s + kPattern, 1);
    st16(s + kBaseColour, 0x200);
    st16(s + kColour, 0x200);
    st8(s + kLockHits, 0);
    st8(s + kFlashTimer, 0);
    st16(s + kHitShape, 0);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    // A random first wait of 0 to 63 frames keeps guns set up together from firing in step.
    st8(s + kFireTimer, c.random(at::kSetupRandom) & 0x3F);
    st8(s + kFireInterval, ld16(p_mnk::progress_entry(kGunIntervals, 5, 2)));
    const u32 variant = ld16(s + kWord112);
    // Word 112 arrives holding the variant and afterwards serves as the shot flag word, so the
    // variant has to be saved here before that word is cleared below.
    st16(s + kVariant, variant);
    st32(s + kPatternTable, variant == 0 ? kGunPatternsA : kGunPatternsB);
    c.call(p_mnk::f_0601617C, at::kStartScript, s + kRecord, kGunScript);
    st16(s + kWord112, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

// Steps 2-9 of a running frame: everything between following and drawing.
void fire_step(const OverlayCode& c, u32 s, u32 parent) {
    if (lds16(parent + kHitPoints) == 0) return;
    if (ld16(s + kWord112) & kShotFlag) return;
    if (ld8(s + kFireTimer) != 0) {
        st8(s + kFireTimer, ld8(s + kFireTimer) - 1);
        if (ld8(s + kFireTimer) != 0) return;
    }
    // Uses the four bytes the entry routine reserved, so it must be read before the push below
    // moves r15.
    const u32 frame = c.ctx.r[15];
    st32(frame, c.call(p_mnk::f_0601612A, at::kStep, s + kRecord));
    const u32 cue = ld32(frame);
    if (cue == 0) return;
    if ((cue & 1) != 0 && c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0) {
        // The fifth argument of the spawn call goes on the stack, and the addition after the call
        // takes it off again.
        push(c.ctx, kShotSlotsDown);
        const u32 aim = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
        const u32 list = ld16(s + kVariant) != 0 ? kGunShotListB : kGunShotListA;
        const u32 child = c.call(p_mnk::f_060324A4, at::kSpawn, s, list, aim, kShotFirstSlot);
        c.ctx.r[15] += 4;
        // With no child the flag stays down and the timer stays at 0, so the animation simply goes
        // on next frame.
        if (child == 0) return;
        st16(child + kWord114, ld16(p_mnk::progress_entry(kGunShotWords, 5, 2)));
        st16(s + kWord112, kShotFlag);
        return;
    }
    // Reached on an even cue or when the gun is off screen. An interval of 40 and a random 20 give
    // a wait of 60 frames.
    const u32 wait = (c.random(at::kRearm) & 0x3F) + lds8(s + kFireInterval);
    st8(s + kFireTimer, wait);
}
} // namespace

void f_060E33D4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E33D4);
    const u32 s = ctx.r[4];
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const auto leave = [&] {
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
    };

    const u32 phase = ld8(s + kPhase);
    if (phase == 0) set_up(c, s);
    // Tests the phase read before set-up, so the set-up frame returns here without following or
    // drawing.
    if (phase != 1) {
        leave();
        return rts(ctx);
    }

    const u32 parent = c.call(p_mnk::f_06032912, at::kFollow, s);
    if (parent == 0) {
        st8(s + kKind, 0);
        leave();
        return rts(ctx);
    }
    fire_step(c, s, parent);

    st16(s + kColour, ld16(parent + kColour));
    c.call(p_mnk::f_0602AA2A, at::kDepth, s + kRecord);
    // The saved registers and return address are restored first, so the drawing routine returns
    // straight to this routine's caller.
    leave();
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0600E6E6);
}

} // namespace p_stg_a
