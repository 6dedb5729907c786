// The tile block writer: consecutive numbers row by row in rows of 64 cells,
// from a copy of the overlay's table on the stack, and the registers and
// time the block leaves.
#include <map>

#include "recompiled/saturn/stg_e/scene_objects.h"
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kTable = 0x060EC5F4;
constexpr u32 kCopy = 0x06056998;
constexpr u32 kCells = 0x06040000;
constexpr u32 kEntry = kStack - 84; // the table's copy in the routine's frame

struct Entry {
    u16 width, height, first;
};
// Made-up table contents; the cases pick entries from it.
constexpr Entry kEntries[11] = {{0, 3, 5},      {2, 2, 0x0100}, {3, 2, 0x0100}, {1, 1, 7},
                                {2, 1, 0x2000}, {70, 2, 0x10},  {5, 1, 0x40},   {3, 2, 0xFFFE},
                                {64, 1, 1},     {1, 4, 0x8000}, {4, 0, 9}};

// The byte copy in place of the library's: r0 bytes from r2 to r1, recorded.
void copy(SH2Context& c) {
    log().push_back({kCopy, c.r[0], c.r[1], c.r[2], 0, 0});
    for (u32 i = 0; i < c.r[0]; i++)
        put_bytes(c.r[1] + i, {u8(get8(c.r[2] + i))});
    rts(c);
}

class TileBlockTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        stand_in(kCopy, copy);
        fill();
    }
    void fill() {
        log().clear();
        for (u32 i = 0; i < 11; i++)
            put_words(kTable + 6 * i, {kEntries[i].width, kEntries[i].height, kEntries[i].first});
        for (u32 a = kCells - 256; a < kCells + 1024; a += 2)
            put16(a, 0xEEEE);
        put_bytes(kStack - 18, {0x77, 0x77});
    }
    void write(u32 at, u32 index) {
        ctx.r[5] = index;
        run(p_stg_e::f_060E5232, at);
    }
};

// The cells as the SH-2 writes them, in order, so overlapping rows end as the
// game leaves them.
std::map<u32, u16> expected_cells(u32 at, const Entry& e) {
    std::map<u32, u16> cells;
    for (u32 r = 0; r < e.height; r++)
        for (u32 c = 0; c < e.width; c++)
            cells[at + 2 * c + 128 * r] = u16(e.first + r * e.width + c);
    return cells;
}

TEST_F(TileBlockTest, fills_the_block_row_by_row_and_returns_the_cell_beside_it) {
    struct Case {
        const char* name;
        u32 index;
    } const cases[] = {
        {"3 by 2", 2},
        {"width 0 writes nothing", 0},
        {"height 0 writes nothing", 10},
        {"width 70 overlaps the next row", 5},
        {"values wrap past 0xFFFF", 7},
        {"a full row of 64", 8},
        {"one column of 4", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        const Entry& e = kEntries[c.index];
        write(kCells, c.index);
        const auto cells = expected_cells(kCells, e);
        for (u32 a = kCells - 256; a < kCells + 1024; a += 2) {
            auto it = cells.find(a);
            ASSERT_EQ(get16(a), it == cells.end() ? 0xEEEEu : it->second) << std::hex << a;
        }
        EXPECT_EQ(ctx.r[0], kCells + 2 * e.width);
        EXPECT_EQ(ctx.r[1], e.height);
        EXPECT_EQ(ctx.r[2], kTable);
        EXPECT_EQ(ctx.r[3], 4 * c.index);
        EXPECT_EQ(ctx.r[4], kCells);
        EXPECT_EQ(ctx.r[5], e.width);
        EXPECT_EQ(ctx.r[7], kCells + 128 * e.height);
        const u32 r6 = e.height == 0 ? kEntry + 6 * c.index : e.width;
        EXPECT_EQ(ctx.r[6], r6);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(log(), (std::vector<Call>{{kCopy, 66, kEntry, kTable, 0, 0}}));
        for (u32 i = 0; i < 66; i++)
            ASSERT_EQ(get8(kEntry + i), get8(kTable + i)) << i;
        EXPECT_EQ(get8(kStack - 18), 0x77u);
        EXPECT_EQ(get8(kStack - 17), 0x77u);
    }
}

TEST_F(TileBlockTest, the_screens_second_block_starts_beside_the_first_in_its_top_row) {
    write(kCells, 2);
    const u32 beside = ctx.r[0];
    write(beside, 4);
    EXPECT_EQ(beside, kCells + 6);
    EXPECT_EQ(get16(kCells + 4), 0x0102u);
    EXPECT_EQ(get16(kCells + 6), 0x2000u);
    EXPECT_EQ(get16(kCells + 8), 0x2001u);
    EXPECT_EQ(get16(kCells + 128 + 4), 0x0105u);
    EXPECT_EQ(get16(kCells + 128 + 6), 0xEEEEu);
    EXPECT_EQ(ctx.r[0], kCells + 10);
}

TEST_F(TileBlockTest, charges_its_blocks_per_row_and_cell_and_polls_at_branches_back) {
    struct Case {
        const char* name;
        u8 combat;
        u32 index;
        i32 ticks;
        u32 pending;
    } const cases[] = {
        // 47 + 3 (h + 1) + 6 h + 9 cells + 18 units; polls are free in combat.
        {"combat, 3 by 2", 1, 2, 9, 5},
        {"combat, width 0", 1, 0, 6, 5},
        {"combat, height 0", 1, 10, 4, 8},
        // One poll at the copy, one per row and one per cell after a row's first.
        {"no combat, 3 by 2", 0, 2, 7, 0},
        {"no combat, width 0", 0, 0, 4, 0},
        {"no combat, height 0", 0, 10, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set({0, c.combat, 0, 0, 0});
        ctx.poll_budget = kBudget;
        write(kCells, c.index);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
    }
}

} // namespace
} // namespace stg_e_test
