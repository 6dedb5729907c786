// Graphics larger than one cell, stored as runs of consecutive character
// indices: the block writer moves its cursor like a typewriter over the
// 44 x 28 area, the block-digit printer draws a number's digits from a
// digit_size_table left to right or right to left.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_0603AA58{module, 0x0603AA58, f_0603AA58, 91};
Routine r_0603A54C{module, 0x0603A54C, f_0603A54C, 278};

void block_writer_body(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, {0x0603AA58, 0x0603AA6C, 18});
    for (int i : {14, 13, 11, 10, 9})
        push(ctx, r[i]);
    const u32 cursor = r[4];
    const bool back = (r[5] & 0x8000) != 0;
    const u32 index = r[5] & 0x7FFF;
    const i32 width = i32(lds16(r[6] + block_size::kWidth));
    const i32 height = i32(lds16(r[6] + block_size::kHeight));
    i32 column = i32(lds16(cursor + text_cursor::kColumn));
    i32 row = i32(lds16(cursor + text_cursor::kRow));
    if (back) {
        // A wrapped column restarts at 44 itself, not 44 less the width.
        block(ctx, tm, {0x0603AA6E, 0x0603AA7E, 12});
        column = i32(u32(column) - u32(width));
        if (column < 0) {
            column = text_layer::kColumns;
            row = i32(u32(row) - u32(height));
        }
        if (row < 0) row = text_layer::kRows;
        st16(cursor + text_cursor::kColumn, u32(column));
        st16(cursor + text_cursor::kRow, u32(row));
    }
    block(ctx, tm, {0x0603AA80, 0x0603AA8C, 7});
    draw_cell_block(ctx, tm, u32(column), u32(row), width, height, index, r[7]);
    if (!back) {
        block(ctx, tm, {0x0603AAF0, 0x0603AB08, 16});
        column = i32(u32(column) + u32(width));
        if (column >= text_layer::kColumns) {
            column = 0;
            row = i32(u32(row) + u32(height));
        }
        if (row >= text_layer::kRows) row = 0;
        st16(cursor + text_cursor::kColumn, u32(column));
        st16(cursor + text_cursor::kRow, u32(row));
    }
    block(ctx, tm, {0x0603AB0A, 0x0603AB2A, 12});
    for (int i : {9, 10, 11, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

void f_0603AA58(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603AA58);
    block_writer_body(ctx, tm);
}

namespace {

// The printer's frame below the saved registers: ten digit slots, then its
// counters.
constexpr u32 kSlots = 0;
constexpr u32 kCount = 40;       // |n|
constexpr u32 kSignificant = 44; // L
constexpr u32 kGlyphs = 48;      // G
constexpr u32 kGlyph = 52;       // the glyph being drawn
constexpr u32 kFrame = 56;
// Saved r8-r14, PR and MACL above it; the caller's stack words above those.
constexpr u32 kArguments = kFrame + 36;

u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0u - v : v;
}

// The first index and the size record of digit d, searched from the
// table's start; a slot below 0 counts as digit 0.
u32 glyph_of(SH2Context& ctx, const Timing& tm, u32 table, u32 base, i32 d, u32& size) {
    block(ctx, tm, {0x0603A67A, 0x0603A686, 7});
    if (d < 0) d = 0;
    u32 index = base;
    for (i32 j = 0; j < d; j++) {
        block(ctx, tm, {0x0603A688, 0x0603A69E, 16});
        const u32 entry = table + u32(j) * block_size::kSize;
        const u32 w = magnitude(lds16(entry + block_size::kWidth)) & 0xFFFF;
        const u32 h = ld16(entry + block_size::kHeight);
        index += w * h;
        branch_poll(ctx, tm);
    }
    size = table + u32(d) * block_size::kSize;
    return index;
}

} // namespace

void f_0603A54C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603A54C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603A54C, 0x0603A56C, 24});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    const u32 frame = r[15];
    r[14] = r[4]; // cursor
    r[13] = r[5];
    r[12] = r[6]; // table
    r[11] = r[7]; // attribute word
    u32 a = magnitude(ld32(frame + kArguments));
    const i32 n = i32(ld32(frame + kArguments + 4));
    const i32 m = n < 0 ? -n : n;
    st32(frame + kCount, u32(m));

    if (m <= 10) {
        // The split: the top slot keeps the whole quotient.
        block(ctx, tm, {0x0603A56E, 0x0603A57E, 10});
        st32(frame + kSignificant, 1);
        for (i32 k = m - 1; k >= 0; k--) {
            block(ctx, tm, {0x0603A580, 0x0603A588, 5});
            u32 p = 1;
            for (i32 i = 0; i < k; i++) {
                block(ctx, tm, {0x0603A58A, 0x0603A590, 8});
                p *= 10;
                ctx.macl = p;
                branch_poll(ctx, tm);
            }
            block(ctx, tm, {0x0603A592, 0x0603A59C, 6});
            r[1] = a;
            r[0] = p;
            polled_call(ctx, tm, f_06056594, 0x0603A5A0);
            block(ctx, tm, {0x0603A5A0, 0x0603A5BC, 22});
            const u32 q = r[0];
            st32(frame + kSlots + 4 * u32(k), q);
            ctx.macl = q * p;
            a -= ctx.macl;
            if (q != 0 && ld32(frame + kSignificant) < u32(k) + 1) st32(frame + kSignificant, u32(k) + 1);
            branch_poll(ctx, tm);
        }
        block(ctx, tm, {0x0603A5BE, 0x0603A5D0, 10});
        const bool significant = (r[13] & 0x8000) != 0;
        const i32 glyphs = i32(significant ? ld32(frame + kSignificant) : ld32(frame + kCount));
        st32(frame + kGlyphs, u32(glyphs));
        r[13] &= 0x7FFF;
        const u32 cursor = r[14];
        const u32 row = lds16(cursor + text_cursor::kRow);
        for (i32 g = 0; g < glyphs; g++) {
            // Left to right draws the most significant slot first.
            const i32 s = n >= 0 ? glyphs - 1 - g : g;
            st32(frame + kGlyph, u32(s));
            u32 size = 0;
            const u32 index = glyph_of(ctx, tm, r[12], r[13], i32(ld32(frame + kSlots + 4 * u32(s))), size);
            block(ctx, tm, {0x0603A6A0, 0x0603A6B4, 14});
            const i32 w = i32(lds16(size + block_size::kWidth));
            const i32 h = i32(lds16(size + block_size::kHeight));
            const i32 wide = w < 0 ? -w : w;
            u32 column = lds16(cursor + text_cursor::kColumn);
            if (n >= 0) {
                // A negative width leaves one free column: on the left of
                // every glyph but the units, which has it on its right.
                if (w < 0 && s != 0) {
                    column += 1;
                    st16(cursor + text_cursor::kColumn, column);
                }
                draw_cell_block(ctx, tm, column, row, wide, h, index, r[11]);
                block(ctx, tm, {0x0603A6F0, 0x0603A704, 12});
                if (w < 0 && s == 0) column += 1;
                column += u32(wide);
                st16(cursor + text_cursor::kColumn, column);
            } else {
                column -= u32(wide);
                st16(cursor + text_cursor::kColumn, column);
                draw_cell_block(ctx, tm, column, row, wide, h, index, r[11]);
                block(ctx, tm, {0x0603A730, 0x0603A738, 5});
            }
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, {0x0603A76A, 0x0603A782, 22});
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
