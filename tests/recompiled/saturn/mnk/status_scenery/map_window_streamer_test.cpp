// The map window streamer: rows for y moves, then columns for x moves, the
// objects of the uncovered strips and the wraps of the position.
#include "tests/recompiled/saturn/mnk/status_scenery/map_screen_fixture.h"

namespace {
using namespace scenery_test;

// Drives the recompiled window streamer over a synthetic map and checks which map cells it copies
// into a smaller ring of window blocks. A test builds the map with screen(), sets position and
// velocity in 16.16 units, runs one step and decodes window cells back into their map origins. A
// cell is 16 units and a block 32 cells, or 512 units; a map block's row and column modulo the
// window size pick its window block. Since screen() leaves old window contents in place, loops
// that count written cells clear them between cases.
constexpr i32 kUnit = 0x10000;

class MapWindowStreamer : public MapScreenTest {
  protected:
    // The origins of column c of window block k, rows from..to-1.
    void expect_column(u32 k, u32 column, u32 from, u32 to, Origin first) {
        // The cell row grows without carrying into the next map block, so a range must stay inside
        // one block. An unwritten cell decodes to no origin and fails the match.
        for (u32 row = from; row < to; row++) {
            Origin o = first;
            o.cell_row = first.cell_row + row - from;
            EXPECT_EQ(window_cell(k, row, column), o) << "window block " << k << " row " << row;
        }
    }
    void expect_row(u32 k, u32 row, u32 from, u32 to, Origin first) {
        for (u32 column = from; column < to; column++) {
            Origin o = first;
            o.cell_column = first.cell_column + column - from;
            EXPECT_EQ(window_cell(k, row, column), o) << "window block " << k << " column " << column;
        }
    }
};

TEST_F(MapWindowStreamer, without_velocity_only_the_view_and_the_z_step_change) {
    screen(4, 4, 2, 2);
    position(291 * kUnit, 600 * kUnit);
    put32(e + entry::kPosZ, 5);
    velocity(0, 0, 7);
    // The junk value shows that the field is rewritten. It receives the position from before the
    // step, as kPrevZ 5 against kPosZ 12 shows for z.
    put32(e + entry::kPrevX, 0xDEAD);
    stream(f_060261F8);
    EXPECT_EQ(get32(e + entry::kPrevX), u32(291 * kUnit));
    EXPECT_EQ(get32(e + entry::kPrevY), u32(600 * kUnit));
    EXPECT_EQ(get32(e + entry::kPrevZ), 5u);
    EXPECT_EQ(get32(e + entry::kPosX), u32(291 * kUnit));
    EXPECT_EQ(get32(e + entry::kPosY), u32(600 * kUnit));
    EXPECT_EQ(get32(e + entry::kPosZ), 12u);
    // 291 / 16 is cell 18 of block 0; 600 / 16 is cell 37, which is block 1, cell 5.
    EXPECT_EQ(get16(window_work::kCellColumn), 18u);
    EXPECT_EQ(get16(window_work::kBlockColumn), 0u);
    EXPECT_EQ(get16(window_work::kCellRow), 5u);
    EXPECT_EQ(get16(window_work::kBlockRow), 1u);
    EXPECT_EQ(written_cells(), 0u);
}

TEST_F(MapWindowStreamer, a_move_toward_greater_y_draws_the_rows_entering_at_the_high_edge) {
    struct Case {
        const char* name;
        u32 map_height;
        i32 y0, y;
        std::vector<std::pair<u32, u32>> rows; // map row and cell row of each row drawn
    };
    // 1000 lies in cell row 62 and 1010 in 63, so one row enters: 1010 + 496 = 1506 is in cell row
    // 94, block 2 cell 30. A map two blocks high has 64 rows, so 94 wraps to cell 30 of block 0.
    // 33 and 40 share cell row 2, so nothing is drawn.
    const Case kCases[] = {
        {"one row", 4, 1000, 1010, {{2, 30}}},
        {"one row wrapped from above", 2, 1000, 1010, {{0, 30}}},
        {"two rows", 4, 1000, 1030, {{2, 31}, {3, 0}}},
        {"inside one cell row", 4, 33, 40, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        screen(4, c.map_height, 2, 2);
        clear_window();
        position(512 * kUnit, c.y0 * kUnit);
        velocity(0, (c.y - c.y0) * kUnit);
        stream(f_060261F8);
        EXPECT_EQ(get32(e + entry::kPosY), u32(c.y * kUnit) % (u32(c.map_height) << 25));
        // View block 1 at cell 0: whole blocks 1 and then 0, in window columns 1 and 0.
        for (auto [map_row, cell_row] : c.rows) {
            const u32 window_row = map_row % 2;
            expect_row(window_row * 2 + 1, cell_row, 0, 32, {map_row, 1, cell_row, 0});
            expect_row(window_row * 2 + 0, cell_row, 0, 32, {map_row, 0, cell_row, 0});
        }
        // Two window blocks of 32 cells make 64 per row; the total also catches stray cells
        // elsewhere in the window.
        EXPECT_EQ(written_cells(), 64 * c.rows.size());
    }
}

TEST_F(MapWindowStreamer, a_row_is_cut_into_pieces_at_block_boundaries) {
    // x = 291: view cell 18 of block 0, so whole block 0, cells 0-17 of block 1
    // and cells 18-31 of block -1, which wraps to the map's last column.
    screen(4, 4, 2, 2);
    position(291 * kUnit, 1000 * kUnit);
    velocity(0, 10 * kUnit);
    stream(f_060261F8);
    expect_row(0, 30, 0, 32, {2, 0, 30, 0});
    // Blocks 1 and -1 are both odd, so they share window block 1, which then holds cells of map
    // columns 1 and 3 side by side.
    expect_row(1, 30, 0, 18, {2, 1, 30, 0});
    expect_row(1, 30, 18, 32, {2, 3, 30, 18});

    // A window four blocks wide at cell 0: blocks c - 2 .. c + 1.
    screen(4, 4, 4, 2);
    clear_window();
    position(1024 * kUnit, 1000 * kUnit);
    velocity(0, 10 * kUnit);
    stream(f_060261F8);
    for (u32 column : {0u, 1u, 2u, 3u})
        expect_row(column, 30, 0, 32, {2, column, 30, 0}); // window row 0: index = column
}

TEST_F(MapWindowStreamer, a_move_toward_smaller_y_draws_at_the_low_edge_and_raises_negative_rows) {
    screen(4, 8, 2, 2);
    // 32 is the first unit of cell row 2, so moving back one unit uncovers a row. The map is 8 *
    // 512 = 4096 units high: -465 + 4096 = 3631, in cell row 226 = 7 * 32 + 2.
    position(512 * kUnit, 32 * kUnit);
    velocity(0, -kUnit);
    stream(f_060261F8);
    // strip y = 31 - 512 + 16 = -465, raised to 3631: map row 7, cell row 2.
    expect_row(1 * 2 + 1, 2, 0, 32, {7, 1, 2, 0});
    expect_row(1 * 2 + 0, 2, 0, 32, {7, 0, 2, 0});
    EXPECT_EQ(written_cells(), 64u);
    EXPECT_EQ(get16(window_work::kStripY), 3631u);
}

TEST_F(MapWindowStreamer, y_wraps_once_from_above_and_by_whole_heights_from_below) {
    const i32 h = 4 << 25;
    struct Case {
        i32 before, after; // around a step of one 1/65536 unit
    };
    // A result equal to the height stays; beyond it one height comes off, so h + 1 becomes 1.
    // Negative results gain heights until they are no longer below zero: -h - 1 needs two to reach
    // h - 1.
    const Case kCases[] = {{h - 1, h}, {h, 1}, {-2, h - 1}, {-h - 2, h - 1}};
    for (const Case& c : kCases) {
        screen(4, 4, 2, 2);
        position(512 * kUnit, c.before);
        velocity(0, 1);
        stream(f_060261F8);
        EXPECT_EQ(i32(get32(e + entry::kPosY)), c.after) << std::hex << c.before;
    }
}

TEST_F(MapWindowStreamer, a_move_toward_greater_x_draws_the_columns_entering_at_the_high_edge) {
    struct Case {
        const char* name;
        u32 map_width;
        u32 map_column, cell_column;
    };
    // 1000 + 496 = 1496 is in cell column 93, block 2 cell 29; a map of 64 columns wraps that to
    // cell 29 of block 0.
    const Case kCases[] = {
        {"one column", 4, 2, 29},
        {"one column wrapped from above", 2, 0, 29},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        screen(c.map_width, 4, 2, 2);
        clear_window();
        position(990 * kUnit, 512 * kUnit);
        velocity(10 * kUnit, 0);
        stream(f_060261F8);
        // View block row 1 at cell 0: whole blocks 1 and then 0, window rows 1 and 0.
        const u32 window_column = c.map_column % 2;
        expect_column(2 + window_column, c.cell_column, 0, 32, {1, c.map_column, 0, c.cell_column});
        expect_column(0 + window_column, c.cell_column, 0, 32, {0, c.map_column, 0, c.cell_column});
        EXPECT_EQ(written_cells(), 64u);
    }
}

TEST_F(MapWindowStreamer, a_column_is_cut_into_pieces_at_block_boundaries_of_its_y) {
    // y = 291: view cell row 18 of block row 0.
    screen(4, 4, 2, 2);
    position(990 * kUnit, 291 * kUnit);
    velocity(10 * kUnit, 0);
    stream(f_060261F8);
    // Map column 2 has window column 0, so the pieces go to window blocks 0 and 2. Block rows 1
    // and 3 share window block 2, split at the view's cell row 18.
    expect_column(0, 29, 0, 32, {0, 2, 0, 29});
    expect_column(2, 29, 0, 18, {1, 2, 0, 29});
    expect_column(2, 29, 18, 32, {3, 2, 18, 29});
}

TEST_F(MapWindowStreamer, leftward_columns_are_counted_from_the_y_move) {
    struct Case {
        const char* name;
        i32 x0, x, y0, y;
        u32 map_column, cell_column;
        u32 cells;
    };
    // Each case moves x one cell left, but the y move sets the number of columns: 48 to 40 goes
    // from cell row 3 to 2, giving one. For x = 300 the strip is at 300 - 512 + 16 = -196, raised
    // by 2048 to 1852: cell 115, block 3 cell 19.
    const Case kCases[] = {
        {"a purely leftward step draws nothing", 1000, 990, 600, 600, 0, 0, 0},
        {"one cell row crossed", 1000, 990, 48, 40, 0, 30, 32},
        {"raised by the map width", 310, 300, 48, 40, 3, 19, 32},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        screen(4, 4, 2, 2);
        clear_window();
        position(c.x0 * kUnit, c.y0 * kUnit);
        velocity((c.x - c.x0) * kUnit, (c.y - c.y0) * kUnit);
        stream(f_060261F8);
        if (c.cells == 0) {
            EXPECT_EQ(written_cells(), 0u);
            continue;
        }
        // y = 40: view cell row 2 of block row 0: block row 0 whole, cells 0-1 of
        // block row 1, cells 2-31 of block row 3 (-1 wrapped).
        const u32 k = c.map_column % 2;
        expect_column(k, c.cell_column, 0, 32, {0, c.map_column, 0, c.cell_column});
        expect_column(2 + k, c.cell_column, 0, 2, {1, c.map_column, 0, c.cell_column});
        expect_column(2 + k, c.cell_column, 2, 32, {3, c.map_column, 2, c.cell_column});
    }
}

TEST_F(MapWindowStreamer, x_wraps_once_from_above_and_by_whole_widths_from_below) {
    const i32 w = 4 << 25;
    struct Case {
        i32 before, after;
    };
    // As with y, a result equal to the map size stays. The last case steps to -0x10000, and adding
    // the width 0x08000000 gives 0x07FF0000.
    const Case kCases[] = {{w - 1, w}, {w, 1}, {-2, w - 1}, {-kUnit - 1, 0x07FF0000}};
    for (const Case& c : kCases) {
        screen(4, 4, 2, 2);
        position(c.before, 512 * kUnit);
        velocity(1, 0);
        stream(f_060261F8);
        EXPECT_EQ(i32(get32(e + entry::kPosX)), c.after) << std::hex << c.before;
    }
}

TEST_F(MapWindowStreamer, map_objects_of_each_uncovered_strip_are_started) {
    struct Record {
        i16 x, y;
        bool inside;
    };
    // Where a cell is crossed, the first two records sit on the strip's lowest corner and last
    // unit, and the others lie just outside one bound each. Strip bounds stay negative here
    // instead of being raised into the map: y = 31 gives 31 - 512 = -481, rounded down to -496.
    struct Case {
        const char* name;
        i32 x0, x, y0, y;
        std::vector<Record> records;
    };
    const Case kCases[] = {
        // x 0..1024, y 1504..1520
        {"rows at the high edge",
         512,
         512,
         1000,
         1010,
         {{0, 1504, true}, {1023, 1519, true}, {1024, 1504, false}, {0, 1520, false}, {0, 1503, false}}},
        // x -224..800, y -496..-480
        {"rows at the low edge",
         300,
         300,
         32,
         31,
         {{-224, -496, true}, {799, -481, true}, {800, -490, false}, {0, -480, false}, {-225, -490, false}}},
        // x 1488..1504, y 0..1024
        {"columns at the high edge",
         990,
         1000,
         512,
         512,
         {{1488, 0, true}, {1503, 1023, true}, {1504, 0, false}, {1487, 0, false}, {1490, 1024, false}}},
        // x 464..480, y -480..544; the rows' strip is x 480..1504, y -480..-464
        {"columns at the low edge",
         1000,
         990,
         48,
         40,
         {{464, -480, true}, {479, 543, true}, {480, 0, false}, {463, 0, false}, {470, 544, false}}},
        {"a move inside one cell places nothing", 512, 520, 512, 520, {{512, 512, false}, {0, 0, false}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        screen(4, 4, 2, 2, 2, 0x8080);
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
        std::vector<u32> expected;
        // Each record carries its index and free slots fill in ascending order, so the lists must
        // agree in order, and a record started twice would show.
        for (u32 n = 0; n < c.records.size(); n++) {
            map_object(n, c.records[n].x, c.records[n].y);
            if (c.records[n].inside) expected.push_back(n);
        }
        position(c.x0 * kUnit, c.y0 * kUnit);
        velocity((c.x - c.x0) * kUnit, (c.y - c.y0) * kUnit);
        stream(f_060261F8);
        EXPECT_EQ(started_objects(), expected);
    }
}

TEST_F(MapWindowStreamer, cell_size_picks_the_copier_and_attributes_follow_the_table) {
    // Two-word cells: the same pieces at doubled offsets.
    screen(4, 4, 2, 2, 4);
    position(512 * kUnit, 1000 * kUnit);
    velocity(0, 10 * kUnit);
    stream(f_060261F8);
    expect_row(1, 30, 0, 32, {2, 1, 30, 0});
    EXPECT_EQ(written_cells(), 64u);

    // An attribute table: one word per cell, 64 bytes a row in every cell size.
    screen(4, 4, 2, 2, 4);
    clear_window();
    stub<0x06056C7C>([](SH2Context& k) { k.r[0] = k.r[1] >= 32 ? 0 : k.r[0] >> k.r[1]; });
    put32(e + entry::kAttributeTable, kAttributeTable);
    // The mask keeps the cell number, row * 32 + column, and the shift by 5 leaves the row, so the
    // cells of row 30 must get table word 30.
    put32(e + entry::kAttributeMask, 0x3FF);
    put_bytes(e + entry::kAttributeShift, {5});
    for (u32 n = 0; n < 32; n++)
        put16(kAttributeTable + 2 * n, 0xA000 + n);
    position(512 * kUnit, 1000 * kUnit);
    velocity(0, 10 * kUnit);
    stream(f_060261F8);
    for (u32 column = 0; column < 32; column++)
        EXPECT_EQ(get16(kAttributeBlocks + 0x800 * 1 + 64 * 30 + 2 * column), 0xA000u + 30);

    // Any other size copies nothing but still works out the piece.
    screen(4, 4, 2, 2, 3);
    clear_window();
    position(512 * kUnit, 1000 * kUnit);
    velocity(0, 10 * kUnit);
    put32(window_work::kDestination, 0);
    stream(f_060261F8);
    EXPECT_EQ(written_cells(), 0u);
    // 3 bytes * 30 rows * 32 cells is the start of row 30 in window block 0, the piece worked out
    // last. Zeroing the field beforehand rules out a leftover value.
    EXPECT_EQ(get32(window_work::kDestination), kWindowBlocks + 3 * 30 * 32);
}

} // namespace
