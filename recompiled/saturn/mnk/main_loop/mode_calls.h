// Calls as the main loop and the front-end screens make them: the frame's
// polled_call and polled_via, and the ones with a fifth argument on the stack.
#pragma once
#include "runtime/core/frame.h"

namespace p_mnk {

// A call whose fifth argument is a long pushed just before it and dropped
// right after it.
inline void sub_call5(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, u32 fifth) {
    push(ctx, fifth);
    polled_call(ctx, tm, fn, ret);
    ctx.r[15] += 4;
}
// The same for a target read from a table at run time.
inline void sub_via5(SH2Context& ctx, const Timing& tm, u32 target, u32 ret, u32 fifth) {
    push(ctx, fifth);
    polled_via(ctx, tm, target, ret);
    ctx.r[15] += 4;
}

} // namespace p_mnk
