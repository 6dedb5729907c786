// The layer edge refresh: row strips for a y move and column strips for an x
// move, each cut into blocks at page boundaries and written where the page
// grid holds them; the placed objects of each band uncovered; the wraps of
// the view and the z step.
#include "tests/recompiled/arcade/stv/stage_background/map_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;
namespace ew = bg::edge;

class EdgeRefresh : public MapLayerTest {
  protected:
    // A move from integer (x0, y0) to (x1, y1).
    void move(i32 x0, i32 y0, i32 x1, i32 y1, u32 flags = 0) {
        put16(field(en::kFlags), flags);
        position(u32(x0) << 16, u32(y0) << 16);
        put32(field(en::kVelocityX), u32(x1 - x0) << 16);
        put32(field(en::kVelocityY), u32(y1 - y0) << 16);
        g_calls.clear();
        on(p_stv::f_06023050);
    }
    // The copies of column strips (one cell a row) or of row strips.
    std::vector<Copy> strips(bool columns, bool with_attributes = true) const {
        std::vector<Copy> out;
        for (const Copy& c : copies(with_attributes))
            if ((c.columns == 1) == columns) out.push_back(c);
        return out;
    }
};

TEST_F(EdgeRefresh, without_velocity_only_the_copies_the_work_words_and_z_change) {
    layer(4, 4, 2, 2);
    put32(field(en::kPositionZ), 5);
    put32(field(en::kVelocityZ), 7);
    put32(field(en::kPreviousX), 0xDEAD);
    move(291, 600, 291, 600);
    EXPECT_EQ(get32(field(en::kPreviousX)), 291u << 16);
    EXPECT_EQ(get32(field(en::kPreviousY)), 600u << 16);
    EXPECT_EQ(get32(field(en::kPreviousZ)), 5u);
    EXPECT_EQ(get32(field(en::kPositionX)), 291u << 16);
    EXPECT_EQ(get32(field(en::kPositionY)), 600u << 16);
    EXPECT_EQ(get32(field(en::kPositionZ)), 12u);
    EXPECT_EQ(get16(ew::kCentreCellColumn), 18u);
    EXPECT_EQ(get16(ew::kCentrePageColumn), 0u);
    EXPECT_EQ(get16(ew::kCentreCellRow), 5u);
    EXPECT_EQ(get16(ew::kCentrePageRow), 1u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ticks(), 2) << "a poll at each of the two remainder calls";
}

TEST_F(EdgeRefresh, row_strips_land_where_the_grid_holds_their_map_rows) {
    struct Case {
        const char* name;
        u32 map_w, map_h, grid_w;
        i32 x, y0, y;
        std::vector<Copy> copies;
    };
    const Case cases[] = {
        // 3300 + 512 - 16 = 3796, past the 3584-pixel map: row 212, page row 0, cell row 13.
        {"forward, wrapped", 4, 7, 2, 0, 3290, 3300, {{0, 0, 13, 0, 1, 32}, {1, 3, 13, 0, 1, 32}}},
        // 1526 and 1542: the row before the far edge, then the edge row.
        {"forward, two rows",
         4,
         4,
         2,
         0,
         1000,
         1030,
         {{0, 20, 31, 0, 1, 32}, {1, 23, 31, 0, 1, 32}, {2, 30, 0, 0, 1, 32}, {3, 33, 0, 0, 1, 32}}},
        // 100 - 512 + 16 = -396, raised to 1652: page row 3, cell row 7.
        {"backward, raised", 4, 4, 2, 0, 112, 100, {{2, 30, 7, 0, 1, 32}, {3, 33, 7, 0, 1, 32}}},
        {"within one row", 4, 4, 2, 0, 33, 40, {}},
        // x = 1000: page column 1, cell column 30: 1 whole, 2 cells 0-29, 0 cells 30-31.
        {"partial blocks",
         4,
         4,
         2,
         1000,
         1000,
         1010,
         {{1, 21, 30, 0, 1, 32}, {0, 22, 30, 0, 1, 30}, {0, 20, 30, 30, 1, 2}}},
        // Grid width 4 on a page boundary: page columns 2 to 5.
        {"four whole blocks",
         8,
         4,
         4,
         2048,
         1000,
         1010,
         {{2, 22, 30, 0, 1, 32}, {3, 23, 30, 0, 1, 32}, {0, 24, 30, 0, 1, 32}, {1, 25, 30, 0, 1, 32}}},
        // P0 = 2 = map width - 1: P0 + 2 wraps to page column 1.
        {"five blocks, wrapped columns",
         3,
         4,
         4,
         1124,
         1000,
         1010,
         {{1, 21, 30, 0, 1, 32},
          {2, 22, 30, 0, 1, 32},
          {0, 20, 30, 0, 1, 32},
          {1, 21, 30, 0, 1, 6},
          {0, 20, 30, 6, 1, 26}}},
    };
    for (const Case& c : cases) {
        layer(c.map_w, c.map_h, c.grid_w, 2);
        move(c.x, c.y0, c.x, c.y);
        EXPECT_EQ(strips(false), c.copies) << c.name;
        EXPECT_EQ(get32(field(en::kPositionY)), u32(c.y) << 16) << c.name;
    }
}

