// The hour page: two halves of twelve hours on one total, paged with the move
// key and left with the confirm key.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

// Drives f_060088A8 with scripted keys and reads back which half it shows, what it prints and how
// long its bars are. All 24 counters are summed once on entry, and both halves are then drawn
// against that total. A change of half draws over the screen without clearing it, so the cells
// after a second half can still hold bars of the first; the expected values take this into
// account.
constexpr u32 kCaption0 = 0x06060898, kCaption1 = 0x060608D4;
constexpr u32 kHourLabel = 0x060608C0;

u32 bar_cell(u32 row, u32 k) {
    return cell(9 + row, 21) + 2 * k;
}
// Each hour takes 4 bytes in the area, with its count in 16 bits.
u32 hour_counter(u32 h) {
    return area::kHourCounters + 4 * h;
}
// The right count stays in the low half of r0, so a page that kept the upper half would print and
// add up far larger numbers.
void lane_with_high_bits(SH2Context& ctx) {
    lane_access_stand_in(ctx);
    ctx.r[0] |= 0x7FFF0000;
}

class HourPage : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        put_text(kCountFormat, "%5u");
        put_text(kHourLabel, "%2u-%2u");
    }
    // Each half prints its caption at the same place, so these texts in order tell which halves
    // were shown.
    std::vector<u32> captions() const {
        std::vector<u32> c;
        for (const PrintCall& p : g_prints)
            if (p.at == cell(3, 5)) c.push_back(p.text);
        return c;
    }
    std::vector<u32> counts() const {
        std::vector<u32> c;
        for (const PrintCall& p : g_prints)
            if (p.text == kCountFormat) c.push_back(p.arg);
        return c;
    }
    // Gives -1 when the first bar cell is still blank, otherwise the number of filled cells from
    // the left. The limit of 21 keeps a full bar from running on into the cells behind it.
    int filled(u32 row) const {
        if (cell_at(bar_cell(row, 0)) == 0x0A00) return -1;
        int n = 0;
        while (n < 21 && cell_at(bar_cell(row, n)) == kFilledCell)
            n++;
        return n;
    }
};

