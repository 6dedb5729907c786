// The map row streaming: rows crossed by the y step in either direction, each
// written ring-wide from the next script row, the target row's wrap, the
// object band, the position's wrap and the x and z steps after it.
#include "tests/recompiled/arcade/stv/stage_background/map_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;
namespace st = bg::stream;

// One piece of a streamed row: where it lands, where it comes from.
struct Piece {
    u32 ring_page, target_row, map_page, source_row, start, width;
    bool operator==(const Piece&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "{ring " << p.ring_page << " row " << p.target_row << ", map " << p.map_page << " row "
              << p.source_row << ", from " << p.start << " x" << p.width << "}";
}

class RowStreaming : public MapLayerTest {
  protected:
    // A move from integer y0 to y1 at integer x.
    void move(u32 x, i32 y0, i32 y1, u32 flags = 0x8100) {
        put16(field(en::kFlags), flags);
        position(x << 16, u32(y0) << 16);
        put32(field(en::kVelocityY), u32(y1 - y0) << 16);
        g_calls.clear();
        on(p_stv::f_06022800);
    }
    std::vector<Piece> pieces() const {
        std::vector<Piece> out;
        for (const Call& c : g_calls) {
            if (c.address != kCopyWordCells) continue;
            EXPECT_EQ(c.s0, 1u) << "one row a piece";
            const u32 ring = (c.r4 - kRingVram) / 0x4000, in_ring = (c.r4 - kRingVram) % 0x4000;
            const u32 map_page = (c.r5 - kCells) / 2048, in_map = (c.r5 - kCells) % 2048;
            EXPECT_EQ(in_ring % 64, in_map % 64) << "the same columns";
            const u32 t = in_ring / 64, start = in_ring % 64 / 2;
            if (get32(field(en::kAttributeTable)) != 0) {
                EXPECT_EQ(c.s1, bg::kPlaneBufferPool + bg::kPlaneBufferSize * ring + 64 * t + 2 * start);
            } else {
                EXPECT_EQ(c.s1, 0u);
            }
            out.push_back({ring, t, map_page, in_map / 64, start, c.r7});
        }
        return out;
    }
};

TEST_F(RowStreaming, a_crossed_row_is_written_where_the_ring_wraps_it) {
    struct Case {
        i32 y0, y1;
        std::vector<u32> script_rows;
        std::vector<u32> target_rows; // (page row, row in page) as 32 p + t
    };
    // Map 4 pages high (H = 2048) under a ring 2 pages high (V = 512).
    const Case cases[] = {
        {1530, 1538, {33}, {3 * 32 + 31}},       // y_t = 2034
        {1546, 1554, {33}, {0 * 32 + 0}},        // 2050 wraps to 2
        {530, 520, {33}, {0 * 32 + 1}},          // backward: 24
        {500, 490, {33}, {3 * 32 + 31}},         // -6 wraps to 2042
        {1530, 1562, {33, 34}, {0 * 32 + 0, 1}}, // two rows: 2058 and 2074, 10 and 26 after the wrap
        {0x0101, 0x0105, {}, {}},                // within one 16-pixel row
    };
    for (const Case& c : cases) {
        layer(2, 4, 2, 2);
        g_rows = std::deque<u32>(c.script_rows.begin(), c.script_rows.end());
        move(0, c.y0, c.y1);
        EXPECT_EQ(calls(kNextRow).size(), c.script_rows.size()) << c.y0;
        EXPECT_TRUE(g_rows.empty());
        const auto got = pieces();
        ASSERT_EQ(got.size(), 2 * c.target_rows.size()) << c.y0;
        for (u32 i = 0; i < c.target_rows.size(); i++) {
            const u32 page_row = c.target_rows[i] / 32, t = c.target_rows[i] % 32;
            const u32 m = c.script_rows[i];
            // x = 0: page columns 0 and -1 (1), whole pages.
            EXPECT_EQ(got[2 * i], (Piece{2 * (page_row % 2), t, 10 * (m / 32), m % 32, 0, 32})) << c.y0;
            EXPECT_EQ(got[2 * i + 1], (Piece{2 * (page_row % 2) + 1, t, 10 * (m / 32) + 1, m % 32, 0, 32}));
        }
        EXPECT_EQ(get16(st::kPageRow), c.target_rows.empty() ? 0u : c.target_rows.back() / 32);
        std::memset(g_wram_h + (st::kPageColumn & 0xFFFFF), 0, 24);
    }
}

TEST_F(RowStreaming, a_row_is_cut_into_pieces_around_x) {
    struct Case {
        u32 map_w, ring_w, x;
        std::vector<Piece> row; // map page row 0, target at page row 1 row 31 of a 2-high ring
    };
    const Case cases[] = {
        // Cell column 16, page column 1: columns 1, 2 (wrapped to 0), then 0 from 16.
        {2, 2, 0x0300, {{3, 31, 1, 5, 0, 32}, {2, 31, 0, 5, 0, 16}, {2, 31, 0, 5, 16, 16}}},
        {3, 2, 0x0300, {{3, 31, 1, 5, 0, 32}, {2, 31, 2, 5, 0, 16}, {2, 31, 0, 5, 16, 16}}},
        // Cell column 0 under a ring 4 wide: columns -2, -1, 0, 1 of a map 5 wide.
        {5, 4, 15, {{7, 31, 3, 5, 0, 32}, {4, 31, 4, 5, 0, 32}, {4, 31, 0, 5, 0, 32}, {5, 31, 1, 5, 0, 32}}},
    };
    for (const Case& c : cases) {
        layer(c.map_w, 4, c.ring_w, 2);
        g_rows = {5};
        move(c.x, 1530, 1538);
        EXPECT_EQ(pieces(), c.row) << c.map_w << " " << c.x;
        EXPECT_EQ(get16(st::kCellColumn), (c.x / 16) % 32);
        EXPECT_EQ(get16(st::kPageColumn), c.x / 512);
    }
}

TEST_F(RowStreaming, no_vertical_velocity_moves_only_x_and_z) {
    layer(2, 4, 2, 2);
    position(u32(0x300) << 16, u32(5000) << 16); // y far outside the map: not wrapped
    put32(field(en::kVelocityY), 0);
    put32(field(en::kVelocityX), fx(2.0));
    put32(field(en::kVelocityZ), fx(-1.0));
    put32(field(en::kPositionZ), fx(8.0));
    g_rows = {1};
    on(p_stv::f_06022800);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(g_rows.size(), 1u);
    EXPECT_EQ(get32(field(en::kPreviousX)), u32(0x300) << 16);
    EXPECT_EQ(get32(field(en::kPreviousY)), u32(5000) << 16);
    EXPECT_EQ(get32(field(en::kPositionX)), (u32(0x300) << 16) + fx(2.0));
    EXPECT_EQ(get32(field(en::kPositionY)), u32(5000) << 16);
    EXPECT_EQ(get32(field(en::kPositionZ)), fx(7.0));
    EXPECT_EQ(get16(st::kCellColumn), 16u);
    EXPECT_EQ(get16(st::kPageColumn), 1u);
}

TEST_F(RowStreaming, the_position_wraps_by_the_map_height) {
    const u32 h16 = 0x08000000; // 4 pages
    struct Case {
        u32 y0, velocity, expected;
    };
    const Case cases[] = {
        {h16, 0x8000, 0x8000},
        {h16 - 0x8000, 0x8000, h16}, // exactly the height stays
        {0x8000, u32(-0x18000), h16 - 0x10000},
    };
    for (const Case& c : cases) {
        layer(2, 4, 2, 2);
        put16(field(en::kFlags), 0x8100);
        position(0, c.y0);
        put32(field(en::kVelocityY), c.velocity);
        g_rows = {0, 0};
        on(p_stv::f_06022800);
        EXPECT_EQ(get32(field(en::kPositionY)), c.expected) << std::hex << c.y0;
    }
}

TEST_F(RowStreaming, a_height_that_adds_nothing_ends_the_wrap_loops) {
    for (const u32 map_h : {0u, 128u}) {
        layer(2, map_h, 2, 2);
        g_rows = {1};
        move(0, 10, -6); // the target row and the position both below 0
        EXPECT_EQ(calls(kNextRow).size(), 1u) << map_h;
        EXPECT_EQ(get32(field(en::kPositionY)), u32(-6) << 16) << map_h;
    }
}

TEST_F(RowStreaming, placement_objects_of_the_band_are_spawned_once_before_the_rows) {
    layer(2, 4, 2, 2);
    g_rows = {1, 2};
    move(0x123, 1530, 1562, 0x8180);
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls[0].address, bg::kSpawnRectangle);
    const Call& band = g_calls[0];
    // x (0x120) ± W (512); forward: from (1530 & ~15) + V to (1562 & ~15) + V.
    EXPECT_EQ(band.r5, 0x120u - 512);
    EXPECT_EQ(band.r6, 0x120u + 512);
    EXPECT_EQ(band.r7, 1520u + 512);
    EXPECT_EQ(band.s0, 1552u + 512);
    EXPECT_EQ(calls(bg::kSpawnRectangle).size(), 1u);

