// Tells a finite double on the stack from a NaN and from an infinity by its
// exponent field and fraction, the sign left aside.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06059E50{module, 0x06059E50, f_06059E50, 26};

void f_06059E50(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059E50);
    block(ctx, tm, 10);
    u32* r = ctx.r;
    r[4] = r[15];
    r[5] = ld32(r[4]);
    r[6] = 0x7FF00000;
    r[3] = r[5] & r[6];
    if (r[3] != r[6]) {
        block(ctx, tm, 3);
        r[0] = 0;
    } else {
        block(ctx, tm, 4);
        r[3] = 0x000FFFFF;
        if ((r[5] & r[3]) != 0) {
            block(ctx, tm, 3);
            r[0] = 1;
        } else {
            block(ctx, tm, 6);
            r[1] = ld32(r[4] + 4);
            block(ctx, tm, r[1] != 0 ? 3 : 4);
            r[0] = r[1] != 0 ? 1 : 2;
        }
    }
    ctx.t = r[0] == 2;
    rts(ctx);
}

} // namespace p_mnk
