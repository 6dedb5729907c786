// The stack frame the draw routines that keep MACL open and close: r14 down to
// r8, PR and MACL saved below the caller's stack, then `size` bytes of locals.
#pragma once
#include "runtime/core/frame.h"

namespace p_stv::render_queue {

// Returns the frame's base, the new r15.
inline u32 open_draw_frame(SH2Context& ctx, u32 size) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= size;
    return ctx.r[15];
}

inline void close_draw_frame(SH2Context& ctx, u32 size) {
    ctx.r[15] += size;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv::render_queue
