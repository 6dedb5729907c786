// A plain stage sprite that keeps a fixed distance in front of linked entry
// 4 and is drawn every frame at perspective scale; it never ends itself.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_3 {

// Instruction count up to the next entry: the span ends before it.
Routine r_060E4412{module, 0x060E4412, f_060E4412, 125};

namespace {
// The sprite's slot fields (decimal offsets).
constexpr u32 kPhase = 2, kRecord = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60, kDepthOffset = 84, kSpeed = 88, kHeading = 94, kPartScale = 98;
constexpr u32 kSavedColour = 102, kSpriteTable = 108, kWord118 = 118, kWord120 = 120, kWord126 = 126;
constexpr u32 kHitShape = 0x8E, kTargetFlags = 0x90, kAttackMask = 0x91, kByte150 = 0x96, kWeight = 0x9E;

constexpr u32 kSizeByte = 120, kSpritePattern = 71, kFlags = 0x80, kSpriteColour = 0x27F0;
// The upper half of kHighY, 0xFDF8, is -520 as a signed word, so the sprite starts at a negative
// Y.
constexpr u32 kHighY = 0xFDF80000, kOneScale = 0x100;
constexpr u32 kShape = 9, kMask = 0x84, kByte150Value = 10, kWeightValue = 0x7000;
constexpr u32 kEntryDistance = 0x000A0000, kLinkedEntry = 4, kSpeedValue = 0x280;
} // namespace

// The phase byte of the slot passed in r4 chooses the path: zero runs the set-up and then falls
// through to the same placing and drawing calls that later frames make. The first frame is
// therefore placed and drawn too.
void f_060E4412(SH2Context& ctx) {
    enter(ctx, r_060E4412);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E4412.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    if (ld8(s + kPhase) == 0) {
        c.call(p_stv::f_06027A44, 0x0C, s);
        st8(s + kRecord, kSizeByte);
        st16(s + kDrawFlags, kFlags);
        st32(s + kX, 0);
        st32(s + kY, kHighY);
        st32(s + kZ, 0);
        st32(s + kSpriteTable, kStageSprites);
        st16(s + kPattern, kSpritePattern);
        st16(s + kColour, kSpriteColour);
        st16(s + kSavedColour, kSpriteColour);
        st16(s + kPartScale, kOneScale);
        st16(s + kHeading, 0);
        st16(s + kHitShape, kShape);
        st8(s + kAttackMask, kMask);
        st8(s + kTargetFlags, 0);
        st16(s + kWeight, kWeightValue);
        st8(s + kByte150, kByte150Value);
        st32(s + kDepthOffset, kEntryDistance);
        st16(s + kWord126, 0);
        st16(s + kWord118, 0);
        st16(s + kWord120, 0);
        // The entry number is passed during set-up only; the per-frame call to f_060136F0 below
        // gets just the slot.
        c.call(p_stv::f_060136A4, 0x6A, s, kLinkedEntry);
        st16(s + kSpeed, kSpeedValue);
        c.call(p_stv::f_060315C4, 0x76, s + kRecord);
        // Moving the phase off zero keeps later frames from resetting the position, the colours
        // and the link.
        st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    c.call(p_stv::f_060136F0, 0x88, s);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    // The saved registers are popped in the reverse order of the pushes before this tail call, so
    // the drawing routine returns straight to this routine's caller with the stack balanced.
    c.tail_call(p_stv::f_0600DBAE, s + kRecord);
}

} // namespace p_arcade_3
