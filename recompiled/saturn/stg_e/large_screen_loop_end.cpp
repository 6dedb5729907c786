// The large screen routine entered at its loop test: while mode_byte is 15
// the loop head runs another frame (and comes back to the test inside that
// same host function); any other mode takes the routine's frame down and
// returns to whoever called the screen.
#include "recompiled/saturn/stg_e/scene_objects.h"

namespace p_stg_e {

Routine r_060E520E{module, 0x060E520E, f_060E520E, 18};

namespace {
constexpr u32 kScreenMode = 15;
} // namespace

void f_060E520E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E520E);
    c.run(0x00, 0x08, 8);
    ctx.r[2] = p_mnk::kModeByte;
    ctx.r[0] = lds8(ctx.r[2]) & 0xFF;
    ctx.t = ctx.r[0] == kScreenMode;
    if (ctx.t) {
        c.run(0x0A, 0x0E, 4);
        ctx.r[3] = kLargeScreenLoopHead;
        branch_poll(ctx, c.tm);
        return jump(ctx, f_060E3B38);
    }
    c.run(0x10, 0x22, 27);
    ctx.r[15] += 4; // the frame's reserved long is skipped, never read
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_e
