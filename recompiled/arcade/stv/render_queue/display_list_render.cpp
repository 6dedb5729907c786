// The frame's display list drawn in the order it was filled: each record's
// draw state picks its routine from the game's routine table. The count is
// read again before every record, so a record that a draw routine appends is
// drawn in the same pass.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_06010460{module, 0x06010460, f_06010460, 30};

void f_06010460(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_06010460);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x06010460, 0x06010474);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = 0;
    r[13] = kDisplayListCount;
    r[12] = kDisplayList;
    r[11] = kDrawRoutineTable;
    while (u16(r[14]) < ld16(r[13])) {
        block_issue_at(ctx, tm, 0x06010476, 0x0601048A);
        r[4] = ld32(r[12] + 4 * u16(r[14]));
        r[10] = ld32(r[11] + 4 * ld8(r[4] + sprite::kDrawState));
        branch_poll(ctx, tm);
        call_via(ctx, r[10], 0x0601048E);
        block_issue_at(ctx, tm, 0x0601048E, 0x06010492);
        r[14] += 1;
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x06010494, 0x060104A0);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stv