TEST_F(EdgeRefresh, column_strips_cover_the_window_height_in_page_blocks) {
    struct Case {
        const char* name;
        i32 x0, x, y0, y;
        std::vector<Copy> copies;
        u32 grid_h = 2;
    };
    const Case cases[] = {
        // 97 + 512 - 16 = 593: page column 1, cell column 5; y = 336: c = 21, P = 0.
        {"forward", 95, 97, 336, 336, {{1, 1, 0, 5, 32, 1}, {3, 11, 0, 5, 21, 1}, {3, 31, 21, 5, 11, 1}}},
        {"forward within one column", 81, 95, 336, 336, {}},
        // 100 - 512 + 16 = -396, raised to 1652; counted from y 100 -> 113.
        {"backward, counted from y",
         110,
         100,
         100,
         113,
         {{1, 3, 0, 7, 32, 1}, {3, 13, 0, 7, 7, 1}, {3, 33, 7, 7, 25, 1}}},
        {"backward with y still", 200, 100, 336, 336, {}},
        // Grid height 4, y = 1104: c = 5, P = 2; page rows 1-3 whole, then 4 (0) rows 0-4 and 0 rows 5-31.
        {"forward, grid height 4",
         95,
         97,
         1104,
         1104,
         {{3, 11, 0, 5, 32, 1},
          {5, 21, 0, 5, 32, 1},
          {7, 31, 0, 5, 32, 1},
          {1, 1, 0, 5, 5, 1},
          {1, 1, 5, 5, 27, 1}},
         4},
    };
    for (const Case& c : cases) {
        layer(4, 4, 2, c.grid_h);
        move(c.x0, c.y0, c.x, c.y);
        EXPECT_EQ(strips(true), c.copies) << c.name;
        EXPECT_EQ(get32(field(en::kPositionX)), u32(c.x) << 16) << c.name;
    }
}

