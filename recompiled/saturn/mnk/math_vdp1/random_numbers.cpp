// The game's one pseudo-random generator: a 32-bit linear congruential state
// stepped by x * 5 + 0x3573, and the routine that seeds it.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605B918{module, 0x0605B918, f_0605B918, 3};
Routine r_0605B91E{module, 0x0605B91E, f_0605B91E, 9};

void f_0605B918(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B918);
    block(ctx, tm, 6);
    ctx.r[3] = kRandomSeed;
    st32(ctx.r[3], ctx.r[4]);
    rts(ctx);
}

void f_0605B91E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B91E);
    block(ctx, tm, 15);
    u32* r = ctx.r;
    r[4] = kRandomSeed;
    r[2] = ld32(r[4]);
    r[3] = r[2] << 2;
    r[3] += r[2];
    r[1] = 0x3573;
    r[3] += r[1];
    st32(r[4], r[3]);
    r[0] = r[3];
    rts(ctx);
}

} // namespace p_mnk
