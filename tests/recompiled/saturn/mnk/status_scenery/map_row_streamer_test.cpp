// The map row streamer: rows from the row stream for y moves, the objects of
// the band reached, the y wrap and the x and z steps.
#include "tests/recompiled/saturn/mnk/status_scenery/map_screen_fixture.h"

namespace {
using namespace scenery_test;

constexpr i32 kUnit = 0x10000;
constexpr u32 kStream = 0x06032000;

// Each test lays out a map and a window with screen(), queues source rows with rows(), sets
// position and velocity, and lets stream() make one step. The stream holds one word per row, the
// number of the map cell row to draw, and the entry's program pointer moves on by 2 bytes for each
// row drawn.
class MapRowStreamer : public MapScreenTest {
  protected:
    void rows(std::initializer_list<u16> words) {
        std::memset(g_wram_h + (kStream & 0xFFFFF), 0, 0x1000);
        put_words(kStream, words);
        put32(e + entry::kEntryProgram, kStream);
    }
    // Checks the columns from up to, but not including, to in one row of window block k. The
    // Origin names the map cell the content came from, as block row, block column, cell row and
    // cell column. Its cell column rises along with the window column.
    void expect_row(u32 k, u32 row, u32 from, u32 to, Origin first) {
        for (u32 column = from; column < to; column++) {
            Origin o = first;
            o.cell_column = first.cell_column + column - from;
            EXPECT_EQ(window_cell(k, row, column), o) << "window block " << k << " column " << column;
        }
    }
};

// The step from 291 to 294 stays inside cell column 18, as both divided by 16 give 18. The old
// position is kept in the previous fields.
TEST_F(MapRowStreamer, without_y_velocity_only_the_view_and_the_x_and_z_steps_change) {
    screen(4, 4, 2, 2);
    rows({40});
    position(291 * kUnit, 600 * kUnit);
    velocity(3 * kUnit, 0, 7);
    // Fills the row pass's work area with a marker, to show that a step without y velocity never
    // enters that pass.
    for (u32 a = row_work::kWindowColumn; a < row_work::kSource + 4; a += 2)
        put16(a, 0xAAAA);
    stream(f_060259A8);
    EXPECT_EQ(get32(e + entry::kPrevX), u32(291 * kUnit));
    EXPECT_EQ(get32(e + entry::kPrevY), u32(600 * kUnit));
    EXPECT_EQ(get32(e + entry::kPosX), u32(294 * kUnit));
    EXPECT_EQ(get32(e + entry::kPosY), u32(600 * kUnit));
    EXPECT_EQ(get32(e + entry::kPosZ), 7u);
    EXPECT_EQ(get16(row_work::kCellColumn), 18u);
    EXPECT_EQ(get16(row_work::kBlockColumn), 0u);
    for (u32 a = row_work::kWindowColumn; a < row_work::kSource + 4; a += 2)
        EXPECT_EQ(get16(a), 0xAAAAu);
    EXPECT_EQ(get32(e + entry::kEntryProgram), kStream);
    EXPECT_EQ(written_cells(), 0u);
}

// The number of rows is the difference of the old and new y in 16-unit cells: 1000 to 1030 goes
// from 62 to 64, so two. The first is drawn 496 units ahead of the new y: 1010 + 496 = 1506 is
// cell row 94, block row 2, cell row 30. Toward smaller y it is 480 - 496 = -16, raised by the map
// height of 2048 to 2032, cell row 127. Further rows continue away from the position.
TEST_F(MapRowStreamer, each_row_crossed_draws_the_next_stream_row_at_the_destination_y) {
    struct Drawn {
        u32 window_row, cell_row;     // where
        u32 map_row, source_cell_row; // from
    };
    struct Case {
        const char* name;
        u32 map_height;
        i32 y0, y;
        std::vector<Drawn> drawn;
        u32 block_row; // of the last destination
    };
    // Stream rows 40 (block row 1, cell row 8) and 100 (block row 3, cell row 4).
    const Case kCases[] = {
        {"one row", 4, 1000, 1010, {{0, 30, 1, 8}}, 2},
        {"two rows", 4, 1000, 1030, {{0, 31, 1, 8}, {1, 0, 3, 4}}, 3},
        {"a destination past the map is reduced", 2, 1000, 1010, {{0, 30, 1, 8}}, 0},
        {"inside one cell row", 4, 1000, 1005, {}, 0xAAAA},
        {"toward smaller y, raised from -16", 4, 496, 480, {{1, 31, 1, 8}}, 3},
        {"toward smaller y, past the map kept", 2, 2016, 2000, {{0, 30, 1, 8}}, 2},
        {"two rows toward smaller y", 4, 1010, 980, {{0, 30, 1, 8}, {0, 29, 3, 4}}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        screen(4, c.map_height, 2, 2);
        // The count of written cells must cover this case alone.
        clear_window();
        rows({40, 100});
        // The marker remains when no row is crossed, which is what the 0xAAAA in the table
        // expects.
        put16(row_work::kMapRow, 0xAAAA);
        position(512 * kUnit, c.y0 * kUnit);
        velocity(0, (c.y - c.y0) * kUnit);
        stream(f_060259A8);
        // x = 512: block 1 at cell 0, so whole blocks 1 and 0 in window columns 1 and 0.
        for (const Drawn& d : c.drawn) {
            expect_row(d.window_row * 2 + 1, d.cell_row, 0, 32, {d.map_row, 1, d.source_cell_row, 0});
            expect_row(d.window_row * 2 + 0, d.cell_row, 0, 32, {d.map_row, 0, d.source_cell_row, 0});
        }
        // One row fills 32 cells in each of the two window columns.
        EXPECT_EQ(written_cells(), 64 * c.drawn.size());
        EXPECT_EQ(get32(e + entry::kEntryProgram), kStream + 2 * c.drawn.size());
        EXPECT_EQ(get16(row_work::kMapRow), c.block_row);
    }
}

// Window columns are block columns modulo 2, so blocks 1 and -1 share window column 1 and split it
// at cell 5. Block -1 wraps to 3 on a map four blocks wide, and as the last piece it is what the
// work field still holds.
TEST_F(MapRowStreamer, a_row_off_a_cell_boundary_of_x_takes_three_pieces) {
    // x = 80: cell 5 of block 0: whole block 0, cells 0-4 of block 1 and
    // cells 5-31 of block -1, the map's last column.
    screen(4, 4, 2, 2);
    rows({40});
    position(80 * kUnit, 1000 * kUnit);
    velocity(0, 10 * kUnit);
    stream(f_060259A8);
    expect_row(0, 30, 0, 32, {1, 0, 8, 0});
    expect_row(1, 30, 0, 5, {1, 1, 8, 0});
    expect_row(1, 30, 5, 32, {1, 3, 8, 5});
    EXPECT_EQ(get16(row_work::kMapColumn), 3u);
}

// At x = 1024 the block l is 2. With four window columns each block goes to the column of its own
// number, so none is split or shared.
TEST_F(MapRowStreamer, four_blocks_wide_at_cell_0_are_blocks_l_minus_2_to_l_plus_1) {
    screen(4, 4, 4, 2);
    rows({40});
    position(1024 * kUnit, 1000 * kUnit);
    velocity(0, 10 * kUnit);
    stream(f_060259A8);
    for (u32 column : {0u, 1u, 2u, 3u})
        expect_row(column, 30, 0, 32, {1, column, 8, 0});
}

TEST_F(MapRowStreamer, y_wraps_once_from_above_and_by_whole_heights_from_below) {
    // The map height in 16.16: three blocks of 512 units, each 1 << 25.
    const i32 h = 3 << 25;
    struct Case {
        i32 before, after; // around a step of one 1/65536 unit
    };
    // A y of exactly h is left alone, while h + 1 becomes 1. Two heights come off at once, as 2h +
    // 5 ends at 5, and -1 is raised to h - 1.
    const Case kCases[] = {{h - 1, h}, {h, 1}, {-2, h - 1}, {2 * h + 4, 5}};
    for (const Case& c : kCases) {
        screen(4, 3, 2, 2);
        rows({0, 0});
        position(512 * kUnit, c.before);
        velocity(0, 1);
        stream(f_060259A8);
        EXPECT_EQ(i32(get32(e + entry::kPosY)), c.after) << std::hex << c.before;
    }
}

// The velocities of x and y go through the division, while z takes its velocity directly: 10 - 3 =
// 7.
TEST_F(MapRowStreamer, divided_steps_move_x_last_and_the_rows_keep_the_old_x) {
    // x = 511 is cell 31 of block 0; the step takes it to 512, cell 0 of block 1.
    screen(4, 4, 2, 2, 2, 0x8140);
    rows({40});
    put32(e + entry::kRefDepth, 0x01000000); // (v << 8) / 2^24 in 16.16 is v
    position(511 * kUnit, 1000 * kUnit);
    velocity(kUnit, 10 * kUnit, -3);
    put32(e + entry::kPosZ, 10);
    stream(f_060259A8);
    EXPECT_EQ(get32(e + entry::kPosX), u32(512 * kUnit));
    EXPECT_EQ(get32(e + entry::kPosY), u32(1010 * kUnit));
    EXPECT_EQ(get32(e + entry::kPosZ), 7u);
    // These two pieces belong to x = 511: column 31 still comes from block -1, wrapped to 3. Had x
    // moved first, all 32 columns would come from block 1.
    expect_row(1, 30, 31, 32, {1, 3, 8, 31});
    expect_row(1, 30, 0, 31, {1, 1, 8, 0});
    const std::vector<u32> divides = {0x0605B2E0, 0x0605B2E0};
    std::vector<u32> seen;
    // Other helpers are called as well, so only the divide calls are picked out: one for x and one
    // for y.
    for (u32 a : called())
        if (a == 0x0605B2E0) seen.push_back(a);
    EXPECT_EQ(seen, divides);
}

// Lower bounds are inclusive and upper ones exclusive, so x = 0 and 1023 start an object but 1024
// does not. Unlike the row drawn, the band is not raised by the map height: at the top edge it
// stays at -32 to -16 and matches objects with negative y.
TEST_F(MapRowStreamer, map_objects_of_the_band_reached_are_started_once_a_call) {
    struct Record {
        i16 x, y;
        bool inside;
    };
    struct Case {
        const char* name;
        i32 y0, y;
        std::vector<Record> records;
    };
    const Case kCases[] = {
        // x 0..1024, y 1504..1536 for two rows
        {"toward greater y",
         1000,
         1030,
         {{0, 1504, true}, {1023, 1535, true}, {1024, 1504, false}, {0, 1536, false}, {-1, 1510, false}}},
        // x 0..1024, y -32..-16
        {"toward smaller y", 496, 480, {{0, -32, true}, {1023, -17, true}, {0, -16, false}, {0, -33, false}}},
        {"inside one cell row", 1000, 1005, {{0, 1504, false}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        screen(4, 4, 2, 2, 2, 0x8180);
        rows({40, 40});
        // Clears the slots left by the previous case, which may have had more records than this
        // one.
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
        std::vector<u32> expected;
        for (u32 n = 0; n < c.records.size(); n++) {
            map_object(n, c.records[n].x, c.records[n].y);
            if (c.records[n].inside) expected.push_back(n);
        }
        position(512 * kUnit, c.y0 * kUnit);
        velocity(0, (c.y - c.y0) * kUnit);
        stream(f_060259A8);
        EXPECT_EQ(started_objects(), expected);
    }
}

// The mask keeps ten bits of the cell and the shift drops the lower five, so all 32 columns of
// source cell row 8 give index 8 and the word 0xB008. The second attribute block starts 0x800
// bytes in, which is 32 rows of 64 bytes, and the row drawn there is row 30.
TEST_F(MapRowStreamer, attribute_words_and_cell_sizes) {
    screen(4, 4, 2, 2, 4);
    rows({40});
    stub<0x06056C7C>([](SH2Context& k) { k.r[0] = k.r[1] >= 32 ? 0 : k.r[0] >> k.r[1]; });
    put32(e + entry::kAttributeTable, kAttributeTable);
    put32(e + entry::kAttributeMask, 0x3FF);
    put_bytes(e + entry::kAttributeShift, {5});
    for (u32 n = 0; n < 32; n++)
        put16(kAttributeTable + 2 * n, 0xB000 + n);
    position(512 * kUnit, 1000 * kUnit);
    velocity(0, 10 * kUnit);
    stream(f_060259A8);
    expect_row(1, 30, 0, 32, {1, 1, 8, 0});
    for (u32 column = 0; column < 32; column++)
        EXPECT_EQ(get16(kAttributeBlocks + 0x800 + 64 * 30 + 2 * column), 0xB000u + 8);
}

} // namespace

namespace {
using namespace scenery_test;

class MapStepBack : public MapScreenTest {};

// A positive velocity divided by a negative divisor steps y back: the passes
// toward greater y then count a negative number of rows and draw none.
TEST_F(MapStepBack, a_positive_velocity_that_steps_back_draws_no_row) {
    // Both streamers share this rule, so each runs through the same step with its own flags.
    for (SH2Fn fn : {f_060261F8, f_060259A8}) {
        screen(4, 4, 2, 2, 2, fn == f_060261F8 ? 0x80C0 : 0x81C0);
        clear_window();
        put32(e + entry::kEntryProgram, 0x06032000);
        // The divisor is -2^24, so (10 << 8) / divisor gives -10 and y goes from 1000 to 990, from
        // cell row 62 to 61. The count of -1 must end the pass before it draws a row, starts an
        // object or moves the program pointer.
        put32(e + entry::kRefDepth, 0xFF000000);
        map_object(0, 600, 1500);
        position(512 << 16, 1000 << 16);
        velocity(0, 10 << 16);
        stream(fn);
        EXPECT_EQ(get32(e + entry::kPosY), u32(990 << 16));
        EXPECT_EQ(written_cells(), 0u);
        EXPECT_TRUE(started_objects().empty());
        EXPECT_EQ(get32(e + entry::kEntryProgram), 0x06032000u);
    }
}

} // namespace
