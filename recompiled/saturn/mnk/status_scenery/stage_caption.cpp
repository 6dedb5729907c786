// The attract demo's caption at the start of a stage: its palettes, then a
// rectangle of consecutive cells in one of two layouts by the area value.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0602386C{module, 0x0602386C, f_0602386C, 36};

namespace {
constexpr u32 kDemoMode = 14;
} // namespace

void f_0602386C(SH2Context& ctx) {
    enter(ctx, r_0602386C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    if (ld8(kModeByte) != kDemoMode) return rts(ctx);
    block(ctx, tm, 4);
    push(ctx, ctx.pr);
    r[4] = status::kCaptionPalettes;
    polled_call(ctx, tm, f_0600DED0, 0x06023880);
    block(ctx, tm, 10);
    const u32 plane = ld32(kTextPlane);
    if (ld32(kTextLanguage) == 0) {
        r[4] = plane + 0x238;
        r[5] = 0xEF01;
        r[6] = 14;
        r[7] = 5;
    } else {
        r[4] = plane + 0x23C;
        r[5] = 0xFF47;
        r[6] = 12;
        r[7] = 7;
    }
    ctx.pr = pop(ctx);
    jump(ctx, f_0601145A);
}

} // namespace p_mnk
