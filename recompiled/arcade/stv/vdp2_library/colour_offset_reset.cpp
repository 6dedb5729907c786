// The colour-offset group back to its default: no screen offset, every screen
// on offset A, and both offsets zero. Each change is marked on its own, and
// a last mark after the last store leaves the group marked whole even when a
// commit falls between two steps.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605ACC4{module, 0x0605ACC4, f_0605ACC4, 133};

void f_0605ACC4(SH2Context& ctx) {
    using namespace vdp2;
    ResetRun run{ctx, core_entry(ctx, r_0605ACC4), r_0605ACC4.address};
    run.next(3);
    ctx.r[6] = 0xFFFE;
    ctx.r[5] = kRegisterChanges;
    ctx.r[4] = kColourOffsetEnable;
    // CLOFEN, then CLOFSL: bits 0 to 6 cleared one at a time; the first step
    // of each word loads its address as well.
    for (u32 word : {kColourOffsetEnable, kColourOffsetEnable + 2})
        for (u32 b = 0; b < 7; b++)
            run.step(kColourOffsetBit, {word, ~(1u << b) & 0xFFFF, 0}, b == 0 ? 6 : 7);
    for (u32 k = 0; k < 6; k++)
        run.whole(kColourOffsetBit, kCoarImage + 2 * k, 0, 5);
    run.close(kColourOffsetBit, 4);
}

} // namespace p_stv
