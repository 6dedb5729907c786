// The muzzle flash: stands one step ahead of its parent gun, plays its
// animation and, at each cue, releases the bullet and lowers the gun's shot
// flag so the gun may fire again.
#include "recompiled/saturn/stg_a/stg_a.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

// Works from a 28-byte stack frame that holds the parent's address in its first word and a copy of
// the bullet list after it. Set-up and the first running frame share one call, and the same frame
// step repeats until the parent link or the script ends. The shot flag cleared here is the one the
// gun raises when it spawns its child, so the two objects take turns.
Routine r_060E3AA0{module, 0x060E3AA0, f_060E3AA0, 120};

namespace {
using namespace obj;

constexpr u32 kFlashKind = 0x89;
constexpr u32 kForwardOffset = kWord112;
constexpr u32 kFrameBytes = 28;
constexpr u32 kListCopy = 4;
constexpr u32 kFlashSound = 46;

namespace at {
constexpr u32 kStartScript = 0x5A;
constexpr u32 kSound = 0x62;
constexpr u32 kFollow = 0x6C;
constexpr u32 kStep = 0x7C;
constexpr u32 kRelease = 0xCA;
constexpr u32 kDraw = 0xEA;
} // namespace at

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kKind, kFlashKind);
    st16(s + kDrawMode, 0x80);
    st32(s + kPatternTable, kFlashPatterns);
    st16(s + kPattern, 0);
    st16(s + kBaseColour, 0x4E0);
    st16(s + kColour, 0x4E0);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st16(s + kBaseScale, 0x180);
    // The nearest of 32 directions.
    st16(s + kHeading, (ld16(s + kHeading) + 0x400) & 0xF800);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    c.call(p_mnk::f_0601617C, at::kStartScript, s + kRecord, kFlashScript);
    c.call(p_mnk::f_060120EC, at::kSound, kFlashSound);
}

void frame_step(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    // Following comes first because it resets the position to the anchor; without that, the
    // forward offset below would add up frame after frame.
    st32(frame, c.call(p_mnk::f_06032912, at::kFollow, s));
    if (ld32(frame) == 0) {
        st8(s + kKind, 0);
        return;
    }
    if (i32(c.call(p_mnk::f_0601612A, at::kStep, s + kRecord)) < 0) {
        st8(s + kKind, 0);
        return;
    }
    // One step ahead of the anchor point that the parent link put it back on.
    const u32 d = (u32(i32(lds16(s + kHeading)) + 128) >> 8) & 0xFF;
    const u32 length = lds16(s + kForwardOffset);
    // The direction tables hold signed words, scaled by the offset length. Y is subtracted where X
    // is added.
    st32(s + kX, ld32(s + kX) + lds16(p_mnk::kDirectionXTable + 2 * d) * length);
    st32(s + kY, ld32(s + kY) - lds16(p_mnk::kDirectionYTable + 2 * d) * length);
    if (ld8(s + kAnimFlags) != 0) {
        // Moves r15 down, but the frame address was taken earlier, so the list copy is still
        // found.
        push(c.ctx, kShotSlotsDown);
        c.call(p_mnk::f_060321C2, at::kRelease, s + kRecord, frame + kListCopy, lds16(s + kHeading),
               kShotFirstSlot);
        c.ctx.r[15] += 4;
        // Cleared once handled, so the same cue does not release a second bullet next frame.
        st8(s + kAnimFlags, 0);
        const u32 parent = ld32(frame);
        st16(parent + kWord112, ld16(parent + kWord112) & ~kShotFlag);
    }
    c.call(p_mnk::f_0600F03E, at::kDraw, s + kRecord);
}
} // namespace

void f_060E3AA0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3AA0);
    const u32 s = ctx.r[4];
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    // MACL is saved along with the registers and comes back in reverse order, after the frame has
    // been released.
    push(ctx, ctx.macl);
    ctx.r[15] -= kFrameBytes;
    copy_table(ctx.r[15] + kListCopy, kMuzzleList, kMuzzleListBytes);

    const u32 phase = ld8(s + kPhase);
    if (phase == 0) set_up(c, s);
    // Tests the phase read before set-up, so both 0 and 1 run the frame step and the flash shows
    // on its first call.
    if (phase <= 1) frame_step(c, s);

    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stg_a
