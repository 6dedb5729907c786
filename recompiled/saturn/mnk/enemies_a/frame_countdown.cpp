// The frame countdown: expiry once every (reload + 1) calls. On expiry the
// countdown byte is written twice, the wrapped 0xFF first and then the reload.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

Routine r_0602B56C{module, 0x0602B56C, f_0602B56C, 17};

void f_0602B56C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B56C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B56C, 0x0602B57A, 13});
    r[3] = ld8(r[4] + enemy_slot::kCountdown);
    r[2] = r[3] - 1;
    st8(r[4] + enemy_slot::kCountdown, r[2]);
    ctx.t = r[3] == 0;
    if (!ctx.t) {
        block(ctx, tm, {0x0602B57C, 0x0602B57E, 3});
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    block(ctx, tm, {0x0602B580, 0x0602B58C, 10});
    r[3] = ld8(r[4] + enemy_slot::kReload);
    st8(r[4] + enemy_slot::kCountdown, r[3]);
    r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
