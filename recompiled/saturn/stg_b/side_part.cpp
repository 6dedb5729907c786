// The side part: a destructible object its parent carries at one side. It
// rides on the parent, sets the parent's sideways speed from the parent's
// steering, draws an effect record beside itself, and when shot down knocks
// the parent away from its side and lets it drift back while it explodes.
#include "recompiled/saturn/stg_b/stg_b.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// Advances the slot passed in r4 by one step per call, choosing the work from its phase byte.
// Phase 0 goes to set_up, which moves on to phase 1 if a record could be reserved; phase 1 goes to
// alive until the destroyed flag is set, then to dying until its countdown ends and the kind byte
// is cleared. The part finds its parent through the slot's pointer and shares the parent's X,
// sideways speed and two side bits with it. Two tables are copied into the stack frame before the
// phase is examined, because alive indexes them by steering.
Routine r_060E3EA8{module, 0x060E3EA8, f_060E3EA8, 380};

namespace {
using namespace side_slot;

// Nine longs fill bytes 0 to 35 and nine halfwords bytes 36 to 53; 56 rather than 54 keeps the
// stack pointer on a long boundary.
constexpr u32 kFrameBytes = 56;
constexpr u32 kSpeedsCopy = 0;
constexpr u32 kPatternsCopy = 36;
constexpr u32 kPartPatterns = 0x060EA76A; // nine signed words
constexpr u32 kParentSpeeds = 0x060EA77C; // nine longs
constexpr u32 kPartHitPoints = 0x060ECDF0;
constexpr u32 kPartHitBlock = 0x060ECD78;
constexpr u32 kKindByte = 0xDF;
constexpr u32 kLeftBit = 0x0800;
constexpr u32 kRightBit = 0x0400;
constexpr u32 kBothSides = kLeftBit | kRightBit;
constexpr u32 kKnockBack = 0x00100000;
// About 0.6 in 16.16. Over the 32 dying frames it adds up to 0x133320, more than the 0x00100000 of
// the knock.
constexpr u32 kReturnStep = 0x9999;
constexpr u32 kRightPatterns = 83;
constexpr u32 kDyingFrames = 32;
constexpr u32 kDestroyedAnswer = 0xFFFFFFFF;

namespace at {
constexpr u32 kReserve = 0x044;
constexpr u32 kProject = 0x0C2;
constexpr u32 kClear = 0x0CC;
constexpr u32 kRecord = 0x0D8;
constexpr u32 kHit = 0x182;
constexpr u32 kRelease = 0x190;
constexpr u32 kScore = 0x19A;
constexpr u32 kShots = 0x1A4;
constexpr u32 kExplode = 0x1AE;
constexpr u32 kPlace = 0x23A;
constexpr u32 kEffect = 0x28A;
constexpr u32 kQueue = 0x2B6;
constexpr u32 kDepthFlag = 0x2BE;
constexpr u32 kReturn = 0x2E4;
constexpr u32 kScript = 0x2EC;
constexpr u32 kExplosion = 0x300;
} // namespace at

u32 parent(u32 s) {
    return ld32(s + kParent);
}

void set_up(const OverlayCode& c, u32 s) {
    // If no record is reserved, the kind is cleared before any side bit is set, so the parent is
    // left untouched.
    const u32 effect = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    if (effect == 0) {
        st8(s + kKind, 0);
        return;
    }
    st8(s + kKind, kKindByte);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kPattern, 1);
    st8(s + kSize, 24);
    st32(s + kGraphics, kLargeDrawData);
    st16(s + kSavedColour, 0x0100);
    st16(s + kColour, 0x0100);
    st8(s + kHitMask, 2);
    st8(s + kScoreFlags, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kHitFlash, 0);
    st8(s + kMultiplier, 0);
    // One table halfword serves 16 steps of progress: progress 53 gives index 3, read at byte 6.
    st16(s + kHitPoints, ld16(kPartHitPoints + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kSprite);
    c.call(p_mnk::f_0604432E, at::kClear, s, 16);
    const u32 record = ld32(s + kRecordRun);
    c.call(p_mnk::f_060488A2, at::kRecord, record, 0x0120, 2);
    st32(record + 64, 0);
    st32(s + kOffsetZ, 0);
    st32(record + 68, 0xFFFE0000);
    const u32 p = parent(s);
    // The sign alone picks the side, so an offset of exactly 0 counts as right. The side stored
    // here later selects the pattern set and the direction of the knock.
    if (i32(ld32(s + kOffsetX)) < 0) {
        st16(p + side_parent::kSideBits, ld16(p + side_parent::kSideBits) | kLeftBit);
        st16(s + kSide, 0);
        st32(record + 60, 0);
        st16(record + child_record::kAngle, 0x4000);
    } else {
        st16(p + side_parent::kSideBits, ld16(p + side_parent::kSideBits) | kRightBit);
        st16(s + kSide, 1);
        st32(record + 60, 0x00060000);
        st16(record + child_record::kAngle, 0xC000);
    }
    st16(s + kDying, 0);
    st16(s + kDestroyed, 0);
    st8(s + kDamage, 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

// Runs inside the call that sees the fatal hit. alive returns straight afterwards, so the part is
// not queued in that call and dying starts with the next one.
void destruction(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_0601788A, at::kRelease, s);
    c.call(p_mnk::f_0602A246, at::kScore, s, 5000);
    c.call(p_mnk::f_060464A8, at::kShots, s + kSprite, 3);
    c.call(p_mnk::f_0604D384, at::kExplode, s + kSprite, 5);
    st16(s + kExplosionShown, 1);
    st16(s + kDestroyed, 1);
    st16(s + kDying, kDyingFrames);
    // Must be saved before the knock below, or dying would steer the parent toward its displaced
    // X.
    st32(s + kReturnX, ld32(parent(s) + side_parent::kX));
    const u32 p = parent(s);
    if (ld16(s + kSide) != 0) {
        // A right part pushes toward smaller X and a left part toward larger: from 0x00500000 a
        // right part leaves the parent at 0x00400000.
        st32(p + side_parent::kX, ld32(p + side_parent::kX) - kKnockBack);
        st16(p + side_parent::kSideBits, ld16(p + side_parent::kSideBits) & 0xF7FF);
    } else {
        st32(p + side_parent::kX, ld32(p + side_parent::kX) + kKnockBack);
        st16(p + side_parent::kSideBits, ld16(p + side_parent::kSideBits) & 0xFBFF);
    }
    // dying does not write the parent's speed, so the last value from alive would stay in force if
    // it were not cleared here.
    if ((ld16(parent(s) + side_parent::kSideBits) & kBothSides) == 0)
        st32(parent(s) + side_parent::kVelocityX, 0);
    st8(s + kScoreFlags, 0);
    st8(s + kHitMask, 0);
}

void alive(const OverlayCode& c, u32 s, u32 frame) {
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, kPartHitBlock) == kDestroyedAnswer) {
        destruction(c, s);
        return;
    }
    if (c.call(p_mnk::f_06032912, at::kPlace, s) == 0) {
        st8(s + kKind, 0);
        return;
    }
    // Steering of -4 to 4 becomes index 0 to 8. The index is not checked, so a value outside that
    // range reads beyond the nine entries.
    const u32 band = lds16(parent(s) + side_parent::kSteering) + 4;
    st16(s + kPattern, ld16(frame + kPatternsCopy + 2 * band) + kRightPatterns * ld16(s + kSide));
    // The speed is overwritten, not added to, so two parts on one parent do not double it.
    st32(parent(s) + side_parent::kVelocityX, ld32(frame + kSpeedsCopy + 4 * band));
    // Twice the steering with its sign reversed: 3 gives -6.
    const u32 shift = 0 - 2 * lds16(parent(s) + side_parent::kSteering);
    c.call(p_mnk::f_060488D4, at::kEffect, s + kSprite, ld32(s + kRecordRun), shift, 0);
    const u32 p = parent(s);
    // With only one side bit set the parent gets half the table speed, 0x00020000 becoming
    // 0x00010000. The signed shift keeps negative speeds negative.
    if ((ld16(p + side_parent::kSideBits) & kBothSides) != kBothSides)
        st32(p + side_parent::kVelocityX, u32(i32(ld32(p + side_parent::kVelocityX)) >> 1));
    // The depth comes from the parent, less 2.0: a parent Z of 0x00100000 queues the part at
    // 0x000E0000.
    c.call(p_mnk::f_0600E454, at::kQueue, s + kSprite, ld32(parent(s) + side_parent::kZ) - 0x00020000);
    c.call(p_mnk::f_0602AA2A, at::kDepthFlag, s + kSprite);
}

