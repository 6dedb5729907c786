// How the stage overlays' routines call the main program and each other: a
// branch poll, the arguments in r4-r7 (those not given left as they stand; a
// fifth as the long pushed just before the call), the call returning to an
// address inside the calling routine, and r0 back. An overlay adds its own
// calls on top of these.
#pragma once
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "runtime/core/call_arguments.h"
#include "runtime/core/frame.h"
#include "runtime/core/frame_timing.h"

namespace arcade_overlay {

struct Calls {
    SH2Context& ctx;
    const Timing& tm;
    u32 base; // the calling routine's SH-2 address

    u32 ret(u32 at) const { return base + at; }
    // A call whose arguments the caller has put in place itself (the
    // run-time library's r0/r1 conventions, or none).
    u32 bare(SH2Fn fn, u32 at) const {
        branch_poll(ctx, tm);
        ::call(ctx, fn, base + at);
        return ctx.r[0];
    }
    template <typename... Args> u32 call(SH2Fn fn, u32 at, Args... args) const {
        set_arguments(ctx, args...);
        return bare(fn, at);
    }
    u32 call5(SH2Fn fn, u32 at, u32 r4, u32 r5, u32 r6, u32 r7, u32 fifth) const {
        push(ctx, fifth);
        const u32 v = call(fn, at, r4, r5, r6, r7);
        ctx.r[15] += 4;
        return v;
    }
    // The run-time library's helpers that take r1 and r0 (quotients, remainders).
    u32 call_r1_r0(SH2Fn fn, u32 at, u32 r1, u32 r0) const {
        ctx.r[1] = r1;
        ctx.r[0] = r0;
        return bare(fn, at);
    }
    // A call as the routine's last act, its frame already undone: the callee
    // returns for it.
    void tail_call(SH2Fn fn, u32 r4) const {
        ctx.r[4] = r4;
        branch_poll(ctx, tm);
        jump(ctx, fn);
    }
    void tail_call(SH2Fn fn, u32 r4, u32 r5) const {
        ctx.r[5] = r5;
        tail_call(fn, r4);
    }

    // The main program's one random generator, which takes no arguments; and
    // its unsigned remainder.
    u32 random(u32 at) const { return bare(p_stv::f_06058176, at); }
    u32 unsigned_remainder(u32 value, u32 divisor, u32 at) const {
        return call_r1_r0(p_stv::f_060532BC, at, value, divisor);
    }
};

// A table or point copied long by long, or word by word, upwards, through
// the store path.
inline void copy_longs(u32 to, u32 from, u32 bytes) {
    for (u32 i = 0; i < bytes; i += 4)
        st32(to + i, ld32(from + i));
}
inline void copy_words(u32 to, u32 from, u32 bytes) {
    for (u32 i = 0; i < bytes; i += 2)
        st16(to + i, ld16(from + i));
}

} // namespace arcade_overlay
