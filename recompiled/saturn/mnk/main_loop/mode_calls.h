// Calls as the main loop and the front-end screens make them: the branch poll
// that every BSR and JSR takes, then the call with its return check.
#pragma once
#include "runtime/core/frame.h"

namespace p_mnk {

// A routine known here, called directly.
inline void sub(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    branch_poll(ctx, tm);
    call(ctx, fn, ret);
}
// A routine reached by its address, through whatever the registry holds there.
inline void sub_via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
}
// A call whose fifth argument is a long pushed just before it and dropped
// right after it.
inline void sub_via5(SH2Context& ctx, const Timing& tm, u32 target, u32 ret, u32 fifth) {
    push(ctx, fifth);
    sub_via(ctx, tm, target, ret);
    ctx.r[15] += 4;
}

} // namespace p_mnk
