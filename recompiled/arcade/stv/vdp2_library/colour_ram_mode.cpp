// The colour RAM mode: set into bits 13-12 of the RAMCTL image, which the
// next commit carries to the VDP2, and read back from the image, so that
// colours loaded before that commit are already laid out for the new mode.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_060599FA{module, 0x060599FA, f_060599FA, 29};
Routine r_06059F10{module, 0x06059F10, f_06059F10, 11};

void f_060599FA(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_060599FA);
    u32* r = ctx.r;
    span(ctx, tm, 0x060599FA, 0x06059A08);
    r[6] = kVdp2RegisterImage;
    r[3] = 0x0FFF;
    r[0] = lds16(r[6] + kRamctlOffset);
    r[5] = r[0] & r[3];
    r[0] = r[4];
    // Bits 15 and 14 go with the old mode; any other r4 keeps the word whole.
    bool store = true;
    if (r[0] == 0) {
        span(ctx, tm, 0x06059A1E, 0x06059A1E);
        r[0] = r[5];
    } else {
        span(ctx, tm, 0x06059A0A, 0x06059A0C);
        if (r[0] == 1) {
            span(ctx, tm, 0x06059A18, 0x06059A1C);
            r[0] = 0x1000 | r[5];
        } else {
            span(ctx, tm, 0x06059A0E, 0x06059A10);
            store = r[0] == 2;
            if (store) {
                span(ctx, tm, 0x06059A12, 0x06059A16);
                r[0] = 0x2000 | r[5];
            }
        }
    }
    if (store) {
        span(ctx, tm, 0x06059A20, 0x06059A20);
        st16(r[6] + kRamctlOffset, r[0]);
    }
    r[4] = kVdp2Dirty;
    r[3] = exts16(stepped_load16(ctx, tm, 0x06059A22, 0x06059A2A, r[4]));
    ctx.t = r[3] == 0;
    if (ctx.t) {
        r[2] = kDirtyImage;
        stepped_store16(ctx, tm, 0x06059A2C, 0x06059A2E, r[4], r[2]);
    }
    span(ctx, tm, 0x06059A30, 0x06059A30);
    rts(ctx);
}

void f_06059F10(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_06059F10);
    u32* r = ctx.r;
    span(ctx, tm, 0x06059F10, 0x06059F1C);
    push(ctx, ctx.pr);
    r[3] = kVdp2RegisterImage + kRamctlOffset;
    r[2] = 0x3000;
    r[0] = ld16(r[3]);
    r[1] = callee::kShiftRight12;
    r[0] &= r[2];
    branch_poll(ctx, tm);
    call(ctx, f_06054022, 0x06059F20);
    span(ctx, tm, 0x06059F20, 0x06059F22);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
