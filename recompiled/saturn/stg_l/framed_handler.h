// The entry and exit of the overlay's handlers that keep some of r8-r14 and
// PR with a work frame below them on the stack; r14 is the slot. The frame
// group's handlers fill their 8-byte frame with their own copy of the hit
// record, which the hit reaction reads, and end a break-up alike.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// The prologue's blocks up to `end`, then the frame; returns the frame's address.
inline u32 framed_enter(const OverlayCode& c, u32 end, u32 units, u32 saved, u32 frame_bytes) {
    SH2Context& ctx = c.ctx;
    c.run(0x00, end, units);
    push_saved(ctx, saved);
    push(ctx, ctx.pr);
    ctx.r[15] -= frame_bytes;
    ctx.r[14] = ctx.r[4];
    return ctx.r[15];
}

// The epilogue from `at`: the frame dropped, PR and the saved registers back.
inline void framed_leave(const OverlayCode& c, u32 at, u32 end, u32 units, u32 saved, u32 frame_bytes) {
    SH2Context& ctx = c.ctx;
    c.run(at, end, units);
    ctx.r[15] += frame_bytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, saved);
    rts(ctx);
}

constexpr u32 kFrameGroupFrameBytes = 8;

inline u32 frame_group_enter(const OverlayCode& c, u32 end, u32 units, u32 saved, u32 hit_record) {
    const u32 record = framed_enter(c, end, units, saved, kFrameGroupFrameBytes);
    copy_table(record, hit_record, kFrameGroupFrameBytes);
    return record;
}

inline void frame_group_leave(const OverlayCode& c, u32 at, u32 end, u32 units, u32 saved) {
    framed_leave(c, at, end, units, saved, kFrameGroupFrameBytes);
}

// A broken-up handler's debris burst about its record, then its explosion;
// `at` is the debris call.
inline void frame_group_burst(const OverlayCode& c, u32 s, u32 at) {
    constexpr u32 kDebrisSlots = 0x140;
    constexpr u32 kExplosionHandler = 0x0602C5C0;
    c.call(p_mnk::f_06031F9E, at, s + l_slot::kRecord, p_mnk::kDestructionBurst, kDebrisSlots, 0x8040);
    c.run(at + 4, at + 0x0C, 5);
    c.call(p_mnk::f_06007EC8, at + 0x0C, kExplosionHandler, s);
}

} // namespace p_stg_l
