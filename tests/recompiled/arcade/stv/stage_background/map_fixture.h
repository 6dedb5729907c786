// A map layer for the ring fill and the row streaming: a map of numbered
// pages, a ring of VRAM pages with their attribute pages, and the copy calls
// the routines make, read back as (ring page, map page, first cell row and
// column, rows, columns).
#pragma once
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {

constexpr u32 kPageTable = 0x06071000;
constexpr u32 kCells = 0x00240000;
constexpr u32 kRingVram = 0x25E00000;
constexpr u32 kAttributeTableData = 0x06071800;

// One copy as the routine asked for it.
struct Copy {
    u32 ring_page, map_page, row, column, rows, columns;
    bool operator==(const Copy&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Copy& c) {
    return os << "{ring " << c.ring_page << ", map " << c.map_page << ", at " << c.row << "," << c.column
              << ", " << c.rows << "x" << c.columns << "}";
}

class MapLayerTest : public StageBackgroundTest {
  protected:
    // A map_w × map_h map whose page (r, c) is number 10 r + c, under a ring
    // of ring_w × ring_h pages of 2-byte cells with attribute pages.
    void layer(u32 map_w, u32 map_h, u32 ring_w, u32 ring_h, u32 cell_size = 2) {
        namespace en = bg::entry;
        put16(field(en::kMapWidth), map_w);
        put16(field(en::kMapHeight), map_h);
        put16(field(en::kPlaneWidth), ring_w);
        put16(field(en::kPlaneHeight), ring_h);
        put16(field(en::kCellSize), cell_size);
        put32(field(en::kMapPageTable), kPageTable);
        put32(field(en::kMapCells), kCells);
        put32(field(en::kAttributeTable), kAttributeTableData);
        for (u32 r = 0; r < map_h; r++)
            for (u32 c = 0; c < map_w; c++)
                put16(kPageTable + 2 * (r * map_w + c), 10 * r + c);
        for (u32 k = 0; k < 16; k++) {
            put32(field(en::kPlanePages + 4 * k), kRingVram + 0x4000 * k);
            put32(field(en::kAttributePages + 4 * k), bg::kPlaneBufferPool + bg::kPlaneBufferSize * k);
        }
    }
    void position(u32 x, u32 y) {
        put32(field(bg::entry::kPositionX), x);
        put32(field(bg::entry::kPositionY), y);
    }
    // The copies made, decoded from their addresses; rows from the stack long.
    std::vector<Copy> copies(bool with_attributes = true) const {
        const u32 cell = get16(field(bg::entry::kCellSize));
        std::vector<Copy> out;
        for (const Call& c : g_calls) {
            if (c.address != kCopyWordCells && c.address != kCopyLongCells) continue;
            EXPECT_EQ(c.address, cell == 2 ? kCopyWordCells : kCopyLongCells);
            EXPECT_EQ(c.r6, kEntry);
            const u32 ring = (c.r4 - kRingVram) / 0x4000, in_ring = (c.r4 - kRingVram) % 0x4000;
            const u32 page_bytes = cell * 1024;
            const u32 map_page = (c.r5 - kCells) / page_bytes, in_map = (c.r5 - kCells) % page_bytes;
            EXPECT_EQ(in_ring, in_map) << "the same cells in the map page and the ring page";
            const u32 row = in_ring / (32 * cell), column = in_ring % (32 * cell) / cell;
            if (with_attributes)
                EXPECT_EQ(c.s1, bg::kPlaneBufferPool + bg::kPlaneBufferSize * ring + 64 * row + 2 * column);
            else
                EXPECT_EQ(c.s1, 0u);
            out.push_back({ring, map_page, row, column, c.s0, c.r7});
        }
        return out;
    }
};

} // namespace stv_test
