// The chain arm's way into its broken phase: its base colour back, a random
// time to hang broken, the debris countdown cleared, and its side's bit
// raised in the destroyed-part flags of the object it reports to.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E1200{module, 0x060E1200, f_060E1200, 50};

namespace {
constexpr u32 kBroken = 13;
constexpr u32 kBrokenTimer = 140;
constexpr u32 kCountdown = 150;
constexpr u32 kBrokenFrames = 180;
constexpr u32 kRandomCall = 0x12;
} // namespace

void f_060E1200(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1200);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(ctx.r[15], ctx.r[5]);
    ctx.r[14] = ctx.r[4];
    st8(ctx.r[14] + part::kPhase, kBroken);
    st16(ctx.r[14] + part::kColour, ld16(ctx.r[14] + part::kBaseColour));
    const u32 r = c.call(p_mnk::f_0605B91E, kRandomCall);
    st16(ctx.r[14] + kBrokenTimer, kBrokenFrames + (r & 63));
    st8(ctx.r[14] + kCountdown, 0);
    const u32 told = ld32(ctx.r[15]) + part::kLossFlags;
    const u32 side = (ld16(ctx.r[14] + part::kFlags) & 1) != 0 ? 0x10 : 0x20;
    st16(told, ld16(told) | side);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_c
