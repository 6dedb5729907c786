// The play-log page: newest record first across eight sub-pages in a ring,
// and the row printer's fields.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

constexpr u32 kBuffer = 0x06070000;
// A row is 0x80 bytes and a cell is 2, so 8 * 0x80 + 2 * 1 gives the offset 0x402.
constexpr u32 kRowCell = 0x25E5E402; // row 8, column 1
constexpr u32 kSubPageFormat = 0x06060A58;

std::vector<u32> g_reads;
// Stands in for the routine that fetches a record: r5 is the record index, r4 the buffer. The 13
// zero bytes leave bit 7 of the flags clear, so the row printer takes its short path and only the
// order of the reads matters.
void record_reader(SH2Context& ctx) {
    g_reads.push_back(ctx.r[5]);
    for (u32 k = 0; k < 13; k++)
        st8(ctx.r[4] + k, 0); // an empty record
    rts(ctx);
}

class PlayLog : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_reads.clear();
        put_text(0x06060C74, "-");
        put_text(0x06060CA0, "%02u:%02u");
        put_text(0x06060CAC, "%u'%u");
        put_text(0x06060CBC, "%u");
        put_text(0x06060CCC, "X");
        put_text(kSubPageFormat, "%u/%u");
    }
    // Lays out the 13-byte record: four single bytes, the score at 4, the duration at 8 and the
    // three name bytes at 10.
    void put_record(u8 flags, u8 stages, u8 hour, u8 minute, u32 score, u16 duration, u8 n0, u8 n1, u8 n2) {
        put_bytes(kBuffer, {flags, stages, hour, minute});
        put32(kBuffer + 4, score);
        put16(kBuffer + 8, duration);
        put_bytes(kBuffer + 10, {n0, n1, n2});
    }
    // Blanks 64 cells first, since at() reads up to the first cell whose high byte is not 0xCA and
    // would otherwise run on into text of an earlier case.
    void print_row() {
        for (u32 k = 0; k < 64; k++)
            st16(kRowCell + 2 * k, 0x0A00);
        g_prints.clear();
        mark_saved();
        ctx.r[4] = kRowCell;
        ctx.r[5] = kBuffer;
        run(f_06009396);
        expect_saved();
    }
    std::string at(u32 column) const { return cells_text(kRowCell + 2 * (column - 1)); }
};

// 0x7F sets all the flags except bit 7, the one that marks a used record. The other fields are
// filled in to show that they are ignored.
TEST_F(PlayLog, empty_record_row_shows_only_the_first_text) {
    put_record(0x7F, 0xFF, 1, 2, 3, 4, 'A', 'B', 'C');
    print_row();
    EXPECT_EQ(g_prints, (std::vector<PrintCall>{{kRowCell, 0x06060C74, g_prints[0].arg}}));
    EXPECT_EQ(at(1), "-");
}

// Flags: the low bits are added to 0x40 for the ship letter, bit 4 selects player 2, and a clear
// bit 3 adds the X. Stages hold two groups of one bit and three bits, each shown plus one: 0xB5 is
// 1 011 0 101, hence 2416. Duration counts fifteenths of a second: 65535 / 15 = 4369 = 72 * 60 +
// 49. The score keeps its last seven digits.
TEST_F(PlayLog, row_shows_each_field_of_a_record) {
    struct Case {
        u8 flags, stages, hour, minute;
        u32 score;
        u16 duration;
        u8 names[3];
        u32 ship_cell, player_cell;
        const char *start, *stages_text, *duration_text, *score_text;
        u32 name_cells[3];
        bool unflagged;
    } cases[] = {
        {0x92,
         0xB5,
         23,
         59,
         12345678,
         0,
         {0x41, 0xFF, 0x20},
         0xCA42,
         0xCA32,
         "23:59",
         "2416",
         "0'0",
         "2345678",
         {0xCA41, 0xC9FF, 0xCA20},
         true},
        {0x88,
         0x00,
         0,
         0,
         0xFFFFFFFF,
         65535,
         {'Z', 'Y', 'X'},
         0xCA40,
         0xCA31,
         "00:00",
         "1111",
         "72'49",
         "4967295",
         {0xCA5A, 0xCA59, 0xCA58},
         false},
        {0x83,
         0x7F,
         200,
         250,
         9999999,
         15,
         {0x80, 0x7F, 0},
         0xCA43,
         0xCA31,
         "00:10",
         "1828",
         "0'1",
         "9999999",
         {0xC980, 0xCA7F, 0xCA00},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << u32(c.flags));
        put_record(c.flags, c.stages, c.hour, c.minute, c.score, c.duration, c.names[0], c.names[1],
                   c.names[2]);
        print_row();
        EXPECT_EQ(cell_at(kRowCell), c.ship_cell);
        EXPECT_EQ(cell_at(kRowCell + 4), c.player_cell);
        EXPECT_EQ(at(7), c.start);
        // The four digits stand in every other cell, so they are picked singly; the cast to char
        // drops the 0xCA high byte.
        const std::string stages = {char(cell_at(kRowCell + 24)), char(cell_at(kRowCell + 28)),
                                    char(cell_at(kRowCell + 32)), char(cell_at(kRowCell + 36))};
        EXPECT_EQ(stages, c.stages_text);
        EXPECT_EQ(at(21), c.duration_text);
        EXPECT_EQ(at(28), c.score_text);
        // Name bytes are added to 0xCA00 as signed values: 0xFF gives 0xC9FF and 0x80 gives
        // 0xC980.
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(cell_at(kRowCell + 70 + 2 * k), c.name_cells[k]) << k;
        EXPECT_EQ(cell_at(kRowCell + 78), c.unflagged ? 0xCA00u + 'X' : 0x0A00u);
        EXPECT_EQ(g_prints.size(), c.unflagged ? 5u : 4u);
    }
}

