// The input test page and the mark printers.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

constexpr u32 kPlayer1Held = 0x0606ED34, kPlayer2Held = 0x0606ED39;

class InputTest : public MenuTest {};

// Each printer gets only a cell address in r4 and has to choose its text itself. PrintCall
// equality covers all three fields, so the logged arg is copied into the expected value and only
// place and text are really checked.
TEST_F(InputTest, mark_printers_print_their_mark_at_r4) {
    const std::pair<SH2Fn, u32> printers[] = {
        {f_0600776A, kBlankMark}, {f_0600777C, kCursorMark}, {f_0600778E, kEditorCursorMark}};
    for (auto [fn, text] : printers) {
        g_prints.clear();
        mark_saved();
        ctx.r[4] = cell(5, 12);
        run(fn);
        expect_saved();
        EXPECT_EQ(g_prints, (std::vector<PrintCall>{{cell(5, 12), text, g_prints[0].arg}}));
    }
}

TEST_F(InputTest, rows_show_each_players_seven_lines_every_turn) {
    struct Case {
        u8 p1, p2;
    } cases[] = {{0x00, 0xFF}, {0xA5, 0x5A}, {0x08, 0x08}, {0x80, 0x01}};
    // Row i stands for bits[i], not for bit i. 0xA5 sets rows 0, 3, 4 and 6; 0x5A is its
    // complement, so reading the wrong player's byte would flip all seven rows.
    const u32 bits[] = {0x20, 0x10, 0x40, 0x80, 0x01, 0x02, 0x04};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << u32(c.p1) << "/" << u32(c.p2));
        g_prints.clear();
        g_waits = 0;
        put8(kPlayer1Held, c.p1);
        put8(kPlayer2Held, c.p2);
        put8(kSystemPressed, 0x14);                // the press that opened the page
        // Two pairs serve three waits, so the last wait gets the fixture's fallback confirm byte.
        // The frame counter goes from 7 to 10 with them.
        g_edge_script = {{0x2B, 0x04}, {0x10, 0}}; // no exit bits, then player 1's start
        put32(kStageFrameCounter, 7);
        mark_saved();
        run(f_060077BE);
        expect_saved();
        EXPECT_EQ(g_waits, 3u);
        EXPECT_EQ(ld32(kStageFrameCounter), 10u);
        // The three headings are printed once, the seven rows again on each of the two turns.
        ASSERT_EQ(g_prints.size(), 3u + 7 + 7);
        EXPECT_EQ(g_prints[0], (PrintCall{cell(3, 9), 0x060603B8, g_prints[0].arg}));
        EXPECT_EQ(g_prints[1], (PrintCall{cell(7, 9), 0x06060454, g_prints[1].arg}));
        EXPECT_EQ(g_prints[2], (PrintCall{cell(26, 9), 0x0606046C, g_prints[2].arg}));
        for (u32 turn = 0; turn < 2; turn++)
            for (u32 i = 0; i < 7; i++) {
                const PrintCall& p = g_prints[3 + 7 * turn + i];
                EXPECT_EQ(p.at, cell(10 + 2 * i, 9));
                EXPECT_EQ(p.text, 0x06060488 + 0x18 * i);
                EXPECT_EQ(p.arg, (c.p1 & bits[i]) ? kLineSet : kLineClear) << i;
            }
    }
}

TEST_F(InputTest, second_text_is_player_2s_line_and_port_2_leaves) {
    // The print log keeps only the first argument, so row 0's format is replaced by one that shows
    // both. Bit 0x20 is set for player 1 alone, which puts the address of the set text first and
    // that of the clear text second.
    put_text(0x06060488, "%x|%x");
    put8(kPlayer1Held, 0x20);
    put8(kPlayer2Held, 0x00);
    g_edge_script = {{0, 0x02}};
    run(f_060077BE);
    EXPECT_EQ(g_waits, 2u);
    EXPECT_EQ(cells_text(cell(10, 9)), "606044c|6060450");
}

} // namespace
} // namespace stv_test
