// The rectangle fills of the text layer. Both keep only the high byte of the
// word they are given, so any cell of a block fills with that block's blank,
// and neither clips: callers keep their rectangles inside the name table.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_0603AC5C{module, 0x0603AC5C, f_0603AC5C, 44};
Routine r_0603ACB4{module, 0x0603ACB4, f_0603ACB4, 38};

namespace {

// One row of cells from the given first cell, left to right.
void fill_row(SH2Context& ctx, const Timing& tm, u32 at, i32 width, u32 cell) {
    for (i32 x = 0; x < width; x++) {
        block(ctx, tm, {0x0603AC92, 0x0603AC9A, 7});
        st16(at + u32(x) * text_layer::kCellBytes, cell);
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_0603AC5C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603AC5C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603AC5C, 0x0603AC7E, 22});
    const u32 column = exts16(r[4]), row = exts16(r[5]);
    const i32 width = i32(exts16(r[6])), height = i32(exts16(r[7]));
    const u32 cell = ld32(r[15]) & 0xFF00;
    // The corner's offset is computed once; each further row is 0x80 on.
    u32 offset = (row * 64 + column) * 2;
    for (i32 y = 0; y < height; y++) {
        block(ctx, tm, {0x0603AC80, 0x0603AC90, 11});
        fill_row(ctx, tm, ld32(kTextPlane) + offset, width, cell);
        block(ctx, tm, {0x0603AC9C, 0x0603ACA4, 5});
        offset += text_layer::kRowBytes;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0603ACA6, 0x0603ACB2, 9});
    rts(ctx);
}

void f_0603ACB4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603ACB4);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603ACB4, 0x0603ACC4, 11});
    const i32 width = i32(exts16(r[5])), height = i32(exts16(r[6]));
    const u32 cell = r[7] & 0xFF00;
    for (i32 y = 0; y < height; y++) {
        // The corner comes from the cursor again for every row.
        block(ctx, tm, {0x0603ACC6, 0x0603ACDC, 18});
        const u32 column = lds16(r[4] + text_cursor::kColumn);
        const u32 row = lds16(r[4] + text_cursor::kRow) + u32(y);
        fill_row(ctx, tm, text_cell(column, row), width, cell);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0603ACF6, 0x0603ACFE, 5});
    rts(ctx);
}

} // namespace p_mnk
