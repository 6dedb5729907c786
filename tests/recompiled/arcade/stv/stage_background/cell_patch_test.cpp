// The layer cell patch: every cell into the page data, the cells near the
// view centre into the name-table page as well.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;

constexpr u32 kPatch = 0x06070000;
constexpr u32 kPatchCells = 0x06070100;
constexpr u32 kPageTable = 0x06071000;
// Pages of cell data are 0x4000 bytes apart here, while the name-table pages are 0x1000 apart,
// enough for 32 by 32 cells of 4 bytes.
constexpr u32 kPageData = 0x00200000;
constexpr u32 kNameTables = 0x06080000; // 16 pages of 0x1000 bytes

class CellPatch : public StageBackgroundTest {
  protected:
    // A map 8 pages wide under a grid of grid_w x 2 pages; page (r, c) has number r + c.
    void layer(u32 grid_w, u32 x, u32 y) {
        put16(field(en::kMapWidth), 8);
        put16(field(en::kPlaneWidth), grid_w);
        put16(field(en::kPlaneHeight), 2);
        // Positions are 16.16 fixed point, so the whole pixels go in the upper half.
        put32(field(en::kPositionX), x << 16);
        put32(field(en::kPositionY), y << 16);
        put32(field(en::kMapPageTable), kPageTable);
        put32(field(en::kMapCells), kPageData);
        // The page table is 8 words to a row, matching the map width above. Numbering a page r + c
        // lets the tests compute the page they expect: row 3, column 1 is page 4.
        for (u32 r = 0; r < 8; r++)
            for (u32 c = 0; c < 8; c++)
                put16(kPageTable + 2 * (8 * r + c), r + c);
        for (u32 k = 0; k < 16; k++)
            put32(field(en::kPlanePages + 4 * k), kNameTables + 0x1000 * k);
    }
    void patch(u32 column, u32 row, u32 width, u32 height) {
        // The patch header is a pointer to the cells followed by column, row, width and height as
        // words. The cells are numbered from 0xC0000001 row by row, so each one shows where it
        // ended up and none equals a cleared word.
        put32(kPatch, kPatchCells);
        put_words(kPatch + 4, {u16(column), u16(row), u16(width), u16(height)});
        for (u32 i = 0; i < width * height; i++)
            put32(kPatchCells + 4 * i, 0xC0000001 + i);
        ctx.r[5] = kEntry;
        mark_saved();
        ctx.r[4] = kPatch;
        run(p_stv::f_06024280);
        expect_saved();
        EXPECT_EQ(ctx.r[4], kPatch);
        EXPECT_EQ(ctx.r[5], kEntry);
        // The height comes back in r0 even when the width is 0 and nothing is written.
        EXPECT_EQ(ctx.r[0], height);
    }
};

TEST_F(CellPatch, every_cell_goes_to_the_page_data_and_the_near_ones_to_the_name_table) {
    struct Case {
        const char* name;
        u32 x, y, column, row;
        std::vector<bool> near; // per cell of a 2 x 2 patch, row by row
    };
    // View (1000, 2000): columns 31-93 and rows 94-156 are near.
    const Case cases[] = {
        {"all near", 1000, 2000, 40, 100, {true, true, true, true}},
        {"left column far", 1000, 2000, 30, 100, {false, true, false, true}},
        {"right column far", 1000, 2000, 93, 100, {true, false, true, false}},
        {"top row far", 1000, 2000, 40, 93, {false, false, true, true}},
        {"bottom row far", 1000, 2000, 40, 156, {true, true, false, false}},
        {"view x below 32 cells", 500, 2000, 10, 100, {false, false, false, false}},
        {"view y below 32 cells", 1000, 500, 40, 10, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Clears the four name-table pages of the 2 by 2 grid, so that a far cell can be expected
        // to read 0.
        for (u32 i = 0; i < 0x4000; i += 4)
            put32(kNameTables + i, 0);
        layer(2, c.x, c.y);
        patch(c.column, c.row, 2, 2);
        // For column 40 and row 100 the map page is column 1, row 3, so the data page is 4. The
        // grid repeats every two pages, which gives name-table page 2 * 1 + 1 = 3. Inside the page
        // the first cell is column 8 of row 4, at byte (4 * 32 + 8) * 4 = 0x220.
        const u32 P = c.column >> 5, Q = c.row >> 5;
        const u32 page = kPageData + 0x4000 * (P + Q);
        const u32 grid = kNameTables + 0x1000 * (2 * (Q % 2) + P % 2);
        for (u32 i = 0; i < 2; i++)
            for (u32 j = 0; j < 2; j++) {
                const u32 o = ((c.row % 32 + i) * 32 + c.column % 32 + j) * 4;
                const u32 cell = 0xC0000001 + 2 * i + j;
                EXPECT_EQ(get32(page + o), cell) << c.name;
                EXPECT_EQ(get32(grid + o), c.near[2 * i + j] ? cell : 0) << c.name << " " << i << "," << j;
            }
    }
}

TEST_F(CellPatch, a_patch_is_not_clipped_to_its_page) {
    layer(2, 1000, 2000);
    patch(62, 100, 4, 1); // column 30 of page column 1: two cells run into the next row
    // The page is chosen once, from the patch's first cell. Columns 64 and 65 belong to the next
    // map page, but the writes simply go on in memory and land in columns 0 and 1 of row 5 of the
    // same page, in the page data and the name table alike.
    const u32 page = kPageData + 0x4000 * (1 + 3), grid = kNameTables + 0x1000 * (2 * 1 + 1);
    const u32 o = (4 * 32 + 30) * 4;
    for (u32 j = 0; j < 4; j++) {
        EXPECT_EQ(get32(page + o + 4 * j), 0xC0000001 + j);
        EXPECT_EQ(get32(grid + o + 4 * j), 0xC0000001 + j);
    }
    EXPECT_EQ(get32(page + (5 * 32) * 4), 0xC0000003u) << "the next row's first cell";
}

TEST_F(CellPatch, an_empty_patch_writes_nothing_and_a_zero_grid_width_uses_column_0) {
    layer(2, 1000, 2000);
    // This is the word where the first cell of a patch at (40, 100) would land, so it must survive
    // both empty patches.
    put32(kPageData + 0x4000 * 4 + (4 * 32 + 8) * 4, 0x55);
    patch(40, 100, 0, 2);
    patch(40, 100, 2, 0);
    EXPECT_EQ(get32(kPageData + 0x4000 * 4 + (4 * 32 + 8) * 4), 0x55u);

    // With width 2 this patch would go to name-table page 3. With width 0 the page column counts
    // as 0 and the row contributes 1 * 0, so page 0 receives it.
    layer(0, 1000, 2000);
    patch(40, 100, 1, 1);
    EXPECT_EQ(get32(kNameTables + 0x1000 * 0 + (4 * 32 + 8) * 4), 0xC0000001u);
}

} // namespace
} // namespace stv_test
