// The steps every routine that queues a sprite between points shares: the
// frame of saved registers and temporaries, the tests before any depth, the
// mean of two or four depths, the projection of a corner vector into a corner
// slot and the append that ends the routine; and the fields a beam gives each
// of its part records.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/frame.h"

namespace p_stv::render_queue {

// 16.0: a sprite whose mean depth is not beyond this is not queued.
constexpr u32 kNearest = 0x00100000;
// An x long of -1 marks an absent point.
constexpr u32 kAbsent = 0xFFFFFFFF;

// r14 down to r[lowest] and PR saved, then `size` bytes of temporaries;
// returns the frame's base, the new r15.
inline u32 open_saved_frame(SH2Context& ctx, int lowest, u32 size) {
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    ctx.r[15] -= size;
    return ctx.r[15];
}
inline void close_saved_frame(SH2Context& ctx, int lowest, u32 size) {
    ctx.r[15] += size;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}

// The refusals before any depth is taken, in their order: the point at pa
// absent, the point at pb absent, the list full. T is left set on a refusal;
// the second and third tests are blocks from at and at + 6.
inline bool absent_or_full(SH2Context& ctx, const Timing& tm, u32 pa, u32 pb, u32 at) {
    u32* r = ctx.r;
    r[3] = ld32(pa);
    ctx.t = r[3] == kAbsent;
    if (!ctx.t) {
        block_issue_at(ctx, tm, at, at + 0x04);
        r[3] = ld32(pb);
        ctx.t = r[3] == kAbsent;
    }
    if (!ctx.t) {
        block_issue_at(ctx, tm, at + 0x06, at + 0x0C);
        r[3] = ld16(kDisplayListCount);
        ctx.t = r[3] >= kDisplayListEntries;
    }
    return ctx.t;
}

// The sum of two depths halved, of four quartered, toward zero.
inline u32 mean_of_two(u32 sum) {
    return u32((i32(sum) + (i32(sum) < 0 ? 1 : 0)) >> 1);
}
inline u32 mean_of_four(u32 sum) {
    return u32((i32(sum) + (i32(sum) < 0 ? 3 : 0)) >> 2);
}

// The corner vector at vec projected into the record's slot; the call returns
// at ret.
inline void project_corner(SH2Context& ctx, const Timing& tm, u32 vec, u32 slot, u32 ret) {
    ctx.r[4] = vec;
    ctx.r[5] = slot;
    branch_poll(ctx, tm);
    call(ctx, f_06004120, ret);
}

// The record's address into the next slot, then the count raised; r0 is left
// at the list.
inline void append_record(SH2Context& ctx, u32 rec) {
    u32* r = ctx.r;
    r[3] = ld16(kDisplayListCount);
    r[0] = kDisplayList;
    st32(r[0] + (r[3] << 2), rec);
    r[3] = ld16(kDisplayListCount) + 1;
    st16(kDisplayListCount, r[3]);
}

// A beam's part record: its pattern word, then the owner's colour and draw mode.
inline void fill_part(u32 rec, u32 owner, u32 pattern) {
    st16(rec + sprite::kPattern, pattern);
    st16(rec + sprite::kColour, ld16(owner + sprite::kColour));
    st16(rec + sprite::kDrawMode, ld16(owner + sprite::kDrawMode));
}
// The three longs of a point.
inline void copy_point(u32 to, u32 from) {
    for (u32 k = 0; k < 12; k += 4)
        st32(to + k, ld32(from + k));
}

} // namespace p_stv::render_queue
