// The rotation parameter tables' identity fill: one table at GBR, and the two
// slots of parameter A and B, each filled twice over.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_06017044{module, 0x06017044, f_06017044, 52};
Routine r_060170AC{module, 0x060170AC, f_060170AC, 12};
Routine r_060170C4{module, 0x060170C4, f_060170C4, 12};

namespace {
constexpr u32 kOne = 0x00010000;

void fill_slot(SH2Context& ctx, const Timing& tm, u32 slot, u32 ret) {
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    ctx.r[14] = slot;
    ctx.gbr = ctx.r[14];
    polled_call(ctx, tm, f_06017044, ret);
    ctx.gbr = ctx.r[14];
    polled_call(ctx, tm, f_06017044, ret + 6);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}
} // namespace

void f_06017044(SH2Context& ctx) {
    kit_entry(ctx, r_06017044);
    for (u32 k = 0; k < 28; k++) {
        ctx.r[0] = kIdentityRotation[k];
        st32(ctx.gbr + 4 * k, ctx.r[0]);
    }
    ctx.r[0] = kOne;
    rts(ctx);
}

void f_060170AC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060170AC);
    fill_slot(ctx, tm, kRotationParams, 0x060170B6);
}

void f_060170C4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060170C4);
    fill_slot(ctx, tm, kRotationParamsB, 0x060170CE);
}

} // namespace p_cabinet
