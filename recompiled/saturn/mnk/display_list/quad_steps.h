// Steps that the two-point sprite quads share: the calls, the depth bands of
// the draw priority and the stores of work-area corners.
#pragma once
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {
void f_0605B2FC(SH2Context& ctx);
}

namespace p_mnk::quad_steps {

constexpr u32 kAbsent = 0xFFFFFFFF;
constexpr u32 kMinimumDepth = 0x00100000; // 16.0

// The draw priority from the mean depth, higher for nearer quads.
inline u32 scale_word(SH2Context& ctx, const Timing& tm, u32 d, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    if (i32(d) > 0x02800000) {
        if (i32(d) >= 0x04800000) return 0;
        r[4] = d;
        polled_call(ctx, tm, f_0605B2FC, ret);
        block(ctx, tm, 5);
        return u32(0xE0 - (i32(r[0] - 640) >> 2));
    }
    r[4] = d;
    polled_call(ctx, tm, f_0605B2FC, ret);
    block(ctx, tm, 6);
    if (i32(d) >= 0x00800000) return u32(0x1E0 - (i32(r[0] - 128) >> 1));
    return u32(0x200 - (i32(r[0]) >> 2));
}

// A corner's depth long is skipped where the depth test already left it.
inline void store_corner(u32 at, u32 x, u32 y, u32 depth, bool depth_written) {
    st32(at, x);
    st32(at + 4, y);
    if (!depth_written) st32(at + 8, depth);
}

} // namespace p_mnk::quad_steps
