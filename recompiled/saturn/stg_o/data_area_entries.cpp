// Three entries of the overlay's routine table point into its data area, at
// tables the object routines read by the game progress. Nothing calls them
// while the stage is played; each does what the table's first words do when
// the SH-2 executes them, so a dispatch to one of these addresses behaves as
// the console would.
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

Routine r_060ECE74{module, 0x060ECE74, f_060ECE74, 6};
Routine r_060ED100{module, 0x060ED100, f_060ED100, 6};
Routine r_060EF7A8{module, 0x060EF7A8, f_060EF7A8, 9};

namespace {
// The words the three tables share at their ends: a long store, a multiply,
// T cleared, MACH taken and a return whose delay slot loads a byte.
void common_tail(SH2Context& ctx) {
    st32(ctx.r[0] + ctx.r[0], ctx.r[0]);
    ctx.macl = u32(u64(i64(i32(ctx.r[0])) * i64(i32(ctx.r[0]))));
    ctx.t = 0;
    ctx.r[0] = ctx.mach;
    rts(ctx);
    ctx.r[0] = lds8(ctx.r[0] + ctx.r[0]);
}
} // namespace

void f_060ECE74(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060ECE74);
    c.run(0x0, 0xA, 7);
    st8(ctx.r[0] + ctx.r[0], ctx.r[0]);
    common_tail(ctx);
}

void f_060ED100(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060ED100);
    c.run(0x0, 0xA, 7);
    st16(ctx.r[0] + ctx.r[0], ctx.r[0]);
    common_tail(ctx);
}

void f_060EF7A8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EF7A8);
    c.run(0x0, 0x4, 4);
    ctx.r[0] = sh2_sr(ctx);
    st8(ctx.r[0] + ctx.r[0], ctx.r[0]);
    c.call_via(0x060EF7AE + ctx.r[0], 0x2);
    c.run(0x6, 0x10, 7);
    st16(ctx.r[0] + ctx.r[0], ctx.r[0]);
    common_tail(ctx);
}

} // namespace p_stg_o
