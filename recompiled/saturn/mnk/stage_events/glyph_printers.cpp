// The number and character printers of the proportional font: each glyph is
// looked up into a glyph box and copied cell by cell from the font sheet, its
// bottom row just above the cursor's row. The character printer's box stays
// between calls, since its step-back mode moves by the previous glyph.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

Routine r_0603A784{module, 0x0603A784, f_0603A784, 337};
Routine r_0603AB2C{module, 0x0603AB2C, f_0603AB2C, 135};

namespace {

// The number printer's frame below the saved r8-r14, PR and MACL: ten digit
// slots.
constexpr u32 kSlots = 0;
constexpr u32 kFrame = 40;
// The caller's stack arguments start above the digit slots and the 36 bytes pushed on entry: seven
// registers, PR and MACL at four bytes each. A change to the pushes has to change this sum as
// well.
constexpr u32 kArguments = kFrame + 36;

// Negating as unsigned keeps the most negative value defined: 0x80000000 stays as it is and reads
// as 2147483648.
u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0u - v : v;
}

// The lookup writes the glyph's place in the font map through r4 and its width and height through
// r7, so one call fills both parts of the box. A character with no glyph in a set above 2 gets no
// size, and the box then keeps the size it had.
void look_up(SH2Context& ctx, const Timing& tm, u32 box, u32 font, u32 code, u32 ret) {
    ctx.r[4] = box + glyph_box::kSourceColumn;
    ctx.r[5] = font;
    ctx.r[6] = code;
    ctx.r[7] = box;
    polled_call(ctx, tm, f_0603BC30, ret);
}

} // namespace

