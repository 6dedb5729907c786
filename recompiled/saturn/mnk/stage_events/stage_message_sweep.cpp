// The stage-message sweep: every object of the five stage-message kinds is
// freed over the whole object table, kind by kind. A record under a wipe has
// kind 1 by then and so runs on to its end.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_0603B4CE{module, 0x0603B4CE, f_0603B4CE, 29};

void f_0603B4CE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603B4CE);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603B4CE, 0x0603B4D2, 7});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = 0x06007DD8;
    constexpr u32 kinds[] = {message_kind::kEventHead, message_kind::kTextMessage, message_kind::kCellBlock,
                             message_kind::kHeadListObject, message_kind::kCaption};
    u32 at = 0x0603B4D4;
    for (u32 kind : kinds) {
        block(ctx, tm, {at, at + 6, 6});
        r[6] = kObjectSlots;
        r[5] = 0;
        r[4] = exts8(kind);
        polled_call(ctx, tm, f_06007DD8, at + 8);
        at += 8;
    }
    block(ctx, tm, {0x0603B4FC, 0x0603B500, 8});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
