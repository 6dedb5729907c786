// The mode-4 screen's cue services: the game's data sets and clears bits of
// the screen's two flag longs through them by address. The mask is r4's low
// halfword, sign-extended; the long is written back on every call.
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E32C2{module, 0x060E32C2, f_060E32C2, 6};
Routine r_060E32DC{module, 0x060E32DC, f_060E32DC, 6};
Routine r_060E32E8{module, 0x060E32E8, f_060E32E8, 7};

namespace {

void set_bits(SH2Context& ctx, const Routine& self, u32 flags) {
    const OverlayCode c(ctx, self);
    c.run(0x00, 0x0A, 11);
    ctx.r[5] = flags;
    ctx.r[3] = ld32(ctx.r[5]);
    ctx.r[4] = exts16(ctx.r[4]);
    ctx.r[3] |= ctx.r[4];
    st32(ctx.r[5], ctx.r[3]);
    rts(ctx);
}

} // namespace

void f_060E32C2(SH2Context& ctx) {
    set_bits(ctx, r_060E32C2, kScreenFlags);
}

void f_060E32DC(SH2Context& ctx) {
    set_bits(ctx, r_060E32DC, kScreenCues);
}

void f_060E32E8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E32E8);
    c.run(0x00, 0x0C, 12);
    ctx.r[5] = kScreenCues;
    ctx.r[3] = ld32(ctx.r[5]);
    ctx.r[4] = ~exts16(ctx.r[4]);
    ctx.r[3] &= ctx.r[4];
    st32(ctx.r[5], ctx.r[3]);
    rts(ctx);
}

} // namespace p_stg_e
