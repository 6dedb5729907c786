// The steps every routine that queues a sprite between points shares: the mean
// of two or four depths, the projection of a corner vector into a corner slot
// and the append that ends the routine.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/frame.h"

namespace p_stv::render_queue {

// 16.0: a sprite whose mean depth is not beyond this is not queued.
constexpr u32 kNearest = 0x00100000;
// An x long of -1 marks an absent point.
constexpr u32 kAbsent = 0xFFFFFFFF;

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

} // namespace p_stv::render_queue
