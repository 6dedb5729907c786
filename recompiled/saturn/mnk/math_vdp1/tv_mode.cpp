// The TV mode: TVMR and the drawing-area size from the game's size table,
// with the pixel-depth and interlace flags that the erase window and the
// vertical-blank code read; and the library's TV-mode entry, which holds a
// copy of it.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605B9CC{module, 0x0605B9CC, f_0605B9CC, 58};
Routine r_0605BDA2{module, 0x0605BDA2, f_0605BDA2, 3};

namespace {
void tv_mode_body(SH2Context& ctx, const Timing& tm) {
    using namespace vdp1;
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605B9CC, 0x0605B9E6);
    issue(ctx, tm, 0x0605B9CC, 0x0605B9E6);
    r[15] -= 4;
    r[7] = 0;
    r[2] = kTvmrImage;
    st16(r[2], r[4] & 7);
    r[1] = ld16(r[2]);
    st16(kVdp1Tvmr, r[1]);
    r[0] = r[5] & 0xFFFF;
    if (r[0] > 7) {
        block_at(ctx, tm, 0x0605B9E8, 0x0605B9E8);
        issue(ctx, tm, 0x0605B9E8, 0x0605B9E8);
        r[0] = 0;
    }
    block_at(ctx, tm, 0x0605B9EA, 0x0605BA04);
    issue(ctx, tm, 0x0605B9EA, 0x0605BA04);
    r[3] = kTvSizeTable + 4 * r[0];
    st32(r[15], r[3]);
    st32(kDrawWidth, lds16(r[3]));
    st32(kDrawHeight, lds16(r[3] + 2));
    r[6] &= 0xFFFF;
    if (r[6] == 1) {
        block_at(ctx, tm, 0x0605BA06, 0x0605BA0C);
        issue(ctx, tm, 0x0605BA06, 0x0605BA0C);
        st32(kDrawHeight, ld32(kDrawHeight) << 1);
    }
    block_at(ctx, tm, 0x0605BA0E, 0x0605BA24);
    issue(ctx, tm, 0x0605BA0E, 0x0605BA24);
    // The test takes r4 whole, not the mode TVMR was given.
    r[0] = r[4] & 0xFFFF;
    st16(kPixel8Mode, (r[0] == 1 || r[0] == 3) ? 1 : 0);
    st16(kInterlaceWord, r[6] != 0 ? 8 : 0);
    st16(kTvSpare, r[7]);
    r[15] += 4;
    rts(ctx);
}
} // namespace

void f_0605B9CC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B9CC);
    tv_mode_body(ctx, tm);
}

void f_0605BDA2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605BDA2);
    block_at(ctx, tm, 0x0605BDA2, 0x0605BDA6);
    issue(ctx, tm, 0x0605BDA2, 0x0605BDA6);
    ctx.r[3] = 0x0605B9CC;
    // The routine lies below the entry: a backward jump.
    branch_poll(ctx, tm);
    tv_mode_body(ctx, tm);
}

} // namespace p_mnk
