// The entry that cleans up the CD block's data path and checks the disc,
// through a step routine that does both for a non-negative argument.
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

Routine r_000026EC{module, 0x000026EC, f_000026EC, 26};
Routine r_00002720{module, 0x00002720, f_00002720, 38};

void f_000026EC(SH2Context& ctx) {
    const Timing tm = boot::entry(ctx, r_000026EC);
    u32* r = ctx.r;
    if (i32(r[4]) < 0) {
        r[0] = 1;
        return rts(ctx);
    }
    cd::open(ctx, 4, 15);
    st32(r[15], r[4]);
    r[4] = 0;
    if (boot::fw_call(ctx, tm, f_00001BBE, 0x26FA) == 0) {
        r[4] = ld32(r[15]);
        boot::fw_call(ctx, tm, f_00001FF0, 0x2706);
    }
    cd::leave(ctx, 4, 15);
}

void f_00002720(SH2Context& ctx) {
    const Timing tm = boot::entry(ctx, r_00002720);
    u32* r = ctx.r;
    cd::open(ctx, 0, 13);
    if (boot::fw_call(ctx, tm, f_000026EC, 0x2728) == 0) {
        r[4] = 0xFFFFFFFF;
        boot::fw_call(ctx, tm, f_000026EC, 0x2736);
        r[0] = 0;
    }
    cd::leave(ctx, 0, 13);
}

} // namespace p_firmware
