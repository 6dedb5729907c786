// The page ring fill: the pieces around the position, their order and wrap
// into the map and the ring, and the position's wrap past the map's far edge.
#include "tests/recompiled/arcade/stv/stage_background/map_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;

class RingFill : public MapLayerTest {
  protected:
    void fill() {
        g_calls.clear();
        on(p_stv::f_0602219C);
    }
};

TEST_F(RingFill, a_two_by_two_ring_on_page_corners_takes_four_whole_pages) {
    layer(3, 2, 2, 2);
    position(fx(512.0), fx(512.0));
    fill();
    // (PY, PX), (PY, PX - 1), (PY - 1, PX), (PY - 1, PX - 1).
    EXPECT_EQ(copies(),
              (std::vector<Copy>{
                  {3, 11, 0, 0, 32, 32}, {2, 10, 0, 0, 32, 32}, {1, 1, 0, 0, 32, 32}, {0, 0, 0, 0, 32, 32}}));
}

TEST_F(RingFill, a_four_by_four_ring_inside_pages_takes_25_pieces) {
    layer(4, 4, 4, 4);
    position(u32(1107) << 16, u32(624) << 16); // page column 2, cell 5; page row 1, cell 7
    fill();
    const auto got = copies();
    ASSERT_EQ(got.size(), 25u);
    EXPECT_EQ(got[0], (Copy{1, 1, 0, 0, 32, 32})); // page row 0, page column 1
    EXPECT_EQ(got[3], (Copy{0, 0, 0, 0, 32, 5}));  // page column 4 wraps to 0: its first 5 columns
    EXPECT_EQ(got[4], (Copy{0, 0, 0, 5, 32, 27})); // page column 0: from column 5 on
    // The last: page row -1 (3) and column 0, from cell row 7 and column 5.
    EXPECT_EQ(got[24], (Copy{12, 30, 7, 5, 25, 27}));
}

TEST_F(RingFill, low_edge_pieces_wrap_to_the_far_side_of_the_map) {
    layer(5, 4, 4, 2);
    position(0, 0);
    fill();
    const auto got = copies();
    ASSERT_EQ(got.size(), 8u);
    // Page columns -2, -1, 0, 1 become 3, 4, 0, 1; rows 0, then -1 as 3.
    const u32 columns[4] = {3, 4, 0, 1};
    for (u32 j = 0; j < 4; j++) {
        EXPECT_EQ(got[j], (Copy{columns[j] % 4, columns[j], 0, 0, 32, 32})) << j;
        EXPECT_EQ(got[4 + j], (Copy{4 + columns[j] % 4, 30 + columns[j], 0, 0, 32, 32})) << j;
    }
}

TEST_F(RingFill, a_later_piece_overwrites_cells_an_earlier_one_wrote) {
    layer(3, 2, 2, 2);
    position(u32(2 * 512 + 16 * 9) << 16, 0); // page column 2, cell column 9
    fill();
    const auto got = copies();
    ASSERT_EQ(got.size(), 6u);
    // Ring column 0 from map column 2, then its first 9 columns from map
    // column 3 (0); ring column 1 from column 9 on, from map column 1.
    EXPECT_EQ(got[0], (Copy{0, 2, 0, 0, 32, 32}));
    EXPECT_EQ(got[1], (Copy{0, 0, 0, 0, 32, 9}));
    EXPECT_EQ(got[2], (Copy{1, 1, 0, 9, 32, 23}));
}

TEST_F(RingFill, a_position_past_the_far_edge_wraps_its_integer_word) {
    struct Case {
        u32 x, expected_x;
    };
    const Case cases[] = {
        {u32(3 * 512) << 16 | 0x1234, u32(3 * 512) << 16 | 0x1234}, // at the edge: kept
        {u32(3 * 512 + 100) << 16 | 0x1234, u32(100) << 16 | 0x1234},
    };
    for (const Case& c : cases) {
        layer(3, 2, 2, 2);
        position(c.x, 0);
        fill();
        EXPECT_EQ(get32(field(en::kPositionX)), c.expected_x);
        const auto got = copies();
        position(c.expected_x == c.x ? 0 : u32(100) << 16, 0);
        fill();
        EXPECT_EQ(got, copies()) << "the same cells as for the wrapped position";
    }
}

TEST_F(RingFill, cell_size_and_attribute_table_choose_the_copier_and_its_target) {
    layer(3, 2, 2, 2, 4);
    put32(field(en::kAttributeTable), 0);
    position(fx(512.0), fx(512.0));
    fill();
    EXPECT_EQ(copies(false).size(), 4u);
    EXPECT_EQ(copies(false)[0], (Copy{3, 11, 0, 0, 32, 32}));

    layer(3, 2, 2, 2, 3);
    position(u32(3 * 512 + 7) << 16, 0);
    fill();
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(get16(field(en::kPositionX)), 7u) << "the wrap still runs";
}

TEST_F(RingFill, a_ring_without_a_piece_layout_or_no_entry_is_left_alone) {
    layer(3, 2, 3, 2);
    position(0, 0);
    fill();
    EXPECT_TRUE(copies().empty());
    on(p_stv::f_0602219C, 0);
    EXPECT_TRUE(copies().empty());
}

} // namespace
} // namespace stv_test
