// A part riding a parent that shows one of its side's two patterns by a
// level that the parent's x velocity (mirrored on side 1) builds up and that
// falls while the parent does not move that way.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Each call first asks f_06013AA2 about the object; on 0xFFFFFFFF it clears the kind byte and
// returns without drawing. Set-up runs straight on into the level update, so a pattern is already
// chosen when the routine ends by jumping to f_0600E8B8 with the object's record. The level lives
// in the object between frames, and the side bit picks both the velocity's sign and the pattern
// pair.
Routine r_060E0942{module, 0x060E0942, f_060E0942, 157};

namespace {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kPattern = 20, kSide = 0x70, kLevel = 0x7C;
constexpr u32 kLockOn = 0x90, kHitMask = 0x91, kParentVelocityX = 64;
constexpr u32 kKindPart = 121, kLevelLimit = 0x800, kFall = 4, kSecondPatternAbove = 8;
constexpr u32 kDepthOffset = 0xFFEC0000;
} // namespace

void f_060E0942(SH2Context& ctx) {
    enter(ctx, r_060E0942);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0942.address};
    save(ctx, {14, 13, 12});
    const u32 obj = ctx.r[14] = ctx.r[4];
    if (c.call(p_stv::f_06013AA2, 0x0E, obj) == 0xFFFFFFFF) {
        st8(obj + kKind, 0);
        restore(ctx, {14, 13, 12});
        return rts(ctx);
    }
    const u32 side = ctx.r[13] = ld16(obj + kSide) & 1;
    u32 phase = ld8(obj + kPhase);
    if (phase == 0) {
        st8(obj + kKind, kKindPart);
        c.call(f_060E08D2, 0x30, obj + kRecord);
        st16(obj + kPattern, 0);
        st16(obj + kLevel, 0);
        st8(obj + kLockOn, 0);
        st8(obj + kHitMask, 0);
        st8(obj + kPhase, 1);
        phase = 1;
    }
    if (phase == 1) {
        u32 v = ld32(ld32(obj + kParent) + kParentVelocityX);
        if (side == 1) v = 0 - v;
        i32 level = i32(lds16(obj + kLevel));
        if (i32(v) > 0) {
            // A velocity of 0x10000 adds 128, so 16 such frames fill the level from zero; a
            // positive one under 0x200 shifts to nothing and merely holds it.
            level += i32(v) >> 9;
            if (level >= i32(kLevelLimit)) level = kLevelLimit;
        } else {
            level -= kFall;
            if (level <= 0) level = 0;
        }
        st16(obj + kLevel, u32(level));
        const u32 pair = ld32(kSidePatterns + 4 * side);
        // The margin above zero decides the choice: from the 0x800 limit, falling 4 a frame, the
        // level takes 510 frames to reach 8 and bring back the pair's first word.
        st16(obj + kPattern, ld16(i32(lds16(obj + kLevel)) > i32(kSecondPatternAbove) ? pair + 2 : pair));
    }
    restore(ctx, {14, 13, 12});
    ctx.r[4] = obj + kRecord;
    ctx.r[5] = kDepthOffset;
    jump(ctx, p_stv::f_0600E8B8);
}
} // namespace p_arcade_5