    g_rows = {1};
    move(0x123, 530, 520, 0x8180); // backward: from (520 & ~15) - V to (530 & ~15) - V
    EXPECT_EQ(g_calls[0].r7, exts16(512 - 512));
    EXPECT_EQ(g_calls[0].s0, exts16(528 - 512));

    g_rows = {1};
    move(0x123, 1530, 1538, 0x8100);
    EXPECT_TRUE(calls(bg::kSpawnRectangle).empty());
}

TEST_F(RowStreaming, without_a_copier_for_the_cell_size_the_script_still_advances) {
    layer(2, 4, 2, 2, 3);
    g_rows = {7};
    move(0, 1530, 1538);
    EXPECT_TRUE(calls(kCopyWordCells).empty());
    EXPECT_TRUE(calls(kCopyLongCells).empty());
    EXPECT_TRUE(g_rows.empty());
    EXPECT_EQ(get16(st::kPageRow), 3u);
    EXPECT_EQ(get32(st::kTargetAddress), kRingVram + 0x4000 * 3 + 3 * 31 * 32);

    layer(2, 4, 2, 2);
    put32(field(en::kAttributeTable), 0);
    g_rows = {7};
    move(0, 1530, 1538);
    EXPECT_EQ(pieces().size(), 2u); // each with no attribute page
}

} // namespace
} // namespace stv_test
