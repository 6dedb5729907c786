// The VDP1 reset, with interrupts masked throughout: the FBCR word and TV mode
// to their defaults, the default FBCR, PTMR and erase registers, the erase
// window over the drawing area, an end command in the list-head slot; and the
// FBCR word it starts from.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Brings the VDP1 registers and their memory images to a known state and then flags VDP1 as
// initialised. The caller passes in r4 the address of a long that receives the VRAM base. The
// small helper sets the FBCR image first, and the register is then written from that image.
Routine r_0605B938{module, 0x0605B938, f_0605B938, 74};
Routine r_0605BB5C{module, 0x0605BB5C, f_0605BB5C, 10};

void f_0605B938(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605B938);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605B938, 0x0605B94E);
    issue(ctx, tm, 0x0605B938, 0x0605B94E);
    push(ctx, r[14]);
    r[14] = r[4];
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[0] = sh2_sr(ctx);
    // Just the interrupt mask bits are saved; the other SR bits are left to change and are not put
    // back.
    push(ctx, r[0] & 0xF0);
    sh2_set_sr(ctx, r[0] | 0xF0);
    branch_poll(ctx, tm);

    block_at(ctx, tm, 0x0605B950, 0x0605B958);
    issue(ctx, tm, 0x0605B950, 0x0605B958);
    r[4] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_0605BB5C, 0x0605B95A);

    block_at(ctx, tm, 0x0605B95A, 0x0605B960);
    issue(ctx, tm, 0x0605B95A, 0x0605B960);
    r[4] = r[5] = r[6] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_0605B9CC, 0x0605B962);

    block_at(ctx, tm, 0x0605B962, 0x0605B996);
    issue(ctx, tm, 0x0605B962, 0x0605B996);
    r[13] = kVdp1Fbcr;
    st16(kVdp1Fbcr, ld16(kFbcrImage));
    st16(kPtmr, 2);
    st16(kEwdr, 0x8000);
    st16(kEwlr, 0);
    st16(kEwrr, 0xFFFF);
    r[3] = 0xFFFF;
    // Adding 0xFFFF lowers the low halfword by one: a width of 320 gives 0x1013F, whose low 16
    // bits are 319, the last column. The height goes on the stack as the fifth argument.
    push(ctx, lds16(kDrawHeight + 2) + r[3]);
    r[7] = lds16(kDrawWidth + 2) + r[3];
    r[4] = 0x8000;
    r[5] = r[6] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_0605BAC2, 0x0605B998);

    block_at(ctx, tm, 0x0605B998, 0x0605B9B4);
    issue(ctx, tm, 0x0605B998, 0x0605B9B4);
    r[2] = kVdp1Memory;
    st32(r[14], r[2]);
    st8(r[2], 0x80);
    r[3] = ld32(r[14]);
    st8(r[3] + 1, 0);
    // The height argument still lies on top of the stack, so the saved mask is one long further
    // down; the r15 += 8 below drops both.
    r[0] = ld32(r[15] + 4);
    sh2_set_sr(ctx, (sh2_sr(ctx) & ~0xF0u) | (r[0] & 0xF0));
    branch_poll(ctx, tm);

    block_at(ctx, tm, 0x0605B9B6, 0x0605B9CA);
    issue(ctx, tm, 0x0605B9B6, 0x0605B9CA);
    st32(kVdp1Initialised, 1);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605BB5C(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BB5C);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BB5C, 0x0605BB62);
    issue(ctx, tm, 0x0605BB5C, 0x0605BB62);
    r[5] = kFbcrImage;
    ctx.t = r[4] == 0;
    // A zero argument, as the reset passes, stores 0; any other value stores 16.
    r[3] = ctx.t ? 0 : 16;
    block_at(ctx, tm, 0x0605BB64, 0x0605BB6A);
    issue(ctx, tm, 0x0605BB64, 0x0605BB6A);
    st16(r[5], r[3]);
    rts(ctx);
}

} // namespace p_mnk
