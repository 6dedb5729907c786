// An object handler that only ends its object: a slot spawned with it is
// freed on its first frame; one already past its first state stays idle.
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E3AFC{module, 0x060E3AFC, f_060E3AFC, 12};

void f_060E3AFC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3AFC);
    c.run(0x00, 0x0C, 14);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[15];
    ctx.r[0] = ld8(ctx.r[4] + sprite_slot::kPhase);
    if (ctx.r[0] == 0) {
        c.run(0x0E, 0x10, 4);
        ctx.r[3] = 0;
        st8(ctx.r[4] + sprite_slot::kActive, ctx.r[3]);
    }
    c.run(0x12, 0x16, 6);
    ctx.r[15] = ctx.r[14];
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_e
