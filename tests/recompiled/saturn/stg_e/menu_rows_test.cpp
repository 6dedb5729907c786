// The menu rows and the row panel: which rectangle is drawn, the adder the
// real copy applies to the cells, and the panel chosen by row and blink phase.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kCopy = 0x0601159E;
constexpr u32 kPanelMapLong = 0x060EFB1C;
constexpr u32 kMenuRow = 0x060EFB11;
constexpr u32 kRects = 0x060EC9E4;
constexpr u32 kPanelIndex = 0x060ECA1A;
constexpr u32 kPanelCells = 0x060ECA0C;
constexpr u32 kFrameCounter = 0x0609010C;
constexpr u32 kPanelMap = 0x00210000;
constexpr u32 kMenuMap = 0x25E78000;

using MenuRowsTest = StgETest;

// A rectangle is four words, so rows are 8 bytes apart. Source and destination are cell numbers,
// not byte offsets: each counts double when it becomes an address.
void rect(u32 row, u32 source, u32 destination, u32 width, u32 rows) {
    put_words(kRects + 8 * row, {u16(source), u16(destination), u16(width), u16(rows)});
}

// The copy itself is not replaced here, so the cells are checked as they land. The row 0x103 must
// act as row 3, and the adder 0x11000 as 0x1000: just the low byte of one and the low word of the
// other count.
TEST_F(MenuRowsTest, a_row_is_its_rectangle_with_the_adder_s_palette_bits) {
    put32(kPanelMapLong, kPanelMap);
    for (u32 k = 0; k < 0x400; k++)
        put16(kPanelMap + 2 * k, 0x5000 + k);
    rect(3, 0x42, 0x105, 3, 2);
    struct Case {
        u32 r4, r5, top_bits;
    } const cases[] = {{3, 0, 0x0000}, {0x103, 0x1000, 0x1000}, {3, 0x11000, 0x1000}, {3, 0x3000, 0x3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r5);
        // Fills the area around the rectangle with a value no copied cell can have, so a copy that
        // is too wide or too tall shows up.
        for (u32 at = kMenuMap + 0x180; at < kMenuMap + 0x400; at += 2)
            st16(at, 0xEEEE);
        ctx.r[5] = c.r5;
        run(p_stg_e::f_060E6BD4, c.r4);
        for (u32 row = 0; row < 4; row++)
            for (u32 col = 0; col < 5; col++) {
                // Starts one cell left of the rectangle and steps 64 cells a row, so the 4 by 5
                // window holds the 2 by 3 rectangle, a column on either side and two rows beneath.
                const u32 at = kMenuMap + 2 * (0x105 + 64 * row + col) - 2;
                const bool inside = row < 2 && col >= 1 && col <= 3;
                const u32 source = 0x5000 + 0x42 + 64 * row + col - 1;
                // The top four bits of the source cell are dropped before the adder goes on. The
                // first cell is 0x5000 + 0x42 = 0x5042, which with the adder 0x1000 must land as
                // 0x1042.
                ASSERT_EQ(ld16(at), inside ? (source & 0x0FFF) + c.top_bits : 0xEEEEu) << row << " " << col;
            }
    }
}

TEST_F(MenuRowsTest, row_arguments_and_an_empty_rectangle) {
    record<kCopy>();
    put32(kPanelMapLong, kPanelMap);
    rect(4, 0x10, 0x20, 0, 7);
    // The low word 0x8001 is passed on sign-extended as 0xFFFF8001. The width of 0 is handed to
    // the copy as it stands; the call is still made.
    ctx.r[5] = 0x00018001;
    run(p_stg_e::f_060E6BD4, 4);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], (Call{kCopy, kPanelMap + 0x20, kMenuMap + 0x40, 0, 7, 0xFFFF8001}));
}

TEST_F(MenuRowsTest, the_panel_follows_row_and_blink_phase) {
    record<kCopy>();
    put32(kPanelMapLong, kPanelMap);
    // Seven panel words, then the index bytes right after them.
    for (u32 k = 0; k < 7; k++)
        put16(kPanelCells + 2 * k, 0x100 * (k + 1));
    // The index byte 0xFF must be read as 255, not as -1, so a word is placed 2 * 255 bytes into
    // the panel words for it to find.
    put16(kPanelCells + 2 * 0xFF, 0x7ABC);
    put_bytes(kPanelIndex, {0, 1, 2, 3, 4, 5, 6, 0, 3, 0xFF});
    // The index byte is at 2 * row, plus 1 when bit 0x20 of the frame counter is clear. Row 2 at
    // frame 0x20 reads byte 4, which picks the fifth word, 0x500; at frame 0x40 it reads byte 5
    // and gets 0x600.
    struct Case {
        u32 frames;
        u8 row;
        u32 cell;
    } const cases[] = {
        {0x20, 2, 0x500}, {0x40, 2, 0x600},       {0x3F, 0, 0x100},
        {0, 0, 0x200},    {0xFFFFFFE0, 4, 0x400}, {0x1F, 4, 0x7ABC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        log().clear();
        put32(kFrameCounter, c.frames);
        put_bytes(kMenuRow, {c.row});
        run(p_stg_e::f_060E6C7E, 0);
        ASSERT_EQ(log().size(), 1u);
        // Row and phase change the source alone: the destination, the size of 32 by 4 and the
        // adder 1 stay the same in every case.
        EXPECT_EQ(log()[0], (Call{kCopy, kPanelMap + 2 * c.cell, 0x25E78D96, 32, 4, 1}));
    }
}

} // namespace
} // namespace stg_e_test
