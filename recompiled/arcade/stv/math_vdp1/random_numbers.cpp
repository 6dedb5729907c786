// The game's one pseudo-random generator: random_seed stepped by s x 5 +
// 0x3573 (full period over 32 bits), and the routine that seeds it.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_06058170{module, 0x06058170, f_06058170, 3};
Routine r_06058176{module, 0x06058176, f_06058176, 10};

using math_vdp1::entry;
using math_vdp1::run;

void f_06058170(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058170);
    run(ctx, tm, 0x06058170, 0x06058174);
    ctx.r[3] = kRandomSeed;
    st32(ctx.r[3], ctx.r[4]);
    rts(ctx);
}

void f_06058176(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058176);
    run(ctx, tm, 0x06058176, 0x06058188);
    u32* r = ctx.r;
    r[4] = kRandomSeed;
    r[1] = 0x3573;
    r[2] = ld32(r[4]);
    r[3] = (r[2] << 2) + r[2] + r[1];
    st32(r[4], r[3]);
    r[0] = r[3];
    rts(ctx);
}

} // namespace p_stv
