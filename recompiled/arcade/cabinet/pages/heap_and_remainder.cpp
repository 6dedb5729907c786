// The cleared allocation of the cabinet heap and the signed remainder of its
// division run time.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06025124{module, 0x06025124, f_06025124, 35};
Routine r_060264AC{module, 0x060264AC, f_060264AC, 100};

void f_06025124(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025124);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.macl = r[5] * r[6];
    r[14] = ctx.macl;
    r[5] = r[14];
    polled_call(ctx, tm, f_060250D8, 0x06025134);
    if (r[0] != 0) {
        const u32 longs = (r[14] + 3) >> 2;
        for (u32 k = 0; k < longs; k++) {
            st32(r[0] + 4 * k, 0);
            if (k + 1 < longs) branch_poll(ctx, tm);
        }
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

// The remainder takes the dividend's sign: the dividend runs as its one's
// complement, and a partial remainder that ended on the other side of zero
// takes one more step back. The one quotient that overflows (the most
// negative number by -1) leaves no remainder.
void f_060264AC(SH2Context& ctx) {
    kit_entry(ctx, r_060264AC);
    u32* r = ctx.r;
    if (division_by_zero(ctx)) return;
    push(ctx, r[2]);
    push(ctx, r[3]);
    push(ctx, r[4]);
    r[2] = 0;
    div0s(ctx, r[2], r[1]);
    r[4] = ctx.t;
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    division_steps(ctx, r[0], r[3]);
    div0s(ctx, r[2], r[3]);
    if (ctx.q != r[4]) {
        div0s(ctx, r[0], r[3]);
        ctx.t = r[3] & 1;
        r[3] = u32(i32(r[3]) >> 1);
        div1(ctx, r[0], r[3]);
    } else {
        ctx.t = 0;
    }
    r[0] = r[3] + r[4];
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    r[2] = pop(ctx);
    rts(ctx);
}

} // namespace p_cabinet
