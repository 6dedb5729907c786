// The ring refresh: the position wrap, the pieces it hands the copiers
// (pages, first cells and counts) and which ring page each lands in.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

// Runs f_06025314 on one entry and compares the copies it asks for with pages worked out by hand.
// entry_with builds the map and ring, position sets the scroll position, and refresh clears the
// call log before running the routine. The copiers are stubbed, so nothing is moved; a test reads
// their arguments back through copies(). A map page lands in the ring page given by its row and
// column modulo the ring size.
constexpr u32 kPageMap = 0x06040000;
constexpr u32 kPageData = 0x06200000;
constexpr u32 kRing = 0x25E00000;
constexpr u32 kAttributes = 0x060C9D4C;

class RingRefresh : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        divisions();
        stub<0x060275CC>();
        stub<0x060276AC>();
        e = linked_entry(2);
    }
    // A map of w x h pages numbered row * 16 + column + 1, a ring of rw x rh pages.
    void entry_with(u16 w, u16 h, u16 rw, u16 rh, u16 cell, bool attributes) {
        // Call this before position and refresh. The page numbers it writes start at 1 and differ
        // per map place, so a source address tells which map page was read.
        put16(e + entry::kMapWidth, w);
        put16(e + entry::kMapHeight, h);
        put16(e + entry::kRingWidth, rw);
        put16(e + entry::kRingHeight, rh);
        put16(e + entry::kCellSize, cell);
        put32(e + entry::kPageMap, kPageMap);
        put32(e + entry::kPageData, kPageData);
        for (u32 row = 0; row < h; row++)
            for (u32 col = 0; col < w; col++)
                put16(kPageMap + 2 * (row * w + col), row * 16 + col + 1);
        for (u32 p = 0; p < 16; p++) {
            // Ring pages lie 0x1000 bytes apart, room for 32 x 32 cells of four bytes. Attribute
            // pages lie 0x800 apart, which fits two-byte cells.
            put32(e + entry::kRingPages + 4 * p, kRing + p * 0x1000);
            put32(e + entry::kAttributePages + 4 * p, kAttributes + p * 0x800);
        }
        put32(e + entry::kAttributeTable, attributes ? 0x06050000 : 0);
    }
    void position(u16 x, u16 y) {
        // The nonzero fractions are there so that a wrap which disturbs the lower half is noticed.
        put32(e + entry::kPosX, u32(x) << 16 | 0x8000);
        put32(e + entry::kPosY, u32(y) << 16 | 0x4000);
    }
    std::vector<Call> copies() const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.address == 0x060275CC || c.address == 0x060276AC) v.push_back(c);
        return v;
    }
    void refresh() {
        g_calls.clear();
        ctx.r[4] = e;
        run(f_06025314);
    }
    u32 e = 0;
};

TEST_F(RingRefresh, whole_pages_when_the_position_is_in_a_page_first_cell) {
    entry_with(4, 4, 2, 2, 2, false);
    // 527 is page column 1, pixel 15, still inside the first 16-pixel cell, so no column is cut.
    // 1024 is the top of page row 2.
    position(512 + 15, 1024);
    refresh();
    const auto c = copies();
    ASSERT_EQ(c.size(), 4u);
    // Rows outer (page rows 2, then 1), columns inner (page columns 1, then 0).
    const u32 pages[4][2] = {{2, 1}, {2, 0}, {1, 1}, {1, 0}};
    for (u32 i = 0; i < 4; i++) {
        const u32 row = pages[i][0], col = pages[i][1];
        // Map page row 2, column 1 goes to ring page 0 * 2 + 1 = 1, and its number 34 puts the
        // source at 34 * 2048 bytes.
        const u32 ring = (row % 2) * 2 + col % 2;
        EXPECT_EQ(c[i].r4, kRing + ring * 0x1000) << i;
        EXPECT_EQ(c[i].r5, kPageData + (row * 16 + col + 1) * 2 * 1024) << i;
        EXPECT_EQ(c[i].r6, e);
        EXPECT_EQ(c[i].r7, 32u);
        EXPECT_EQ(c[i].stack[0], 32u);
        EXPECT_EQ(c[i].stack[1], 0u); // no attribute table
    }
}

