// The large object's aim: the target by the turning mode (the nearest
// player's opposite direction within the mode's arc, its rest direction or
// the last target) and one step toward it, faster the farther it lies.
#include <algorithm>

#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3 {

// Instruction count up to the next entry: the span ends before it.
Routine r_060E3064{module, 0x060E3064, f_060E3064, 269};

namespace {
namespace l = large;
constexpr u32 kHalfTurn = 0x8000, kFastestRate = 15;
constexpr u32 kDistanceCell = 0, kDirectionCell = 2, kCellBytes = 4;
constexpr u32 kMode1Arc = 0x2000, kMode2Arc = 0x3800, kNarrowArc = 0x1000;
} // namespace

void f_060E3064(SH2Context& ctx) {
    enter(ctx, r_060E3064);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E3064.address};
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kCellBytes;
    const u32 cells = ctx.r[15];
    const u32 slot = ctx.r[14] = ctx.r[4];
    const i32 mode = i16(ld16(slot + l::kTurnMode));
    u32 arc = kNarrowArc;
    if (mode >= 0 && mode <= 2) {
        arc = mode == 0 ? kNarrowArc : mode == 1 ? kMode1Arc : kMode2Arc;
        // Without a player the direction cell keeps what is put here, so the
        // target stays the last one (within this arc).
        st16(cells + kDirectionCell, ld16(slot + l::kAimTarget) + kHalfTurn);
        c.call(p_stv::f_06027DC8, 0x3A, slot + l::kX, cells + kDistanceCell, cells + kDirectionCell);
        const u32 opposite = exts16(ld16(cells + kDirectionCell) - kHalfTurn);
        st16(slot + l::kAimTarget, c.call(p_stv::f_06027B02, 0x50, opposite, arc));
    } else if (mode == 4) {
        st16(slot + l::kAimTarget, 0);
    }
    ctx.r[13] = arc;
    const u32 target = lds16(slot + l::kAimTarget), angle = lds16(slot + l::kAimAngle);
    const u32 rate = std::min<u32>(c.call(p_stv::f_0605376C, 0xB6, target - angle) >> 8, kFastestRate);
    const u32 step = lds16(kTurnRates + 2 * rate);
    push(ctx, 0 - arc);
    c.call(p_stv::f_060281AC, 0xE8, slot + l::kAimAngle, target, step, arc);
    ctx.r[15] += 4;
    ctx.r[15] += kCellBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[13] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_3
