// One fixed text of the game's data printed at row 10, column 16 of the text
// layer. Nothing in the program calls it; it is reached only by its address.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060084E8{module, 0x060084E8, f_060084E8, 32};

namespace {
constexpr u32 kFixedText = 0x060699F4; // up to 16 bytes and the terminating 0
constexpr u32 kRow10Column16 = 0x520;
} // namespace

void f_060084E8(SH2Context& ctx) {
    enter(ctx, r_060084E8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 30);
    push(ctx, ctx.pr);
    r[15] -= 20;
    r[2] = kFixedText;
    for (u32 k = 0; k < 16; k += 4)
        st32(r[15] + k, ld32(r[2] + k));
    st8(r[15] + 16, ld8(r[2] + 16));
    r[4] = ld32(kTextPlane) + kRow10Column16;
    r[5] = r[15];
    polled_call(ctx, tm, f_06011418, 0x06008530);

    block(ctx, tm, 6);
    r[15] += 20;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
