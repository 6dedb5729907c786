// A ship's own sprite graphics: one VDP1 character registered from an item of
// its sprite set, whose pixels are then rewritten with the current picture by
// a DMA copy, rather than one character per picture.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_060154D6{module, 0x060154D6, f_060154D6, 87};
Routine r_060155A8{module, 0x060155A8, f_060155A8, 38};

namespace {
using namespace display_text;
using namespace library_slot;

// A picture's bytes per (8 pixels x 1 line) by its item format; 0 for a
// format whose size the load leaves as it was.
u32 picture_factor(u32 tag) {
    switch (tag) {
    case 0x4443: // "DC"
        return 16;
    case 0x5046: // "PF"
        return 4;
    case 0x504B: // "PK"
    case 0x504E: // "PN"
    case 0x5050: // "PP"
        return 8;
    default:
        return 0;
    }
}
} // namespace

void f_060154D6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060154D6);
    u32* r = ctx.r;
    for (int i : {14, 13, 12})
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = r[6];
    const u32 set = ld32(ld32(kSpriteSetTablePointer) + 4 * (r[5] & 0xFFFF));
    r[12] = ld32(set + kSpriteSetEntries);
    st32(r[14] + kItemEntries, r[12]);
    r[4] = r[12];
    r[5] = lds16(r[14] + kPattern);
    r[6] = r[13];
    r[7] = 0;
    polled_call(ctx, tm, f_0600D7F8, 0x060154FC);
    r[4] = r[13];
    polled_call(ctx, tm, f_060587E4, 0x06015504);
    st16(r[14] + kCharacter, r[0]);
    const u32 factor = picture_factor(ld16(r[12]));
    if (factor != 0) {
        ctx.macl = ld8(r[12] + 2) * ld8(r[12] + 3);
        st16(r[14] + kPictureBytes, ctx.macl * factor);
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    for (int i : {12, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

void f_060155A8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060155A8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 pattern = ld16(r[14] + kPattern);
    if (pattern != 0) {
        const u32 source = ld32(ld32(r[14] + kItemEntries) + 8 * pattern - 8 + 4);
        const u32 to = kVdp1Memory + 8 * ld16(r[14] + kCharacter);
        dma_copy(ctx, tm, to, source, lds16(r[14] + kPictureBytes), 0x060155D8, 0x060155DE);
    }
    r[0] = 0;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
