// A trail ring's index some steps behind its head. Steps are held to 31 so the
// entry at the head (the oldest of a full ring) is never returned, and the
// index only wraps upward.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601F8E2{module, 0x0601F8E2, f_0601F8E2, 29};

void f_0601F8E2(SH2Context& ctx) {
    enter(ctx, r_0601F8E2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[5] = exts16(r[5]);
    if (i32(r[5]) > 0) {
        block(ctx, tm, 5);
        if (i32(r[5]) >= 32) r[5] = 31;
        r[4] -= r[5];
        while (i32(exts16(r[4])) < 0) {
            block(ctx, tm, 4);
            r[4] += 32;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 3);
    r[0] = r[4];
    rts(ctx);
}

} // namespace p_mnk
