// The counter pages of the bookkeeping run (loop-and-stage and ships): the
// total summed on entry, the drawing, and the leaving on the confirm key from
// the second turn.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

// The service's read with junk in the high half, which the pages must drop.
void lane_with_high_bits(SH2Context& ctx) {
    // The normal read has to run first, because it puts the count in r0; the junk is then added
    // above it.
    lane_access_stand_in(ctx);
    ctx.r[0] |= 0xBEEF0000;
}

// Describes one counter page as data: its routine, its counter group and where each text and bar
// belongs. The same checks can then run over pages that differ only in rows, columns and text
// addresses.
struct Page {
    const char* name;
    SH2Fn fn;
    u32 counters, other; // this page's group and a neighbouring one
    u32 rows, caption, heading, sub_heading, bar_column;
    u32 heading_column, labels, label_size, label_column;
};
// The two pages share labels and sub-heading and have each other's group as neighbour, so a page
// that summed the wrong one of the two would be caught.
const Page kStagePages[] = {
    {"stage reached", f_060083C6, area::kStageMarkCounters, area::kStageStartCounters, 12, 0x0606076C,
     0x06060794, 0x060607A4, 17, 5, 0x06060BF4, 8, 5},
    {"play start", f_06008560, area::kStageStartCounters, area::kStageMarkCounters, 12, 0x060607D4,
     0x060607FC, 0x060607A4, 17, 5, 0x06060BF4, 8, 5},
};
const Page kShipPage = {"ships", f_060086DC, area::kShipCounters, area::kHourCounters,
                        3,       0x0606080C, 0x06060830,          0x06060840,
                        18,      5,          0x06060850,          8,
                        5};
// The widest labels of the four pages, 0x10 bytes apart and starting in column 1, which moves the
// bars out to column 21 and the counts to column 15.
const Page kDurationPage = {"play durations",
                            f_06008B94,
                            area::kPlayTimeCounters,
                            area::kShipCounters,
                            16,
                            0x06060920,
                            0x06060940,
                            0x06060880,
                            21,
                            1,
                            0x06060958,
                            0x10,
                            1};
const Page kAllPages[] = {kStagePages[0], kStagePages[1], kShipPage, kDurationPage};

class CounterPages : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        put_text(kCountFormat, "%5u");
        // The page leaves after its first wait unless a test sets another value.
        g_confirm_after = 1;
    }
    // Several runs share one test, so the logs must be emptied between them. The pressed bytes are
    // cleared too, or a key from the last run would still be down when the next page starts.
    void reset_run() {
        g_prints.clear();
        g_fills.clear();
        g_service_calls.clear();
        g_waits = 0;
        put8(kSystemPressed, 0);
        put8(kPort2Pressed, 0);
    }
    // The counts the last run printed, row by row.
    std::vector<u32> counts_printed() const {
        // The count is the argument of the print, so it can be checked without reading digits from
        // the screen.
        std::vector<u32> counts;
        for (const PrintCall& p : g_prints)
            if (p.text == kCountFormat) counts.push_back(p.arg);
        return counts;
    }
    static u32 bar_cell(const Page& page, u32 row, u32 k) { return cell(9 + row, page.bar_column) + 2 * k; }

    // Both arrays are sized for the 16-row page, and smaller pages use the first entries. Counts
    // left out are 0, which is useful, but a left-out bar length is also 0 and not -1, so the
    // lengths must be listed for every row the page has.
    struct Case {
        const char* name;
        u32 counts[16];
        int filled[16]; // -1: no bar
    };
    // Loads the page's own group with the case and the neighbouring group with 1000 and up, runs
    // the page and compares counts and bars. A total that took in the neighbour would shrink the
    // bars; a read from the wrong group would show in the counts.
    void check_bars(const Page& page, const Case& c) {
        SCOPED_TRACE(testing::Message() << page.name << ": " << c.name);
        reset_run();
        for (u32 i = 0; i < page.rows; i++) {
            put_lane16(page.counters + 4 * i, c.counts[i]);
            put_lane16(page.other + 4 * i, 1000 + i);
        }
        mark_saved();
        run(page.fn);
        expect_saved();
        EXPECT_EQ(counts_printed(), std::vector<u32>(c.counts, c.counts + page.rows));
        for (u32 row = 0; row < page.rows; row++)
            for (u32 k = 0; k < kBarCells; k++) {
                // A row without a bar keeps 0x0A00, the blank that the page's opening fill puts in
                // every text cell.
                const u32 want = c.filled[row] < 0        ? 0x0A00u
                                 : int(k) < c.filled[row] ? kFilledCell
                                                          : kEmptyCell;
                // A failed assertion ends only this helper, so one wrong cell does not produce a
                // whole screen of messages and the caller still goes on to the next case.
                ASSERT_EQ(cell_at(bar_cell(page, row, k)), want) << "row " << row << " cell " << k;
            }
    }
};

