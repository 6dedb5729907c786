// Puts the stage's shared action signal back at rest, so that a new run of
// the stage never starts with an action or burst left over from the last one.
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E8540{module, 0x060E8540, f_060E8540, 4};

void f_060E8540(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E8540);
    u32* r = ctx.r;
    c.run(0x00, 0x06, 8);
    r[1] = action_signal::kSignal;
    r[3] = 0;
    st16(r[1], r[3]);
    rts(ctx);
}

} // namespace p_stg_l
