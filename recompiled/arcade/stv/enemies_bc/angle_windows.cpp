// Whether a direction lies within a window about another, the difference
// taken round the circle (the window is closed; a negative half-width admits
// nothing), and a 32-bit value moved toward a target by a limited step.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602DEFC{module, 0x0602DEFC, f_0602DEFC, 15};
Routine r_0602DF1A{module, 0x0602DF1A, f_0602DF1A, 15};
Routine r_0602E928{module, 0x0602E928, f_0602E928, 31};

namespace {
using namespace enemies_bc;

void within_window(SH2Context& ctx, const Routine& self, u32 (*narrow)(u32)) {
    core_entry(ctx, self);
    u32* r = ctx.r;
    r[6] = r[6] - r[4];
    r[7] = narrow(r[6]);
    ctx.t = i32(r[7]) >= 0;
    r[5] = narrow(r[5]);
    r[3] = ctx.t ? r[7] : 0u - r[7];
    ctx.t = i32(r[3]) > i32(r[5]);
    r[0] = ctx.t ? kNo : kYes;
    rts(ctx);
}
} // namespace

void f_0602DEFC(SH2Context& ctx) {
    within_window(ctx, r_0602DEFC, exts8);
}
void f_0602DF1A(SH2Context& ctx) {
    within_window(ctx, r_0602DF1A, exts16);
}

void f_0602E928(SH2Context& ctx) {
    core_entry(ctx, r_0602E928);
    u32* r = ctx.r;
    r[7] = kStepClampLong;
    r[3] = r[5] - r[4];
    ctx.t = r[3] == 0;
    st32(r[7], r[3]);
    if (ctx.t) {
        r[0] = r[4];
        return rts(ctx);
    }
    // Every compare reads the work long again.
    if (i32(ld32(r[7])) > 0) {
        ctx.t = i32(ld32(r[7])) > i32(r[6]);
        if (ctx.t) {
            st32(r[7], r[6]);
            r[0] = r[4] + r[6];
        } else {
            r[0] = r[5];
        }
    } else {
        r[3] = 0u - ld32(r[7]);
        ctx.t = i32(r[3]) > i32(r[6]);
        if (ctx.t) {
            r[0] = 0u - r[6];
            st32(r[7], r[0]);
            r[0] += r[4];
        } else {
            r[0] = r[5];
        }
    }
    rts(ctx);
}

} // namespace p_stv
