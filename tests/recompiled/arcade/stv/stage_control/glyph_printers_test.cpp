// The glyph lookup, the decimal number printer and the character printer over
// a made-up font: glyph i of the size table is (i mod 3) + 1 cells wide and
// 2 + its font high.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Builds a small font in emulated memory and runs the glyph lookup and the printers that rely on
// it. The lookup turns a font and a character into a place on the glyph sheet and a size. The
// printers copy that glyph to the text plane above the cursor's row and move the cursor by its
// width. Expected cells come from the same width and height formulas that fill the size table, so
// changing a formula changes both sides together.
constexpr u32 kPlace = 0x06078000;
constexpr u32 kSizeRecord = 0x06078004;
constexpr u32 kCursor = 0x06078010;
// The target of displacement 200, counted from 0x06038224. SetUp gives the double quote this
// displacement, which belongs to none of the expected cases, and a recorder waits at the target.
constexpr u32 kOddJump = 0x06038224 + 200;

// Neighbouring glyphs differ in width, so an index that is off by one shows up in the size and in
// the sheet column.
constexpr i32 width_of(u32 i) {
    return i32(i % 3) + 1;
}
// A font has 74 glyphs, so indices 0 to 73 are 2 high, 74 to 147 are 3 high and 148 to 221 are 4
// high.
constexpr i32 height_of(u32 i) {
    return 2 + i32(i / 74);
}
// Sheet column of glyph g of font f in row r: the widths before it.
constexpr i32 column_in_row(u32 first, u32 k) {
    i32 x = 0;
    for (u32 i = first; i < k; i++)
        x += width_of(i);
    // For 'B' in font 1 the row starts at 96 and the glyph is 97, so the sum is the width of glyph
    // 96 alone: column 1.
    return x;
}

class GlyphPrinters : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        for (u32 i = 0; i < 222; i++)
            put_words(sc::kGlyphSizeTable + 4 * i, {u16(width_of(i)), u16(height_of(i))});
        // The first glyph of each row within a font: 22 for digits and punctuation, then 26
        // capitals from 22, then 26 small letters from 48.
        put_words(sc::kGlyphRowStarts, {0, 22, 48});
        // Displacement 116 leads to the blank place, the default here. The range 33 to 63 also
        // covers the digits, yet their lookup must still find their own glyphs.
        for (u32 c = 33; c <= 63; c++)
            put16(sc::kPunctuationTable + 2 * (c - 33), 116);
        put16(sc::kPunctuationTable + 2 * ('!' - 33), 62);
        put16(sc::kPunctuationTable + 2 * ('.' - 33), 66);
        put16(sc::kPunctuationTable + 2 * ('%' - 33), 82);
        put16(sc::kPunctuationTable + 2 * ('"' - 33), 200);
        for (u32 d = 0; d < 10; d++)
            put8(sc::kDigitCharacters + d, '0' + d);
        record<kOddJump>();
    }
    void lookup(u32 font, u32 code) {
        ctx.r[4] = kPlace;
        ctx.r[5] = font;
        ctx.r[6] = code;
        ctx.r[7] = kSizeRecord;
        mark_saved();
        // The lookup must give macl back as well as the saved registers, so a marker is put there
        // before the run.
        ctx.macl = 0x77;
        run(f_0603819C);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x77u);
    }
};

