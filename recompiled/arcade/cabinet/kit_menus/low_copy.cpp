// Running from the copy in low work RAM while high work RAM is tested: the
// firmware's block copy moves the program, and the routines return into the
// copy (or back) with the stack pointer moved by the same distance.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_0601CCDC{module, 0x0601CCDC, f_0601CCDC, 31};
Routine r_0601CD1A{module, 0x0601CD1A, f_0601CD1A, 41};

namespace {
void move_by(SH2Context& ctx, u32 distance) {
    ctx.r[0] = pop(ctx);
    ctx.r[1] = distance;
    ctx.r[0] += distance;
    ctx.r[15] += distance;
    ctx.pr = ctx.r[0];
    rts(ctx);
}
} // namespace

void f_0601CCDC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CCDC);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[0] = 0x0601CD04;
    r[5] = ld32(service::kBlockCopy);
    polled_via(ctx, tm, r[5], 0x0601CCE8);
    polled_via(ctx, tm, r[5], 0x0601CCEC);
    move_by(ctx, 0 - kLowCopyDistance);
}

// Only the copy of this routine in low work RAM runs, so it works with the
// copy's addresses: its records, the copied firmware word and return points.
void f_0601CD1A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CD1A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[0] = 0x0021CD48;
    r[5] = ld32(service::kBlockCopy - kLowCopyDistance);
    polled_via(ctx, tm, r[5], 0x0021CD28);
    polled_via(ctx, tm, r[5], 0x0021CD2C);
    polled_via(ctx, tm, r[5], 0x0021CD30);
    move_by(ctx, kLowCopyDistance);
}

} // namespace p_cabinet
