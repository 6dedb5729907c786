// A one-shot effect sprite riding on a parent: it plays the main program's
// effect animation, sounds once by its size, shrinks by a sixty-fourth of its
// starting size a frame and frees its slot when the animation loops.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Steps one slot through a phase byte: phases 0 and 1 prepare the drawable record, and from then
// on phase 2 follows the parent, advances the animation and reduces the size. Phase 0 takes its
// size from the first spawn halfword, while phase 1 keeps the size already in the slot. Any other
// phase changes nothing in the slot.
Routine r_060E66C4{module, 0x060E66C4, f_060E66C4, 84};

namespace {
using namespace scene_slot;

constexpr u32 kEffectScript = 0x0606C340;
constexpr u32 kEffectPatterns = 0x06074F64;
constexpr u32 kLargeSize = 0x0400;
constexpr u32 kLargeSound = 36;
constexpr u32 kSmallSound = 34;

namespace at {
constexpr u32 kScript = 0x40;
constexpr u32 kSound = 0x5A;
constexpr u32 kFollow = 0x64;
constexpr u32 kAnimate = 0x6C;
constexpr u32 kApproach = 0x7E;
} // namespace at

void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A, 0x38, 26);
    st8(s + kCleared, 0);
    st8(s + kCleared + 1, 0);
    st16(s + kDrawMode, 0x0080);
    st32(s + kPatternTable, kEffectPatterns);
    st16(s + kPattern, 1);
    st16(s + kColour, 0x06B0);
    st8(s + kPhase, 2);
    // The step is fixed once, from the starting size, and overwrites the second spawn halfword.
    // The shift drops the fraction: 0x0400 gives 16 a frame, 0x7F gives 1, and a size of 1 to 63
    // gives 0.
    st16(s + kSpawnB, u32(i32(lds16(s + kSize)) >> 6));
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kEffectScript);
    c.run(0x44, 0x56, 12);
    ctx.r[4] = i32(lds16(s + kSize)) >= i32(kLargeSize) ? kLargeSound : kSmallSound;
    // The saved registers come back before the jump, so the sound routine returns straight to our
    // caller.
    restore(ctx);
    jump(ctx, p_mnk::f_060120EC);
}

void run_on(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x5C, 0x5E, 3);
    c.call(p_mnk::f_06032912, at::kFollow, s);
    c.run(0x66, 0x66, 2);
    const u32 step = c.call(p_mnk::f_0601612A, at::kAnimate, s + kRecord);
    c.run(0x70, 0x72, 2);
    // A negative result ends the effect: the slot is freed and its record is not passed on again.
    if (i32(step) < 0) {
        c.run(0x92, 0x98, 6);
        st8(s + kActive, 0);
        restore(ctx);
        return rts(ctx);
    }
    c.run(0x74, 0x7C, 8);
    const u32 size = c.call(p_mnk::f_06031D96, at::kApproach, lds16(s + kSize), 0, lds16(s + kSpawnB));
    c.run(0x82, 0x90, 8);
    // The size lies inside the drawable record, 82 bytes past its start, so it is stored before
    // the record goes to the last routine.
    st16(s + kSize, size);
    ctx.r[4] = s + kRecord;
    restore(ctx);
    jump(ctx, p_mnk::f_0600F03E);
}

} // namespace

void f_060E66C4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E66C4);
    c.run(0x00, 0x0E, 11);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        c.run(0x10, 0x18, 6);
        st16(s + kSize, ld16(s + kSpawnA));
        return set_up(c, s);
    case 1:
        return set_up(c, s);
    case 2:
        return run_on(c, s);
    default:
        c.run(0x9A, 0x9E, 5);
        restore(ctx);
        rts(ctx);
    }
}

} // namespace p_stg_e
