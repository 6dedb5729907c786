// The cell block writer's forward and back-step moves with their wraps, and
// the rectangle fill.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Runs the cell block writer and the rectangle fill on the emulated text plane and compares cells,
// cursor and registers with worked-out values. The writer takes its position from a cursor record
// and its width and height from a size record, both in work memory, and moves the cursor itself.
// The fill takes its rectangle in registers and its cell value from the stack. The plane is 64
// cells wide, but the cursor wraps at the smaller text screen.
constexpr u32 kCursor = 0x06078000;
constexpr u32 kSize = 0x06078010;

class CellBlocks : public StageControlTest {};

TEST_F(CellBlocks, blocks_move_the_cursor_and_wrap_over_the_text_screen) {
    struct Case {
        const char* what;
        u32 code;
        i32 w, h, column, row;
        i32 drawn_column, drawn_row; // top-left cell written
        i32 end_column, end_row;
    };
    // Forward draws first and then moves: 42 + 2 = 44 wraps to column 0, and only then does the
    // row move, 27 + 2 = 29 wrapping to 0. Back-step moves first and then draws: 1 - 2 = -1
    // becomes column 44, and the row goes back by the height, 10 - 3 = 7 or 1 - 3 = -2, which
    // becomes 28.
    const Case cases[] = {
        {"forward", 0x7E, 2, 2, 10, 3, 10, 3, 12, 3},
        {"forward wraps both ways", 0x7E, 2, 2, 42, 27, 42, 27, 0, 0},
        {"back-step", 0x80BF, 2, 1, 12, 8, 10, 8, 10, 8},
        {"back-step wraps to column 44", 0x80BF, 2, 3, 1, 10, 44, 7, 44, 7},
        {"back-step wraps to row 28", 0x80BF, 2, 3, 1, 1, 44, 28, 44, 28},
    };
    for (const Case& c : cases) {
        // 0x2000 bytes are 64 by 64 cells of two bytes. Without the clearing, cells of an earlier
        // case could satisfy or spoil the checks.
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        cursor_at(kCursor, c.column, c.row);
        put_words(kSize, {u16(c.w), u16(c.h)});
        ctx.r[4] = kCursor;
        ctx.r[5] = c.code;
        ctx.r[6] = kSize;
        ctx.r[7] = 0xF400;
        mark_saved();
        run(f_06036FB0);
        expect_saved();
        EXPECT_EQ(ctx.r[4], kCursor) << c.what;
        EXPECT_EQ(ctx.r[6], kSize) << c.what;
        EXPECT_EQ(column_of(kCursor), c.end_column) << c.what;
        EXPECT_EQ(row_of(kCursor), c.end_row) << c.what;
        // Codes run row by row; bit 15 of the code is the mode, not a cell bit.
        u32 code = c.code & 0x7FFF;
        for (i32 y = 0; y < c.h; y++)
            for (i32 x = 0; x < c.w; x++)
                EXPECT_EQ(cell(c.drawn_column + x, c.drawn_row + y), 0xF400 | code++) << c.what;
        // The cell right of the block must stay empty, which catches a row drawn one cell too
        // wide.
        EXPECT_EQ(cell(c.drawn_column + c.w, c.drawn_row), 0u) << c.what;
    }
}

TEST_F(CellBlocks, the_or_mask_is_ored_and_an_empty_block_writes_nothing) {
    cursor_at(kCursor, 5, 5);
    put_words(kSize, {1, 1});
    ctx.r[4] = kCursor;
    ctx.r[5] = 0x7E;
    ctx.r[6] = kSize;
    // These bits overlap the code on purpose: 0x7E | 0x42 is still 0x7E, while an addition would
    // give 0xC0.
    ctx.r[7] = 0x0042;
    run(f_06036FB0);
    EXPECT_EQ(cell(5, 5), 0x007Eu);
    // A block 0 high writes nothing but still moves by its width.
    put_words(kSize, {3, 0});
    // r4 and r6 are not loaded again, since the writer hands them back unchanged. The cursor
    // stands at 6 after the first block, and 6 + 3 = 9.
    ctx.r[5] = 0x10;
    run(f_06036FB0);
    EXPECT_EQ(cell(6, 5), 0u);
    EXPECT_EQ(column_of(kCursor), 9);
}

TEST_F(CellBlocks, the_fill_clears_the_low_byte_and_keeps_inside_its_rectangle) {
    struct Case {
        const char* what;
        i32 column, row, w, h;
        u32 written; // cells written
    };
    const Case cases[] = {
        {"briefing field", 0, 4, 44, 22, 44 * 22},
        {"four by four", 27, 4, 4, 4, 16},
        {"negative width", 3, 3, -2, 4, 0},
        {"zero height", 3, 3, 4, 0, 0},
    };
    for (const Case& c : cases) {
        // A background other than 0 shows both cells that were missed and cells wrongly cleared
        // outside the rectangle.
        for (u32 k = 0; k < 64 * 64; k++)
            put16(kPlane + 2 * k, 0x1111);
        // The high half is filler: the fill has to take the column from the low halfword.
        ctx.r[4] = u32(c.column) | 0xABCD0000;
        ctx.r[5] = u32(c.row);
        ctx.r[6] = u32(c.w);
        ctx.r[7] = u32(c.h);
        mark_saved();
        // From 0x1234EC5A the fill uses the low halfword 0xEC5A and clears its low byte, giving
        // 0xEC00.
        run_with(f_060371B4, {0x1234EC5A});
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << c.what;
        EXPECT_EQ(ctx.r[15], kStack);
        u32 written = 0;
        for (i32 r = 0; r < 64; r++)
            for (i32 col = 0; col < 64; col++) {
                // A negative width needs no special case: with column 3 and width -2 no column is
                // both at least 3 and below 1.
                const bool inside = col >= c.column && col < c.column + c.w && r >= c.row && r < c.row + c.h;
                EXPECT_EQ(cell(col, r), inside ? 0xEC00u : 0x1111u) << c.what << " " << col << "," << r;
                written += inside;
            }
        EXPECT_EQ(written, c.written) << c.what;
    }
}

// For 3 by 2 cells the total is 5, because the last cell of a row and the last row leave their
// loops without branching back.
TEST_F(CellBlocks, loops_poll_at_their_backward_branches) {
    cursor_at(kCursor, 0, 0);
    put_words(kSize, {3, 2});
    ctx.r[4] = kCursor;
    ctx.r[5] = 1;
    ctx.r[6] = kSize;
    run(f_06036FB0);
    // Two cells after the first of each row, one row after the first.
    EXPECT_EQ(ticks(), 2 * 2 + 1);
}

} // namespace
} // namespace stv_test
