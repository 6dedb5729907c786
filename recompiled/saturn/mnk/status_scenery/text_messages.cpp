// The whole text layer blanked, and a player's message in the status
// display's message line.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06022698{module, 0x06022698, f_06022698, 18};
Routine r_060226E0{module, 0x060226E0, f_060226E0, 22};

namespace {
constexpr u32 kTextLayerLongs = 0x800;
constexpr u32 kMessagePlaces[2] = {0x184, 0x1C4};
} // namespace

// The long fill's loop is carried here in place of the jump into it.
void f_06022698(SH2Context& ctx) {
    enter(ctx, r_06022698);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    r[4] = ld32(kTextPlane);
    r[5] = kTextLayerLongs;
    r[6] = status::kClearedCells;
    for (;;) {
        block(ctx, tm, 3);
        if (r[5] == 0) break;
        block(ctx, tm, 6);
        st32(r[4], r[6]);
        r[4] += 4;
        r[5] -= 1;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_060226E0(SH2Context& ctx) {
    enter(ctx, r_060226E0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 p = r[4] & 0xFFFF;
    if (p > 1) return rts(ctx);
    block(ctx, tm, 7);
    r[4] = ld32(kTextPlane) + kMessagePlaces[p];
    r[5] = ld32(status::kPlayerMessages + 4 * (r[5] & 0xFFFF));
    jump(ctx, f_06011418);
}

} // namespace p_mnk
