// The page viewers' clearing and marker: each viewer's areas by r4, the
// marker's glyph by r5, and the cells the clearing leaves.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Runs the page viewer's clearing and marker routines and checks them in two ways. With the fill
// and copy routines recorded, the tests compare the argument registers of each call. With nothing
// recorded, they read back the map cells that the fill leaves behind. The viewer number comes in
// r4: zero picks the first set of places, and the nonzero values tried, with 0x80000000 among
// them, pick the second.
constexpr u32 kFill32 = 0x06011528;
constexpr u32 kFill64 = 0x060114DA;
constexpr u32 kCopy = 0x0601159E;
constexpr u32 kGlyphMapLong = 0x060EFB18;
constexpr u32 kGlyphMap = 0x00220000;

using ViewerTest = StgETest;

TEST_F(ViewerTest, clearing_takes_the_viewer_s_two_areas) {
    record<kFill32>();
    record<kFill64>();
    struct Case {
        u32 r4, picture, panel;
    } const cases[] = {
        {0, 0x25E5E900, 0x25E7A400}, {1, 0x25E5F014, 0x25E7C028}, {0x80000000, 0x25E5F014, 0x25E7C028}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        log().clear();
        run(p_stg_e::f_060E7896, c.r4);
        ASSERT_EQ(addresses(), (std::vector<u32>{kFill32, kFill64}));
        EXPECT_EQ(log()[0].r4, c.picture);
        EXPECT_EQ(log()[0].r6, 12u);
        EXPECT_EQ(log()[0].r7, 19u);
        EXPECT_EQ(log()[1].r4, c.panel);
        EXPECT_EQ(log()[1].r6, 24u);
        EXPECT_EQ(log()[1].r7, 38u);
        // The OR is zero only when both fills were handed zero as their value.
        EXPECT_EQ(log()[0].r5 | log()[1].r5, 0u);
    }
}

TEST_F(ViewerTest, the_panel_clearing_covers_rows_0_to_37_of_24_cells) {
    // The pattern starts 8 cells before the panel and runs two rows past its 38, so a fill that
    // strays shows up.
    for (u32 at = 0x25E7A3F0; at < 0x25E7A400 + 0x80 * 40; at += 2)
        st16(at, 0x5555);
    st16(0x25E5D800, 0x4444);
    run(p_stg_e::f_060E7896, 0);
    for (u32 row = 0; row < 40; row++)
        for (u32 col = 0; col < 26; col++) {
            const bool inside = row < 38 && col < 24;
            ASSERT_EQ(ld16(0x25E7A400 + 0x80 * row + 2 * col), inside ? 0u : 0x5555u) << row << " " << col;
        }
    EXPECT_EQ(ld16(0x25E7A3FE), 0x5555u);
    EXPECT_EQ(ld16(0x25E5D800), 0x4444u);
}

TEST_F(ViewerTest, the_marker_is_a_bracket_or_a_blank_by_phase) {
    record<kCopy>();
    put32(kGlyphMapLong, kGlyphMap);
    put16(0x060ECA24, 0x0010);         // character 32
    // The glyph table starts at character 32 with two bytes an entry, so character 41 is entry 9.
    put16(0x060ECA24 + 2 * 9, 0x0F20); // character 41
    struct Case {
        u32 viewer, phase, place, glyph;
    } const cases[] = {
        {0, 16, 0x25E7B5AA, 0x0F20}, {0, 1, 0x25E7B5AA, 0x0F20}, {1, 0x80000000, 0x25E7D1D2, 0x0F20},
        {0, 0, 0x25E7B5AA, 0x0010},  {7, 0, 0x25E7D1D2, 0x0010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.viewer << " " << c.phase);
        log().clear();
        ctx.r[5] = c.phase;
        run(p_stg_e::f_060E79A6, c.viewer);
        ASSERT_EQ(log().size(), 1u);
        // Glyph numbers count two-byte steps in the map: 0x0F20 reads from kGlyphMap + 0x1E40.
        EXPECT_EQ(log()[0], (Call{kCopy, kGlyphMap + 2 * c.glyph, c.place, 1, 2, 1}));
    }
}

} // namespace
} // namespace stg_e_test
