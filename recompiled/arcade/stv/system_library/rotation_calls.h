// The rotation routines' calls of the library's sine and cosine, the 16.16
// multiply and divide, the run-time division and the doubles, each a separate
// call in the routines' order.
#pragma once
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv::syslib {

struct RotationCalls {
    SH2Context& ctx;
    const Timing& tm;
    u32 entry; // of the SH-2 routine making the calls
    u32 n = 0; // calls made so far

    u32 ret() { return call_site(entry, n++); }
    u32 sine(u32 angle) {
        ctx.r[4] = angle;
        polled_call(ctx, tm, f_0605C190, ret());
        return ctx.r[0];
    }
    u32 cosine(u32 angle) {
        ctx.r[4] = angle;
        polled_call(ctx, tm, f_0605C200, ret());
        return ctx.r[0];
    }
    u32 mul(u32 a, u32 b) {
        ctx.r[4] = a;
        ctx.r[5] = b;
        polled_call(ctx, tm, f_06057B24, ret());
        return ctx.r[0];
    }
    u32 divide(u32 a, u32 b) {
        ctx.r[4] = a;
        ctx.r[5] = b;
        polled_call(ctx, tm, f_06057B38, ret());
        return ctx.r[0];
    }
    // The run-time library's signed division: dividend r1, divisor r0.
    u32 divide32(u32 dividend, u32 divisor) {
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        polled_call(ctx, tm, f_06053EC4, ret());
        return ctx.r[0];
    }
    // n x 65536 through the doubles: n converted into the first half of a
    // 16-byte area below the locals, multiplied by 65536.0 into the second
    // half and converted back; the stack is as before once it returns.
    u32 whole_units(u32 v) {
        u32* r = ctx.r;
        r[15] -= 16;
        const u32 area = r[15];
        r[0] = v;
        push(ctx, area);
        polled_call(ctx, tm, f_06053BF4, ret());
        push(ctx, 0);          // 65536.0, low word
        push(ctx, 0x40F00000); // high word
        push(ctx, area + 8);
        polled_call(ctx, tm, f_06053CEC, ret());
        polled_call(ctx, tm, f_06053B68, ret());
        return ctx.r[0];
    }
};

// The routines' frames: r8-r14 and PR saved, then the locals.
inline void push_frame(SH2Context& ctx, int lowest, u32 locals) {
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    ctx.r[15] -= locals;
}
inline void pop_frame(SH2Context& ctx, int lowest, u32 locals) {
    ctx.r[15] += locals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
}

} // namespace p_stv::syslib
