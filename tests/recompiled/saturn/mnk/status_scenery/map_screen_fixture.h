// A map screen for the streamer tests: every map cell holds its own block
// number, cell row and cell column, so a window cell shows where it came from;
// the window and attribute blocks lie in low work RAM, and the run-time
// remainders are stood in for.
#pragma once
#include <optional>
#include <ostream>

#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace scenery_test {

constexpr u32 kBlockMap = 0x06030000;
constexpr u32 kAttributeTable = 0x06030800;
constexpr u32 kMapObjects = 0x06031000;
constexpr u32 kBlockCells = 0x00200000;
constexpr u32 kWindowBlocks = 0x002C0000;    // 4096 bytes each
constexpr u32 kAttributeBlocks = 0x002E0000; // 2048 bytes each

// Where a cell came from: block (map row, map column) and the cell in it.
struct Origin {
    u32 map_row, map_column, cell_row, cell_column;
    bool operator==(const Origin&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Origin& c) {
    return o << "block " << c.map_row << "," << c.map_column << " cell " << c.cell_row << ","
             << c.cell_column;
}

class MapScreenTest : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        divisions();
        fixed_point();
    }
    // A map of width x height blocks seen through a window of ww x wh blocks.
    void screen(u32 width, u32 height, u32 ww, u32 wh, u32 cell_size = 2, u16 flags = 0x8000) {
        map_width = width;
        cell = cell_size;
        put16(e + entry::kFlags, flags);
        put16(e + entry::kMapWidth, width);
        put16(e + entry::kMapHeight, height);
        put16(e + entry::kRingWidth, ww);
        put16(e + entry::kRingHeight, wh);
        put16(e + entry::kCellSize, cell_size);
        put32(e + entry::kPageMap, kBlockMap);
        put32(e + entry::kPageData, kBlockCells);
        for (u32 k = 0; k < 16; k++) {
            put32(e + entry::kRingPages + 4 * k, kWindowBlocks + 0x1000 * k);
            put32(e + entry::kAttributePages + 4 * k, kAttributeBlocks + 0x800 * k);
        }
        // Block numbers run backwards so a wrong index shows.
        const u32 blocks = cell_size == 2 || cell_size == 4 ? width * height : 0;
        for (u32 b = 0; b < blocks; b++) {
            const u32 number = blocks - 1 - b;
            put16(kBlockMap + 2 * b, number);
            for (u32 c = 0; c < 1024; c++) {
                const u32 v = (b + 1) << 10 | c; // the map block's place in block_map, plus one
                const u32 at = kBlockCells + cell_size * number * 1024 + cell_size * c;
                cell_size == 4 ? put32(at, v) : put16(at, v);
            }
        }
    }
    void position(i32 x, i32 y) {
        put32(e + entry::kPosX, u32(x));
        put32(e + entry::kPosY, u32(y));
    }
    void velocity(i32 x, i32 y, i32 z = 0) {
        put32(e + entry::kVelX, u32(x));
        put32(e + entry::kVelY, u32(y));
        put32(e + entry::kVelZ, u32(z));
    }
    // The origin of the cell at (row, column) of window block k; none when unwritten.
    std::optional<Origin> window_cell(u32 k, u32 row, u32 column) const {
        const u32 at = kWindowBlocks + 0x1000 * k + cell * (32 * row + column);
        const u32 v = cell == 4 ? get32(at) : get16(at);
        if (v == 0) return std::nullopt;
        const u32 b = (v >> 10) - 1, c = v & 1023;
        return Origin{b / map_width, b % map_width, c / 32, c % 32};
    }
    void clear_window() {
        std::memset(g_wram_l + (kWindowBlocks & 0xFFFFF), 0, 0x20000);
        std::memset(g_wram_l + (kAttributeBlocks & 0xFFFFF), 0, 0x8000);
    }
    u32 written_cells() const {
        u32 n = 0;
        for (u32 a = 0; a < 0x10000; a += cell == 4 ? 4 : 2)
            n += (cell == 4 ? get32(kWindowBlocks + a) : get16(kWindowBlocks + a)) != 0;
        return n;
    }
    // A map object record with a number the started object keeps in its word +94.
    void map_object(u32 n, i16 x, i16 y) {
        put32(e + entry::kPlacementList, kMapObjects);
        const u32 at = kMapObjects + 16 * n;
        put_words(at, {0x8002, u16(x), u16(y), 0});
        put32(at + 8, 0x06033000);
        put_words(at + 12, {u16(n), 0});
        put16(at + 16, 0xFFFF);
    }
    std::vector<u32> started_objects() const {
        std::vector<u32> v;
        for (u32 n = 256; n < 384; n++)
            if (get8(slot(n)) != 0) v.push_back(get16(slot(n) + placed_object::kWord94));
        return v;
    }
    void stream(SH2Fn fn) {
        ctx.r[4] = e;
        ctx.macl = 0x13572468;
        run(fn);
        EXPECT_EQ(ctx.macl, 0x13572468u);
    }
    const u32 e = linked_entry(0);
    u32 map_width = 1, cell = 2;
};

} // namespace scenery_test
