// The mode-15 screen's start, where the main loop calls it: the routine's
// registers are saved with a scratch word below them, then the mode check
// decides between another pass and the return.
#include "recompiled/saturn/stg_e/scene_objects.h"

namespace p_stg_e {

Routine r_060E3B1C{module, 0x060E3B1C, f_060E3B1C, 12};

void f_060E3B1C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3B1C);
    c.run(0x00, 0x16, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[3] = 0x060E520E;
    ctx.r[15] -= 4;
    // A forward jump: only calls and the loop's jump back take a poll tick.
    jump(ctx, f_060E520E);
}

} // namespace p_stg_e
