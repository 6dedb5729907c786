// The pass end that the picture screens of modes 1 and 3 share: the frame
// wait, the peripheral read, the pad sample, the soft-reset check and the
// frame count. Calls return to at, at + 8, at + 16 and at + 24.
#pragma once
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "runtime/core/call_arguments.h"

namespace p_mnk {

void f_0602231C(SH2Context& ctx);
void f_0606116E(SH2Context& ctx);
void f_06061530(SH2Context& ctx);

inline void screen_frame_end(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0606116E, at);
    block(ctx, tm, 5);
    r[4] = kPeripheralDataPointer;
    r[5] = kPortStatusPointer;
    polled_call(ctx, tm, f_06061530, at + 8);
    block(ctx, tm, 3);
    polled_call(ctx, tm, sample_controller_edges_0600562A, at + 16);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0602231C, at + 24);
    block(ctx, tm, 8);
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
}

} // namespace p_mnk
