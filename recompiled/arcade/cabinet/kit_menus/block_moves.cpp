// The program's block moves: every element is one access of its own width,
// so a half-word copy into VDP memory never becomes a long store, and each
// element after the first lets the machine run on.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_06018C7A{module, 0x06018C7A, f_06018C7A, 7};
Routine r_06018C88{module, 0x06018C88, f_06018C88, 7};
Routine r_06018C96{module, 0x06018C96, f_06018C96, 7};

namespace {
// The decrement-and-test of each element (before or after its store makes no
// difference to memory): the last element costs no tick.
bool last_element(SH2Context& ctx, const Timing& tm) {
    ctx.t = --ctx.r[6] == 0;
    if (ctx.t) return true;
    branch_poll(ctx, tm);
    return false;
}
} // namespace

void f_06018C7A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018C7A);
    u32* r = ctx.r;
    for (;;) {
        r[2] = lds16(r[5]);
        r[5] += 2;
        st16(r[4], r[2]);
        r[4] += 2;
        if (last_element(ctx, tm)) break;
    }
    rts(ctx);
}

void f_06018C88(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018C88);
    u32* r = ctx.r;
    for (;;) {
        r[2] = ld32(r[5]);
        r[5] += 4;
        st32(r[4], r[2]);
        r[4] += 4;
        if (last_element(ctx, tm)) break;
    }
    rts(ctx);
}

void f_06018C96(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018C96);
    u32* r = ctx.r;
    for (;;) {
        st32(r[4], r[5]);
        r[4] += 4;
        if (last_element(ctx, tm)) break;
    }
    rts(ctx);
}

} // namespace p_cabinet
