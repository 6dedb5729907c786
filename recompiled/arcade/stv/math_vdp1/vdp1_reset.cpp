// The VDP1 reset, run with interrupts held off: the frame-buffer control base
// bits and TV mode to their defaults, FBCR, PTMR and the erase registers, the
// erase window over the whole screen, and an end command in the system slot;
// the TV mode with the screen size from the game's table; and the TV-mode
// entry the mode handlers call, which jumps into it.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_06058190{module, 0x06058190, f_06058190, 74};
Routine r_06058224{module, 0x06058224, f_06058224, 57};
Routine r_060583B4{module, 0x060583B4, f_060583B4, 10};
Routine r_060585FA{module, 0x060585FA, f_060585FA, 3};

namespace {
using namespace math_vdp1;
using namespace vdp1;

void set_mask(SH2Context& ctx, u32 mask) {
    sh2_set_sr(ctx, (sh2_sr(ctx) & 0xFFFFFF0F) | (mask & 15) << 4);
}

void tv_mode_body(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    run(ctx, tm, 0x06058224, 0x0605823A);
    r[15] -= 4;
    st16(kTvModeWord, r[4] & 7);
    st16(kTvmr, ld16(kTvModeWord));
    u32 index = r[5] & 0xFFFF;
    if (index > 7) {
        run(ctx, tm, 0x0605823C, 0x0605823C);
        index = 0;
    }
    run(ctx, tm, 0x0605823E, 0x0605825A);
    r[2] = kScreenSizes + 4 * index;
    st32(r[15], r[2]);
    st32(kScreenWidth, lds16(r[2]));
    st32(kScreenHeight, lds16(r[2] + 2));
    const u32 interlace = r[6] & 0xFFFF;
    if (interlace == 1) {
        run(ctx, tm, 0x0605825C, 0x06058262);
        st32(kScreenHeight, ld32(kScreenHeight) << 1);
    }
    run(ctx, tm, 0x06058264, 0x06058294);
    // The test takes r4's low half, not the mode TVMR was given.
    const u32 mode = r[4] & 0xFFFF;
    st16(kPixel8Mode, (mode == 1 || mode == 3) ? 1 : 0);
    st16(kInterlaceWord, interlace != 0 ? 8 : 0);
    st16(kTvSpare, 0);
    r[15] += 4;
    rts(ctx);
}
} // namespace

void f_06058190(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058190);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058190, 0x060581A8);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    push(ctx, (sh2_sr(ctx) >> 4) & 15);
    set_mask(ctx, 15);
    r[4] = 0;
    polled_call(ctx, tm, f_060583B4, 0x060581AC);
    run(ctx, tm, 0x060581AC, 0x060581B2);
    r[4] = r[5] = r[6] = 0;
    polled_call(ctx, tm, f_06058224, 0x060581B6);
    run(ctx, tm, 0x060581B6, 0x060581EA);
    r[13] = kFbcr;
    st16(kFbcr, ld16(kFbcrBase));
    st16(kPtmr, 2);
    st16(kEwdr, 0x8000);
    st16(kEwlr, 0);
    st16(kEwrr, 0xFFFF);
    r[3] = 0xFFFF;
    push(ctx, lds16(kScreenHeight + 2) + r[3]);
    r[7] = lds16(kScreenWidth + 2) + r[3];
    r[4] = 0x8000;
    r[5] = r[6] = 0;
    polled_call(ctx, tm, f_0605831A, 0x060581EE);
    run(ctx, tm, 0x060581EE, 0x06058208);
    st32(r[14], kVdp1Memory);
    st8(kVdp1Memory, 0x80);
    st8(ld32(r[14]) + 1, 0);
    set_mask(ctx, ld32(r[15] + 4));
    run(ctx, tm, 0x0605820A, 0x06058222);
    st32(kResetMark, 1);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060583B4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060583B4);
    u32* r = ctx.r;
    run(ctx, tm, 0x060583B4, 0x060583BA);
    r[5] = kFbcrBase;
    ctx.t = r[4] == 0;
    run(ctx, tm, 0x060583BC, 0x060583C6);
    st16(r[5], ctx.t ? 0 : 16);
    rts(ctx);
}

void f_06058224(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058224);
    tv_mode_body(ctx, tm);
}

// The entry lies above the routine: the jump is a backward branch.
void f_060585FA(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060585FA);
    run(ctx, tm, 0x060585FA, 0x060585FE);
    ctx.r[3] = 0x06058224;
    branch_poll(ctx, tm);
    jump(ctx, f_06058224);
}

} // namespace p_stv
