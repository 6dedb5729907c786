// The three small stage palettes of the cartridge into the sprite layer's
// colours. Any number but 1-3 copies palettes 1 and 2 in one go.
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_060384DA{module, 0x060384DA, f_060384DA, 40};

using namespace stage_control;

void f_060384DA(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060384DA);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const i32 palette = i32(exts16(r[5]));
    u32 source = kStagePalettes;
    u32 colours = 32;
    if (palette >= 1 && palette <= 3) {
        source = kStagePalettes + kPaletteBytes * u32(palette - 1);
        colours = 16;
    }
    r[5] = r[4] & 0xFFFF;
    r[4] = kSpriteScreen;
    r[6] = colours;
    r[7] = source;
    polled_call(ctx, tm, f_0605AFAC, 0x0603851C);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
