// VDP1 brought to the pages' state: its mode and erase registers, an empty
// command table, empty pools, the sprite layer hidden in the register image
// and the frame buffer changed at every field.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_06013A34{module, 0x06013A34, f_06013A34, 72};

void f_06013A34(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06013A34);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = 0;
    st16(kVdp1FrameWord, r[14]);
    st16(kVdp1Tvmr, r[14]);
    st16(kFbcr, r[14]);
    st16(kPtmr, 2);
    st16(kVdp1Ewdr, r[14]);
    st16(kVdp1Ewlr, r[14]);
    st16(kVdp1Ewrr, 0x58E0); // to 352 x 224
    for (u32 k = 0; k < 4; k++)
        st16(image_word(0xF0 + 2 * k), r[14]);
    polled_call(ctx, tm, f_06013FC6, 0x06013A6C);
    st32(kCommandCursor, kCommandRecords);
    st16(kVdp1CommandTable, 0x8000);
    st32(kVdp1Interlace, 1);
    st32(kVdp1FrameChange, r[14]);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

} // namespace p_cabinet