void dying(const OverlayCode& c, u32 s) {
    // Tested before the decrement, so a count of 32 gives 32 working calls and the 33rd clears the
    // kind.
    if (ld16(s + kDying) == 0) {
        st8(s + kKind, 0);
        return;
    }
    st16(s + kDying, ld16(s + kDying) - 1);
    c.call(p_mnk::f_06045120, at::kReturn, parent(s) + side_parent::kX, ld32(s + kReturnX), kReturnStep);
    // A negative result hides the explosion from this call on, while the countdown and the
    // parent's return carry on.
    if (i32(c.call(p_mnk::f_0601612A, at::kScript, s + kSprite)) < 0) st16(s + kExplosionShown, 0);
    if (ld16(s + kExplosionShown) != 0) c.call(p_mnk::f_0600DF42, at::kExplosion, s + kSprite);
}
} // namespace

void f_060E3EA8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3EA8);
    c.run(0x00, 0x32, 26);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[14] = s;
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    // This source address is not a multiple of 4, which SH-2 long reads require, so the table is
    // copied by halfwords.
    copy_table_words(frame + kPatternsCopy, kPartPatterns, 18);
    copy_table(frame + kSpeedsCopy, kParentSpeeds, 36);

    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        break;
    case 1:
        if (ld16(s + kDestroyed) == 0)
            alive(c, s, frame);
        else
            dying(c, s);
        break;
    default:
        break;
    }

    // The locals must go first, so that the pops meet the saved registers in reverse order of the
    // pushes.
    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_b
