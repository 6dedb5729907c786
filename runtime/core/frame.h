// The translation frame: the one set of inline helpers every recompiled routine
// uses for registers, memory, time, calls and returns. A routine is
//
//     Routine r_06001234{module, 0x06001234, f_06001234, 12};
//     void f_06001234(SH2Context& ctx) {
//         enter(ctx, r_06001234);
//         ...
//         rts(ctx);
//     }
//
// and leaves the normal call structure only by the exceptions of control.h.
#pragma once
#include "runtime/core/control.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/memory.h"
#include "runtime/core/overlay.h"
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"

// Entry: the routine's coverage flag.
inline void enter(SH2Context&, const Routine& r) { *r.ran = 1; }

// One 400-ns tick of the poll budget; the devices run when it was already used up.
inline void tick(SH2Context& ctx) {
    if (ctx.poll_budget-- <= 0) sh2_poll(ctx);
}
inline void ticks(SH2Context& ctx, int n) {
    while (n-- > 0) tick(ctx);
}

// Sign extension (EXTS.B, EXTS.W) and the sign-extending loads.
inline u32 exts8(u32 v) { return u32(i32(i8(v))); }
inline u32 exts16(u32 v) { return u32(i32(i16(v))); }
inline u32 lds8(u32 a) { return exts8(ld8(a)); }
inline u32 lds16(u32 a) { return exts16(ld16(a)); }

// The SH-2 stack (r15), through the store path.
inline void push(SH2Context& ctx, u32 v) {
    ctx.r[15] -= 4;
    st32(ctx.r[15], v);
}
inline u32 pop(SH2Context& ctx) {
    u32 v = ld32(ctx.r[15]);
    ctx.r[15] += 4;
    return v;
}

// A call to a statically known routine (BSR, JSR to a constant): PR gets the
// SH-2 return address, and the callee must come back there.
inline void call(SH2Context& ctx, SH2Fn fn, u32 ret) {
    ctx.pr = ret;
    fn(ctx);
    if (ctx.pc != ret) [[unlikely]]
        sh2_bad_return(ctx, ret);
}
// A call through a register (JSR @Rn): overlays are identified on the way.
inline void call_via(SH2Context& ctx, u32 target, u32 ret) {
    ctx.pr = ret;
    ostrel_call(ctx, target);
    if (ctx.pc != ret) [[unlikely]]
        sh2_bad_return(ctx, ret);
}
// Tail calls (BRA/JMP out of the routine): the callee's return is the routine's.
inline void jump(SH2Context& ctx, SH2Fn fn) { fn(ctx); }
inline void jump_via(SH2Context& ctx, u32 target) { ostrel_call(ctx, target); }

// Returns: the host function returns right after these.
inline void rts(SH2Context& ctx) { ctx.pc = ctx.pr; }
inline void rte(SH2Context& ctx) {
    ctx.pc = pop(ctx);
    sh2_set_sr(ctx, pop(ctx));
}

// A hook point that the translation carries.
inline void hook(SH2Context& ctx, u32 address) { sh2_hook(ctx, address); }

#include "runtime/core/frame_timing.h"  // the timing tiers; after tick, which it uses
