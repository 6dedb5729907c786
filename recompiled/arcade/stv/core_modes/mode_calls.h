// How the mode handlers call the routines they reach by address: a branch
// poll, then the call returning to ret; a fifth argument is the long pushed
// just before the call; a colour-offset fade over frames from from to to.
#pragma once
#include "runtime/core/frame.h"
#include "runtime/core/frame_timing.h"

namespace p_stv {
void f_0605D514(SH2Context& ctx); // colour-offset fade
}
namespace p_stv::mode_calls {

constexpr u32 kFade = 0x0605D514;

inline void via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
}
inline void via(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) { polled_call(ctx, tm, fn, ret); }
inline void via5(SH2Context& ctx, const Timing& tm, u32 target, u32 fifth, u32 ret) {
    push(ctx, fifth);
    via(ctx, tm, target, ret);
    ctx.r[15] += 4;
}
inline void via5(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 fifth, u32 ret) {
    push(ctx, fifth);
    polled_call(ctx, tm, fn, ret);
    ctx.r[15] += 4;
}
inline void fade(SH2Context& ctx, const Timing& tm, u32 frames, u32 from, u32 to, u32 ret) {
    ctx.r[4] = 0;
    ctx.r[5] = 1;
    ctx.r[6] = frames;
    ctx.r[7] = from;
    via5(ctx, tm, f_0605D514, to, ret);
}

} // namespace p_stv::mode_calls
