// The rectangle fills: the blank of the given word's block, only the low 16
// bits of each argument, no clipping, and the cursor left alone.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;

class FillTest : public TextLayerTest {
  protected:
    void fill_numbers(u32 column, u32 row, u32 width, u32 height, u32 word) {
        ctx.r[15] -= 4;
        put32(ctx.r[15], word);
        ctx.r[4] = column, ctx.r[5] = row, ctx.r[6] = width, ctx.r[7] = height;
        run(f_0603AC5C);
        ctx.r[15] += 4;
    }
    void fill_cursor(i32 column, i32 row, u32 width, u32 height, u32 word) {
        put_cursor(column, row);
        ctx.r[4] = kCursor, ctx.r[5] = width, ctx.r[6] = height, ctx.r[7] = word;
        run(f_0603ACB4);
    }
    // Every cell inside the rectangle holds want, every other the marker.
    void expect_rectangle(i32 c0, i32 r0, i32 w, i32 h, u32 want) {
        for (i32 row = 0; row < 64; row++)
            for (i32 col = 0; col < 64; col++) {
                const bool inside = col >= c0 && col < c0 + w && row >= r0 && row < r0 + h;
                ASSERT_EQ(cell(col, row), inside ? want : kMarker) << col << "," << row;
            }
    }
};

TEST_F(FillTest, both_fills_write_the_blank_of_the_word_s_block) {
    struct Case {
        u32 word, want;
    } const cases[] = {{0xCA41, 0xCA00}, {0x0A00, 0x0A00}, {0x8081, 0x8000}, {0x1234EC7F, 0xEC00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        SetUp();
        fill_numbers(2, 3, 4, 2, c.word);
        expect_rectangle(2, 3, 4, 2, c.want);
        SetUp();
        fill_cursor(2, 3, 4, 2, c.word);
        expect_rectangle(2, 3, 4, 2, c.want);
    }
}

TEST_F(FillTest, message_area_clear_leaves_the_rest_of_the_layer) {
    fill_numbers(0, 4, 44, 22, 0xEC00);
    expect_rectangle(0, 4, 44, 22, 0xEC00);
}

TEST_F(FillTest, cursor_fill_takes_its_corner_from_the_cursor_and_keeps_it) {
    fill_cursor(3, 5, 11, 4, 0xEC00);
    expect_rectangle(3, 5, 11, 4, 0xEC00);
    EXPECT_EQ(cursor_column(), 3);
    EXPECT_EQ(cursor_row(), 5);
}

TEST_F(FillTest, only_the_low_halfword_of_each_argument_counts) {
    struct Case {
        u32 width, height;
        u32 cells;
    } const cases[] = {
        {0x00010003, 0x00020002, 6}, // 3 x 2
        {0, 5, 0},
        {5, 0, 0},
        {0xFFFF, 3, 0},     // -1 wide
        {3, 0x0000FFFE, 0}, // -2 high
        {0x7FFF0001, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SetUp();
        fill_numbers(0x00050001, 0xFFFF0002, c.width, c.height, 0xEC00);
        EXPECT_EQ(written(), c.cells);
        if (c.cells) {
            EXPECT_EQ(cell(1, 2), 0xEC00u);
        }
        SetUp();
        fill_cursor(1, 2, c.width, c.height, 0xEC00);
        EXPECT_EQ(written(), c.cells);
    }
}

TEST_F(FillTest, no_clipping_at_the_row_ends_or_the_table_end) {
    // Column 62 of a 4-wide fill runs on into the next row's first cells.
    fill_numbers(62, 0, 4, 1, 0xEC00);
    EXPECT_EQ(cell(62, 0), 0xEC00u);
    EXPECT_EQ(cell(63, 0), 0xEC00u);
    EXPECT_EQ(cell(0, 1), 0xEC00u);
    EXPECT_EQ(cell(1, 1), 0xEC00u);
    EXPECT_EQ(written(), 4u);
    // The last cell of the name table is 0x1FFE bytes on; a negative column
    // reaches back into the row before.
    SetUp();
    fill_cursor(63, 63, 1, 1, 0xEC00);
    EXPECT_EQ(get16(kPlane + 0x1FFE), 0xEC00u);
    SetUp();
    fill_cursor(-1, 1, 1, 1, 0xEC00);
    EXPECT_EQ(cell(63, 0), 0xEC00u);
}

TEST_F(FillTest, time_is_charged_per_cell_and_row) {
    set({.combat = 0});
    fill_cursor(0, 0, 3, 2, 0xEC00);
    const i32 small = ticks();
    ctx.poll_budget = kBudget;
    fill_cursor(0, 0, 6, 4, 0xEC00);
    EXPECT_EQ(small, 3 * 2 + 2);
    EXPECT_EQ(ticks(), 6 * 4 + 4);
}

} // namespace