TEST_F(GlyphPrinters, lookup_finds_the_glyph_of_each_class) {
    struct Case {
        const char* what;
        u32 font, code;
        u32 k;   // combined index
        u32 row; // glyph row 0-2
        u32 font_row;
    };
    // The combined index is the place within the font plus 74 for each font before it: '7' in font
    // 2 is 7 + 148 = 155. The percent sign is asked for in font 0 but comes from font 2.
    const Case cases[] = {
        {"digit 0, font 0", 0, '0', 0, 0, 0},
        {"digit 7, font 2", 2, '7', 7 + 148, 0, 2},
        {"capital A, font 0: the row's first", 0, 'A', 22, 1, 0},
        {"capital K, font 1", 1, 'K', 32 + 74, 1, 1},
        {"small z, font 2", 2, 'z', 73 + 148, 2, 2},
        {"punctuation 62", 1, '!', 10 + 74, 0, 1},
        {"punctuation 66", 0, '.', 11, 0, 0},
        {"entry 82 forces font 2", 0, '%', 10 + 148, 0, 2},
        {"sign-extended letter: low byte only", 0, 0xFFFFFF41, 22, 1, 0},
    };
    for (const Case& c : cases) {
        // Markers in the size record make a field that the lookup failed to write stand out.
        put_words(kSizeRecord, {0xEEEE, 0xEEEE});
        lookup(c.font, c.code);
        const u32 first = (c.row == 0 ? 0 : c.row == 1 ? 22 : 48) + 74 * c.font_row;
        EXPECT_EQ(i32(i16(get16(kPlace))), column_in_row(first, c.k)) << c.what;
        // A glyph row takes 3 sheet rows and a font takes 9, so 'K' in font 1 starts at 3 * 1 + 9
        // * 1 = 12.
        EXPECT_EQ(get16(kPlace + 2), 3 * c.row + 9 * c.font_row) << c.what;
        EXPECT_EQ(i32(get16(kSizeRecord)), width_of(c.k)) << c.what;
        EXPECT_EQ(i32(get16(kSizeRecord + 2)), height_of(c.k)) << c.what;
    }
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(GlyphPrinters, unmapped_characters_take_the_blank_place) {
    struct Case {
        u32 font, code;
        u32 width, height; // 0xEEEE: left as it was
    };
    // The blank is 1 wide and as high as its font, here 2, 3 or 4. Fonts 3 and 0xFFFF are out of
    // range: the place is still set, but the size record is left alone.
    const Case cases[] = {
        {0, ' ', 1, 2},
        {1, 0, 1, 3},
        {2, '@', 1, 4},
        {0, '[', 1, 2},
        {1, 0x80, 1, 3},
        {2, 0xFF, 1, 4},
        {0, '?', 1, 2},
        {3, ' ', 0xEEEE, 0xEEEE},
        {0xFFFF, ' ', 0xEEEE, 0xEEEE},
    };
    for (const Case& c : cases) {
        put_words(kSizeRecord, {0xEEEE, 0xEEEE});
        put_words(kPlace, {0xEEEE, 0xEEEE});
        lookup(c.font, c.code);
        EXPECT_EQ(get16(kPlace), 0u) << c.code;
        EXPECT_EQ(get16(kPlace + 2), 24u) << c.code;
        EXPECT_EQ(get16(kSizeRecord), c.width) << c.font << " " << c.code;
        EXPECT_EQ(get16(kSizeRecord + 2), c.height) << c.font << " " << c.code;
    }
}

TEST_F(GlyphPrinters, an_unlisted_displacement_goes_on_at_its_target) {
    lookup(0, '"');
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].entry, kOddJump);
    EXPECT_EQ(g_calls[0].r4, kPlace);
}

