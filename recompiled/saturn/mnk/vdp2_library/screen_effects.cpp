// Per-screen effects in the register image: a colour offset and the screens
// that take it, the sprite window, the back screen (its table written to VRAM
// at once) and the VRAM cycle patterns.
#include <iterator>

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605F908{module, 0x0605F908, f_0605F908, 22};
Routine r_06060E0C{module, 0x06060E0C, f_06060E0C, 190};
Routine r_06060FB0{module, 0x06060FB0, f_06060FB0, 80};
Routine r_06061060{module, 0x06061060, f_06061060, 56};

namespace {

using namespace vdp2;

struct OffsetScreen {
    u32 bit, n; // mask bit, CLOFEN and CLOFSL bit
};
// RBG1 and EXBG have no colour-offset bit of their own.
constexpr OffsetScreen kOffsetScreens[] = {
    {0x100, 6}, {0x4, 0}, {0x8, 1}, {0x10, 2}, {0x20, 3}, {0x1, 4}, {0x80000, 5},
};

// One pass of the window-control bit routine, its AND mask pushed as a long.
void window_bits(SH2Context& ctx, const Timing& tm, u32 set, u32 select, u32 bit, u32 keep, u32 at) {
    u32* r = ctx.r;
    span(ctx, tm, at, at + 14);
    push(ctx, keep);
    r[4] = set;
    r[5] = select;
    r[6] = kWindowControlImage;
    r[7] = bit;
    polled_call(ctx, tm, f_06064840, at + 16);
    span(ctx, tm, at + 16, at + 16);
    r[15] += 4;
}

} // namespace

// The colours are stored unmasked and the screens' CLOFSL bits take r4
// shifted, unmasked, so only 0 and 1 make sense there.
void f_06060E0C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06060E0C);
    u32* r = ctx.r;
    span(ctx, tm, 0x06060E0C, 0x06060E1A);
    const u32 blue = ld16(r[15] + 2);
    push(ctx, r[13]);
    const u32 words = r[4] == 0 ? kCoarImage : kCobrImage;
    span(ctx, tm, 0x06060E1C, 0x06060E3C);
    const u32 colours[3] = {r[6], r[7], blue};
    for (u32 c = 0; c < 3; c++) {
        mark_group(group::kColourOffset);
        st16(words + 2 * c, colours[c]);
    }
    for (u32 i = 0; i < std::size(kOffsetScreens); i++) {
        const OffsetScreen& s = kOffsetScreens[i];
        const u32 at = 0x06060E60 + 0x28 * i;
        span(ctx, tm, at, at + 4);
        ctx.t = (r[5] & s.bit) == 0;
        if (ctx.t) continue;
        span(ctx, tm, at + 6, at + 0x26);
        const u32 one = 1u << s.n;
        mark_group(group::kColourOffset);
        st16(kColourOffsetEnable, (ld16(kColourOffsetEnable) & ~one) | one);
        mark_group(group::kColourOffset);
        st16(kClofslImage, (ld16(kClofslImage) & ~one) | r[4] << s.n);
    }
    span(ctx, tm, 0x06060F78, 0x06060F7C);
    r[13] = pop(ctx);
    rts(ctx);
}

// The rotation-parameter window's bit 5 is no sprite-window enable, so the
// enabling pass leaves that byte out of its select mask.
void f_06060FB0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06060FB0);
    u32* r = ctx.r;
    span(ctx, tm, 0x06060FB0, 0x06060FBC);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[6]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[15];
    span(ctx, tm, 0x06060FBE, 0x06060FC4);
    if ((r[14] | r[13]) != 0) window_bits(ctx, tm, r[14], r[13], 0x80, 0x7F, 0x06060FC6);
    span(ctx, tm, 0x06060FD8, 0x06060FDE);
    const u32 area = ld32(r[12]);
    if ((area | r[13]) != 0) window_bits(ctx, tm, area, r[13], 0x10, 0xEF, 0x06060FE0);
    window_bits(ctx, tm, r[13], 0xFFFEFFFF, 0x20, 0xDF, 0x06060FF2);
    span(ctx, tm, 0x06061004, 0x06061018);
    mark_group(group::kSpriteControl);
    const u32 spctl = ld16(kSpctlImage) & 0xFFEF;
    st16(kSpctlImage, r[13] != 0 ? spctl | 0x10 : spctl);
    span(ctx, tm, 0x0606101A, 0x0606101E);
    raise_dirty(ctx, 2, 3);
    span(ctx, tm, 0x06061020, 0x0606102C);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// Only one colour or one per line is accepted; any other count leaves
// everything as it was.
void f_06061060(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06061060);
    u32* r = ctx.r;
    span(ctx, tm, 0x06061060, 0x0606106C);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 count = r[5] & 0xFFFF;
    st16(r[15], count);
    st32(r[15] + 4, r[6]);
    const auto finish = [&] {
        span(ctx, tm, 0x060610C4, 0x060610CE);
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        rts(ctx);
    };
    span(ctx, tm, 0x0606106E, 0x06061076);
    if (count != 1 && count != ld16(kVdp2ScreenHeight)) return finish();
    span(ctx, tm, 0x06061078, 0x0606108A);
    const u32 a = r[4] & 0x7FFFF;
    st32(kBackScreenImage, a);
    r[4] = kVdp2Vram | a;
    r[5] = ld32(r[15] + 4);
    r[6] = u32(ld16(r[15])) * 2;
    polled_call(ctx, tm, f_0605D17E, 0x0606108C);
    span(ctx, tm, 0x0606108C, 0x06061096);
    st32(kBackScreenImage, ld32(kBackScreenImage) >> 1);
    if (ld16(r[15]) != 1) {
        span(ctx, tm, 0x06061098, 0x060610A2);
        st32(kBackScreenImage, ld32(kBackScreenImage) | 0x80000000);
    }
    span(ctx, tm, 0x060610A4, 0x060610AA);
    raise_dirty(ctx, 2, 3);
    finish();
}

// No mark and no commit asked for: the words go with the next first-block copy
// that another change asks for.
void f_0605F908(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605F908);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605F908, 0x0605F92C);
    push(ctx, r[13]);
    r[13] = kCyclePatternImage;
    for (u32 i = 0; i < 8; i++) {
        r[0] = lds16(r[4] + 2 * i);
        st16(r[13] + 2 * i, r[0]);
    }
    r[13] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
