// The erase colour and window, scaled to the TV mode in force: x in units of
// 8 pixels (16 in the 8-bit modes), y halved with double interlace; and the
// same over the whole drawing area, kept for the frame close's clear.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605BAC2{module, 0x0605BAC2, f_0605BAC2, 70};
Routine r_0605BDB0{module, 0x0605BDB0, f_0605BDB0, 25};

void f_0605BAC2(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BAC2);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BAC2, 0x0605BAE6);
    issue(ctx, tm, 0x0605BAC2, 0x0605BAE6);
    push(ctx, r[14]);
    r[14] = lds16(r[15] + 4 + 2);
    st16(kEraseWindowArgs, r[4]);
    st16(kEraseWindowArgs + 2, r[5]);
    st16(kEraseWindowArgs + 4, r[6]);
    st16(kEraseWindowArgs + 6, r[7]);
    st16(kEraseWindowArgs + 8, r[14]);
    st16(kEwdr, r[4]);
    // Nothing is clamped: a y beyond 9 bits carries into the x field.
    const auto field = [&](u32 flag, u32 shift_set, u32 shift_clear, u32 v) {
        return ld16(flag) != 0 ? (v & 0xFFFF) >> shift_set : (v & 0xFFFF) >> shift_clear;
    };
    r[5] = field(kPixel8Mode, 4, 3, r[5]);
    block_at(ctx, tm, 0x0605BAE8, 0x0605BAF4);
    issue(ctx, tm, 0x0605BAE8, 0x0605BAF4);
    if (ld16(kInterlaceWord) != 0) r[6] = (r[6] & 0xFFFF) >> 1;
    r[0] = ((r[5] << 9) + r[6]) & 0xFFFF;
    st16(kEwlrImage, r[0]);
    st16(kEwlr, ld16(kEwlrImage));
    block_at(ctx, tm, 0x0605BAF6, 0x0605BB12);
    issue(ctx, tm, 0x0605BAF6, 0x0605BB12);
    r[7] = field(kPixel8Mode, 4, 3, r[7] + 1);
    if (ld16(kInterlaceWord) != 0) r[14] = (r[14] & 0xFFFF) >> 1;
    r[0] = ((r[7] << 9) + r[14]) & 0xFFFF;
    st16(kEwrrImage, r[0]);
    st16(kEwrr, ld16(kEwrrImage));
    block_at(ctx, tm, 0x0605BB14, 0x0605BB18);
    issue(ctx, tm, 0x0605BB14, 0x0605BB18);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605BDB0(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BDB0);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BDB0, 0x0605BDCE);
    issue(ctx, tm, 0x0605BDB0, 0x0605BDCE);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st16(r[15], r[4]);
    r[2] = 0xFFFF;
    push(ctx, lds16(kDrawHeight + 2) + r[2]);
    r[7] = lds16(kDrawWidth + 2) + r[2];
    r[4] = lds16(r[15] + 4);
    r[5] = r[6] = 0;
    r[3] = 0x0605BAC2;
    branch_poll(ctx, tm);
    call(ctx, f_0605BAC2, 0x0605BDD2);
    block_at(ctx, tm, 0x0605BDD2, 0x0605BDE0);
    issue(ctx, tm, 0x0605BDD2, 0x0605BDE0);
    st16(kEraseColour, ld16(r[15] + 4));
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
