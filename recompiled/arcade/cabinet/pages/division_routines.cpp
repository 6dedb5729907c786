// The signed quotient and the unsigned remainder of the division run time:
// 32 step divisions, not the on-chip unit, with the dividend in r1, the
// divisor in r0 and the result in r0. Callers keep live values in r2-r7, so
// the routines give back every scratch register they use.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06026350{module, 0x06026350, f_06026350, 84};
Routine r_06026574{module, 0x06026574, f_06026574, 80};

// A negative dividend is divided as its one's complement and the quotient
// brought back by the carry; the one quotient that overflows wraps.
void f_06026350(SH2Context& ctx) {
    kit_entry(ctx, r_06026350);
    u32* r = ctx.r;
    if (division_by_zero(ctx)) return;
    push(ctx, r[2]);
    push(ctx, r[3]);
    r[2] = 0;
    r[3] = r[1];
    rotcl(ctx, r[3]);
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    division_steps(ctx, r[0], r[3]);
    rotcl(ctx, r[1]);
    addc(ctx, r[2], r[1]);
    r[0] = r[1];
    r[3] = pop(ctx);
    r[2] = pop(ctx);
    rts(ctx);
}

// The last step may leave the partial remainder one divisor short.
void f_06026574(SH2Context& ctx) {
    kit_entry(ctx, r_06026574);
    u32* r = ctx.r;
    if (division_by_zero(ctx)) return;
    push(ctx, r[3]);
    push(ctx, r[4]);
    r[3] = 0;
    r[4] = r[0];
    ctx.q = ctx.m = ctx.t = 0;
    division_steps(ctx, r[4], r[3]);
    r[0] = ctx.q ? r[3] + r[4] : r[3];
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
}

} // namespace p_cabinet