// The number printer in font 1 (digit d: combined index d + 74, so digits
// 0, 3, 6 and 9 are 2 wide, 1, 4 and 7 are 3 wide; all 3 high).
class NumberPrinter : public GlyphPrinters {
  protected:
    // The style is pushed before the count, so the count lies on top. The routine is called
    // directly instead of through run() because the style argument has to be read from the stack
    // before it is dropped.
    void print(u32 flags, u32 value, i32 n, u32 style, u32 mask = 0xE000) {
        ctx.r[4] = kCursor;
        ctx.r[5] = flags;
        ctx.r[6] = mask;
        ctx.r[7] = value;
        push(ctx, style);
        push(ctx, u32(n));
        mark_saved();
        ctx.pr = kReturn;
        f_06036CDC(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        // The routine writes the shortened style back into its own stack argument, one word above
        // the count.
        style_after = get32(ctx.r[15] + 4);
        // Both arguments are dropped here, before the saved registers are compared.
        ctx.r[15] += 8;
        expect_saved();
    }
    u32 style_after = 0;
};

TEST_F(NumberPrinter, digits_in_both_directions_with_and_without_leading_zeros) {
    struct Case {
        const char* what;
        u32 flags, value;
        i32 n, column;
        std::vector<u32> digits; // in the order drawn
    };
    // Bit 15 of the flags leaves out leading zeros, though a plain 0 still gives one digit. A
    // negative count draws from the units leftwards, so 123 in four places comes out as 3, 2, 1
    // and then the leading 0.
    const Case cases[] = {
        {"7 in three places", 0x0081, 7, 3, 10, {0, 0, 7}},
        {"7 significant only", 0x8081, 7, 3, 10, {7}},
        {"0 significant only", 0x8081, 0, 3, 10, {0}},
        {"-42 as 42", 0x0081, u32(-42), 2, 10, {4, 2}},
        {"123 right to left", 0x0081, 123, -4, 20, {3, 2, 1, 0}},
        {"123 right to left, significant", 0x8081, 123, -4, 20, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        cursor_at(kCursor, c.column, 10);
        print(c.flags, c.value, c.n, 1);
        i32 column = c.column;
        for (u32 d : c.digits) {
            const u32 k = d + 74;
            const i32 w = width_of(k);
            // Leftward printing moves before it draws, rightward printing after. By width_of, 123
            // from column 20 passes 17, 15, 14 and ends at 11 with its leading zero.
            if (c.n < 0) column -= w;
            const i32 sx = column_in_row(74, k);
            // The glyph's rows end on the row above the baseline.
            EXPECT_EQ(cell(column, 7), sheet_cell(u32(sx), 9) | 0xE000) << c.what << " digit " << d;
            // With the first check this covers opposite corners of the glyph: plane rows 7 to 9
            // show sheet rows 9 to 11.
            EXPECT_EQ(cell(column + w - 1, 9), sheet_cell(u32(sx + w - 1), 11) | 0xE000)
                << c.what << " digit " << d;
            if (c.n >= 0) column += w;
        }
        EXPECT_EQ(column_of(kCursor), column) << c.what;
        EXPECT_EQ(row_of(kCursor), 10) << c.what;
        EXPECT_EQ(cell(column - (c.n < 0 ? 1 : 0), 10), 0u) << c.what;
    }
    // For 123 the last division is 3 by 1, so the value is taken apart from the highest place down
    // even though the units are drawn first.
    EXPECT_EQ(g_divisions.back(), (Division{3, 1, 0x06036D7A}));
}

TEST_F(NumberPrinter, the_style_picks_font_and_plane_and_is_cut_to_its_font) {
    struct Case {
        const char* what;
        i32 n;
        u32 style, style_after;
        u32 plane;
        bool drawn;
    };
    // Style 18 is cut to font 2 and draws on the plane 0x10000 below the text layer; the high half
    // of the style word is kept. A count beyond 10 either way is turned down before the style is
    // touched, whereas 0 cuts it and draws nothing.
    const Case cases[] = {
        {"style 18: font 2, alternate plane", 1, 0xABCD0012, 0xABCD0002, kPlane - 0x10000, true},
        {"style 2: the text layer", 1, 0x00000002, 0x00000002, kPlane, true},
        {"count 0 still cuts the style", 0, 0x00000012, 0x00000002, kPlane, false},
        {"count 11 leaves it", 11, 0x00000012, 0x00000012, kPlane, false},
        {"count -11 leaves it", -11, 0x00000012, 0x00000012, kPlane, false},
    };
    for (const Case& c : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        // The first case draws on this second plane, so it needs clearing as well.
        std::memset(g_wram_h + ((kPlane - 0x10000) & 0xFFFFF), 0, 0x2000);
        cursor_at(kCursor, 4, 20);
        print(0x0081, 5, c.n, c.style);
        EXPECT_EQ(style_after, c.style_after) << c.what;
        // Digit 5 of font 2: index 153, 1 wide, 4 high.
        const u32 top = cell(4, 16, c.plane);
        // The cursor is on row 20 and the glyph is 4 high, so its top is on row 16. Font 2 starts
        // at sheet row 18.
        EXPECT_EQ(top, c.drawn ? sheet_cell(u32(column_in_row(148, 153)), 18) | 0xE000 : 0u) << c.what;
        EXPECT_EQ(column_of(kCursor), c.drawn ? 5 : 4) << c.what;
    }
}

TEST_F(NumberPrinter, a_negative_width_draws_nothing_and_steps_by_one_more) {
    // Gives digit 8 of font 1, index 82, a width of -2. SetUp writes the table again before the
    // next test, so the change stays here.
    put16(sc::kGlyphSizeTable + 4 * (8 + 74), u32(-2));
    cursor_at(kCursor, 10, 10);
    print(0x8081, 8, 1, 1);
    EXPECT_EQ(cell(10, 7), 0u);
    EXPECT_EQ(cell(11, 7), 0u);
    EXPECT_EQ(column_of(kCursor), 13);
    cursor_at(kCursor, 10, 10);
    print(0x8081, 8, -1, 1);
    EXPECT_EQ(column_of(kCursor), 8);
    // The glyph record holds the last digit's lookup.
    EXPECT_EQ(i32(i16(get16(sc::kNumberGlyph))), -2);
    // Halfword 6 bytes in is the sheet row of the last lookup: 9 for the first glyph row of font
    // 1.
    EXPECT_EQ(get16(sc::kNumberGlyph + 6), 9u);
}

class CharacterPrinter : public GlyphPrinters {
  protected:
    void print(u32 item, u32 code, u32 font, u32 mask = 0xEC00) {
        ctx.r[4] = kCursor;
        ctx.r[5] = item;
        ctx.r[6] = code;
        ctx.r[7] = mask;
        mark_saved();
        run_with(f_06037084, {font});
        expect_saved();
    }
};

// Stepping back uses the size of the previous glyph, not of the one being drawn: with 2 by 3,
// column 1 - 2 = -1 becomes 44 and row 2 - 3 = -1 becomes 28. Going forward, 43 + 2 = 45 wraps to
// column 0 and 26 + 3 = 29 to row 0.
TEST_F(CharacterPrinter, forward_and_step_back_moves_with_their_wraps) {
    struct Case {
        const char* what;
        i32 last_w, last_h; // char_glyph before the call
        u32 item;
        i32 column, row;
        i32 drawn_column, drawn_bottom;
        i32 end_column, end_row;
    };
    // 'B' in font 1: index 23 + 74 = 97, 2 wide, 3 high. 'C': 98, 3 wide.
    const Case cases[] = {
        {"forward", 0, 0, 0x81, 10, 5, 10, 4, 12, 5},
        {"step back", 2, 3, 0x8081, 10, 5, 8, 4, 8, 5},
        {"step back wraps to 44", 2, 3, 0x8081, 1, 10, 44, 6, 44, 7},
        {"step back wraps the row to 28", 2, 3, 0x8081, 1, 2, 44, 27, 44, 28},
        {"forward wrap", 0, 0, 0x81, 43, 26, 43, 25, 0, 0},
    };
    for (const Case& c : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        // Stands for the glyph printed before this call, which the step back cases need.
        put_words(sc::kCharGlyph, {u16(c.last_w), u16(c.last_h)});
        cursor_at(kCursor, c.column, c.row);
        print(c.item, 'B', 1);
        // The glyph's last row lies just above the cursor's row. 'B' in font 1 covers sheet rows
        // 12 to 14, so its bottom row is 14.
        EXPECT_EQ(cell(c.drawn_column, c.drawn_bottom), sheet_cell(u32(column_in_row(96, 97)), 14) | 0xEC00)
            << c.what;
        EXPECT_EQ(cell(c.drawn_column + 1, c.drawn_bottom - 2),
                  sheet_cell(u32(column_in_row(96, 97)) + 1, 12) | 0xEC00)
            << c.what;
        EXPECT_EQ(column_of(kCursor), c.end_column) << c.what;
        EXPECT_EQ(row_of(kCursor), c.end_row) << c.what;
        // The printer leaves the size of the new glyph behind, ready for a later step back.
        EXPECT_EQ(i32(get16(sc::kCharGlyph)), 2) << c.what;
        EXPECT_EQ(i32(get16(sc::kCharGlyph + 2)), 3) << c.what;
    }
}

TEST_F(CharacterPrinter, a_wide_glyph_at_column_42_runs_past_43_and_wraps) {
    cursor_at(kCursor, 42, 5);
    print(0x81, 'C', 1);
    // 'C' is 3 wide and covers columns 42 to 44. It is drawn whole; the wrap concerns the cursor
    // alone, 42 + 3 = 45.
    EXPECT_NE(cell(44, 4), 0u);
    EXPECT_EQ(column_of(kCursor), 0);
    EXPECT_EQ(row_of(kCursor), 8); // 5 + the glyph's height
}

TEST_F(CharacterPrinter, short_texts_stop_at_their_zero_or_after_ten_bytes) {
    struct Case {
        const char* what;
        u32 entry;
        std::vector<u8> bytes;
        i32 end_column;
    };
    // Font 1 digits '0' and '1': 3 and 1 wide.
    const Case cases[] = {
        {"empty", 2, {0}, 5},
        {"two characters", 1, {'0', '1', 0}, 9},
        {"ten characters", 13, {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0'}, 35},
    };
    // Entries are 10 bytes long and counted from 1. Ten zeros fill an entry completely, leaving no
    // room for an end byte: 5 + 10 * 3 = 35.
    for (const Case& c : cases) {
        for (size_t k = 0; k < c.bytes.size(); k++)
            put8(sc::kShortTextTable + 10 * (c.entry - 1) + u32(k), c.bytes[k]);
        // If the printer read past its ten bytes, this '1' would move the cursor on to 36.
        put8(sc::kShortTextTable + 10 * c.entry, '1'); // the next entry's first byte
        cursor_at(kCursor, 5, 8);
        ctx.r[4] = kCursor;
        ctx.r[5] = 0x1C00;
        ctx.r[6] = c.entry;
        mark_saved();
        run(f_06036A22);
        expect_saved();
        EXPECT_EQ(column_of(kCursor), c.end_column) << c.what;
    }
    // No font is passed to this routine. The widths and sheet row 11 show that it prints in font
    // 1, with r5 as the mask.
    EXPECT_EQ(cell(5, 7), sheet_cell(u32(column_in_row(74, 74)), 11) | 0x1C00);
}

} // namespace
} // namespace stv_test
