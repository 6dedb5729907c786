// The proportional-font printers: the digits they look up, the glyph copy
// from the sheet above the baseline, both directions of the number printer,
// its lower plane, and the character printer's typewriter moves.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;

constexpr u32 kItemTable = 0x06052000;
constexpr u32 kSheet = 0x06054000;
constexpr u32 kItem = 0x81;
// The number printer's second plane lies 0x10000 bytes below the main one; it is filled with the
// marker too, so that stray writes can be counted.
constexpr u32 kLowerPlane = kPlane - 0x10000;

// The sheet cell at (column, row): a value that names its place.
u32 sheet_cell(u32 column, u32 row) {
    // Columns stay below 0x40, so no two cells share a value: column 5 of row 2 holds 0x1085.
    return 0x1000 + row * 0x40 + column;
}

class PrinterTest : public TextLayerTest {
  protected:
    // Tests also call this inside their loops to get fresh planes, glyphs and lookup records for
    // each case.
    void SetUp() override {
        TextLayerTest::SetUp();
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItemTable);
        // Item table entries are 8 bytes long with the sheet address in the second long.
        put32(kItemTable + 8 * kItem + 4, kSheet);
        for (u32 row = 0; row < 32; row++)
            for (u32 col = 0; col < 64; col++)
                put16(kSheet + 2 * (col + 64 * row), sheet_cell(col, row));
        for (u32 i = 0; i < 64 * 64; i++)
            put16(kLowerPlane + 2 * i, kMarker);
        // Digit d is character 0x30 + d: 2 x 3 cells from sheet column 2d, row 0.
        for (u32 d = 0; d < 10; d++) {
            put_bytes(kDigitGlyphCodes + d, {u8(0x30 + d)});
            glyphs()[0x30 + d] = {2, 3, i32(2 * d), 0};
        }
    }
    // Calls the number printer with two stacked arguments, the count and, in the low half of the
    // next long, the style word. The printer changes the style in its stack place, so it is read
    // back before the stack is released, and the upper half 0xABCD must survive. The cursor row
    // must stay at 10.
    void number(i32 value, i32 count, u32 r5, u32 style, i32 column, u32 attribute = 0) {
        put_cursor(column, 10);
        ctx.r[15] -= 8;
        put32(ctx.r[15], u32(count));
        put32(ctx.r[15] + 4, 0xABCD0000 | style);
        ctx.r[4] = kCursor, ctx.r[5] = r5, ctx.r[6] = attribute, ctx.r[7] = u32(value);
        run(f_0603A784);
        style_after = get16(ctx.r[15] + 6);
        EXPECT_EQ(get16(ctx.r[15] + 4), 0xABCDu);
        ctx.r[15] += 8;
        EXPECT_EQ(cursor_row(), 10);
    }
    void character(u32 code, u32 r5, i32 column, i32 row, u32 font = 1, u32 attribute = 0xEC00) {
        put_cursor(column, row);
        ctx.r[15] -= 4;
        // The font number is the low half of its long; the 0x1234 above it must not influence the
        // lookup.
        put32(ctx.r[15], 0x12340000 | font);
        ctx.r[4] = kCursor, ctx.r[5] = r5, ctx.r[6] = code, ctx.r[7] = attribute;
        run(f_0603AB2C);
        ctx.r[15] += 4;
    }
    // The glyph with the given sheet source drawn with its top-left cell at
    // (column, top) of the plane at 'plane'.
    static void expect_glyph(u32 plane, i32 column, i32 top, const Glyph& g, u32 attribute = 0) {
        // The attribute is added to each sheet cell and the sum cut to 16 bits. Plane rows are
        // 0x80 bytes apart, and top is the glyph's upper row, its height above the cursor row.
        for (i32 y = 0; y < g.height; y++)
            for (i32 x = 0; x < g.width; x++)
                EXPECT_EQ(get16(plane + 2 * u32(column + x) + 0x80 * u32(top + y)),
                          (sheet_cell(u32(g.column + x), u32(g.row + y)) + attribute) & 0xFFFF)
                    << "cell " << column + x << "," << top + y;
    }
    static u32 written_on(u32 plane) {
        u32 n = 0;
        for (u32 i = 0; i < 64 * 64; i++)
            n += get16(plane + 2 * i) != kMarker;
        return n;
    }
    u32 style_after = 0;
};

