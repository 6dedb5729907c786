// A player's ranking place as a large figure of consecutive cells with its
// label beside it: one fixed label, or the place's own label block when the
// area value asks for it.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060231E0{module, 0x060231E0, f_060231E0, 103};

namespace {
constexpr u32 kLastPlace = 9;
constexpr u32 kFigureCells = 0x229A; // 88 cells a place
constexpr u32 kWideFigureCells = 0x25B2;
constexpr u32 kFixedLabelCells = 0x2620;
constexpr u32 kLabelAtFoot = 2; // layout flag
constexpr u32 kGrowRight = 1;   // layout flag
constexpr u32 kFootCells = 448; // seven rows of 64
} // namespace

void f_060231E0(SH2Context& ctx) {
    enter(ctx, r_060231E0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = (r[6] & kLabelAtFoot) ? kFootCells : 0;
    if (r[13] < kLastPlace) {
        block(ctx, tm, 8);
        ctx.macl = r[13] * 88;
        r[5] = kFigureCells + ctx.macl;
        r[6] = 8;
        r[7] = 11;
    } else {
        block(ctx, tm, 8);
        r[5] = kWideFigureCells;
        r[7] = 11;
        if (r[6] & kGrowRight) {
            r[12] += 2;
            r[4] = r[14];
        } else {
            r[4] = r[14] - 4;
        }
        r[6] = 10;
    }
    polled_call(ctx, tm, f_0601145A, 0x06023226);
    block(ctx, tm, 8);
    r[12] = r[14] + 2 * r[12];
    if (ld32(kTextLanguage) == 0) {
        block(ctx, tm, 6);
        r[4] = r[12] + 16;
        r[5] = kFixedLabelCells;
        r[6] = 4;
        r[7] = 4;
        polled_call(ctx, tm, f_0601145A, 0x0602324A);
        block(ctx, tm, 6);
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        return rts(ctx);
    }
    block(ctx, tm, 10);
    r[5] = ld32(status::kPlaceLabels + 4 * (r[13] < kLastPlace ? r[13] : kLastPlace));
    r[4] = r[12] + 0x90;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    jump(ctx, f_06011498);
}

} // namespace p_mnk
