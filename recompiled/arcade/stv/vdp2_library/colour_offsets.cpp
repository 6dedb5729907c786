// Colour offset A or B moved by a red, a green and a blue amount. The word is
// cut to the VDP2's nine bits before the add but not after, so the offset
// moves modulo 512 and the stored word may carry high bits until the next call.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605A758{module, 0x0605A758, f_0605A758, 51};

void f_0605A758(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_0605A758);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605A758, 0x0605A770);
    push(ctx, r[13]);
    ctx.t = r[4] == 0;
    r[13] = 0x01FF;
    const u32 words = ctx.t ? kCoarImage : kCobrImage;
    const u32 amounts[3] = {r[5], r[6], r[7]};
    for (u32 c = 0; c < 3; c++) {
        span(ctx, tm, 0x0605A772 + 24 * c, 0x0605A788 + 24 * c);
        r[0] = ld8(kRegisterChanges) | kColourOffsetBit;
        st8(kRegisterChanges, r[0]);
        r[2] = words + 2 * c;
        r[1] = (lds16(r[2]) & r[13]) + amounts[c];
        st16(r[2], r[1]);
    }
    span(ctx, tm, 0x0605A7BA, 0x0605A7BA);
    rts(ctx);
    r[13] = pop(ctx);
}

} // namespace p_stv
