// A small debris piece: off in a random 3D direction at a random speed,
// tumbling through eight frames of a random pattern group, gone when its life
// runs out or it leaves the play volume. In stage 6 the overlay's word sets
// its flags (one-sided pitch, a slow-down to rest over the life).
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Runs one debris slot for a frame. Phase 0 sets the piece up and flies it in the same call, so it
// spends its first life count at once; phase 1 just flies. The handler first copies the pattern
// groups to the emulated stack, and the set-up picks from that copy through r15, so the frame must
// stay in place until the helpers return. A removed piece has its kind cleared and skips the draw.
Routine r_0602D40C{module, 0x0602D40C, f_0602D40C, 193};

namespace {
using namespace enemies_bc;
using namespace enemies_bc::debris;

constexpr u32 kGroupsSize = 2 * kPatternGroupCount;

u32 random(SH2Context& ctx, const Timing& tm, u32 ret) {
    return call_fn(ctx, tm, f_06058176, ret);
}

void set_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    st8(s + slot::kKind, kKind);
    st16(s + slot::kDrawMode, kDrawMode);
    st32(s + slot::kPatternTable, kSpritePatternTable);
    st16(s + slot::kPattern, 1);
    st8(s + slot::kHit, 0);
    st8(s + slot::kCredit, 0);
    st8(s + slot::kSize, kSize);
    // Speed falls between 0x200 and 0x5FF.
    st16(s + slot::kSpeed, (random(ctx, tm, 0x0602D44A) & 0x3FF) + 0x200);
    st16(s + slot::kHeading, random(ctx, tm, 0x0602D454) & 0xFF);
    // In other stages the flags stay as the slot already held them.
    if (ld32(kCurrentStage) == 6) st16(s + slot::kWord112, ld16(kStage6Flags));
    const u32 c = random(ctx, tm, 0x0602D46C);
    // One-sided pitch runs from 0 to 63, the other from -63 to 64.
    st16(s + slot::kPitch, (ld16(s + slot::kWord112) & kOneSided) ? c & 0x3F : (c & 0x7F) - 63);
    r[4] = s + slot::kRecord;
    call_fn(ctx, tm, f_0603162C, 0x0602D48A);
    // Whatever the word held, the life comes to 60 to 187 frames. It must be settled before the
    // slow-down below, which is given it as its length.
    st16(s + kLife, (ld16(s + kLife) & 0x7F) + 60);
    if (ld16(s + slot::kWord112) & kSlowDown) {
        r[4] = s;
        r[5] = lds16(s + kLife);
        call_fn(ctx, tm, f_06014E84, 0x0602D4A6);
    }
    st16(s + slot::kWord114, ld16(r[15] + 2 * (random(ctx, tm, 0x0602D4AE) & 7)));
    // An 8.8 step below a quarter of a frame: 0x20 changes the picture once in eight updates, and
    // 0 leaves the piece without tumbling.
    st16(s + kAnimationStep, random(ctx, tm, 0x0602D4BC) & 0x3F);
    // The start is 30 to 157, below 0x100, so the tumble begins in frame 0.
    st16(s + kAnimationPhase, (random(ctx, tm, 0x0602D4C8) & 0x7F) + 30);
    st16(s + slot::kScreenY, 0);
    st16(s + slot::kScreenX, 0);
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
}

// The frame's flight; false when the piece was removed.
bool fly(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    // The old count is tested, so a life of 60 gives 60 flown frames and removal on the next call.
    const u32 life = lds16(s + kLife);
    st16(s + kLife, life - 1);
    if (life == 0) {
        st8(s + slot::kKind, 0);
        return false;
    }
    if (ld16(s + slot::kWord112) & kSlowDown) {
        r[4] = s + slot::kRecord;
        call_fn(ctx, tm, f_060150BA, 0x0602D540);
    }
    r[4] = s;
    call_fn(ctx, tm, f_06014380, 0x0602D548);
    r[4] = s + slot::kRecord;
    if (call_fn(ctx, tm, f_0602DFAC, 0x0602D550) != 0) {
        st8(s + slot::kKind, 0);
        return false;
    }
    // The phase is passed by address and advanced in place; the whole part comes back as the
    // frame.
    r[4] = s + kAnimationPhase;
    r[5] = lds16(s + kAnimationStep);
    r[6] = kFrames;
    const u32 frame = call_fn(ctx, tm, f_0602E5AE, 0x0602D56A);
    // Groups are eight patterns apart: group 3, frame 5 is 29 past the first pattern.
    st16(s + slot::kPattern, frame + 8 * lds16(s + slot::kWord114) + kFirstPattern);
    return true;
}
} // namespace

void f_0602D40C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602D40C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= kGroupsSize;
    r[14] = r[4];
    for (u32 i = 0; i < kPatternGroupCount; i++)
        st16(r[15] + 2 * i, ld16(kPatternGroups + 2 * i));
    const u32 phase = ld8(r[14] + slot::kPhase);
    bool draw = false;
    if (phase == 0) {
        set_up(ctx, tm);
        draw = fly(ctx, tm);
    } else if (phase == 1) {
        draw = fly(ctx, tm);
    }
    if (draw) r[4] = r[14] + slot::kRecord;
    r[15] += kGroupsSize;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    if (!draw) return rts(ctx);
    // A tail call, made after the frame and saved registers are restored, so the draw returns
    // straight to this handler's caller.
    tail_fn(ctx, tm, f_0600DBAE, 0x0602D5B6, 0x0600DBAE);
}

} // namespace p_stv