TEST_F(PlayLog, sub_pages_list_the_log_newest_first_in_a_ring) {
    stand_in(0x06004C98, record_reader);
    const Edges next{0x08, 0}, none{0, 0};
    struct Case {
        u32 next_index;
        // The stored index is the next slot to write, so the newest record is the one before it,
        // and 0 wraps to 119. Values above 120 also start at 119.
        u32 first_read; // the newest record, the first row of sub-page 1
    } cases[] = {{120, 119}, {5, 4}, {0, 119}, {1, 0}, {121, 119}, {255, 119}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next_index);
        g_reads.clear();
        g_prints.clear();
        g_fills.clear();
        g_waits = 0;
        put8(kSystemPressed, 0);
        stored(area::kPlayLogNext) = u8(c.next_index);
        // Eight next presses, each followed by the drawing turn, then leave.
        g_edge_script.clear();
        // Even presses use the system byte's 0x08, odd ones port 2's 0x04, so both ways of turning
        // are covered. Sixteen pairs are used up, and the seventeenth wait brings the confirm byte
        // that leaves.
        for (u32 k = 0; k < 8; k++) {
            g_edge_script.push_back(k % 2 ? Edges{0, 0x04} : next);
            g_edge_script.push_back(none);
        }
        mark_saved();
        run(f_06008DEC);
        expect_saved();
        // Nine drawings of 15 rows: eight sub-pages cover the 120 records and the eighth press
        // comes back to the first.
        ASSERT_EQ(g_reads.size(), 9u * 15);
        for (u32 i = 0; i < g_reads.size(); i++)
            ASSERT_EQ(g_reads[i], (c.first_read + 120 * 2 - i % 120) % 120) << "read " << i;
        std::vector<std::string> captions;
        for (const PrintCall& p : g_prints)
            if (p.text == kSubPageFormat) captions.push_back(std::to_string(p.arg));
        EXPECT_EQ(captions, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "1"}));
        EXPECT_EQ(cells_text(cell(3, 5)), "1/8");
        EXPECT_EQ(g_fills.size(), 1u); // cleared on entry only
        EXPECT_EQ(g_waits, 17u);
    }
}

TEST_F(PlayLog, next_and_leave_in_one_frame_turn_the_sub_page_and_stay) {
    stand_in(0x06004C98, record_reader);
    stored(area::kPlayLogNext) = 30;
    // In the second case the turn wins over port 2's leave press. The 0x10 that follows falls in
    // the drawing turn and is not acted on, so only the third pair's 0x04 leaves, after three
    // waits.
    struct Case {
        const char* name;
        Edges on_entry;
        std::vector<Edges> script;
        u32 sub_pages, waits;
    } cases[] = {
        {"a leave press on entry is not read", {0x14, 0x02}, {{0x10, 0}}, 1, 1},
        {"next and leave together", {0, 0}, {{0x28, 0x02}, {0x10, 0}, {0x04, 0}}, 2, 3},
        {"leave on port 2", {0, 0}, {{0, 0x02}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_reads.clear();
        g_waits = 0;
        g_edge_script = c.script;
        put8(kSystemPressed, c.on_entry.system);
        put8(kPort2Pressed, c.on_entry.port2);
        run(f_06008DEC);
        EXPECT_EQ(g_reads.size(), 15u * c.sub_pages);
        EXPECT_EQ(g_waits, c.waits);
        EXPECT_EQ(g_reads.front(), 29u); // each visit starts again with the newest
    }
}

} // namespace
} // namespace stv_test
