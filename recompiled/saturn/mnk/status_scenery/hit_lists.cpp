// The hit lists' bookkeeping: the reset at play set-up and the swap at the
// start of every play step. The swap empties only the list that becomes
// current, so the tests of the previous list see the whole step before.
#include "recompiled/saturn/mnk/enemy_common/enemy_common_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060277BC{module, 0x060277BC, f_060277BC, 8};
Routine r_060277D0{module, 0x060277D0, f_060277D0, 15};

void f_060277BC(SH2Context& ctx) {
    enter(ctx, r_060277BC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 18);
    r[2] = kHitFillIndex;
    r[3] = 0;
    r[4] = kHitCounts;
    r[0] = kHitTestedIndex;
    r[1] = 1;
    st32(r[2], r[3]);
    st32(r[4] + 4, r[3]);
    st32(r[4], r[3]);
    st32(r[0], r[1]);
    rts(ctx);
}

void f_060277D0(SH2Context& ctx) {
    enter(ctx, r_060277D0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 13);
    r[4] = kHitFillIndex;
    r[2] = kHitTestedIndex;
    r[5] = 0;
    r[6] = kHitCounts;
    r[3] = ld32(r[4]);
    st32(r[2], r[3]);
    r[0] = ld32(r[4]);
    ctx.t = r[0] == 0;
    if (ctx.t) {
        block(ctx, tm, 6);
        r[3] = 1;
        st32(r[4], r[3]);
        st32(r[6] + 4, r[5]);
        return rts(ctx);
    }
    block(ctx, tm, 5);
    st32(r[4], r[5]);
    st32(r[6], r[5]);
    rts(ctx);
}

} // namespace p_mnk
