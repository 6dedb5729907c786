// Three entries of the overlay's routine table point into its data area, at
// tables that other routines read by the game progress. Nothing calls them in
// play; each does what the table's first words do when the SH-2 executes
// them, so a dispatch to one of these addresses behaves as the board would.
#include "recompiled/arcade/arcade_2/arcade_2.h"

namespace p_arcade_2 {

Routine r_060ECD70{module, 0x060ECD70, f_060ECD70, 8};
Routine r_060ECFFC{module, 0x060ECFFC, f_060ECFFC, 8};
Routine r_060EF698{module, 0x060EF698, f_060EF698, 11};

namespace {
constexpr u32 kSelfCall = 0x060EF69E; // where the called word returns, behind its delay slot

// The words the three tables share at their ends: a long store, a multiply,
// T cleared, a no-op, MACH taken and a return whose delay slot loads a byte.
// An odd r0 stores the long unaligned, as the bus helpers store any address.
void common_tail(SH2Context& ctx) {
    st32(ctx.r[0] + ctx.r[0], ctx.r[0]);
    ctx.macl = ctx.r[0] * ctx.r[0];
    ctx.t = 0;
    ctx.r[0] = ctx.mach;
    rts(ctx);
    ctx.r[0] = exts8(ld8(ctx.r[0] + ctx.r[0]));
}
} // namespace

void f_060ECD70(SH2Context& ctx) {
    const StageCode c(ctx, r_060ECD70);
    c.run(0x0, 0xE, 9);
    st8(ctx.r[0] + ctx.r[0], ctx.r[0]);
    common_tail(ctx);
}

void f_060ECFFC(SH2Context& ctx) {
    const StageCode c(ctx, r_060ECFFC);
    c.run(0x0, 0xE, 9);
    st16(ctx.r[0] + ctx.r[0], ctx.r[0]);
    common_tail(ctx);
}

void f_060EF698(SH2Context& ctx) {
    const StageCode c(ctx, r_060EF698);
    c.run(0x0, 0x4, 4);
    ctx.r[0] = sh2_sr(ctx);
    st8(ctx.r[0] + ctx.r[0], ctx.r[0]);
    c.call_via(kSelfCall + ctx.r[0], 0x2);
    c.run(0x6, 0x14, 9);
    st16(ctx.r[0] + ctx.r[0], ctx.r[0]);
    common_tail(ctx);
}

} // namespace p_arcade_2
