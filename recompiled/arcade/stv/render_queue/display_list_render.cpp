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
    r[14] = kDisplayList;
    r[10] = kDisplayListCount;
    r[11] = kDrawRoutineTable;
    r[13] = 0;
    while (u16(r[13]) < ld16(r[10])) {
        block_issue_at(ctx, tm, 0x06010476, 0x06010480);
        r[12] = ld32(r[14]);
        r[0] = ld8(r[12] + sprite::kDrawState) << 2;
        r[3] = ld32(r[11] + r[0]);
        r[4] = r[12];
        branch_poll(ctx, tm);
        call_via(ctx, r[3], 0x06010484);
        block_issue_at(ctx, tm, 0x06010484, 0x0601048A);
        r[13] += 1;
        r[14] += 4;
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0601048C, 0x060104A0);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stv
