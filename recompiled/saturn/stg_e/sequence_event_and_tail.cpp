// The stage sequence's event post and the two cases of the sequence step's
// tail that the game can enter by address: they move the NBG0 scroll by one
// frame's step, record it for the drifting particles, and leave through the
// sequence step's own epilogue, so they need that routine's frame in place.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

Routine r_060E129E{module, 0x060E129E, f_060E129E, 40};
Routine r_060E12E6{module, 0x060E12E6, f_060E12E6, 37};
Routine r_060E13E2{module, 0x060E13E2, f_060E13E2, 6};

namespace {

constexpr u32 kStepFrameLocals = 4; // the sequence step's loop counter

// 0.8 in 16.16, as the game works it out: 65536.0 x 0.8 through the
// compiler's double routines, truncated. r15 is back where it was.
u32 point_eight(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x00, 0x1C, 26);
    ctx.r[15] -= 8;
    push(ctx, 0x9999999A);
    push(ctx, 0x3FE99999);
    push(ctx, 0x00000000);
    push(ctx, 0x40F00000);
    push(ctx, ctx.r[15] + 16);
    c.call(p_mnk::f_0605729C, 0x1A);
    c.run(0x1E, 0x22, 4);
    return c.call(p_mnk::f_06057118, 0x20);
}

// The sequence step's epilogue: marks the register image changed, drops the
// local and returns to the sequence step's caller.
void sequence_epilogue(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(kSequenceEpilogue - c.base, kSequenceEpilogue - c.base + 0x18, 32);
    st16(p_mnk::kVdp2Dirty, 1);
    ctx.r[15] += kStepFrameLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace

void f_060E129E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E129E);
    ctx.r[6] = point_eight(c);
    c.run(0x24, 0x38, 24);
    st32(ctx.r[14], ld32(ctx.r[14]) + ctx.r[0]);
    st32(ctx.r[14] + 4, ld32(ctx.r[14] + 4) + ctx.r[5]);
    st32(ctx.r[4], ctx.r[6]);
    st32(ctx.r[4] + 4, ctx.r[5]);
    sequence_epilogue(c);
}

void f_060E12E6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E12E6);
    ctx.r[5] = point_eight(c);
    c.run(0x24, 0x32, 17);
    st32(ctx.r[14], ld32(ctx.r[14]) + ctx.r[0]);
    st32(ctx.r[4], ctx.r[5]);
    st32(ctx.r[4] + 4, ctx.r[13]);
    sequence_epilogue(c);
}

void f_060E13E2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E13E2);
    c.run(0x00, 0x0A, 9);
    ctx.r[3] = 0x0000FFFF;
    ctx.r[2] = kSequenceEvent;
    ctx.r[4] = exts16(ctx.r[4]) & ctx.r[3];
    st32(ctx.r[2], ctx.r[4]);
    rts(ctx);
}

} // namespace p_stg_e
