// Sine and cosine of 16.16 angles in degrees: a quarter-wave table of whole
// degrees with each entry's slope for the fraction, the cosine as the sine of
// the complement, and two wrappers that fold -180 to 180 degrees into the
// table's quarter and fix the sign.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_06057B9C{module, 0x06057B9C, f_06057B9C, 26};
Routine r_06057BDC{module, 0x06057BDC, f_06057BDC, 28};
Routine r_06057C20{module, 0x06057C20, f_06057C20, 3}; // then the sine's 16
Routine r_06057C26{module, 0x06057C26, f_06057C26, 16};

namespace {
using namespace math_vdp1;

constexpr u32 kNinety = 0x005A0000;
constexpr u32 kOneEighty = 0x00B40000;

// The sine's body, which the cosine runs into on the SH-2. An angle outside
// 0-90 degrees reads beyond the table, wherever the bus says.
void quarter_sine(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    run(ctx, tm, 0x06057C26, 0x06057C44);
    r[0] = kDegreeSineTable;
    r[3] = ctx.macl;
    r[1] = (r[4] >> 16) * 4;
    const u32 slope = ld16(r[0] + r[1]);
    ctx.macl = (r[4] & 0xFFFF) * slope; // MULU.W
    const u32 base = ld16(r[0] + 2 + r[1]);
    r[2] = ctx.macl >> 16;
    ctx.macl = r[3];
    r[0] = base + r[2];
    rts(ctx);
}

// The wrappers' shared shape: fold, call by register, negate on request.
void signed_wrapper(SH2Context& ctx, const Timing& tm, u32 at, bool cosine) {
    u32* r = ctx.r;
    run(ctx, tm, at, at + 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    bool negate = false;
    if (i32(r[4]) < 0) {
        run(ctx, tm, at + 10, at + 12);
        r[4] = 0 - r[4];
        negate = !cosine; // the sine is odd, the cosine even
    }
    run(ctx, tm, at + 14, at + 20);
    if (i32(r[4]) >= i32(kOneEighty)) {
        run(ctx, tm, at + 22, at + 24);
        r[4] = 0;
        if (cosine) negate = true;
    } else if (i32(r[4]) > i32(kNinety)) {
        run(ctx, tm, at + 26, at + 30);
        r[4] = kOneEighty - r[4];
        if (cosine) negate = true;
    }
    r[14] = negate;
    run(ctx, tm, at + 32, at + 36);
    polled_call(ctx, tm, cosine ? f_06057C20 : f_06057C26, at + 38);
    run(ctx, tm, at + 38, at + 40);
    ctx.t = r[14] == 0;
    if (r[14] != 0) r[0] = 0 - r[0];
    run(ctx, tm, at + 42, at + 48);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06057C26(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057C26);
    quarter_sine(ctx, tm);
}

void f_06057C20(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057C20);
    run(ctx, tm, 0x06057C20, 0x06057C24);
    ctx.r[4] = kNinety - ctx.r[4];
    quarter_sine(ctx, tm);
}

void f_06057B9C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057B9C);
    signed_wrapper(ctx, tm, 0x06057B9C, false);
}

void f_06057BDC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057BDC);
    signed_wrapper(ctx, tm, 0x06057BDC, true);
}

} // namespace p_stv
