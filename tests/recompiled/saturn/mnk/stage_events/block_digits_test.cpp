// Block digits and cell blocks: the digit split and its glyph search, both
// drawing directions, the free column of negative widths, the added
// attribute word and the typewriter wraps of the block writer.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;

constexpr u32 kBase = 0x100;
// Past the twelve digit sizes, which end at kSizes + 48, so a test can set the block's size
// without touching a digit.
constexpr u32 kBlock = kSizes + 64; // a lone block_size

class BlockDigitsTest : public TextLayerTest {
  protected:
    void SetUp() override {
        TextLayerTest::SetUp();
        // Every digit glyph 2 x 1, so digit d starts at kBase + 2d.
        for (u32 d = 0; d < 12; d++)
            put_size(kSizes + 4 * d, 2, 1);
    }
    // Value and count go on the stack as the fifth and sixth arguments, hence the 8 bytes taken
    // from r15 and given back after the run. Bit 15 of r5 leaves out leading zeros and the bits
    // below it are the first glyph index; a negative count draws from right to left. The row must
    // come back unchanged from each call.
    void digits(i32 value, i32 count, u32 r5, i32 column, u32 attribute = 0) {
        put_cursor(column, 10);
        ctx.r[15] -= 8;
        put32(ctx.r[15], u32(value));
        put32(ctx.r[15] + 4, u32(count));
        ctx.r[4] = kCursor, ctx.r[5] = r5, ctx.r[6] = kSizes, ctx.r[7] = attribute;
        run(f_0603A54C);
        ctx.r[15] += 8;
        EXPECT_EQ(cursor_row(), 10);
    }
    // Here bit 15 of r5 means moving backwards instead, and the size comes from the single
    // block_size at kBlock.
    void writer(i32 column, i32 row, u32 r5, u32 attribute = 0) {
        put_cursor(column, row);
        ctx.r[4] = kCursor, ctx.r[5] = r5, ctx.r[6] = kBlock, ctx.r[7] = attribute;
        run(f_0603AA58);
    }
};

TEST_F(BlockDigitsTest, numbers_left_to_right_and_right_to_left) {
    // 305 with count 4 is drawn as 0305 over 8 columns, or as 305 over 6 with bit 15 set. With
    // count -2 from column 20 the 7 ends at column 19, and the cursor stops at the left edge of
    // the last glyph drawn, 16 with the leading zero and 18 without. A value of 0 keeps one digit,
    // a minus sign is not drawn, and INT32_MIN comes out as ten zeros.
    struct Case {
        i32 value, count;
        u32 r5;
        i32 from;
        std::vector<u32> glyphs; // left to right
        i32 drawn_from, cursor;
        // One division per digit of the count, including the digits that are then left out as
        // leading zeros.
        int divisions;
    } const cases[] = {
        {0, 3, kBase, 5, {0, 0, 0}, 5, 11, 3},
        {0, 3, 0x8000 | kBase, 5, {0}, 5, 7, 3},
        {305, 4, kBase, 0, {0, 3, 0, 5}, 0, 8, 4},
        {305, 4, 0x8000 | kBase, 0, {3, 0, 5}, 0, 6, 4},
        {-305, 4, 0x8000 | kBase, 0, {3, 0, 5}, 0, 6, 4},
        {7, -2, kBase, 20, {0, 7}, 16, 16, 2},
        {7, -2, 0x8000 | kBase, 20, {7}, 18, 18, 2},
        {2147483647, 10, kBase, 0, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}, 0, 20, 10},
        {INT32_MIN, 10, kBase, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 20, 10},
        {42, 0, kBase, 9, {}, 9, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SCOPED_TRACE(c.count);
        SetUp();
        digits(c.value, c.count, c.r5, c.from);
        i32 col = c.drawn_from;
        for (u32 d : c.glyphs) {
            EXPECT_EQ(cell(col, 10), kBase + 2 * d) << "column " << col;
            EXPECT_EQ(cell(col + 1, 10), kBase + 2 * d + 1);
            col += 2;
        }
        EXPECT_EQ(written(), 2 * c.glyphs.size());
        EXPECT_EQ(cursor_column(), c.cursor);
        EXPECT_EQ(divisions(), c.divisions);
    }
}

TEST_F(BlockDigitsTest, count_above_ten_draws_nothing) {
    // Ten digits are the limit, whatever the sign of the count. Beyond it the call returns before
    // it divides, draws or moves the cursor.
    for (i32 count : {11, -11, 40}) {
        SetUp();
        digits(5, count, kBase, 7);
        EXPECT_EQ(written(), 0u);
        EXPECT_EQ(cursor_column(), 7);
        EXPECT_EQ(divisions(), 0);
    }
}

