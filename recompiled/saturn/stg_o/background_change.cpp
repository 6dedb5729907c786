// The later background of stage 3, switched to by an event-script command:
// the set-up's screen reduction off, the second set of cycle patterns, one
// more plane and NBG2 moved a priority level down. The new register values
// reach the VDP2 with the next image copy that the scenery runner asks for.
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

Routine r_060E046C{module, 0x060E046C, f_060E046C, 0x26};

namespace {
constexpr u32 kSecondCyclePatterns = 0x060E8C8C;
constexpr u32 kLaterScreen = 0x060E8E0C;
constexpr u32 kLaterPlane = 0x060EE6DC;
constexpr u32 kNbg2 = 0x10;
constexpr u32 kNbg2Priority = 2;
} // namespace

void f_060E046C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E046C);
    c.run(0x00, 0x0C, 8);
    push(ctx, ctx.pr);
    st16(p_mnk::kZoomControlImage, 0);
    c.call(p_mnk::f_0605F908, 0x0A, kSecondCyclePatterns);
    c.run(0x0E, 0x1A, 8);
    c.call(p_mnk::f_06024EE0, 0x18, kLaterScreen, kLaterPlane, 0, 0xFFFFFFFF);
    c.run(0x1C, 0x24, 6);
    ctx.r[4] = kNbg2;
    ctx.r[5] = kNbg2Priority;
    ctx.pr = pop(ctx);
    jump(ctx, p_mnk::f_0605E920);
}

} // namespace p_stg_o
