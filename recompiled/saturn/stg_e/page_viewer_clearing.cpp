// The page viewers' clearing of their two drawing areas between pages, and
// their page marker: one glyph, a closing bracket or a blank by the phase the
// screen passes.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Blanks a viewer's picture and panel areas, and draws the marker that belongs to the same viewer.
// Both routines pick a row of kViewers by whether r4 is zero, so any non-zero value means the
// second viewer. Each marker lies 0x11AA bytes into its panel, row 35 and column 21 of a 64-cell
// map, so clearing the panel wipes it and it has to be drawn again.
Routine r_060E7896{module, 0x060E7896, f_060E7896, 29};
Routine r_060E79A6{module, 0x060E79A6, f_060E79A6, 38};

namespace {

struct Viewer {
    u32 at, picture_area, panel_area, marker;
};
constexpr Viewer kViewers[] = {
    {0x06, 0x25E5E900, 0x25E7A400, 0x25E7B5AA},
    {0x20, 0x25E5F014, 0x25E7C028, 0x25E7D1D2},
};
constexpr u32 kGlyphIndex = 0x060ECA24; // word per character from 32
constexpr u32 kMarkerOn = 41;
constexpr u32 kMarkerOff = 32;
constexpr u32 kCellsUnchanged = 1;

} // namespace

void f_060E7896(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7896);
    c.run(0x00, 0x04, 6);
    push(ctx, ctx.pr);
    const Viewer& v = kViewers[ctx.r[4] != 0 ? 1 : 0];
    c.run(v.at, v.at + 0x0A, 8);
    c.call(p_mnk::f_06011528, v.at + 0x08, v.picture_area, 0, 12, 19);
    c.run(v.at + 0x0C, v.at + 0x18, 11);
    ctx.r[4] = v.panel_area;
    ctx.r[5] = 0;
    ctx.r[6] = 24;
    ctx.r[7] = 38;
    // The return address is restored before the jump, so the second clearing returns straight to
    // this routine's caller.
    ctx.pr = pop(ctx);
    jump(ctx, p_mnk::f_060114DA);
}

void f_060E79A6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E79A6);
    c.run(0x00, 0x06, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    if (ctx.r[4] == 0) {
        c.run(0x08, 0x0C, 6);
        ctx.r[1] = kViewers[0].marker;
    } else {
        c.run(0x0E, 0x10, 4);
        ctx.r[1] = kViewers[1].marker;
    }
    st32(ctx.r[15] + 4, ctx.r[1]);
    c.run(0x12, 0x14, 3);
    if (ctx.r[5] != 0) {
        c.run(0x16, 0x1A, 6);
        ctx.r[1] = kMarkerOn;
    } else {
        c.run(0x1C, 0x1E, 4);
        ctx.r[1] = kMarkerOff;
    }
    st16(ctx.r[15], ctx.r[1]);
    c.run(0x20, 0x42, 30);
    // Both locals are read before the push below moves sp. Character 41 uses the tenth index word,
    // at 0x060ECA36, and 32 the first.
    const u32 g = ld16(kGlyphIndex + 2 * (lds16(ctx.r[15]) - kMarkerOff));
    const u32 place = ld32(ctx.r[15] + 4);
    push(ctx, kCellsUnchanged);
    c.call(p_mnk::f_0601159E, 0x40, ld32(kGlyphMap) + 2 * g, place, 1, 2);
    c.run(0x44, 0x4A, 7);
    // Releases the eight bytes of locals and the pushed argument together.
    ctx.r[15] += 12;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_e