TEST_F(EdgeRefresh, the_placed_objects_of_each_uncovered_band_are_spawned) {
    struct Spawn {
        i32 x_from, x_to, y_from, y_to;
        bool operator==(const Spawn&) const = default;
    };
    struct Case {
        const char* name;
        u32 flags;
        i32 x0, y0, x, y;
        std::vector<Spawn> spawns;
    };
    const Case cases[] = {
        {"rows down", 0x80, 0, 1000, 0, 1010, {{-512, 512, 1504, 1520}}},
        {"rows up", 0x80, 0, 1010, 0, 1000, {{-512, 512, 480, 496}}},
        {"columns right", 0x80, 95, 336, 97, 336, {{592, 608, -176, 848}}},
        {"rows down, then columns left",
         0x80,
         120,
         100,
         100,
         113,
         {{-400, 624, 608, 624}, {-416, -400, -400, 624}}},
        {"no row crossed", 0x80, 0, 33, 0, 40, {}},
        {"flag clear", 0x00, 95, 1000, 97, 1010, {}},
    };
    for (const Case& c : cases) {
        layer(4, 4, 2, 2);
        move(c.x0, c.y0, c.x, c.y, c.flags);
        std::vector<Spawn> got;
        for (const Call& s : calls(bg::kSpawnRectangle)) {
            EXPECT_EQ(s.r4, kEntry);
            got.push_back({i32(s.r5), i32(s.r6), i32(s.r7), i32(s.s0)});
        }
        EXPECT_EQ(got.size(), c.spawns.size()) << c.name;
        EXPECT_TRUE(got == c.spawns) << c.name;
        // The spawn comes before its axis's strips.
        if (!got.empty() && !copies().empty()) {
            EXPECT_EQ(g_calls.front().address, bg::kSpawnRectangle) << c.name;
        }
    }
}

TEST_F(EdgeRefresh, the_view_wraps_into_the_map_after_its_axis) {
    struct Case {
        u32 after; // the view long after the move
        u32 wrapped;
    };
    // Map 4 pages each way: 0x08000000 in 16.16.
    const Case cases[] = {
        {0x08000000, 0x08000000}, {0x08000001, 1},          {0x0C000000, 0x04000000},
        {0xFFFF0000, 0x07FF0000}, {0xF7000000, 0x07000000}, {0x00100000, 0x00100000},
    };
    for (const bool x_axis : {false, true})
        for (const Case& c : cases) {
            layer(4, 4, 2, 2);
            put16(field(en::kFlags), 0);
            position(x_axis ? c.after - 1 : 0x00100000, x_axis ? 0x00100000 : c.after - 1);
            put32(field(en::kVelocityX), x_axis ? 1 : 0);
            put32(field(en::kVelocityY), x_axis ? 0 : 1);
            on(p_stv::f_06023050);
            EXPECT_EQ(get32(field(x_axis ? en::kPositionX : en::kPositionY)), c.wrapped)
                << (x_axis ? "x " : "y ") << std::hex << c.after;
        }
}

TEST_F(EdgeRefresh, the_cell_size_picks_the_writer_and_the_attribute_table_the_pointer) {
    layer(4, 4, 2, 2, 4);
    move(0, 1000, 0, 1010);
    EXPECT_EQ(calls(kCopyLongCells).size(), 2u);
    EXPECT_EQ(strips(false), (std::vector<Copy>{{0, 20, 30, 0, 1, 32}, {1, 23, 30, 0, 1, 32}}));

    layer(4, 4, 2, 2);
    put32(field(en::kAttributeTable), 0);
    move(0, 1000, 0, 1010);
    EXPECT_EQ(strips(false, false), (std::vector<Copy>{{0, 20, 30, 0, 1, 32}, {1, 23, 30, 0, 1, 32}}));

    // Cell size 3: nothing written, the work words still are (the last block: page column 3).
    layer(4, 4, 2, 2, 3);
    put32(ew::kDestination, 0);
    move(0, 1000, 0, 1010);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(ew::kDestination), kRingVram + 0x4000 + 3 * 32 * 30);
    EXPECT_EQ(get32(ew::kSource), kCells + 3 * 1024 * 23 + 3 * 32 * 30);
    EXPECT_EQ(get16(ew::kBlockPageColumn), 3u);
    EXPECT_EQ(get16(ew::kBlockPageRow), 2u);
}

TEST_F(EdgeRefresh, a_map_without_height_or_width_ends_the_raising_loops) {
    layer(4, 0, 2, 2);
    move(0, 10, 0, -20);
    EXPECT_EQ(get32(field(en::kPositionY)), u32(-20) << 16);
    layer(0, 4, 2, 2);
    move(10, 100, -20, 113);
    EXPECT_EQ(get32(field(en::kPositionX)), u32(-20) << 16);
}

} // namespace
} // namespace stv_test
