// One frame of the end-of-game sequence, for the screen's pad-stepped mode:
// the screen effects, one pass of every object, and the frame's VDP1 list
// built with the clipping and the centre taken from the screen size.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E0B9E{module, 0x060E0B9E, f_060E0B9E, 56};

void f_060E0B9E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0B9E);
    u32* r = ctx.r;
    c.run(0x00, 0x06, 7);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 pair = r[15];
    c.call(f_060E0C60, 0x04);
    c.run(0x08, 0x0C, 4);
    c.call(p_mnk::f_0600DF0C, 0x0A);
    c.run(0x0E, 0x18, 9);
    st16(p_mnk::kDisplayListCount, 0);
    c.call(p_mnk::f_0605C054, 0x16, 1u);
    c.run(0x1A, 0x32, 22);
    st16(pair, ld16(p_mnk::kScreenWidth + 2) - 1);
    st16(pair + 2, ld16(p_mnk::kScreenHeight + 2) - 1);
    c.call(p_mnk::f_0605C29C, 0x30, 0u, pair);
    c.run(0x34, 0x4C, 22);
    st16(pair, ld32(p_mnk::kScreenWidth) >> 1);
    st16(pair + 2, ld32(p_mnk::kScreenHeight) >> 1);
    c.call(p_mnk::f_0605C260, 0x4A, 0u, pair);
    c.run(0x4E, 0x52, 4);
    c.call(p_mnk::f_06007F28, 0x50);
    c.run(0x54, 0x58, 4);
    c.call(p_mnk::f_060107F4, 0x56);
    c.run(0x5A, 0x5E, 4);
    c.call(p_mnk::f_0605C0FC, 0x5C);
    c.run(0x60, 0x6E, 15);
    r[4] = kSequenceFrameCount;
    r[3] = ld32(r[4]) + 1;
    st32(r[4], r[3]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_e
