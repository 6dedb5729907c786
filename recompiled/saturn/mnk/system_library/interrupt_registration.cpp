// The program's own interrupt routines: one per vector in
// interrupt_handler_table, behind the vector's relay stub, which is what the
// BIOS is given. The table entry is written before the BIOS hears of the
// vector, so the stub never finds a stale routine.
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06062408{module, 0x06062408, f_06062408, 12};
Routine r_06062428{module, 0x06062428, f_06062428, 6};

void f_06062408(SH2Context& ctx) {
    using namespace syslib;
    const bool watch = load_dma_watch(ctx);
    const Timing tm = helper_entry(ctx, r_06062408);
    u32* r = ctx.r;
    // One straight block up to the jump into the BIOS, with its three accesses.
    block(ctx, tm, 12 + 2 * 3 + 1);
    load_dma_point(ctx, watch);
    r[0] = r[4] << 2;
    st32(kInterruptHandlerTable + r[0], r[5]);
    load_dma_point(ctx, watch);
    r[5] = ld32(kRelayStubTable + r[0]);
    load_dma_point(ctx, watch);
    r[0] = ld32(kBiosSetInterrupt);
    load_dma_point(ctx, watch);
    jump_via(ctx, r[0]);
}

void f_06062428(SH2Context& ctx) {
    straight_entry(ctx, r_06062428);
    ctx.r[0] = ld32(kInterruptHandlerTable + (ctx.r[4] << 2));
    rts(ctx);
}

} // namespace p_mnk
