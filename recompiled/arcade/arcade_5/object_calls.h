// How the stage 5 object handlers call the main program: a branch poll, the
// arguments in r4-r7, the call returning to an address inside the calling
// routine, and r0 back; a fifth argument is a long the caller pushes itself.
#pragma once
#include "recompiled/arcade/arcade_5/module.h"
#include "runtime/core/frame.h"

namespace p_arcade_5 {

struct ObjectCalls {
    SH2Context& ctx;
    const Timing& tm;
    u32 base; // the calling routine's SH-2 address

    u32 call(SH2Fn fn, u32 at, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) const {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        branch_poll(ctx, tm);
        ::call(ctx, fn, base + at);
        return ctx.r[0];
    }
    // A call whose arguments the caller has put in place itself (the run-time
    // library's r0/r1 conventions, or none).
    u32 bare(SH2Fn fn, u32 at) const {
        branch_poll(ctx, tm);
        ::call(ctx, fn, base + at);
        return ctx.r[0];
    }
};

// The subroutines' frame: r14, r13, r12, r11 and r8 saved, then PR, and the
// epilogue that takes them back.
inline void push_r8_r11_to_r14(SH2Context& ctx) {
    for (int i : {14, 13, 12, 11, 8})
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
}
inline void pop_r8_r11_to_r14(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    for (int i : {8, 11, 12, 13, 14})
        ctx.r[i] = pop(ctx);
}

// The handlers' frame that keeps MACL as well: r14 down to r8, PR, MACL.
inline void push_r8_to_r14_pr_macl(SH2Context& ctx) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
}
inline void pop_r8_to_r14_pr_macl(SH2Context& ctx) {
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

} // namespace p_arcade_5
