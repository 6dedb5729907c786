// The layer script reader: the command words before the next data word are
// run one at a time by the command interpreter, and the data word, a position
// in whole 16-pixel cells, comes back in pixels with the script moved past it.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_060227A4{module, 0x060227A4, f_060227A4, 46};

using namespace stage_background;

void f_060227A4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060227A4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    r[13] = r[4];
    push(ctx, ctx.pr);
    r[12] = 0x8000;
    r[14] = ld32(r[13] + entry::kRowScript);
    while ((ld16(r[14]) & r[12]) != 0) {
        r[4] = r[14];
        r[5] = r[13] + entry::kRowScriptState;
        polled_call(ctx, tm, f_06020A3C, 0x060227C6);
        r[14] = r[0];
        branch_poll(ctx, tm);
    }
    r[4] = lds16(r[14]);
    r[14] += 2;
    st32(r[13] + entry::kRowScript, r[14]);
    ctx.pr = pop(ctx);
    r[3] = r[4] & 0xFFFF;
    r[0] = r[3] << 4;
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
