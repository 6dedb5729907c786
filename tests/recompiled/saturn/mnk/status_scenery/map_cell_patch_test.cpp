// The map cell patch: new cells into the map data, and into the window block
// for the cells near the position.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

constexpr u32 kBlockMap = 0x06030000;
constexpr u32 kPatch = 0x06031000;
constexpr u32 kCells = 0x06032000;
constexpr u32 kBlockCells = 0x06040000;
constexpr u32 kWindow = 0x060A0000; // four window blocks of 4096 bytes

// The map is 8 by 8 blocks of 32 by 32 four-byte cells, and the window holds 2 by 2 of them. A
// patch cell's block row and column pick a map word, which is the number of a 4096-byte block in
// the map data. The same row and column modulo 2 pick the window block, so each cell has the same
// offset in both places.
class MapCellPatch : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        divisions();
        put16(e + entry::kMapWidth, 8);
        put16(e + entry::kMapHeight, 8);
        put16(e + entry::kRingWidth, 2);
        put16(e + entry::kRingHeight, 2);
        put32(e + entry::kPageMap, kBlockMap);
        put32(e + entry::kPageData, kBlockCells);
        for (u32 k = 0; k < 4; k++)
            put32(e + entry::kRingPages + 4 * k, kWindow + 0x1000 * k);
        // The cells are numbered in patch order, row by row, so each value tells which patch cell
        // landed at an address.
        for (u32 n = 0; n < 64; n++)
            put32(kCells + 4 * n, 0x0C000000 + n);
    }
    void patch(u16 x, u16 y, u16 column, u16 row, u16 width, u16 height) {
        // The position's upper 16 bits are its whole units, and a cell is 16 units wide, so 0x1000
        // means cell 256.
        put16(e + entry::kPosX, x);
        put16(e + entry::kPosY, y);
        // The patch record starts with the address of its cells, followed by column, row, width
        // and height as words.
        put32(kPatch, kCells);
        put_words(kPatch + 4, {column, row, width, height});
        ctx.r[4] = kPatch;
        ctx.r[5] = e;
        ctx.macl = 0x5A5A5A5A;
        run(f_06027450);
        EXPECT_EQ(ctx.macl, 0x5A5A5A5Au);
    }
    const u32 e = linked_entry(2);
};

// Column 230, row 250 is block 7, 7 (map word 7 * 8 + 7 = 63) at cell 6, 26, and (26 * 32 + 6) * 4
// is 3352. The lower bound is exclusive: from cell 256 it is 224, so column 224 goes to the map
// only and 225 to the window as well. From cell 31 the bound 31 - 32 wraps to a huge unsigned
// number, and no column passes.
TEST_F(MapCellPatch, writes_the_map_and_the_window_within_32_cells_of_the_position) {
    struct Cell {
        u32 offset; // in the block
        bool window;
    };
    struct Case {
        const char* name;
        u16 x, y, column, row, width, height;
        u32 block_word; // index into block_map
        u32 window_block;
        std::vector<Cell> cells; // in patch order
    };
    const Case kCases[] = {
        {"all near",
         0x1000,
         0x1000,
         230,
         250,
         4,
         1,
         63,
         3,
         {{3352, true}, {3356, true}, {3360, true}, {3364, true}}},
        {"first column on the lower bound",
         0x1000,
         0x1000,
         224,
         250,
         4,
         1,
         63,
         3,
         {{3328, false}, {3332, true}, {3336, true}, {3340, true}}},
        {"first row on the lower bound", 0x1000, 0x1000, 230, 224, 1, 2, 63, 3, {{24, false}, {152, true}}},
        {"position below 32 cells wraps the bound",
         0x01F0,
         0x1000,
         10,
         250,
         2,
         1,
         56,
         2,
         {{3368, false}, {3372, false}}},
        {"two by two inside one block",
         0x0400,
         0x0400,
         33,
         65,
         2,
         2,
         17,
         1,
         {{132, true}, {136, true}, {260, true}, {264, true}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::memset(g_wram_h + 0x40000, 0, 0x70000);
        put16(kBlockMap + 2 * c.block_word, 5);
        g_calls.clear();
        patch(c.x, c.y, c.column, c.row, c.width, c.height);
        // The list is the same for two and for four cells, so these calls are made per patch and
        // not per cell.
        const std::vector<u32> expected_calls = {0x06056594, 0x06056594, 0x060566F0,
                                                 0x060566F0, 0x060566F0, 0x060566F0};
        EXPECT_EQ(called(), expected_calls);
        for (u32 n = 0; n < c.cells.size(); n++) {
            const Cell& k = c.cells[n];
            EXPECT_EQ(get32(kBlockCells + 5 * 4096 + k.offset), 0x0C000000 + n) << n;
            EXPECT_EQ(get32(kWindow + 0x1000 * c.window_block + k.offset), k.window ? 0x0C000000 + n : 0u)
                << n;
        }
        // The memset above starts behind the block map, so the word has to be taken back here, or
        // it would remain for the following cases.
        put16(kBlockMap + 2 * c.block_word, 0);
    }
}

TEST_F(MapCellPatch, negative_positions_count_as_large_unsigned_cells) {
    // x = 0xFFF0 gives cell column 4095: no patch column comes near it.
    put16(kBlockMap + 2 * 63, 1);
    // The bound becomes 4095 - 32 = 4063, far above column 230, so the map gets the cell and the
    // window does not.
    patch(0xFFF0, 0x1000, 230, 250, 1, 1);
    EXPECT_EQ(get32(kBlockCells + 4096 + 3352), 0x0C000000u);
    EXPECT_EQ(get32(kWindow + 0x3000 + 3352), 0u);
}

TEST_F(MapCellPatch, an_empty_patch_writes_no_cell) {
    for (auto [w, h] : {std::pair<u16, u16>{0, 3}, {3, 0}}) {
        patch(0x1000, 0x1000, 230, 250, w, h);
        // The range runs from the map data to the end of the four window blocks, so a stray write
        // to either is found.
        for (u32 a = 0; a < 0x70000; a += 4)
            ASSERT_EQ(get32(kBlockCells + a), 0u) << std::hex << a;
    }
}

TEST_F(MapCellPatch, a_patch_past_the_block_edge_runs_on_unclipped) {
    put16(kBlockMap + 2 * 63, 2);
    // Three columns from 30 reach column 32, and two rows from 31 reach row 32. Cell 2 falls at
    // (32 * 31 + 32) * 4 = 4096, the start of the data of block 3, though the map word names block
    // 2.
    patch(0x1000, 0x1000, 254, 255, 3, 2); // in-block column 30, row 31
    const u32 base = kBlockCells + 2 * 4096;
    EXPECT_EQ(get32(base + (32 * 31 + 30) * 4), 0x0C000000u);
    EXPECT_EQ(get32(base + (32 * 31 + 32) * 4), 0x0C000002u); // the next row's first cell
    EXPECT_EQ(get32(base + (32 * 32 + 30) * 4), 0x0C000003u); // the next block's first row
}

} // namespace