TEST_F(RingRefresh, a_page_cut_by_the_window_comes_in_two_pieces) {
    entry_with(3, 3, 2, 2, 2, true);
    position(0, 600); // page row 1, cell row 5; page column 0, cell column 0
    refresh();
    const auto c = copies();
    // Three row pieces times two columns. 600 - 512 = 88 pixels is cell row 5, so one ring row
    // takes 5 rows from page row 2 and the other 27 from page row 0.
    ASSERT_EQ(c.size(), 6u);
    struct Want {
        u32 row, col, first_row, rows;
    };
    // Column pieces: page column 0, then -1, which wraps to 2.
    const Want kWant[] = {{1, 0, 0, 32}, {1, 2, 0, 32}, {2, 0, 0, 5},
                          {2, 2, 0, 5},  {0, 0, 5, 27}, {0, 2, 5, 27}};
    for (u32 i = 0; i < 6; i++) {
        const Want& w = kWant[i];
        const u32 ring = (w.row % 2) * 2 + w.col % 2;
        // Two bytes times 32 cells for each row skipped: starting at row 5 gives 320. Source, ring
        // and attribute addresses all move by the same amount.
        const u32 offset = 2 * 32 * w.first_row;
        EXPECT_EQ(c[i].r4, kRing + ring * 0x1000 + offset) << i;
        EXPECT_EQ(c[i].r5, kPageData + (w.row * 16 + w.col + 1) * 2048 + offset) << i;
        EXPECT_EQ(c[i].stack[0], w.rows) << i;
        EXPECT_EQ(c[i].stack[1], kAttributes + ring * 0x800 + 64 * w.first_row) << i;
    }
}

TEST_F(RingRefresh, pieces_across_for_a_four_page_ring_with_four_byte_cells) {
    entry_with(8, 4, 4, 2, 4, false);
    // Page column 3, cell column 7. Page columns 2 to 4 come whole; ring column 1 is shared by the
    // first 7 columns of page 5 and the last 25 of page 1.
    position(512 * 3 + 16 * 7, 0);
    refresh();
    const auto c = copies();
    ASSERT_EQ(c.size(), 10u); // 2 rows of 5 pieces
    const u32 cols[5] = {2, 3, 4, 5, 1}, first[5] = {0, 0, 0, 0, 7}, counts[5] = {32, 32, 32, 7, 25};
    for (u32 i = 0; i < 5; i++) {
        EXPECT_EQ(c[i].address, 0x060276ACu);
        EXPECT_EQ(c[i].r7, counts[i]) << i;
        EXPECT_EQ(c[i].r4, kRing + (cols[i] % 4) * 0x1000 + 4 * first[i]) << i;
        EXPECT_EQ(c[i].r5, kPageData + (cols[i] + 1) * 4096 + 4 * first[i]) << i;
    }
}

TEST_F(RingRefresh, position_past_the_map_wraps_and_the_edge_itself_stays) {
    struct Case {
        u16 x, want;
    };
    // The map is two pages or 1024 pixels wide. The wrap happens above the width and not at it:
    // 1025 becomes 1, but 1024 stays.
    const Case kCases[] = {{1024, 1024}, {1025, 1}, {1500, 476}, {0, 0}};
    for (const Case& c : kCases) {
        entry_with(2, 2, 2, 2, 2, false);
        position(c.x, 0);
        refresh();
        EXPECT_EQ(get16(e + entry::kPosX), c.want) << c.x;
        EXPECT_EQ(get16(e + entry::kPosX + 2), 0x8000u);
        EXPECT_EQ(get16(e + entry::kPosY + 2), 0x4000u);
    }
}

TEST_F(RingRefresh, other_cell_sizes_copy_nothing_but_still_wrap) {
    entry_with(2, 2, 2, 2, 3, false);
    // 1030 - 1024 = 6, so the wrap must come before or apart from the choice of copier.
    position(1030, 0);
    refresh();
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(get16(e + entry::kPosX), 6u);
}

} // namespace