// The keys are read from the first wait on, and a move wins over a confirm in the same frame. The
// turn after a move draws the new half and reads no key. In the second case the flip comes at wait
// 1, the confirm at wait 2 is lost and the one at wait 3 leaves.
TEST_F(HourPage, move_key_flips_the_half_and_the_confirm_key_leaves) {
    const Edges none{0, 0}, move{0x08, 0}, move2{0x20, 0}, move_port2{0, 0x04}, confirm{0x10, 0};
    struct Case {
        const char* name;
        Edges on_entry;
        std::vector<Edges> script;
        std::vector<u32> captions;
        u32 waits;
    } cases[] = {
        {"a press on entry is not read", move, {confirm}, {kCaption0}, 1},
        {"paging and exit in one frame page",
         none,
         {{0x18, 0x02}, confirm, confirm},
         {kCaption0, kCaption1},
         3},
        {"two pages show hours 0 to 11 again",
         none,
         {move, none, move2, none, {0, 0x02}},
         {kCaption0, kCaption1, kCaption0},
         5},
        {"a press new only in the drawing turn is lost",
         none,
         {move_port2, confirm, none, {0x04, 0}},
         {kCaption0, kCaption1},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The logs and the wait count carry over between cases, so they are reset before each run.
        g_prints.clear();
        g_fills.clear();
        g_waits = 0;
        g_edge_script = c.script;
        put8(kSystemPressed, c.on_entry.system);
        put8(kPort2Pressed, c.on_entry.port2);
        put32(kStageFrameCounter, 10);
        mark_saved();
        run(f_060088A8);
        expect_saved();
        EXPECT_EQ(captions(), c.captions);
        EXPECT_EQ(g_waits, c.waits);
        // The frame counter goes up by one per wait, in drawing turns as well, starting from 10.
        EXPECT_EQ(ld32(kStageFrameCounter), 10 + c.waits);
        EXPECT_EQ(g_fills.size(), 1u); // a change of half clears nothing
    }
}

TEST_F(HourPage, first_draw_prints_headings_scale_then_the_half_in_order) {
    g_edge_script = {{0x08, 0}, {0, 0}};
    run(f_060088A8);
    // Two headings and two scale lines are printed once; each half then adds 27 prints: caption,
    // 12 labels, 12 counts and 2 lines at the foot. That makes 4 + 27 + 27 = 58.
    ASSERT_EQ(g_prints.size(), 2 + 2 + 1 + 12 + 12 + 2 + (1 + 12 + 12 + 2));
    EXPECT_EQ(g_prints[0], (PrintCall{cell(7, 1), 0x06060868, g_prints[0].arg}));
    EXPECT_EQ(g_prints[1], (PrintCall{cell(8, 1), 0x06060880, g_prints[1].arg}));
    EXPECT_EQ(g_prints[2].at, cell(7, 21));
    EXPECT_EQ(g_prints[3].at, cell(8, 21));
    for (u32 half = 0; half < 2; half++) {
        // The second half starts at index 31, right after the 27 prints of the first, with no
        // headings or scale between them.
        const u32 at = half == 0 ? 4 : 4 + 27;
        EXPECT_EQ(g_prints[at].text, half == 0 ? kCaption0 : kCaption1);
        for (u32 j = 0; j < 12; j++) {
            // The label's argument is the hour itself, so the second half starts at 12 and not at
            // 0 again.
            EXPECT_EQ(g_prints[at + 1 + j], (PrintCall{cell(9 + j, 1), kHourLabel, 12 * half + j}));
            EXPECT_EQ(g_prints[at + 13 + j].at, cell(9 + j, 15));
        }
        EXPECT_EQ(g_prints[at + 25], (PrintCall{cell(25, 6), 0x060608FC, g_prints[at + 25].arg}));
        EXPECT_EQ(g_prints[at + 26], (PrintCall{cell(26, 7), kFootText, g_prints[at + 26].arg}));
    }
    // The label format takes the hour twice: "23-23" on the last row.
    for (u32 k : {0u, 3u})
        EXPECT_EQ(cell_at(cell(20, 1) + 2 * k), 0xCA00u + '2') << k;
    for (u32 k : {1u, 4u})
        EXPECT_EQ(cell_at(cell(20, 1) + 2 * k), 0xCA00u + '3') << k;
}

// One count in each of 24 hours is 4 percent, so 1 cell; a total per half would give 8 percent and
// 2 cells. Likewise 6 in one hour of each half is 50 percent of 12, or 11 cells, and not a full
// bar.
TEST_F(HourPage, both_halves_are_scaled_by_the_one_total_of_24_counts) {
    struct Case {
        const char* name;
        u32 counts[24];
        int filled0[12], filled1[12]; // -1: no bar
    } cases[] = {
        {"all zero",
         {},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"one in every hour",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"all at the maximum",
         {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
          0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // The second half's empty row 5 keeps the first half's full bar.
        {"all in one hour of each half",
         {0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6},
         {-1, -1, -1, -1, -1, 11, -1, -1, -1, -1, -1, -1},
         {-1, -1, -1, -1, -1, 11, -1, -1, -1, -1, -1, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_prints.clear();
        g_waits = 0;
        put8(kSystemPressed, 0);
        for (u32 h = 0; h < 24; h++)
            put_lane16(hour_counter(h), c.counts[h]);
        std::vector<int> seen0;
        g_edge_script = {{0x08, 0}, {0, 0}};
        run(f_060088A8);
        // The move key brings up the second half, so the print log of this one run holds all 24
        // counts in hour order.
        EXPECT_EQ(counts(), std::vector<u32>(c.counts, c.counts + 24));
        for (u32 row = 0; row < 12; row++)
            EXPECT_EQ(filled(row), c.filled1[row]) << "second half, row " << row;
        // The first half alone.
        g_prints.clear();
        g_waits = 0;
        put8(kSystemPressed, 0);
        g_edge_script = {{0x10, 0}};
        // The first half needs a run of its own, because the screen above shows the second half
        // drawn over it. The fill on entry must remove the old bars: in the last case row 11 had
        // 11 cells and has no bar here.
        run(f_060088A8);
        for (u32 row = 0; row < 12; row++)
            EXPECT_EQ(filled(row), c.filled0[row]) << "first half, row " << row;
    }
}

TEST_F(HourPage, reads_24_counters_once_then_each_half_again_and_keeps_the_low_16_bits) {
    stand_in(kLaneAccessEntry, lane_with_high_bits);
    put_lane16(hour_counter(0), 1);
    put_lane16(hour_counter(23), 3);
    g_edge_script = {{0x08, 0}, {0, 0}};
    run(f_060088A8);
    ASSERT_EQ(g_service_calls.size(), 24u + 12 + 12);
    for (u32 i = 0; i < 48; i++) {
        // Calls 0 to 23 are the reads for the total. Calls 24 to 47 are the reads for drawing,
        // hours 0 to 11 and then 12 to 23, so a change of half does not add up the total again.
        const u32 h = i < 24 ? i : i - 24;
        EXPECT_EQ(g_service_calls[i], (ServiceCall{kLaneAccessEntry, 0, kAreaBase + hour_counter(h), 0}));
    }
    EXPECT_EQ(filled(0), 6);   // 25 percent, left by the first half
    EXPECT_EQ(filled(11), 16); // 75 percent
    EXPECT_EQ(counts().front(), 1u);
    EXPECT_EQ(counts().back(), 3u);
}

} // namespace
} // namespace stv_test
