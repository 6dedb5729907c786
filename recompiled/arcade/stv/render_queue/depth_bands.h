// The draw-priority level of a depth, shared by every routine that queues by
// depth: four bands, nearer records getting larger levels. The integer part
// of the depth comes from the math library's routine, called at ret, except
// in the farthest band, which needs none.
#pragma once
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/frame.h"

namespace p_stv::render_queue {

inline u32 depth_level(SH2Context& ctx, const Timing& tm, u32 depth, u32 ret) {
    if (i32(depth) >= 0x04800000) // 1152.0
        return 0;
    ctx.r[4] = depth;
    branch_poll(ctx, tm);
    call(ctx, f_06057B54, ret);
    const i32 i = i32(ctx.r[0]);
    if (i32(depth) < 0x00800000) // 128.0
        return u32(512 - (i >> 2));
    if (i32(depth) <= 0x02800000) // 640.0
        return u32(480 - ((i - 128) >> 1));
    return u32(224 - ((i - 640) >> 2));
}

} // namespace p_stv::render_queue
