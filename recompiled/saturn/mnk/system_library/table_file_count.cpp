// How many file ids an installed directory table offers: up to and including
// the entry its reader marked as the last one written (attribute bit 0). With
// no entry marked the count is one past the table, as the game has it.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

Routine r_06063478{module, 0x06063478, f_06063478, 48};

void f_06063478(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063478);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the saves and the two routines' literals; a
    // pass's count test, kind test and arguments; the attribute's test after
    // the call; the result, the restores and the return.
    block(ctx, tm, 24);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[11] = 0x06064D88;
    r[10] = 0x06064D9A;
    for (r[13] = 0; i32(r[13]) < i32(ld32(r[14] + 4)); r[13]++) {
        block(ctx, tm, 16);
        const bool short_entries = ld32(r[14]) == 0;
        r[4] = r[13];
        r[5] = ld32(r[14] + 8);
        branch_poll(ctx, tm);
        call(ctx, short_entries ? f_06064D88 : f_06064D9A, 0x060634A6);
        block(ctx, tm, 4);
        if ((r[0] & 1) != 0) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 24);
    r[0] = i32(r[13]) > i32(ld32(r[14] + 4)) ? 0 : r[13] + 1;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_mnk
