// Eight halfwords of data that another stage 5 routine reads by the game
// progress, registered as a routine all the same. Run as code, those words
// and the one after them are stores through r0 indexed by itself, a 32-bit
// multiply, a cleared T and a store of MACH through r6 in the return's slot.
// Nothing in the game calls it; its translation keeps each effect as the
// SH-2 would have it.
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060EE168{module, 0x060EE168, f_060EE168, 9};

void f_060EE168(SH2Context& ctx) {
    enter(ctx, r_060EE168);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnOverlay);
    constexpr u32 a = 0x060EE168;
    block(ctx, tm, 20);
    issue(ctx, tm, a);
    st8(ctx.r[0] + ctx.r[0], ctx.r[0]);
    issue(ctx, tm, a + 2);
    st16(ctx.r[0] + ctx.r[0], ctx.r[0]);
    issue(ctx, tm, a + 4);
    st32(ctx.r[0] + ctx.r[0], ctx.r[0]);
    issue(ctx, tm, a + 6);
    ctx.macl = ctx.r[0] * ctx.r[0];
    issue(ctx, tm, a + 8);
    ctx.t = 0;
    issue(ctx, tm, a + 10, a + 12);
    ctx.r[0] = ctx.mach;
    issue(ctx, tm, a + 14);
    st8(ctx.r[6] + ctx.r[0], ctx.r[0]);
    rts(ctx);
}

} // namespace p_stg_s
