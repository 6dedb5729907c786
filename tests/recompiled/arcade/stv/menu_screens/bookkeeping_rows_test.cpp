// The bookkeeping table parts: a row's count and bar, the bar scale and the
// loop-and-stage labels.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

// Calls the three drawing routines of the table directly, passing the screen address in r4 and,
// for a row, the count in r5 and the total in r6. The cells are preset to a sentinel where it
// matters which ones a routine leaves alone. Results are read both from the print log and from the
// cells, because bars and scale marks are written as cells and not as prints.
constexpr u32 kSentinel = 0x1234;
constexpr u32 kRow = 0x25E5E496; // row 9, column 11

class BookkeepingRows : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        put_text(kCountFormat, "%5u");
    }
};

// The filled cells are the whole percentage divided by 5, plus 1, up to 21: 3 of 7 is 42 percent,
// so 8 + 1 = 9. A zero count or a zero total draws no bar at all. Only the low 16 bits of the
// count are used, so 0x10005 counts as 5 and 0xFFFF0000 as 0.
TEST_F(BookkeepingRows, row_fills_one_bar_cell_per_five_percent_and_no_more) {
    struct Case {
        u32 r5, total;
        u32 printed;
        int filled; // -1: no bar cell written
    } cases[] = {
        {1, 1000, 1, 1},
        {3, 7, 3, 9},
        {5, 100, 5, 2},
        {49, 100, 49, 10},
        {50, 100, 50, 11},
        {99, 100, 99, 20},
        {100, 100, 100, 21},
        {200, 100, 200, 21},
        {0, 100, 0, -1},
        {7, 0, 7, -1},
        {0x10005, 100, 5, 2},
        {0xFFFF0000, 5, 0, -1},
        {0xFFFF, 12 * 0xFFFF, 0xFFFF, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r5 << " of " << c.total);
        for (u32 k = 0; k < 40; k++)
            st16(kRow + 2 * k, kSentinel);
        g_prints.clear();
        mark_saved();
        ctx.r[4] = kRow;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.total;
        run(f_06009260);
        expect_saved();
        EXPECT_EQ(g_prints, (std::vector<PrintCall>{{kRow, kCountFormat, c.printed}}));
        // The count text ("%5u") stays in its cells left of the bar.
        EXPECT_EQ(cell_at(kRow + 8), 0xCA00u + '0' + c.printed % 10);
        for (u32 k = 0; k < kBarCells; k++) {
            // Without a bar the sentinel must survive; with one, the cells past the filled part
            // are written as empty cells, not left as they were.
            const u32 want = c.filled < 0 ? kSentinel : int(k) < c.filled ? kFilledCell : kEmptyCell;
            EXPECT_EQ(cell_at(kRow + kBarOffset + 2 * k), want) << "bar cell " << k;
        }
        // The cell just after the bar must be untouched, also for 200 of 100, where the fill has
        // to stop at the full width.
        EXPECT_EQ(cell_at(kRow + kBarOffset + 2 * kBarCells), kSentinel);
    }
}

// The bar starts six cells into the row and is written after the text. With "%10u" the digit lands
// in the tenth cell, at offset 18, and the full bar of 1 out of 1 covers it.
TEST_F(BookkeepingRows, row_bar_overwrites_a_count_text_longer_than_six_cells) {
    put_text(kCountFormat, "%10u");
    ctx.r[4] = kRow;
    ctx.r[5] = 1;
    ctx.r[6] = 1;
    run(f_06009260);
    EXPECT_EQ(cell_at(kRow + 10), 0xCA20u); // the text's sixth cell, a space
    EXPECT_EQ(cell_at(kRow + 12), kFilledCell);
    EXPECT_EQ(cell_at(kRow + 18), kFilledCell); // where the text's '1' stood
}

TEST_F(BookkeepingRows, scale_marks_replace_the_header_text_at_cells_1_11_and_21) {
    // A different letter in each cell makes a shifted text or a misplaced mark visible.
    put_text(kScaleTop, "ABCDEFGHIJKLMNOPQRSTUVW"); // the most its slot holds
    put_text(kScaleBottom, "ab");
    const u32 at = cell(7, 17);
    mark_saved();
    ctx.r[4] = at;
    run(f_060091C4);
    expect_saved();
    EXPECT_EQ(g_prints, (std::vector<PrintCall>{{at, kScaleTop, g_prints[0].arg},
                                                {at + 0x80, kScaleBottom, g_prints[1].arg}}));
    for (u32 k = 0; k < 23; k++) {
        const bool mark = k == 1 || k == 11 || k == 21;
        EXPECT_EQ(cell_at(at + 2 * k), mark ? kMarkCell : 0xCA00u + 'A' + k) << k;
    }
    // The lower line, one row or 0x80 bytes further on, keeps its own text at cell 1, where the
    // upper line has a mark.
    EXPECT_EQ(cell_at(at + 0x80 + 2), 0xCA00u + 'b');
}

TEST_F(BookkeepingRows, scale_marks_stand_also_past_a_short_header_text) {
    put_text(kScaleTop, "");
    put_text(kScaleBottom, "");
    const u32 at = cell(7, 21);
    for (u32 k = 0; k < 24; k++)
        st16(at + 2 * k, kSentinel);
    ctx.r[4] = at;
    run(f_060091C4);
    for (u32 k = 0; k < 24; k++) {
        const bool mark = k == 1 || k == 11 || k == 21;
        // The marks depend on the position alone; the cells between them keep the sentinel, so
        // nothing pads the line.
        EXPECT_EQ(cell_at(at + 2 * k), mark ? kMarkCell : kSentinel) << k;
    }
}

TEST_F(BookkeepingRows, labels_go_to_column_5_of_rows_9_to_20_in_order) {
    mark_saved();
    run(f_060091F2);
    expect_saved();
    ASSERT_EQ(g_prints.size(), 12u);
    for (u32 i = 0; i < 12; i++) {
        // Rows are 0x80 bytes apart and the label texts 8 bytes apart: label 11 goes to
        // 0x25E5EA0A, which is row 20, column 5.
        EXPECT_EQ(g_prints[i].at, 0x25E5E48A + 0x80 * i);
        EXPECT_EQ(g_prints[i].text, 0x06060BF4 + 8 * i);
    }
}

} // namespace
} // namespace stv_test
