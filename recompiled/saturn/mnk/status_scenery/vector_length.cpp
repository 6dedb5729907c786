// A 2D vector as a 65536-step direction word (the byte angle in the high
// byte) and a length word, for the analog stick's deflection.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06022370{module, 0x06022370, f_06022370, 34};

void f_06022370(SH2Context& ctx) {
    enter(ctx, r_06022370);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[11] = r[7];
    r[12] = r[6];
    r[13] = r[5];
    r[14] = r[4];
    polled_call(ctx, tm, f_060355B8, 0x06022388);
    block(ctx, tm, 10);
    st16(r[12], r[0] << 8);
    r[4] = r[14] * r[14] + r[13] * r[13];
    polled_call(ctx, tm, f_0600440C, 0x06022396);
    block(ctx, tm, 9);
    st16(r[11], r[0]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
