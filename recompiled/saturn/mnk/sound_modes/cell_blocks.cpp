// The cell-block copy: a rectangle of 16-bit cells from one 64-cell-wide map
// to another with a constant added to each cell, and the two ways the mode
// screens call their copies and blank fills.
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_06053D84{module, 0x06053D84, f_06053D84, 62};

using namespace modes;

void f_06053D84(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06053D84);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[10]);
    push(ctx, r[9]);
    // The caller's words lie above the five saves.
    const u32 args = r[15] + 20;
    u32 destination = (exts16(r[5]) * 64 + exts16(r[4])) * 2;
    u32 source = (lds16(args + 2) * 64 + exts16(r[7])) * 2;
    const u32 add = r[6];
    for (u32 row = 0;; row++) {
        block(ctx, tm, 4);
        if (i32(row) >= i32(lds16(args + 18))) break;
        block(ctx, tm, 9);
        u32 to = ld32(args + 4) + destination;
        u32 from = ld32(args + 8) + source;
        const i32 width = i32(lds16(args + 14));
        for (i32 k = 0; k < width; k++) {
            block(ctx, tm, 7);
            st16(to, ld16(from) + add);
            to += 2;
            from += 2;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 4);
        destination += kMapRowBytes;
        source += kMapRowBytes;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    r[9] = pop(ctx);
    r[10] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

namespace modes {

void copy_cells(SH2Context& ctx, const Timing& tm, const CellBlock& b, u32 ret, bool take_off) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, b.height);
    push(ctx, b.width);
    push(ctx, b.source);
    push(ctx, b.destination);
    push(ctx, b.source_row);
    r[4] = b.column;
    r[5] = b.row;
    r[6] = b.add;
    r[7] = b.source_column;
    polled_call(ctx, tm, f_06053D84, ret);
    if (!take_off) return;
    block(ctx, tm, 1);
    r[15] += 20;
}

void blank_cells(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 width, u32 height, u32 ret,
                 bool take_off) {
    u32* r = ctx.r;
    block(ctx, tm, 7);
    push(ctx, kBlankCell);
    r[4] = column;
    r[5] = row;
    r[6] = width;
    r[7] = height;
    polled_call(ctx, tm, f_0603AC5C, ret);
    if (!take_off) return;
    block(ctx, tm, 1);
    r[15] += 4;
}

} // namespace modes

} // namespace p_mnk
