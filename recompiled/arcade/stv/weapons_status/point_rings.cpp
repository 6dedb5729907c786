// The lock rings' geometry: a ring of points about a centre in the x-z plane,
// one direction step apart, and an offset added to every point of an array.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601E3B6{module, 0x0601E3B6, f_0601E3B6, 53};
Routine r_0601E494{module, 0x0601E494, f_0601E494, 22};

using namespace weapons;

void f_0601E3B6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601E3B6);
    u32* r = ctx.r;
    const u32 count = ld16(r[15] + 2);
    u32 dest = ld32(r[15] + 4);
    push_saved(ctx, 8);
    push(ctx, ctx.macl);
    const u32 s = r[5] & 0xFFFF;
    for (u32 i = 0; i < count; i++) {
        const u32 k = r[6] & 0xFF;
        ctx.macl = lds16(render_queue::kDirectionXTable + 2 * k) * s;
        st32(dest, ld32(r[4]) + ctx.macl);
        st32(dest + 4, ld32(r[4] + 4));
        ctx.macl = lds16(render_queue::kDirectionYTable + 2 * k) * s;
        st32(dest + 8, ld32(r[4] + 8) - ctx.macl);
        dest += 12;
        r[6] += r[7];
        branch_poll(ctx, tm);
    }
    ctx.macl = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601E494(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601E494);
    u32* r = ctx.r;
    const i32 count = i16(u16(r[5]));
    for (i32 i = 0; i < count; i++) {
        for (u32 k = 0; k < 12; k += 4)
            st32(r[6] + k, ld32(r[6] + k) + ld32(r[4] + k));
        r[6] += 12;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_stv
