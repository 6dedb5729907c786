// A one-shot handler that stage routines give to objects they spawn: it puts
// the current stage phase's own handler into the slot and runs it at once,
// so the object behaves as the stage's object from this frame on.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_060308A0{module, 0x060308A0, f_060308A0, 40};

void f_060308A0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060308A0);
    using namespace helper_slot;
    u32* r = ctx.r;
    c.run(0x00, 0x16, 18);
    push(ctx, ctx.pr);
    r[15] -= 32;
    for (u32 k = 0; k < 28; k += 4)
        st32(r[15] + 4 + k, ld32(kStageHandlers + k));
    c.run(0x18, 0x2E, 14);
    // Phases outside 1-7 read the frame's neighbours as the game does.
    const u32 handler = ld32(r[15] + 4 + 4 * (ld32(kStagePhase) - 1));
    st32(r[4] + slot::kHandler, handler);
    st32(r[15], handler);
    st16(r[4] + enemy_slot::kSavedColour, 0xE0);
    st16(r[4] + kColour, 0xE0);
    r[5] = r[15] + 4;
    c.run(0x30, 0x44, 4);
    polled_via(ctx, c.tm, handler, c.base + 0x48);
    c.run(0x48, 0x4E, 5);
    r[15] += 32;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
