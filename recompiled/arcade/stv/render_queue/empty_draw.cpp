// The draw state that draws nothing still has a routine in the table, so that
// the queue can call every record's routine without a test.
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0600D01A{module, 0x0600D01A, f_0600D01A, 2};

void f_0600D01A(SH2Context& ctx) {
    enter(ctx, r_0600D01A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    block_issue_at(ctx, tm, 0x0600D01A, 0x0600D01C);
    rts(ctx);
}

} // namespace p_stv
