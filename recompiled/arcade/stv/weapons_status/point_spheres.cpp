// Point arrays taken apart into a length, a heading and an elevation, turned
// by two offsets and rebuilt in an axis order the caller picks: scaled by
// the full 16.16 length or by its whole units.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/weapons_status/point_turns.h"

namespace p_stv {

Routine r_0601E4C0{module, 0x0601E4C0, f_0601E4C0, 169};
Routine r_0601E906{module, 0x0601E906, f_0601E906, 155};

using namespace weapons;

namespace {
// Call sites of one routine, in the order of its calls per point.
struct Sites {
    u32 length, length3, heading, elevation, multiply;
};

// r4 heading offset, r5 elevation offset, r6 count, r7 array; the order word
// at the stack +2, read for every point.
void reorient(SH2Context& ctx, const Timing& tm, bool whole, const Sites& at) {
    u32* r = ctx.r;
    const u32 order_at = r[15] + 2;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 heading_offset = r[4], elevation_offset = r[5];
    const i32 n = turn_count(r[6]);
    u32 point = r[7];
    for (i32 i = 0; i < n; i++) {
        const u32 x = ld32(point), y = ld32(point + 4), z = ld32(point + 8);
        const u32 flat = call2(ctx, tm, f_0604A550, x, y, at.length);
        const u32 size = call2(ctx, tm, f_0604A550, flat, i32(z) < 0 ? 0 - z : z, at.length3);
        const u32 h = call2(ctx, tm, f_06031E14, x, y, at.heading) - 64;
        const u32 e = call2(ctx, tm, f_06031E14, flat, z, at.elevation);
        const Factors fh = factors(h + exts16(heading_offset)), fe = factors(e + exts16(elevation_offset));
        u32 a, b, c;
        if (whole) {
            const u32 w = exts16(size >> 16);
            a = call2(ctx, tm, f_06057B24, fe.s, fh.c, at.multiply) * w;
            b = call2(ctx, tm, f_06057B24, fe.s, fh.s, at.multiply + 12) * w;
            c = fe.c * w;
        } else {
            a = call2(ctx, tm, f_06057B24, fe.s, fh.c, at.multiply);
            a = call2(ctx, tm, f_06057B24, size, a, at.multiply + 8);
            b = call2(ctx, tm, f_06057B24, fe.s, fh.s, at.multiply + 16);
            b = call2(ctx, tm, f_06057B24, size, b, at.multiply + 24);
            c = call2(ctx, tm, f_06057B24, size, fe.c, at.multiply + 32);
        }
        switch (i16(u16(ld16(order_at)))) {
        case 0:
            st32(point, c);
            st32(point + 4, a);
            st32(point + 8, b);
            break;
        case 1:
            st32(point, b);
            st32(point + 4, c);
            st32(point + 8, a);
            break;
        default:
            st32(point, a);
            st32(point + 4, b);
            st32(point + 8, c);
            break;
        }
        point += 12;
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_0601E4C0(SH2Context& ctx) {
    reorient(ctx, core_entry(ctx, r_0601E4C0), false, {0x0601E4F4, 0x0601E508, 0x0601E516, 0x0601E522, 0x0601E55A});
}
void f_0601E906(SH2Context& ctx) {
    reorient(ctx, core_entry(ctx, r_0601E906), true, {0x0601E93A, 0x0601E94E, 0x0601E95C, 0x0601E968, 0x0601E9A2});
}

} // namespace p_stv