// The halves case adds up to 100: 50 percent fills 10 + 1 cells and 25 percent 5 + 1. Twelve
// counts of 0xFFFF add up to 786420, which needs more than 16 bits; each is then 8 percent, or 2
// cells.
TEST_F(CounterPages, stage_bars_share_the_pages_own_total_and_skip_zero_rows) {
    const Case cases[] = {
        {"all zero", {}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"one counter", {0, 0, 0, 0, 0, 0, 0, 9}, {-1, -1, -1, -1, -1, -1, -1, 21, -1, -1, -1, -1}},
        {"halves and a zero row", {50, 0, 25, 25}, {11, -1, 6, 6, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"all at the maximum",
         {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Page& page : kStagePages)
        for (const Case& c : cases)
            check_bars(page, c);
}

// Three equal counts are 33 percent each, so 6 + 1 = 7 cells, also at the maximum of 0xFFFF.
TEST_F(CounterPages, ship_bars_share_the_three_counts) {
    const Case cases[] = {
        {"all zero", {}, {-1, -1, -1}},
        {"one ship only", {0, 7, 0}, {-1, 21, -1}},
        {"quarters and a half", {1, 1, 2}, {6, 6, 11}},
        {"all at the maximum", {0xFFFF, 0xFFFF, 0xFFFF}, {7, 7, 7}},
    };
    for (const Case& c : cases)
        check_bars(kShipPage, c);
}

// With 3 and 1 the shares are 75 and 25 percent, so 16 and 6 cells. Sixteen equal counts are 6
// percent each, which fills 2 cells.
TEST_F(CounterPages, duration_bars_share_the_sixteen_counts) {
    const Case cases[] = {
        {"all zero", {}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"one class only",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 21}},
        {"a zero row among bars", {3, 0, 1}, {16, -1, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"all at the maximum",
         {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
          0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases)
        check_bars(kDurationPage, c);
}

TEST_F(CounterPages, only_the_low_16_bits_of_a_read_count) {
    stand_in(kLaneAccessEntry, lane_with_high_bits);
    for (const Page& page : kAllPages) {
        SCOPED_TRACE(page.name);
        reset_run();
        put_lane16(page.counters, 1);
        put_lane16(page.counters + 4, 3);
        run(page.fn);
        // Each pair of checks finds the end of a bar: cell 5 is the last of 6 filled cells and
        // cell 6 the first empty one. Junk left in the total or in a count would move that border.
        EXPECT_EQ(cell_at(bar_cell(page, 0, 5)), kFilledCell); // 25 percent of 4
        EXPECT_EQ(cell_at(bar_cell(page, 0, 6)), kEmptyCell);
        EXPECT_EQ(cell_at(bar_cell(page, 1, 15)), kFilledCell); // 75 percent
        EXPECT_EQ(cell_at(bar_cell(page, 1, 16)), kEmptyCell);
        // The reads for the total, then the same reads again while drawing.
        ASSERT_EQ(g_service_calls.size(), 2 * page.rows);
        for (u32 i = 0; i < 2 * page.rows; i++)
            EXPECT_EQ(g_service_calls[i],
                      (ServiceCall{kLaneAccessEntry, 0, kAreaBase + page.counters + 4 * (i % page.rows), 0}));
        put_lane16(page.counters, 0);
        put_lane16(page.counters + 4, 0);
    }
}

TEST_F(CounterPages, draws_once_in_order_then_leaves_on_the_confirm_key_from_the_second_turn) {
    struct Case {
        u32 system, port2, confirm_after, waits;
    } cases[] = {
        // Pressed on entry: still one frame wait before it is read.
        {0x10, 0, 0, 1},
        {0x04, 0, 0, 1},
        {0, 0x02, 0, 1},
        // Other keys do not leave; the key pressed after three waits does.
        {0x28, 0x04, 3, 3},
    };
    // Every page goes through every key case, as the pages are expected to share one way of
    // waiting and leaving.
    for (const Page& page : kAllPages)
        for (const Case& c : cases) {
            SCOPED_TRACE(page.name);
            reset_run();
            g_confirm_after = c.confirm_after;
            put8(kSystemPressed, c.system);
            put8(kPort2Pressed, c.port2);
            // The first step wraps the counter to 0, so it ends one below the number of waits: 0
            // after one wait and 2 after three.
            put32(kStageFrameCounter, 0xFFFFFFFF);
            mark_saved();
            run(page.fn);
            expect_saved();
            EXPECT_EQ(g_waits, c.waits);
            EXPECT_EQ(ld32(kStageFrameCounter), c.waits - 1);
            // One fill in the whole run, also with three waits, shows that the later turns do not
            // draw the page again.
            EXPECT_EQ(g_fills, (std::vector<ServiceCall>{{kLongFill, kTextCells, 0x800, 0x0A000A00}}));
            const u32 n = page.rows;
            // Three headings, two scale lines, n labels, n counts and the foot line: 30 prints for
            // 12 rows, 12 for 3 rows and 38 for 16 rows.
            ASSERT_EQ(g_prints.size(), 3 + 2 + n + n + 1);
            EXPECT_EQ(g_prints[0], (PrintCall{cell(3, 5), page.caption, g_prints[0].arg}));
            EXPECT_EQ(g_prints[1], (PrintCall{cell(7, page.heading_column), page.heading, g_prints[1].arg}));
            EXPECT_EQ(g_prints[2],
                      (PrintCall{cell(8, page.heading_column), page.sub_heading, g_prints[2].arg}));
            EXPECT_EQ(g_prints[3].at, cell(7, page.bar_column));
            EXPECT_EQ(g_prints[4].at, cell(8, page.bar_column));
            // All labels come before the first count, so the counts start at index 5 + n. Each
            // count stands six columns left of its bar.
            for (u32 i = 0; i < n; i++) {
                EXPECT_EQ(g_prints[5 + i].at, cell(9 + i, page.label_column));
                EXPECT_EQ(g_prints[5 + i].text, page.labels + page.label_size * i);
                EXPECT_EQ(g_prints[5 + n + i].at, cell(9 + i, page.bar_column - 6));
            }
            EXPECT_EQ(g_prints.back(), (PrintCall{cell(26, 7), kFootText, g_prints.back().arg}));
        }
}

} // namespace
} // namespace stv_test
