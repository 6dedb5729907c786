// The two components of a 10-bit heading from a 512-step table, the direction
// of a vector in 256ths of a turn, and the four corners of a rotated, scaled
// rectangle.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_060117AC{module, 0x060117AC, f_060117AC, 17};
Routine r_060117CE{module, 0x060117CE, f_060117CE, 17};
Routine r_060117F0{module, 0x060117F0, f_060117F0, 206};
Routine r_0601198C{module, 0x0601198C, f_0601198C, 86};

namespace {
using namespace display_text;

// Bits 0-8 pick the step, bit 9 turns the result half a turn.
void half_turn_lookup(SH2Context& ctx, const Routine& routine, u32 table) {
    core_entry(ctx, routine);
    u32* r = ctx.r;
    r[1] = r[4] & 0x3FF;
    r[0] = lds16(table + 2 * (r[1] & 0x1FF));
    if (r[1] >= 0x200) r[0] = 0u - r[0];
    rts(ctx);
}

// Bits 16-31 of a product sum as a signed value: the shift rounds down.
u32 high_half(u32 d) {
    return u32(i32(d) >> 16);
}
} // namespace

void f_060117AC(SH2Context& ctx) {
    half_turn_lookup(ctx, r_060117AC, kHeadingTable);
}
void f_060117CE(SH2Context& ctx) {
    half_turn_lookup(ctx, r_060117CE, kHeadingTableQuarter);
}

void f_060117F0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060117F0);
    u32* r = ctx.r;
    constexpr u32 kQuarter = 64, kHalf = 128, kTurn = 256;
    push(ctx, ctx.pr);
    r[4] = exts16(r[4]);
    r[5] = exts16(r[5]);
    if (r[4] == 0 && r[5] == 0) {
        r[0] = kQuarter;
    } else {
        // The divider keeps r4-r7, so x and y stay in r4 and r5.
        const u32 ax = (i32(r[4]) < 0 ? 0u - r[4] : r[4]) & 0xFFFF;
        const u32 ay = (i32(r[5]) < 0 ? 0u - r[5] : r[5]) & 0xFFFF;
        const bool x_larger = ax >= ay;
        r[1] = (x_larger ? ay : ax) << 8;
        r[0] = x_larger ? ax : ay;
        polled_call(ctx, tm, f_06053098, x_larger ? 0x0601185A : 0x060118C2);
        // Equal magnitudes give 256, whose low byte picks entry 0.
        const u32 t = lds8(kOctantAngleTable + (r[0] & 0xFF));
        r[0] = x_larger ? t : kQuarter - t;
        if (i32(r[4]) <= 0) r[0] = kHalf - r[0];
        if (i32(r[5]) <= 0) r[0] = kTurn - r[0];
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601198C(SH2Context& ctx) {
    core_entry(ctx, r_0601198C);
    u32* r = ctx.r;
    const u32 args = r[15];
    const u32 a = ld32(args), b = ld32(args + 4), p = ld32(args + 8), q = ld32(args + 12);
    const u32 out = ld32(args + 16);
    const u32 x0 = r[4], y0 = r[5], s = r[6], c = r[7];
    const u32 corners[4][2] = {{a - p, b - q}, {a + p, b - q}, {a + p, b + q}, {a - p, b + q}};
    // The products go through MACL, which the routine gives back as it found it.
    const u32 macl = ctx.macl;
    for (u32 k = 0; k < 4; k++) {
        const u32 u = corners[k][0], v = corners[k][1];
        st16(out + 4 * k, (x0 + high_half(c * u - s * v)) & 0xFFFF);
        st16(out + 4 * k + 2, (y0 + high_half(s * u + c * v)) & 0xFFFF);
    }
    ctx.macl = macl;
    rts(ctx);
}

} // namespace p_stv
