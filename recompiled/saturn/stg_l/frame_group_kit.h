// The entry and exit the frame group's handlers share: the saved registers
// and PR, and below them an 8-byte frame holding the handler's own copy of
// its hit record, which the hit reaction reads; r14 is the slot.
#pragma once
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

constexpr u32 kFrameGroupFrameBytes = 8;

// The prologue's blocks up to `end`, then the frame; returns the frame's address.
inline u32 frame_group_enter(const OverlayCode& c, u32 end, u32 units, u32 saved, u32 hit_record) {
    SH2Context& ctx = c.ctx;
    c.run(0x00, end, units);
    push_saved(ctx, saved);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameGroupFrameBytes;
    const u32 record = ctx.r[15];
    copy_table(record, hit_record, kFrameGroupFrameBytes);
    ctx.r[14] = ctx.r[4];
    return record;
}

// The epilogue from `at`: the frame dropped, PR and the saved registers back.
inline void frame_group_leave(const OverlayCode& c, u32 at, u32 end, u32 units, u32 saved) {
    SH2Context& ctx = c.ctx;
    c.run(at, end, units);
    ctx.r[15] += kFrameGroupFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, saved);
    rts(ctx);
}

} // namespace p_stg_l
