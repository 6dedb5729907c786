// The untextured drawing commands: a line, a polyline and a polygon, in one
// colour or shaded through a Gouraud table of the frame's buffer, each
// appended to its chain. The draw mode is stored as passed: nothing of it
// comes from a character.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"

namespace p_stv {

Routine r_06058B64{module, 0x06058B64, f_06058B64, 64};
Routine r_06058C0C{module, 0x06058C0C, f_06058C0C, 60};
Routine r_06058C84{module, 0x06058C84, f_06058C84, 60};

namespace {
using namespace math_vdp1;
using namespace vdp1;

constexpr u32 kPolygonControl = 0x1004, kPolylineControl = 0x1005, kLineControl = 0x1006;
constexpr u32 kNoGouraud = 0xFFFF;

// In colour mode 1 (a 16-colour lookup table) the colour is a table number.
u32 colour_word(u32 mode, u32 colour) {
    if ((mode & 0x38) == 0x08) return (4 * exts16(colour) + lds16(kClutLink)) & 0xFFFF;
    return colour & 0xFFFF;
}
u32 gouraud_word(u32 number) {
    number &= 0xFFFF;
    if (number == kNoGouraud) return 0;
    return (exts16(number) + lds16(kGouraudLink)) & 0xFFFF;
}

// The polyline and the polygon, the same code but for the control word:
// mode at r15, colour at r15 + 4 and the vertices' address at r15 + 8 across
// the link and the copy.
void four_points(SH2Context& ctx, const Timing& tm, u32 at, u32 control) {
    u32* r = ctx.r;
    const u32 link_ret = at + 0x14, copy_ret = at + 0x56;
    run(ctx, tm, at, at + 0x10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    st16(r[15], r[5]);
    st16(r[15] + 4, r[6]);
    st32(r[15] + 8, r[7]);
    link_chain(ctx, tm, link_ret);
    run(ctx, tm, link_ret, link_ret + 0x1C);
    take_slot(ctx, 14);
    st16(r[14] + command::kControl, control);
    const u32 mode = ld16(r[15]);
    st16(r[14] + command::kMode, mode);
    st16(r[14] + command::kColour, colour_word(mode, ld16(r[15] + 4)));
    r[5] = ld32(r[15] + 8);
    r[6] = 8;
    r[4] = r[14] + command::kXa;
    r[3] = kCopyWords;
    polled_call(ctx, tm, f_0605EF72, copy_ret);
    run(ctx, tm, copy_ret, copy_ret + 0x16);
    st16(r[14] + command::kGouraud, gouraud_word(ld16(r[15] + 22)));
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06058B64(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058B64);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058B64, 0x06058B74);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st16(r[15], r[6]);
    st16(r[15] + 4, r[5]);
    r[14] = r[7];
    link_chain(ctx, tm, 0x06058B76);
    run(ctx, tm, 0x06058B76, 0x06058BE2);
    const u32 s = take_slot(ctx, 7);
    st16(s + command::kControl, kLineControl);
    const u32 mode = ld16(r[15] + 4);
    st16(s + command::kMode, mode);
    st16(s + command::kColour, colour_word(mode, ld16(r[15])));
    st16(s + command::kXa, ld16(r[14]));
    st16(s + command::kYa, ld16(r[14] + 2));
    st16(s + command::kXb, ld16(r[14] + 4));
    st16(s + command::kYb, ld16(r[14] + 6));
    st16(s + command::kGouraud, gouraud_word(ld16(r[15] + 18)));
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06058C0C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058C0C);
    four_points(ctx, tm, 0x06058C0C, kPolylineControl);
}

void f_06058C84(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058C84);
    four_points(ctx, tm, 0x06058C84, kPolygonControl);
}

} // namespace p_stv
