// The two loop-and-stage pages of the bookkeeping run: the total summed on
// entry, the drawing, and the leaving on the confirm key from the second turn.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

// Checks two page routines that differ only in their counter group and texts, so every test loops
// over kPages and holds both to the same expectations. A run seeds the twelve counters, lets the
// page draw and wait until a confirm key ends it, then reads the text cells and the logs of
// prints, fills and service calls. The logs and the wait count live in globals shared by all runs,
// so they are cleared before a run whose results depend on them. A bar starts at column 17 of its
// row, with two bytes to a cell.
u32 bar_cell(u32 row, u32 k) {
    return cell(9 + row, 17) + 2 * k;
}

// The service's read with junk in the high half, which the pages must drop.
void lane_with_high_bits(SH2Context& ctx) {
    // The normal read runs first and leaves its count in r0; only then is the upper half spoiled,
    // so a count of 3 comes back as 0xBEEF0003.
    lane_access_stand_in(ctx);
    ctx.r[0] |= 0xBEEF0000;
}

// The group in other belongs to the opposite page. Filling it with nonzero counts exposes a page
// that sums or prints the wrong group.
struct Page {
    const char* name;
    SH2Fn fn;
    u32 counters, other, caption, heading;
};
const Page kPages[] = {
    {"stage reached", f_060083C6, area::kStageMarkCounters, area::kStageStartCounters, 0x0606076C,
     0x06060794},
    {"play start", f_06008560, area::kStageStartCounters, area::kStageMarkCounters, 0x060607D4, 0x060607FC},
};

class StagePages : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        put_text(kCountFormat, "%5u");
        // The confirm key arrives with the first wait, so a page returns on its own unless a test
        // sets a later wait.
        g_confirm_after = 1;
    }
    // The counts the last run printed, row by row.
    std::vector<u32> counts_printed() const {
        std::vector<u32> counts;
        // Counts are told from the labels and headings by the address of their format text, which
        // no other print is expected to share.
        for (const PrintCall& p : g_prints)
            if (p.text == kCountFormat) counts.push_back(p.arg);
        return counts;
    }
};

TEST_F(StagePages, bars_share_the_pages_own_total_and_skip_zero_rows) {
    // A bar has one cell per full 5 percent of the total, plus one: 50 percent fills 50 / 5 + 1 =
    // 11 cells and 100 percent fills 21. Twelve equal maxima give 8 percent each, so 2 cells;
    // their sum, 786420, does not fit in 16 bits. A zero count gets no bar, which also covers a
    // total of zero.
    struct Case {
        const char* name;
        u32 counts[12];
        int filled[12]; // -1: no bar
    } cases[] = {
        {"all zero", {}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"one counter", {0, 0, 0, 0, 0, 0, 0, 9}, {-1, -1, -1, -1, -1, -1, -1, 21, -1, -1, -1, -1}},
        {"halves and a zero row", {50, 0, 25, 25}, {11, -1, 6, 6, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"all at the maximum",
         {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Page& page : kPages)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << page.name << ": " << c.name);
            g_prints.clear();
            g_waits = 0;
            // A confirm key still set from the run before would otherwise be present on entry.
            put8(kSystemPressed, 0);
            for (u32 i = 0; i < 12; i++) {
                put_lane16(page.counters + 4 * i, c.counts[i]);
                put_lane16(page.other + 4 * i, 1000 + i); // the other page's group
            }
            mark_saved();
            run(page.fn);
            expect_saved();
            EXPECT_EQ(counts_printed(), std::vector<u32>(c.counts, c.counts + 12));
            for (u32 row = 0; row < 12; row++)
                for (u32 k = 0; k < kBarCells; k++) {
                    // 0x0A00 is the word the page's opening fill spreads over the text cells, so a
                    // row without a bar still shows it. An empty cell inside a bar has a different
                    // value.
                    const u32 want = c.filled[row] < 0        ? 0x0A00u
                                     : int(k) < c.filled[row] ? kFilledCell
                                                              : kEmptyCell;
                    ASSERT_EQ(cell_at(bar_cell(row, k)), want) << "row " << row << " cell " << k;
                }
        }
}

TEST_F(StagePages, only_the_low_16_bits_of_a_read_count) {
    stand_in(kLaneAccessEntry, lane_with_high_bits);
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        g_prints.clear();
        g_service_calls.clear();
        g_waits = 0;
        put8(kSystemPressed, 0);
        // The other ten counters are zero, so the total is 4 and the shares are exact: 6 cells for
        // 25 percent and 16 for 75. Junk reaching the sum or a share would shift these edges.
        put_lane16(page.counters, 1);
        put_lane16(page.counters + 4, 3);
        run(page.fn);
        EXPECT_EQ(cell_at(bar_cell(0, 5)), kFilledCell); // 25 percent of 4
        EXPECT_EQ(cell_at(bar_cell(0, 6)), kEmptyCell);
        EXPECT_EQ(cell_at(bar_cell(1, 15)), kFilledCell); // 75 percent
        EXPECT_EQ(cell_at(bar_cell(1, 16)), kEmptyCell);
        // 12 reads for the total, 12 more while drawing, in address order.
        ASSERT_EQ(g_service_calls.size(), 24u);
        for (u32 i = 0; i < 24; i++)
            EXPECT_EQ(g_service_calls[i],
                      (ServiceCall{kLaneAccessEntry, 0, kAreaBase + page.counters + 4 * (i % 12), 0}));
        put_lane16(page.counters, 0);
        put_lane16(page.counters + 4, 0);
    }
}

