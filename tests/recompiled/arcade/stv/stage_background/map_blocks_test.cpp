// The map block writers: rectangles of 2-byte and 4-byte cells with the cell
// base added, rows 32 cells apart, and the attribute words looked up from the
// cells before the base is added.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;

// The regions lie 0x2000 bytes apart, so the blocks used here, at most 256 bytes each, cannot run
// into one another.
constexpr u32 kSource = 0x06070000;
constexpr u32 kTarget = 0x06072000;
constexpr u32 kAttributes = 0x06074000;
constexpr u32 kTable = 0x06076000;

// Takes the value in r0 and the count in r1 and leaves the logical shift in r0. Counts of 32 and
// up get 0 explicitly, because C++ leaves a shift by the full width or more undefined. The logged
// calls let the tests count attribute lookups.
inline void shift_stand_in(SH2Context& ctx) {
    log_call(ctx, bg::kShiftRight);
    ctx.r[0] = ctx.r[1] < 32 ? ctx.r[0] >> ctx.r[1] : 0;
    rts(ctx);
}

class MapBlocks : public StageBackgroundTest {
  protected:
    void SetUp() override {
        StageBackgroundTest::SetUp();
        stand_in(bg::kShiftRight, shift_stand_in);
        // Entry k holds 0xA000 + k, so an attribute word tells which index was looked up and
        // cannot be mistaken for a cleared one.
        for (u32 k = 0; k < 128; k++)
            put16(kTable + 2 * k, 0xA000 + k);
    }
    // Writer fn with cells per row r7 and the two stack longs; returns the
    // stack longs as the caller finds them after the call.
    std::pair<u32, u32> write(SH2Fn fn, u32 cells, u32 rows, u32 attribute) {
        // The first four arguments travel in r4 to r7; the row count and the attribute address lie
        // on the stack at r15 and r15 + 4.
        ctx.r[15] = kStack - 8;
        put32(kStack - 8, rows);
        put32(kStack - 4, attribute);
        ctx.r[4] = kTarget;
        ctx.r[5] = kSource;
        ctx.r[6] = kEntry;
        ctx.r[7] = cells;
        // The callee must preserve r8 to r14. A different value in each also catches two registers
        // restored in swapped order.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
        run(fn);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack - 8);
        // A callee may change its stack arguments in place, as the long writer does with the
        // attribute address, so both are read back from memory.
        return {get32(kStack - 8), get32(kStack - 4)};
    }
};

TEST_F(MapBlocks, word_cells_get_the_cell_base_and_rows_step_by_a_page_row) {
    put16(field(en::kCharacterOffset), 2);
    for (u32 i = 0; i < 32 * 3; i++)
        put16(kSource + 2 * i, 0x100 + i);
    // 0xFFFF + 2 is 0x10001, of which a 2-byte cell keeps 1.
    put16(kSource + 64 + 2, 0xFFFF); // row 1, cell 1
    const auto stack = write(p_stv::f_0602440C, 3, 2, 0);
    EXPECT_EQ(stack, (std::pair<u32, u32>{2, 0}));
    for (u32 row = 0; row < 3; row++)
        for (u32 col = 0; col < 4; col++) {
            const u32 at = kTarget + 64 * row + 2 * col;
            // Row 2 and column 3 lie just outside the block and must stay 0. Inside it, row 1,
            // column 0 is source cell 32: 0x100 + 32 + 2 = 0x122.
            const u32 want = row < 2 && col < 3 ? (row == 1 && col == 1 ? 1 : 0x102 + 32 * row + col) : 0;
            EXPECT_EQ(get16(at), want) << row << "," << col;
        }
    EXPECT_TRUE(calls(bg::kShiftRight).empty());
    // Two rows of three cells give 6 polls, and the two row ends give 2 more.
    EXPECT_EQ(ticks(), 8) << "a poll at each cell's and each row's loop branch";
}

TEST_F(MapBlocks, long_cells_get_the_long_cell_base_and_rows_128_bytes_apart) {
    put32(field(en::kCharacterOffsetLong), 0x00010002);
    put32(kSource, 0xFFFFFFFF);
    put32(kSource + 4, 0x12340000);
    put32(kSource + 128, 7);
    write(p_stv::f_060244EC, 2, 2, 0);
    // 0xFFFFFFFF + 0x00010002 wraps in 32 bits to 0x00010001.
    EXPECT_EQ(get32(kTarget), 0x00010001u);
    EXPECT_EQ(get32(kTarget + 4), 0x12350002u);
    EXPECT_EQ(get32(kTarget + 128), 0x00010009u);
    EXPECT_EQ(get32(kTarget + 8), 0u);
}

