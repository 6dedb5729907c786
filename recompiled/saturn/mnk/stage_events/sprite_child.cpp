// The sprite child: a picture that an event script places, moves, scales and
// animates. A placed child advances its move and size tweens, forms its four
// corners from its position and half extents, animates and queues itself for
// drawing; a child being removed leaves the child list, releases its
// character and frees its slot. A frames-left word below zero counts as frames
// left, and wraps on until it reaches 0, as the game has it.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_06038BB6{module, 0x06038BB6, f_06038BB6, 395};

namespace {
using namespace sprite_child;

u32 flags(u32 s) {
    return ld16(s + kFlags);
}
void clear_flags(u32 s, u32 keep) {
    st16(s + kFlags, ld16(s + kFlags) & keep);
}

void leave(SH2Context& ctx) {
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// A tween of a factor: the step while frames are left, then the end value.
void tween(u32 s, u32 frames, u32 step, u32 factor, u32 end, u32 keep) {
    const u32 left = ld16(s + frames);
    if (left != 0) {
        st16(s + factor, ld16(s + factor) + ld16(s + step));
        st16(s + frames, left - 1);
    } else {
        st16(s + factor, ld16(s + end));
        clear_flags(s, keep);
    }
}

void placed(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block_at(ctx, tm, 0x06038BD0, 0x06038BE0);
    if (flags(s) & 0x2000) {
        r[4] = s;
        polled_call(ctx, tm, f_060344D4, 0x06038BEC);
        r[4] = s;
        polled_call(ctx, tm, f_060163C2, 0x06038BF4);
    } else if (flags(s) & 0x1000) {
        const u32 left = ld16(s + kMoveFrames);
        if (left != 0) {
            st16(s + kMoveFrames, left - 1);
            r[4] = s;
            polled_call(ctx, tm, f_060163C2, 0x06038C0E);
        } else {
            st32(s + kX, ld32(s + kTargetX));
            st32(s + kY, ld32(s + kTargetY));
            clear_flags(s, 0xEFFF);
        }
    }
    block_at(ctx, tm, 0x06038C2A, 0x06038C34);
    if ((flags(s) & 0x000F) == 0) {
        if (flags(s) & 0x0F00) tween(s, kWidthFrames, kWidthStep, kWidthFactor, kWidthEnd, 0xF0FF);
        if (flags(s) & 0x00F0) tween(s, kHeightFrames, kHeightStep, kHeightFactor, kHeightEnd, 0xFF0F);
        block_at(ctx, tm, 0x06038C90, 0x06038CF0);
        const u32 x = ld16(s + kX), y = ld16(s + kY);
        ctx.macl = u32(i32(i16(ld16(s + kWidthFactor))) * i32(i16(ld16(s + kHalfWidth))));
        const u32 w = u32(i32(ctx.macl) >> 8);
        ctx.macl = u32(i32(i16(ld16(s + kHeightFactor))) * i32(i16(ld16(s + kHalfHeight))));
        const u32 h = u32(i32(ctx.macl) >> 8);
        st16(s + 0x1C, x - w);
        st16(s + 0x22, x + w);
        st16(s + 0x28, x + w);
        st16(s + 0x2E, x - w);
        st16(s + 0x1E, y - h);
        st16(s + 0x24, y - h);
        st16(s + 0x2A, y + h);
        st16(s + 0x30, y + h);
    }
    block_at(ctx, tm, 0x06038CF2, 0x06038CFE);
    if ((flags(s) & 0x4000) && ld16(s + kPattern) != 0) {
        r[4] = s + kRecord;
        polled_call(ctx, tm, f_0601612A, 0x06038D08);
        r[4] = s;
        polled_call(ctx, tm, f_0604DFE0, 0x06038D10);
    }
    block_at(ctx, tm, 0x06038D10, 0x06038D2A);
    if (ld16(s + kPattern) != 0) {
        const u32 count = ld16(kDisplayListCount);
        if (count < 0x100) {
            st32(kDisplayList + 4 * count, s + kRecord);
            st16(kDisplayListCount, count + 1);
        }
    }
}

void removal(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block_at(ctx, tm, 0x06038D2C, 0x06038D40);
    if (ld8(ld32(s + event_child::kOwner) + slot::kKind) != 0) {
        const u32 previous = ld32(s + event_child::kPrevious), next = ld32(s + event_child::kNext);
        if (previous != 0) st32(previous + event_child::kNext, next);
        if (next != 0) {
            st32(next + event_child::kPrevious, previous);
        } else {
            u32 node = previous;
            while (ld8(node + slot::kKind) != event_kind::kScript) {
                // The pass: the kind and its compare, the previous link and the branch back.
                block(ctx, tm, 11);
                node = ld32(node + event_child::kPrevious);
                branch_poll(ctx, tm);
            }
            st32(node + event_slot::kTail, previous);
        }
    }
    r[4] = lds16(s + kCharacter);
    polled_call(ctx, tm, f_0605BEEE, 0x06038D9A);
    st8(s + slot::kKind, 0);
}
} // namespace

void f_06038BB6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06038BB6);
    block_at(ctx, tm, 0x06038BB6, 0x06038BCE);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[14] = ctx.r[4];
    const i16 state = i16(ld16(ctx.r[14] + kState));
    if (state == 1)
        placed(ctx, tm);
    else if (state == 2)
        removal(ctx, tm);
    leave(ctx);
}

} // namespace p_mnk
