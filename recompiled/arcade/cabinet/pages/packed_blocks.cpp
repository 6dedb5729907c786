// A list of packed blocks, each unpacked to its own destination in list
// order, and the total of the bytes written.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0602564C{module, 0x0602564C, f_0602564C, 30};

// The unpacker is called through r12, which it keeps.
void f_0602564C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602564C);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[12] = kit::kUnpack;
    r[13] = 0;
    for (;;) {
        r[4] = ld32(r[14]);
        ctx.t = r[4] == 0;
        if (ctx.t) break;
        r[5] = ld32(r[14] + 4);
        polled_call(ctx, tm, f_0602570C, 0x06025666);
        r[13] += r[0];
        r[14] += 8;
        branch_poll(ctx, tm);
    }
    r[0] = r[13];
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

} // namespace p_cabinet
