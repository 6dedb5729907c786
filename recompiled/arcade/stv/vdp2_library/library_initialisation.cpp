// The library's starting state: the frame-change control and the rotation
// state reset, the upper block, colour RAM areas and fade through the
// per-screen reset, and the defaults of the lower image, with a copy asked
// for at the end so that a commit which fell inside and sent a half-written
// image is followed by one that sends the whole. The chip itself is left to
// that commit.
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_060592D4{module, 0x060592D4, f_060592D4, 185};
Routine r_06059ED4{module, 0x06059ED4, f_06059ED4, 30};

namespace {

using namespace vdp2;

// A run of image words stored by a 16-bit counter and a backward branch.
void fill_words(SH2Context& ctx, const Timing& tm, u32 first, u32 words, u32 value) {
    u32* r = ctx.r;
    r[4] = first;
    for (r[7] = 0;;) {
        st16(r[4], value);
        r[7] = (r[7] + 1) & 0xFFFF;
        r[4] += 2;
        if (i32(r[7]) >= i32(words)) break;
        branch_poll(ctx, tm);
    }
}

void store_words(u32 first, u32 last, u32 value) {
    for (u32 a = first; a <= last; a += 2)
        st16(a, value);
}

} // namespace

void f_060592D4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060592D4);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0605D9EC, 0x060592DC);

    r[4] = 0;
    for (u32 cell : {kTiltAngle, kTiltAngle + 4, kZAngle, kZAngle + 4, kZPosition, kZPosition + 4})
        st32(cell, r[4]);
    for (u32 cell : {kCoefficientPending, kCoefficientPending + 2, kBuilderSelect, kBuilderSelect + 2})
        st16(cell, r[4]);
    for (u32 cell : {kCoefficientTargets, kCoefficientTargets + 4, kCoefficientOffset, kCoefficientOffset + 4})
        st32(cell, r[4]);
    branch_poll(ctx, tm);
    // In the call's delay slot: no rotation tables placed before the reset runs.
    st32(kRotationTarget, r[4]);
    call(ctx, f_06059ED4, 0x06059316);
    ctx.pr = pop(ctx);

    st32(kVdp2RegisterBase, 0x25F80000);
    const u32 image = kVdp2RegisterImage;
    r[5] = 0;
    st16(image + kTvmdOffset, 0x8000);
    st16(image + kExtenOffset, r[5]);
    st16(image + kVrsizeOffset, r[5]);
    st16(image + 0x0C, r[5]);
    st16(image + kRamctlOffset, 0x2000);
    fill_words(ctx, tm, image + kCycleOffset, 8, 0xFFFF);
    store_words(image + kBgonOffset, image + 0x26, r[5]);
    store_words(image + kChctlaOffset, image + 0x3E, r[5]);
    fill_words(ctx, tm, image + kMpabn0Offset, 8, r[5]);
    fill_words(ctx, tm, image + kMpabraOffset, 16, r[5]);

    // The scroll state: positions 0, the four NBG0 and NBG1 zooms 1.0.
    const u32 scroll = image + kScrollOffset;
    for (u32 k = 0; k < 8; k++)
        st32(scroll + 4 * k, (k & 2) != 0 ? 0x00010000 : r[5]);
    store_words(scroll + 32, scroll + 42, r[5]);
    for (u32 off = 44; off <= 60; off += 4)
        st32(scroll + off, r[5]);
    store_words(image + kRpmdOffset, image + 0xBA, r[5]);
    st32(image + kRptaOffset, r[5]);
    store_words(image + kWindowsOffset, image + 0xD6, r[5]);
    st32(image + 0xD8, r[5]);
    st32(image + 0xDC, r[5]);

    request_image();
    rts(ctx);
}

void f_06059ED4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06059ED4);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    static constexpr SH2Fn kGroupResets[] = {f_0605A7C8, f_0605AB0C, f_0605AB7C,
                                             f_0605ABCE, f_0605AC60, f_0605ACC4};
    u32 ret = 0x06059EDA;
    for (SH2Fn reset : kGroupResets) {
        polled_call(ctx, tm, reset, ret);
        ret += 4;
    }
    r[5] = 0;
    for (u32 k = 0; k < kColourRamAreas; k++)
        st32(kColourRamOwners + 4 * k, r[5]);
    st32(kColourRamWholeOwner, r[5]);
    ctx.pr = pop(ctx);
    st8(kFadeMode, r[5]);
    rts(ctx);
}

} // namespace p_stv