TEST_F(BlockDigitsTest, glyph_index_sums_the_sizes_of_the_lower_digits) {
    // Digit 0 is 3 x 2, digit 1 -1 x 3 (one cell wide, a free column), digit 2 2 x 2.
    put_size(kSizes + 0, 3, 2);
    put_size(kSizes + 4, -1, 3);
    put_size(kSizes + 8, 2, 2);
    // The search adds up width times height over the digits below the one drawn, with the width
    // taken without its sign. The glyph's cells then follow row by row, so index 9 and 10 lie on
    // top and 11 and 12 below.
    digits(2, 1, kBase, 4, 0xEC00);
    // 2's glyph starts after 3*2 + 1*3 cells and is drawn as 2 x 2 from (4, 10).
    EXPECT_EQ(cell(4, 10), 0xEC00 + kBase + 9);
    EXPECT_EQ(cell(5, 10), 0xEC00 + kBase + 10);
    EXPECT_EQ(cell(4, 11), 0xEC00 + kBase + 11);
    EXPECT_EQ(cell(5, 11), 0xEC00 + kBase + 12);
    EXPECT_EQ(written(), 4u);
    EXPECT_EQ(cursor_column(), 6);
}

TEST_F(BlockDigitsTest, negative_width_takes_a_free_column_left_except_for_the_units) {
    put_size(kSizes + 4, -1, 1);
    // The tens leave column 5 free and are drawn at 6; the units follow at 7 with no free column
    // before them. The cursor still moves two columns for each digit, from 5 to 9.
    digits(11, 2, kBase, 5);
    EXPECT_EQ(cell(5, 10), kMarker);
    EXPECT_EQ(cell(6, 10), kBase + 2);
    EXPECT_EQ(cell(7, 10), kBase + 2);
    EXPECT_EQ(written(), 2u);
    EXPECT_EQ(cursor_column(), 9);
    // Right to left the sign plays no part.
    SetUp();
    put_size(kSizes + 4, -1, 1);
    // Each digit now takes a single column: the units at 4, the tens at 3, where the cursor stays.
    digits(11, -2, kBase, 5);
    EXPECT_EQ(cell(3, 10), kBase + 2);
    EXPECT_EQ(cell(4, 10), kBase + 2);
    EXPECT_EQ(cursor_column(), 3);
}

TEST_F(BlockDigitsTest, block_writer_adds_the_attribute_word) {
    put_size(kBlock, 2, 1);
    writer(0, 0, 0x600, 0xEC00);
    EXPECT_EQ(cell(0, 0), 0xF200u);
    EXPECT_EQ(cell(1, 0), 0xF201u);
    // It wraps at 16 bits and ignores r5's bits above 14.
    SetUp();
    put_size(kBlock, 2, 1);
    // The index is 0x7FFF, and 0x7FFF + 0x8001 = 0x10000 leaves 0 in the cell. Bit 15 is clear, so
    // the block is drawn forwards and the cursor ends at 2.
    writer(0, 0, 0xFFFF0000 | 0x7FFF, 0x8001);
    EXPECT_EQ(cell(0, 0), 0x0000u);
    EXPECT_EQ(cell(1, 0), 0x0001u);
    EXPECT_EQ(cursor_column(), 2);
}

TEST_F(BlockDigitsTest, block_writer_moves_and_wraps_like_a_typewriter) {
    // Forwards the block is drawn first and the cursor moves after it; backwards the cursor moves
    // first and the block is drawn where it lands. With a 3 x 2 block, 41 + 3 reaches 44, so the
    // column returns to 0 and the row goes down by 2; a row of 28 or more becomes 0. Backwards, 1
    // - 3 is below 0, so the column becomes 44 and the row goes up by 2, and a negative row
    // becomes 28.
    struct Case {
        i32 column, row;
        bool back;
        i32 drawn_column, drawn_row, cursor_column, cursor_row;
    } const cases[] = {
        {42, 26, false, 42, 26, 0, 0},  {10, 26, false, 10, 26, 13, 26}, {41, 3, false, 41, 3, 0, 5},
        {10, 30, false, 10, 30, 13, 0}, {1, 10, true, 44, 8, 44, 8},     {5, -1, true, 2, 28, 2, 28},
        {5, 4, true, 2, 4, 2, 4},       {1, 1, true, 44, 28, 44, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SCOPED_TRACE(c.row);
        SetUp();
        put_size(kBlock, 3, 2);
        writer(c.column, c.row, (c.back ? 0x8000 : 0) | 0x20);
        // Cells are numbered along each row first, starting at the index in r5.
        u32 index = 0x20;
        for (i32 y = 0; y < 2; y++)
            for (i32 x = 0; x < 3; x++)
                EXPECT_EQ(cell(c.drawn_column + x, c.drawn_row + y), index++);
        EXPECT_EQ(written(), 6u);
        EXPECT_EQ(cursor_column(), c.cursor_column);
        EXPECT_EQ(cursor_row(), c.cursor_row);
    }
}

TEST_F(BlockDigitsTest, block_writer_draws_nothing_for_an_empty_block_but_moves) {
    struct Case {
        // The signed width is added to the column even when nothing is drawn: 7 + 0, 7 + 3 and 7 -
        // 2.
        i32 width, height, cursor_column;
    } const cases[] = {{0, 2, 7}, {3, 0, 10}, {-2, 2, 5}};
    for (const Case& c : cases) {
        SetUp();
        put_size(kBlock, c.width, c.height);
        writer(7, 4, 0x20);
        EXPECT_EQ(written(), 0u);
        EXPECT_EQ(cursor_column(), c.cursor_column);
    }
}

} // namespace
