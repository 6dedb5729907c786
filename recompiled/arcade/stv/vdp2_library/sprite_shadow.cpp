// Sprite control and sprite shadows in the SPCTL and SDCTL images. Neither
// routine clamps an argument: surplus bits of the sprite-control bytes are
// ORed into the neighbouring fields and stay there.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605ADF4{module, 0x0605ADF4, f_0605ADF4, 149};
Routine r_0605AF4C{module, 0x0605AF4C, f_0605AF4C, 37};

namespace {

using namespace vdp2;

// One marked update of an image word; r0 keeps the word as stored.
void update(SH2Context& ctx, u32 word, u32 keep, u32 value) {
    mark_group(kSpriteControlBit);
    ctx.r[0] = (ld16(word) & keep) | value;
    st16(word, ctx.r[0]);
    ctx.r[0] &= 0xFFFF;
}

// The screens in the order they are tested, each with its SDCTL bit.
struct Shadow {
    u32 mask, bit, first, last;
};
constexpr Shadow kShadows[] = {
    {0x00000004, 0x0001, 0x0605AE76, 0x0605AE86}, {0x00000002, 0x0001, 0x0605AE88, 0x0605AE9A},
    {0x00000008, 0x0002, 0x0605AE9C, 0x0605AEAC}, {0x00000080, 0x0002, 0x0605AEAE, 0x0605AEC2},
    {0x00000010, 0x0004, 0x0605AEC4, 0x0605AED6}, {0x00000020, 0x0008, 0x0605AED8, 0x0605AEEC},
    {0x00000001, 0x0010, 0x0605AEEE, 0x0605AF02}, {0x00080000, 0x0020, 0x0605AF04, 0x0605AF18},
};

} // namespace

void f_0605ADF4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605ADF4);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605ADF4, 0x0605AE5E);
    push(ctx, r[14]);
    r[14] = kSdctlImage;
    r[5] = kRegisterChanges;
    // TPSDSL first, then the six enables from bit 0 up.
    for (u32 bit : {0x0100u, 0x0001u, 0x0002u, 0x0004u, 0x0008u, 0x0010u, 0x0020u})
        update(ctx, kSdctlImage, ~bit & 0xFFFF, 0);
    ctx.t = r[4] == 0;
    if (!ctx.t) {
        span(ctx, tm, 0x0605AE60, 0x0605AE74);
        update(ctx, kSdctlImage, 0xFEFF, 0x0100);
        for (const Shadow& s : kShadows) {
            ctx.t = (r[4] & s.mask) == 0;
            if (ctx.t) {
                span(ctx, tm, s.first, s.first + 4);
                continue;
            }
            span(ctx, tm, s.first, s.last);
            update(ctx, kSdctlImage, ~s.bit & 0xFFFF, s.bit);
        }
    }
    span(ctx, tm, 0x0605AF1A, 0x0605AF1A);
    rts(ctx);
    r[14] = pop(ctx);
}

void f_0605AF4C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605AF4C);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605AF4C, 0x0605AF6C);
    push(ctx, r[14]);
    r[14] = kSpctlImage;
    r[4] &= 0xFF;
    r[5] = (r[5] & 0xFF) << 5;
    r[6] &= 0xFF;
    update(ctx, kSpctlImage, 0xFFF0, r[4]);
    span(ctx, tm, 0x0605AF6E, 0x0605AF7C);
    update(ctx, kSpctlImage, 0xFFDF, r[5]);
    span(ctx, tm, 0x0605AF7E, 0x0605AF94);
    r[6] <<= 4;
    update(ctx, kSpctlImage, 0xFFEF, r[6]);
    ctx.t = 0;
    rts(ctx);
    r[14] = pop(ctx);
}

} // namespace p_stv
