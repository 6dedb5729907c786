// The lock rings' geometry: arcs of points about a centre in the x-y or the
// x-z plane, one direction step apart, and an offset added to every point of
// an array.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601E34C{module, 0x0601E34C, f_0601E34C, 53};
Routine r_0601E3B6{module, 0x0601E3B6, f_0601E3B6, 53};
Routine r_0601E494{module, 0x0601E494, f_0601E494, 22};

using namespace weapons;

namespace {
// Points about the base point r4 at the length r5 (low 16 bits), from the
// angle r6 on, r7 apart; the count at the stack word +2, the output at the
// stack long +4. The cosine's coordinate is `bent` (4 for y, 8 for z); the
// other one is the base's.
void arc(SH2Context& ctx, const Timing& tm, u32 bent) {
    u32* r = ctx.r;
    const u32 count = ld16(r[15] + 2);
    u32 dest = ld32(r[15] + 4);
    push_saved(ctx, 8);
    push(ctx, ctx.macl);
    const u32 s = r[5] & 0xFFFF;
    for (u32 i = 0; i < count; i++) {
        const u32 k = r[6] & 0xFF;
        ctx.macl = lds16(kDirectionXTable + 2 * k) * s;
        st32(dest, ld32(r[4]) + ctx.macl);
        const u32 bend = lds16(kDirectionYTable + 2 * k) * s;
        for (u32 c = 4; c <= 8; c += 4) {
            if (c == bent) ctx.macl = bend;
            st32(dest + c, ld32(r[4] + c) - (c == bent ? ctx.macl : 0));
        }
        dest += 12;
        r[6] += r[7];
        branch_poll(ctx, tm);
    }
    ctx.macl = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_0601E34C(SH2Context& ctx) {
    arc(ctx, core_entry(ctx, r_0601E34C), 4);
}

void f_0601E3B6(SH2Context& ctx) {
    arc(ctx, core_entry(ctx, r_0601E3B6), 8);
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
