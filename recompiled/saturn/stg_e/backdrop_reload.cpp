// The menu screen's backdrop picture put back after a page viewer has used
// the start of VRAM and the picture map: the pair's patterns and map streamed
// again, and the first 256 words cleared as the set-up leaves them.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E7B0E{module, 0x060E7B0E, f_060E7B0E, 17};

namespace {
constexpr u32 kBackdropPatterns = 0x00200010; // screen item 2
constexpr u32 kBackdropMap = 0x00200018;      // screen item 3
constexpr u32 kVramStart = 0x25E00000;
constexpr u32 kClearedWords = 256;
} // namespace

void f_060E7B0E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7B0E);
    c.run(0x00, 0x08, 8);
    push(ctx, ctx.pr);
    c.call(p_mnk::f_0601176C, 0x06, kBackdropPatterns);
    c.run(0x0A, 0x10, 5);
    c.call(p_mnk::f_0601176C, 0x0E, kBackdropMap);
    c.run(0x12, 0x1E, 10);
    ctx.r[4] = kVramStart;
    ctx.r[5] = kClearedWords;
    ctx.r[6] = 0;
    ctx.pr = pop(ctx);
    jump(ctx, p_mnk::f_06011678);
}

} // namespace p_stg_e
