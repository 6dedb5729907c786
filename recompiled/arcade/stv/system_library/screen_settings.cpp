// Per-screen settings in the VDP2 library's register images: a colour offset
// and the screens that take it, the sprite window, and the back screen, whose
// colour table is the one thing written to VDP2 VRAM at once.
#include <iterator>

#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605D668{module, 0x0605D668, f_0605D668, 210};
Routine r_0605D80C{module, 0x0605D80C, f_0605D80C, 88};
Routine r_0605D8BC{module, 0x0605D8BC, f_0605D8BC, 64};

namespace {
using namespace syslib;

struct OffsetScreen {
    u32 mask, n; // screen-mask bit, its CLOFEN and CLOFSL bit number
};
// In the routine's order; RBG1 has no colour-offset bit of its own.
constexpr OffsetScreen kOffsetScreens[] = {
    {0x100, 6}, {0x4, 0}, {0x8, 1}, {0x10, 2}, {0x20, 3}, {0x1, 4}, {0x80000, 5},
};


// One pass of the window-control bit routine; its keep mask is the long
// pushed before the call.
void window_bits(SH2Context& ctx, const Timing& tm, u32 set, u32 touch, u32 bits, u32 keep, u32 ret) {
    u32* r = ctx.r;
    push(ctx, keep);
    r[4] = set;
    r[5] = touch;
    r[6] = kWindowControlImage;
    r[7] = bits;
    polled_call(ctx, tm, f_0605F400, ret);
    r[15] += 4;
}
} // namespace

// The colours are stored unmasked and each screen's CLOFSL bit takes r4
// shifted, unmasked, so only 0 and 1 make sense there; no screen's offset is
// ever switched off here.
void f_0605D668(SH2Context& ctx) {
    library_entry(ctx, r_0605D668);
    u32* r = ctx.r;
    const u32 blue = ld16(r[15] + 2);
    push(ctx, r[13]);
    const u32 words = r[4] == 0 ? kCoarImage : kCobrImage;
    const u32 colours[3] = {r[6], r[7], blue};
    for (u32 c = 0; c < 3; c++) {
        mark_group(kColourOffsetGroup);
        st16(words + 2 * c, colours[c]);
    }
    for (const OffsetScreen& s : kOffsetScreens) {
        if ((r[5] & s.mask) == 0) continue;
        const u32 one = 1u << s.n;
        mark_group(kColourOffsetGroup);
        st16(kColourOffsetEnable, (ld16(kColourOffsetEnable) & ~one) | one);
        mark_group(kColourOffsetGroup);
        st16(kColourOffsetSelect, (ld16(kColourOffsetSelect) & ~one) | r[4] << s.n);
    }
    r[13] = pop(ctx);
    rts(ctx);
}

// The enabling pass leaves the colour-calculation window's byte out of its
// touch mask, so that byte keeps its bit 5.
void f_0605D80C(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605D80C);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[6]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[15];
    if ((r[14] | r[13]) != 0) window_bits(ctx, tm, r[14], r[13], 0x80, 0x7F, call_site(0x0605D80C, 0));
    const u32 area = ld32(r[12]);
    if ((area | r[13]) != 0) window_bits(ctx, tm, area, r[13], 0x10, 0xEF, call_site(0x0605D80C, 1));
    window_bits(ctx, tm, r[13], 0xFFFEFFFF, 0x20, 0xDF, call_site(0x0605D80C, 2));
    mark_group(kSpriteControlGroup);
    const u32 spctl = ld16(kSpctlImage) & 0xFFEF;
    st16(kSpctlImage, r[13] != 0 ? spctl | 0x10 : spctl);
    raise_dirty();
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// Only one colour or one per line is accepted; any other count changes
// nothing. While the colours are copied the long holds the plain byte offset.
void f_0605D8BC(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605D8BC);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 count = r[5] & 0xFFFF;
    st16(r[15], count);
    st32(r[15] + 4, r[6]);
    if (count == 1 || count == ld16(kVdp2ScreenHeight)) {
        const u32 offset = r[4] & 0x7FFFF;
        st32(kBackScreenImage, offset);
        r[4] = kVdp2Vram + offset;
        r[5] = ld32(r[15] + 4);
        r[6] = ld16(r[15]) * 2;
        polled_call(ctx, tm, f_060599D6, call_site(0x0605D8BC, 0));
        st32(kBackScreenImage, ld32(kBackScreenImage) >> 1);
        // BKCLMD: one colour per line.
        if (ld16(r[15]) != 1) st32(kBackScreenImage, ld32(kBackScreenImage) | 0x80000000);
        raise_dirty();
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