// The count is the number of digit places, and a negative one prints leftwards from the cursor.
// The top bit of r5 drops leading zeros, though the value 0 still prints one digit. With 42 and -4
// from column 20, four digits of width 2 end at column 12, while dropping the zeros stops at 16.
// The value -42 prints as 42, without a sign.
TEST_F(PrinterTest, number_digits_and_directions) {
    struct Case {
        i32 value, count;
        u32 r5;
        i32 from;
        std::vector<u32> digits; // left to right
        i32 drawn_from, cursor;
    } const cases[] = {
        {0, 3, 0x8081, 20, {0}, 20, 22},
        {0, 3, 0x0081, 20, {0, 0, 0}, 20, 26},
        {7, 3, 0x0081, 20, {0, 0, 7}, 20, 26},
        {42, -4, 0x8081, 20, {4, 2}, 16, 16},
        {42, -4, 0x0081, 20, {0, 0, 4, 2}, 12, 12},
        {-42, 2, 0x0081, 20, {4, 2}, 20, 24},
        {1234567, 7, 0x8081, 0, {1, 2, 3, 4, 5, 6, 7}, 0, 14},
        {42, 0, 0x0081, 20, {}, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SCOPED_TRACE(c.count);
        SetUp();
        number(c.value, c.count, c.r5, 1, c.from);
        i32 col = c.drawn_from;
        for (u32 d : c.digits) {
            expect_glyph(kPlane, col, 7, glyphs()[0x30 + d]);
            col += 2;
        }
        // Each digit covers 2 by 3 cells, so any further write would raise the total above 6 for
        // each digit.
        EXPECT_EQ(written(), 6 * c.digits.size());
        EXPECT_EQ(cursor_column(), c.cursor);
        ASSERT_EQ(lookups().size(), c.digits.size());
        for (const Lookup& l : lookups()) {
            EXPECT_EQ(l.source, kNumberGlyphBox + 4);
            EXPECT_EQ(l.size, kNumberGlyphBox);
            EXPECT_EQ(l.font, 1u);
        }
    }
}

// The printer must return before it touches anything: the size box keeps its 7s and the style word
// is not even masked.
TEST_F(PrinterTest, number_count_above_ten_changes_nothing) {
    for (i32 count : {11, -11}) {
        SetUp();
        put_words(kNumberGlyphBox, {7, 7, 7, 7});
        number(5, count, 0x0081, 0x12, 9);
        EXPECT_EQ(written() + written_on(kLowerPlane), 0u);
        EXPECT_EQ(cursor_column(), 9);
        EXPECT_TRUE(lookups().empty());
        EXPECT_EQ(style_after, 0x12u);
        EXPECT_EQ(get16(kNumberGlyphBox), 7u);
    }
}

// The low four bits of the style are the font, and a bit above them selects the lower plane: 18 is
// font 2 on the lower plane, 0x100 font 0 there. Afterwards the masked font is left in the style
// word.
TEST_F(PrinterTest, number_style_word_picks_font_and_plane) {
    struct Case {
        u32 style, font;
        bool lower;
    } const cases[] = {{2, 2, false}, {18, 2, true}, {0x100, 0, true}, {0x0F, 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        SetUp();
        number(5, 1, 0x0081, c.style, 3);
        ASSERT_EQ(lookups().size(), 1u);
        EXPECT_EQ(lookups()[0].font, c.font);
        EXPECT_EQ(style_after, c.style & 15);
        expect_glyph(c.lower ? kLowerPlane : kPlane, 3, 7, glyphs()[0x35]);
        EXPECT_EQ(written_on(c.lower ? kPlane : kLowerPlane), 0u);
    }
}

TEST_F(PrinterTest, glyph_copy_adds_the_attribute_with_wrap) {
    // 0x2345 + 0xEC00 is 0x10F45, and the carry out of the 16 bits is lost. The glyph is one cell
    // high, so from cursor row 10 it lands in row 9.
    put16(kSheet + 2 * (4 + 64 * 2), 0x2345);
    glyphs()[0x33] = {1, 1, 4, 2};
    number(3, 1, 0x0081, 1, 6, 0xEC00);
    EXPECT_EQ(cell(6, 9), 0x0F45u);
    EXPECT_EQ(written(), 1u);
}

TEST_F(PrinterTest, number_negative_width_spacing) {
    // Digit 1 with width -2 draws nothing; forward it moves 3, backward 2.
    glyphs()[0x31] = {-2, 3, 2, 0};
    struct Case {
        i32 value, count, cursor;
    } const cases[] = {{1, 1, 13}, {11, 2, 16}, {1, -1, 8}, {11, -2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // This loop does not repeat SetUp, since nothing is drawn and number sets the cursor
        // again.
        lookups().clear();
        number(c.value, c.count, 0x0081, 1, 10);
        EXPECT_EQ(written(), 0u);
        EXPECT_EQ(cursor_column(), c.cursor);
    }
}

// The glyph is drawn first and the cursor then moves by its width. Reaching column 44 starts a new
// line: 40 + 4 returns to column 0 and adds the glyph's height 2 to row 10. From row 27 the same
// move would give 29 and goes back to row 0 instead. Width 0 leaves the cursor alone, and width -3
// takes it from 1 to -2 without a wrap.
TEST_F(PrinterTest, character_moves_like_a_typewriter) {
    struct Case {
        Glyph g;
        i32 column, row;
        i32 drawn_column, cursor_column, cursor_row;
        bool drawn;
    } const cases[] = {
        {{4, 2, 8, 3}, 40, 10, 40, 0, 12, true},  {{2, 2, 8, 3}, 42, 27, 42, 0, 0, true},
        {{2, 2, 8, 3}, 10, 27, 10, 12, 27, true}, {{0, 2, 8, 3}, 43, 5, 43, 43, 5, false},
        {{-3, 2, 8, 3}, 1, 5, 1, -2, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SetUp();
        glyphs()[0x41] = c.g;
        character(0x41, kItem, c.column, c.row);
        if (c.drawn) expect_glyph(kPlane, c.drawn_column, c.row - c.g.height, c.g, 0xEC00);
        EXPECT_EQ(written(), c.drawn ? u32(c.g.width * c.g.height) : 0u);
        EXPECT_EQ(cursor_column(), c.cursor_column);
        EXPECT_EQ(cursor_row(), c.cursor_row);
        ASSERT_EQ(lookups().size(), 1u);
        EXPECT_EQ(lookups()[0].source, kCharGlyphBox + 4);
        EXPECT_EQ(lookups()[0].size, kCharGlyphBox);
        EXPECT_EQ(lookups()[0].code, 0x41u);
    }
}

// The top bit of r5 moves the cursor back before drawing, by the size still in kCharGlyphBox, and
// drawing then leaves the cursor there. From column 0 a width of 4 would give -4, so the cursor
// goes to column 44 and up by the height, row 12 to 10. From row 1 that would be -1, and row 28 is
// used.
TEST_F(PrinterTest, character_step_back_moves_by_the_previous_glyph) {
    struct Case {
        i32 previous_width, previous_height, column, row;
        i32 cursor_column, cursor_row;
    } const cases[] = {
        {4, 2, 0, 12, 44, 10},
        {2, 2, 6, 12, 4, 12},
        {4, 2, 0, 1, 44, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SetUp();
        // The box must be filled before the call, because the lookup of the new character
        // overwrites it.
        put_words(kCharGlyphBox, {u16(c.previous_width), u16(c.previous_height), 0, 0});
        const Glyph g{2, 2, 6, 1};
        glyphs()[0x42] = g;
        character(0x42, 0x8000 | kItem, c.column, c.row);
        expect_glyph(kPlane, c.cursor_column, c.cursor_row - 2, g, 0xEC00);
        EXPECT_EQ(written(), 4u);
        EXPECT_EQ(cursor_column(), c.cursor_column);
        EXPECT_EQ(cursor_row(), c.cursor_row);
    }
}

// Unlike the number printer, which keeps four bits, this one passes 18 on whole. The word is
// sign-extended, so 0xFFFE arrives as 0xFFFFFFFE.
TEST_F(PrinterTest, character_font_number_reaches_the_lookup_unmasked) {
    character(0x41, kItem, 5, 5, 18);
    ASSERT_EQ(lookups().size(), 1u);
    EXPECT_EQ(lookups()[0].font, 18u);
    character(0x41, kItem, 5, 5, 0xFFFE);
    EXPECT_EQ(lookups()[1].font, 0xFFFFFFFEu);
}

} // namespace
