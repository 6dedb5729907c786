// A one-frame object that loads the stage's two 64-colour sprite palettes
// into colour RAM and frees its own slot.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E5B78{module, 0x060E5B78, f_060E5B78, 56};

namespace {
constexpr u32 kSpriteScreen = 0x100;
constexpr u32 kColours = 64;
constexpr u32 kFirstPalette = 0x060F11E4;  // to colour index 0x340
constexpr u32 kSecondPalette = 0x060F1264; // to colour index 0x380
constexpr u32 kColourLoad = 0x0605E750;
} // namespace

void f_060E5B78(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5B78);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(ctx.r[15], ctx.r[4]);
    c.call(p_mnk::f_0605E750, 0x0C, kSpriteScreen, 0x380, kColours, kSecondPalette);
    // A delay loop of five turns: it only takes time.
    ctx.r[4] = 0;
    ctx.r[5] = 15;
    do {
        // The pass: the step, its extension, the compare and the branch.
        block(ctx, c.tm, 5);
        ctx.r[4] += 3;
        ctx.r[2] = exts16(ctx.r[4]);
        if (i32(ctx.r[2]) < i32(ctx.r[5])) branch_poll(ctx, c.tm);
    } while (i32(ctx.r[2]) < i32(ctx.r[5]));
    c.call(p_mnk::f_0605E750, 0x2A, kSpriteScreen, 0x340, kColours, kFirstPalette);
    st8(ld32(ctx.r[15]), 0);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s