// Splits the value into decimal digits first and draws them afterwards. The sign of the count is
// the direction: positive prints rightwards from the cursor, negative prints leftwards so that the
// number ends at it. The value's own sign is dropped.
void f_0603A784(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603A784);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603A784, 0x0603A7A4, 26});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    const u32 frame = r[15];
    r[14] = r[4];          // cursor
    r[13] = r[5];          // item and mode
    r[12] = r[6] & 0xFFFF; // attribute word
    r[11] = r[7];          // value
    const i32 count = i32(ld32(frame + kArguments));
    const i32 n = count < 0 ? -count : count;
    // Ten is what the slots can hold, and the largest power then needed, 10^9, still fits in 32
    // bits. A larger count draws nothing and leaves the cursor alone.
    if (n <= 10) {
        block(ctx, tm, {0x0603A7A6, 0x0603A7C2, 18});
        const u32 style = ld16(frame + kArguments + 6);
        // Any bit above the font number picks the lower plane.
        const bool lower = (style & 0xFFF0) != 0;
        st16(frame + kArguments + 6, style & 15);
        const u32 font = style & 15;
        u32 m = magnitude(r[11]);
        u32 significant = 1;
        // With 507 and a count of 4 the quotients are 0, 5, 0 and 7, stored in slots 3 down to 0,
        // and significant ends at 3. The first quotient is stored whole, so a slot holds one digit
        // as long as the value is below 10^n.
        for (i32 p = n - 1; p >= 0; p--) {
            block(ctx, tm, {0x0603A7C4, 0x0603A7CC, 5});
            u32 power = 1;
            for (i32 i = 0; i < p; i++) {
                block(ctx, tm, {0x0603A7CE, 0x0603A7D4, 8});
                power *= 10;
                branch_poll(ctx, tm);
            }
            block(ctx, tm, {0x0603A7D6, 0x0603A7DE, 5});
            r[1] = m;
            r[0] = power;
            polled_call(ctx, tm, f_06056594, 0x0603A7E2);
            block(ctx, tm, {0x0603A7E2, 0x0603A7FA, 20});
            const u32 q = r[0];
            st32(frame + kSlots + 4 * u32(p), q);
            m -= q * power;
            if (q != 0 && significant < u32(p) + 1) significant = u32(p) + 1;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, {0x0603A7FC, 0x0603A810, 12});
        // Bit 15 drops the leading zeros, so 507 in four places prints as 507 and not 0507. Since
        // significant starts at 1, a zero value still prints one digit.
        const i32 digits = i32((r[13] & 0x8000) ? significant : u32(n));
        const u32 sheet = font_sheet(r[13] & 0x7FFF);
        const u32 box = kNumberGlyphBox;
        for (i32 g = 0; g < digits; g++) {
            // Forward prints the most significant digit first.
            const i32 p = count >= 0 ? digits - 1 - g : g;
            block(ctx, tm, {0x0603A812, 0x0603A826, 14});
            const u32 code = lds8(kDigitGlyphCodes + ld32(frame + kSlots + 4 * u32(p)));
            look_up(ctx, tm, box, font, code, 0x0603A82A);
            block(ctx, tm, {0x0603A82A, 0x0603A83A, 12});
            const i32 w = i32(lds16(box + glyph_box::kWidth));
            const u32 wide = u32(w < 0 ? -w : w);
            const u32 cursor = r[14];
            const u32 plane = ld32(kTextPlane) - (lower ? kLowerPlaneOffset : 0);
            if (count >= 0) {
                // A negative width asks for one blank cell besides the glyph's own cells. It goes
                // before the glyph, but after it for the units digit, so a width of -1 advances
                // the cursor by two either way.
                if (w < 0 && p > 0)
                    st16(cursor + text_cursor::kColumn, lds16(cursor + text_cursor::kColumn) + 1);
                copy_glyph(ctx, tm, box, sheet, plane, lds16(cursor + text_cursor::kColumn),
                           lds16(cursor + text_cursor::kRow), r[12]);
                block(ctx, tm, {0x0603A8F0, 0x0603A90C, 16});
                u32 column = lds16(cursor + text_cursor::kColumn);
                if (w < 0 && p == 0) column += 1;
                st16(cursor + text_cursor::kColumn, column + wide);
            } else {
                // Leftward printing moves the cursor before the copy, so it ends on the first
                // column of the leftmost digit.
                st16(cursor + text_cursor::kColumn, lds16(cursor + text_cursor::kColumn) - wide);
                copy_glyph(ctx, tm, box, sheet, plane, lds16(cursor + text_cursor::kColumn),
                           lds16(cursor + text_cursor::kRow), r[12]);
                block(ctx, tm, {0x0603A9D0, 0x0603A9D8, 5});
            }
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, {0x0603AA3A, 0x0603AA52, 22});
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0603AB2C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603AB2C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603AB2C, 0x0603AB44, 22});
    for (int i : {14, 13, 12, 11})
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    const u32 cursor = r[14] = r[4];
    r[13] = r[5] & 0xFFFF;
    r[12] = r[7] & 0xFFFF;
    // Five pushed longwords make the 20 bytes, and the extra 2 selects the low half of the
    // big-endian stack argument.
    const u32 font = lds16(r[15] + 20 + 2);
    const u32 box = kCharGlyphBox;
    const bool back = (r[13] & 0x8000) != 0;
    if (back) {
        // The step back moves by the previous call's glyph; a wrapped column
        // restarts at 44 itself.
        block(ctx, tm, {0x0603AB46, 0x0603AB5E, 16});
        // This has to come before the lookup, which overwrites the old width and height. From
        // column 1 with an old width of 2 the result is -1, so the column becomes 44 and the row
        // goes up by the old height.
        i32 column = i32(lds16(cursor + text_cursor::kColumn) - lds16(box + glyph_box::kWidth));
        i32 row = i32(lds16(cursor + text_cursor::kRow));
        if (column < 0) {
            column = text_layer::kColumns;
            row = i32(u32(row) - lds16(box + glyph_box::kHeight));
        }
        if (row < 0) row = text_layer::kRows;
        st16(cursor + text_cursor::kColumn, u32(column));
        st16(cursor + text_cursor::kRow, u32(row));
    }
    block(ctx, tm, {0x0603AB60, 0x0603AB6A, 6});
    look_up(ctx, tm, box, font, r[6], 0x0603AB6E);
    block(ctx, tm, {0x0603AB6E, 0x0603AB80, 12});
    copy_glyph(ctx, tm, box, font_sheet(r[13] & 0x7FFF), ld32(kTextPlane),
               lds16(cursor + text_cursor::kColumn), lds16(cursor + text_cursor::kRow), r[12]);
    // After a step back the cursor stays at the start of the glyph just drawn, ready for the next
    // call in either mode.
    if (!back) {
        block(ctx, tm, {0x0603AC00, 0x0603AC28, 22});
        i32 column = i32(lds16(cursor + text_cursor::kColumn) + lds16(box + glyph_box::kWidth));
        i32 row = i32(lds16(cursor + text_cursor::kRow));
        // Column 43 plus a width of 2 gives 45, so the next glyph starts at column 0, lower by
        // this glyph's height. A sum of exactly 44 wraps too.
        if (column >= text_layer::kColumns) {
            column = 0;
            row = i32(u32(row) + lds16(box + glyph_box::kHeight));
        }
        if (row >= text_layer::kRows) row = 0;
        st16(cursor + text_cursor::kColumn, u32(column));
        st16(cursor + text_cursor::kRow, u32(row));
    }
    block(ctx, tm, {0x0603AC2A, 0x0603AC3A, 12});
    ctx.pr = pop(ctx);
    for (int i : {11, 12, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
