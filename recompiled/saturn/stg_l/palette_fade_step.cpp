// The stage palette fade step: two of the stage's colour sets blended toward
// a third by a level of 1 to 32 and queued for colour RAM, or at level 0 the
// stage's own graphics set queued in their place.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E00A6{module, 0x060E00A6, f_060E00A6, 33};

namespace {
constexpr u32 kStageGraphicsSet = 25;
constexpr u32 kTowardItem = 2;
struct Blend {
    u32 item, colours, colour_ram, jsr;
};
constexpr Blend kBlends[] = {{168, 256, 0x25F00800, 0x20}, {169, 112, 0x25F00200, 0x34}};
} // namespace

void f_060E00A6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E00A6);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 level = ctx.r[14] = ctx.r[4];
    if (level == 0) {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
        ctx.r[4] = kStageGraphicsSet;
        return jump(ctx, p_mnk::f_06011C92);
    }
    for (const Blend& b : kBlends) {
        push(ctx, b.colour_ram);
        c.call(p_mnk::f_06011B76, b.jsr, b.item, kTowardItem, b.colours, level);
    }
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_l
