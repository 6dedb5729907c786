// VDP2 graphics blocks of the item table copied into VRAM by SCU DMA: half a
// page at once, or the block-transfer object's 2816 bytes in 22 pieces of 128,
// one piece each frame.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

// Both routines call f_0605EB8C and then hand one source, one destination and a byte count to
// display_text::dma_copy. The first finds its addresses in an item record and finishes in one
// call. The second keeps its progress in the object's slot and has to be called again until the
// slot is freed.
Routine r_060364EE{module, 0x060364EE, f_060364EE, 37};
Routine r_06036538{module, 0x06036538, f_06036538, 72};

namespace {
using namespace stage_control;

constexpr u32 kPageBytes = 8192;
constexpr u32 kHalfPage = 0x1000;
constexpr u32 kPieceBytes = 128;
constexpr u32 kPieceStep = kPieceBytes / 4;
constexpr u32 kLastStep = 0x2C0; // 2816 bytes, counted in longs

} // namespace

void f_060364EE(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060364EE);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    // Item records are 8 bytes: the word at 2 gives the VRAM place in units of 16 bytes, the long
    // at 4 the source address. Only the low 16 bits of r4 choose the item.
    r[14] = ld32(kVdp2ItemTablePointer) + (r[4] & 0xFFFF) * 8;
    r[13] = r[5];
    polled_call(ctx, tm, f_0605EB8C, 0x06036502);
    const u32 to = kVdp2Vram + 16 * ld16(r[14] + 2);
    // r5 moves only the source, 8192 bytes a step, so each value overwrites the same VRAM area.
    const u32 from = ld32(r[14] + 4) + (r[13] << 13);
    display_text::dma_copy(ctx, tm, to, from, kHalfPage, 0x0603651A, 0x06036522);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06036538(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06036538);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 slot = r[14];
    switch (ld8(slot + object::kPhase)) {
    case 0:
    case 1:
        st32(slot + 60, 0);
        st8(slot + object::kPhase, 2);
        [[fallthrough]];
    case 2: {
        polled_call(ctx, tm, f_0605EB8C, 0x0603656A);
        // The long at 60 counts longs, hence the factor 4 on both addresses.
        const u32 n = ld32(slot + 60);
        display_text::dma_copy(ctx, tm, ld32(slot + 0x84) + 4 * n, ld32(slot + 0xA0) + 4 * n, kPieceBytes,
                               0x06036584, 0x0603658C);
        st32(slot + 60, ld32(slot + 60) + kPieceStep);
        // An equality test: it is met because the count starts at 0 and grows by 32, reaching 704
        // on the 22nd call.
        if (ld32(slot + 60) == kLastStep) st8(slot + object::kKind, 0);
        break;
    }
    case 3:
        st8(slot + object::kKind, 0);
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