TEST_F(MapBlocks, counts_take_their_low_words_and_run_on_past_the_row) {
    struct Case {
        u32 cells, rows;
        u32 written; // cells written, counted in the target
    };
    // 0x10001 counts as 1 and 0x10002 as 2. The 34-cell case must stay last, since the check after
    // the loop reads the target it leaves behind.
    const Case cases[] = {
        {0x10001, 1, 1},                         // one cell
        {1, 0x10002, 2},                         // two rows
        {0, 3, 0},       {3, 0, 0}, {34, 1, 34}, // runs into the next row
    };
    for (const Case& c : cases) {
        for (u32 i = 0; i < 32 * 4; i++) {
            put16(kSource + 2 * i, 0x100 + i);
            put16(kTarget + 2 * i, 0);
        }
        write(p_stv::f_0602440C, c.cells, c.rows, 0);
        u32 n = 0;
        for (u32 i = 0; i < 32 * 4; i++)
            n += get16(kTarget + 2 * i) != 0;
        EXPECT_EQ(n, c.written) << c.cells << " x " << c.rows;
    }
    EXPECT_EQ(get16(kTarget + 64), 0x120u) << "cell 33 of a 34-cell row is row 1, cell 1";
}

TEST_F(MapBlocks, attribute_words_come_from_the_cell_before_the_base) {
    struct Case {
        SH2Fn fn;
        u32 cell_bytes, mask, shift;
        u32 cell;        // every source cell
        u32 tile;        // the table entry expected
        u32 stack_after; // the attribute long after two rows
    };
    // The index is (cell & mask) >> shift: 0x001A & 0xFFF is 26, and shifted by 1 gives entry 13.
    // Shifts of 32 and 40 leave index 0. Over two rows the long writer moves its attribute
    // argument by 2 * 64 = 128 bytes, while the word writer leaves it alone.
    const Case cases[] = {
        {p_stv::f_0602440C, 2, 0x3FF, 0, 0x8005, 5, kAttributes},
        {p_stv::f_0602440C, 2, 0xFFF, 1, 0x001A, 13, kAttributes},
        {p_stv::f_060244EC, 4, 0x7FFC, 2, 0x80000024, 9, kAttributes + 128},
        {p_stv::f_060244EC, 4, 0x7FF8, 3, 0x00000028, 5, kAttributes + 128},
        {p_stv::f_0602440C, 2, 0xFFFF, 32, 0x0033, 0, kAttributes},
        {p_stv::f_060244EC, 4, 0xFFFF, 40, 0x0033, 0, kAttributes + 128},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // The base is large enough to disturb an index taken too late: with mask 0x7FFC, cell
        // 0x80000024 plus 0x2000 would give entry 0x809, not 9.
        put16(field(en::kCharacterOffset), 0x2000);
        put32(field(en::kCharacterOffsetLong), 0x2000);
        put32(field(en::kCharacterMask), c.mask);
        put8(field(en::kCharacterShift), c.shift);
        put32(field(en::kAttributeTable), kTable);
        for (u32 i = 0; i < 64; i++) {
            if (c.cell_bytes == 2)
                put16(kSource + 2 * i, c.cell);
            else
                put32(kSource + 4 * i, c.cell);
            put16(kAttributes + 2 * i, 0);
        }
        const auto stack = write(c.fn, 2, 2, kAttributes);
        EXPECT_EQ(stack.second, c.stack_after) << c.mask;
        // One shift call for each of the 2 by 2 cells, even where the shift is 0.
        EXPECT_EQ(calls(bg::kShiftRight).size(), 4u);
        for (u32 row = 0; row < 2; row++)
            for (u32 col = 0; col < 3; col++) {
                // Attribute words are 2 bytes for both cell sizes, so their rows stay 64 bytes
                // apart while long cell rows are 128 apart.
                EXPECT_EQ(get16(kAttributes + 64 * row + 2 * col), col < 2 ? 0xA000 + c.tile : 0)
                    << c.mask << " " << row << "," << col;
                const u32 at = kTarget + 32 * c.cell_bytes * row + c.cell_bytes * col;
                if (col < 2) {
                    EXPECT_EQ(c.cell_bytes == 2 ? get16(at) : get32(at),
                              c.cell_bytes == 2 ? (c.cell + 0x2000) & 0xFFFF : c.cell + 0x2000);
                }
            }
    }
}

TEST_F(MapBlocks, the_long_writer_moves_its_attribute_argument_even_without_cells) {
    put32(field(en::kAttributeTable), kTable);
    put32(field(en::kCharacterMask), 0xFF);
    // The address moves 64 bytes at the end of each row, so three empty rows still add 192.
    EXPECT_EQ(write(p_stv::f_060244EC, 0, 3, kAttributes).second, kAttributes + 3 * 64);
    EXPECT_EQ(write(p_stv::f_0602440C, 0, 3, kAttributes).second, kAttributes);
    EXPECT_TRUE(calls(bg::kShiftRight).empty());
}

TEST_F(MapBlocks, a_single_column_runs_down_the_page) {
    put32(field(en::kAttributeTable), kTable);
    put32(field(en::kCharacterMask), 0xFF);
    for (u32 i = 0; i < 32 * 3; i++)
        put16(kSource + 2 * i, i);
    // With one cell per row the source also advances a full 32 cells, so row 2 reads cell 64 and
    // looks up entry 64.
    write(p_stv::f_0602440C, 1, 3, kAttributes);
    for (u32 row = 0; row < 3; row++) {
        EXPECT_EQ(get16(kTarget + 64 * row), 32 * row);
        EXPECT_EQ(get16(kAttributes + 64 * row), 0xA000 + 32 * row);
    }
}

} // namespace
} // namespace stv_test
