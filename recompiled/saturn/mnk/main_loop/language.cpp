// Text language and option reset: Japanese texts for area code 1, English for
// every other; the runtime's English setting forces 1 through the register
// hook at 0x06007834. Then the play options are applied afresh.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/play_options.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06007824{module, 0x06007824, f_06007824, 20};

void f_06007824(SH2Context& ctx) {
    enter(ctx, r_06007824);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 11);
    issue(ctx, tm, 0x06007824, 0x0600782C);
    push(ctx, ctx.pr);
    r[1] = kAreaCode;
    r[0] = ld32(r[1]);
    ctx.t = r[0] == 1;
    issue(ctx, tm, 0x0600782E); // BT/S with r3 = 0 in its slot
    r[3] = 0;
    if (!ctx.t) {
        block(ctx, tm, 1);
        issue(ctx, tm, 0x06007832);
        r[3] = 1;
    }

    block(ctx, tm, 9);
    issue(ctx, tm, 0x06007834);
    r[1] = kTextLanguage;
    hook(ctx, 0x06007834);
    issue(ctx, tm, 0x06007836, 0x0600783C);
    r[2] = 0;
    r[0] = kPlayFlag;
    st32(r[1], r[3]);
    r[3] = entry::kApplyOptions;
    issue(ctx, tm, 0x0600783E); // JSR with the flag's clear in its slot
    st32(r[0], r[2]);
    polled_call(ctx, tm, f_06006284, 0x06007842);

    block(ctx, tm, 9);
    issue(ctx, tm, 0x06007842, 0x06007848);
    r[1] = 0;
    r[3] = kTestMenuStart;
    ctx.pr = pop(ctx);
    st32(r[3], r[1]);
    rts(ctx);
}

} // namespace p_mnk
