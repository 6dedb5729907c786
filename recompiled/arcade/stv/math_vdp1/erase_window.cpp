// The erase colour and window, converted to the TV mode in force: x in units
// of 8 pixels (16 in the 8-bit modes), y halved with double interlace, nothing
// masked; and the same over the whole screen, the colour kept for the
// command-list close's clearing polygon.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_0605831A{module, 0x0605831A, f_0605831A, 69};
Routine r_06058608{module, 0x06058608, f_06058608, 25};

namespace {
using namespace math_vdp1;
using namespace vdp1;

// One corner: x by the 8-bit-mode word, y by the double-interlace word, each
// read afresh; a y beyond 9 bits carries into the x field.
u32 corner(u32 x, u32 y) {
    const u32 units = ld16(kPixel8Mode) != 0 ? (x & 0xFFFF) >> 4 : (x & 0xFFFF) >> 3;
    const u32 line = ld16(kInterlaceWord) != 0 ? (y & 0xFFFF) >> 1 : y;
    return units * 512 + line;
}
} // namespace

void f_0605831A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605831A);
    u32* r = ctx.r;
    run(ctx, tm, 0x0605831A, 0x0605833E);
    push(ctx, r[14]);
    r[14] = lds16(r[15] + 4 + 2);
    st16(kEraseArguments, r[4]);
    st16(kEraseArguments + 2, r[5]);
    st16(kEraseArguments + 4, r[6]);
    st16(kEraseArguments + 6, r[7]);
    st16(kEraseArguments + 8, r[14]);
    st16(kEwdr, r[4]);
    run(ctx, tm, 0x06058340, 0x0605836A);
    st16(kEwlrImage, corner(r[5], r[6]));
    st16(kEwlr, ld16(kEwlrImage));
    run(ctx, tm, 0x0605836C, 0x0605839C);
    st16(kEwrrImage, corner(r[7] + 1, r[14]));
    st16(kEwrr, ld16(kEwrrImage));
    run(ctx, tm, 0x0605839E, 0x060583A2);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06058608(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058608);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058608, 0x06058626);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st16(r[15], r[4]);
    r[2] = 0xFFFF;
    push(ctx, lds16(kScreenHeight + 2) + r[2]);
    r[7] = lds16(kScreenWidth + 2) + r[2];
    r[4] = lds16(r[15] + 4);
    r[5] = r[6] = 0;
    polled_call(ctx, tm, f_0605831A, 0x0605862A);
    run(ctx, tm, 0x0605862A, 0x06058638);
    st16(kEraseColour, ld16(r[15] + 4));
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
