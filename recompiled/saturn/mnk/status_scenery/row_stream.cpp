// The next row of an entry's row stream: the commands before it are run, and
// the row word comes back times 16 with the stream moved past it.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06025944{module, 0x06025944, f_06025944, 44};

void f_06025944(SH2Context& ctx) {
    enter(ctx, r_06025944);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[13] = r[4];
    r[14] = ld32(r[13] + entry::kEntryProgram);
    for (;;) {
        block(ctx, tm, 5);
        if ((ld16(r[14]) & 0x8000) == 0) break;
        block(ctx, tm, 4);
        r[4] = r[14];
        r[5] = r[13] + entry::kEntryLoopCounters;
        branch_poll(ctx, tm);
        call(ctx, f_060239EC, 0x06025964);
        block(ctx, tm, 2);
        r[14] = r[0];
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    r[0] = ld16(r[14]) << 4;
    st32(r[13] + entry::kEntryProgram, r[14] + 2);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