TEST_F(StagePages, draws_once_in_order_then_leaves_on_the_confirm_key_from_the_second_turn) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        struct Case {
            // The bits 0x10 and 0x04 of the system keys and 0x02 of port 2 leave the page. The
            // last row sets other bits in both bytes, so a test for any nonzero key would leave
            // too early.
            u32 system, port2, confirm_after, waits;
        } cases[] = {
            // Pressed on entry: still one frame wait before it is read.
            {0x10, 0, 0, 1},
            {0x04, 0, 0, 1},
            {0, 0x02, 0, 1},
            // Other keys do not leave; the key pressed after three waits does.
            {0x28, 0x04, 3, 3},
        };
        for (const Case& c : cases) {
            g_prints.clear();
            g_fills.clear();
            g_waits = 0;
            g_confirm_after = c.confirm_after;
            put8(kSystemPressed, c.system);
            put8(kPort2Pressed, c.port2);
            // Starting at the highest value makes the first wait wrap the counter to 0, so after n
            // waits it reads n - 1: 0 after one wait, 2 after three.
            put32(kFrameCounter, 0xFFFFFFFF);
            run(page.fn);
            EXPECT_EQ(g_waits, c.waits);
            EXPECT_EQ(ld32(kFrameCounter), c.waits - 1);
            EXPECT_EQ(g_fills, (std::vector<ServiceCall>{{kLongFill, kTextCells, 0x800, 0x0A000A00}}));
            // In log order: three texts, two prints from column 17 of row 7, twelve at column 5,
            // twelve counts at column 11 of rows 9 to 20, and the foot. The indexes below rest on
            // this split: 3 + 2 = 5 and 5 + 12 = 17.
            ASSERT_EQ(g_prints.size(), 3u + 2 + 12 + 12 + 1);
            // Comparing arg with itself takes it out of the check; only the place and the text
            // count here.
            EXPECT_EQ(g_prints[0], (PrintCall{cell(3, 5), page.caption, g_prints[0].arg}));
            EXPECT_EQ(g_prints[1], (PrintCall{cell(7, 5), page.heading, g_prints[1].arg}));
            EXPECT_EQ(g_prints[2], (PrintCall{cell(8, 5), 0x060607A4, g_prints[2].arg}));
            EXPECT_EQ(g_prints[3].at, cell(7, 17));
            EXPECT_EQ(g_prints[5].at, cell(9, 5));
            EXPECT_EQ(g_prints[17].at, cell(9, 11));
            EXPECT_EQ(g_prints[28].at, cell(20, 11));
            EXPECT_EQ(g_prints[29], (PrintCall{cell(26, 7), kFootText, g_prints[29].arg}));
        }
    }
}

} // namespace
} // namespace stv_test
