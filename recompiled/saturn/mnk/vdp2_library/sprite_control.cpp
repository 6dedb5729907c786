// Sprite control (type, colour mode, window) and the screens that show sprite
// shadows. Arguments are not range-checked: a byte too wide for its field
// spills into the bits above it, as on the game's VDP2 image.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605E598{module, 0x0605E598, f_0605E598, 146};
Routine r_0605E6F0{module, 0x0605E6F0, f_0605E6F0, 33};

namespace {

using namespace vdp2;

constexpr u32 kClears[] = {0xFEFF, 0xFFFE, 0xFFFD, 0xFFFB, 0xFFF7, 0xFFEF, 0xFFDF};
struct Shadow {
    u32 bit, sdctl;
};
// RBG1 shows its shadow through NBG0's bit and 0x80 through NBG1's.
constexpr Shadow kShadows[] = {
    {0x4, 0x0001},  {0x2, 0x0001},  {0x8, 0x0002}, {0x80, 0x0002},
    {0x10, 0x0004}, {0x20, 0x0008}, {0x1, 0x0010}, {0x80000, 0x0020},
};
constexpr u32 kShadowEpilogue = 0x0605E598 + 2 * 142;

void set_sdctl(u32 bit) {
    marked_field(group::kSpriteControl, kSdctlImage, ~bit & 0xFFFF, bit);
}

} // namespace

void f_0605E598(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E598);
    u32* r = ctx.r;
    CodeRun code{ctx, tm, 0x0605E598};
    code.next(3);
    push(ctx, r[14]);
    for (u32 keep : kClears) {
        code.next(7);
        marked_field(group::kSpriteControl, kSdctlImage, keep, 0);
    }
    code.next(2);
    ctx.t = r[4] == 0;
    if (!ctx.t) {
        code.next(8);
        set_sdctl(0x0100);
        for (const Shadow& s : kShadows) {
            code.next(3);
            ctx.t = (r[4] & s.bit) == 0;
            const u32 body = code.at;
            code.at += 2 * 7;
            if (ctx.t) continue;
            span(ctx, tm, body, body + 2 * 6);
            set_sdctl(s.sdctl);
        }
    }
    span(ctx, tm, kShadowEpilogue, kShadowEpilogue + 2 * 3);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605E6F0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E6F0);
    u32* r = ctx.r;
    CodeRun code{ctx, tm, 0x0605E6F0};
    code.next(5);
    push(ctx, r[14]);
    const u32 type = r[4] & 0xFF, colour_mode = r[5] & 0xFF, window = r[6] & 0xFF;
    r[4] = type;
    r[5] = colour_mode;
    r[6] = window;
    code.next(8);
    marked_field(group::kSpriteControl, kSpctlImage, 0xFFF0, type);
    code.next(8);
    marked_field(group::kSpriteControl, kSpctlImage, 0xFFDF, colour_mode << 5);
    code.next(8);
    marked_field(group::kSpriteControl, kSpctlImage, 0xFFEF, window << 4);
    code.next(4);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
