// Palettes through the graphics index: one palette item into a screen's
// colour-RAM block, a palette list into the sprite layer's block, and a
// palette set by number. The VDP2 library does the writing.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/render_queue/set_by_number.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

// Resolves palette numbers through a table and forwards each palette's fields to the VDP2 library.
// f_0600DB6A hands f_0600DB3C to the shared set lookup; f_0600DB3C walks a list and calls
// f_0600DAF8 for each entry before the end mark. The layer reaches f_0600DAF8 in r5, so that
// routine is not tied to sprites.
Routine r_0600DAF8{module, 0x0600DAF8, f_0600DAF8, 18};
Routine r_0600DB3C{module, 0x0600DB3C, f_0600DB3C, 22};
Routine r_0600DB6A{module, 0x0600DB6A, f_0600DB6A, 7};

namespace {
constexpr u32 kSpriteLayer = 0x100;
constexpr u32 kPaletteEntrySize = 8;
} // namespace

void f_0600DAF8(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_0600DAF8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600DAF8, 0x0600DB2A);
    push(ctx, r[14]);
    r[15] -= 8;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    // Table entries are 8 bytes, and only the low 16 bits of the index count: 0x00010003 reads at
    // byte 24.
    r[14] = ld32(kPaletteTablePointer) + 8 * (r[4] & 0xFFFF);
    r[4] = ld32(r[15]);
    r[5] = ld32(r[15] + 4);
    r[6] = ld16(r[14]);
    r[7] = ld32(r[14] + 4);
    r[15] += 8;
    r[14] = pop(ctx);
    // PR still holds the caller's return address, so the library routine returns straight to that
    // caller.
    jump(ctx, f_0605AFAC);
}

void f_0600DB3C(SH2Context& ctx) {
    enter(ctx, r_0600DB3C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600DB3C, 0x0600DB44);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    for (;;) {
        block_issue_at(ctx, tm, 0x0600DB46, 0x0600DB4C);
        // The mark is tested before the entry is used, so a list that begins with it loads
        // nothing.
        if (ld16(r[14]) == render_queue::kListEnd) break;
        block_issue_at(ctx, tm, 0x0600DB4E, 0x0600DB56);
        r[4] = ld16(r[14]);
        r[5] = kSpriteLayer;
        r[6] = ld16(r[14] + 2);
        branch_poll(ctx, tm);
        call(ctx, f_0600DAF8, 0x0600DB5A);
        block_issue_at(ctx, tm, 0x0600DB5A, 0x0600DB5C);
        r[14] += kPaletteEntrySize;
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0600DB5E, 0x0600DB68);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0600DB6A(SH2Context& ctx) {
    render_queue::set_by_number(ctx, r_0600DB6A, 0x0600DB6A, kGraphicsSetPointer, f_0600DB3C);
}

} // namespace p_stv
