// The cell-rectangle writer: widths and heights of 0, rows wider than 64
// cells, cell numbers that wrap, two rectangles side by side, an index past
// the table, and what it keeps of the caller's registers and stack.
#include <map>

#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kTable = 0x0606D17A;
constexpr u32 kCells = 0x06050000;

class CellRectangleTest : public StvTest {
  protected:
    void put_entry(u32 index, u16 width, u16 height, u16 first) {
        put_words(kTable + 6 * index, {width, height, first});
    }
    // Every cell word from kCells on that is not 0.
    static std::map<u32, u32> written(u32 bytes) {
        std::map<u32, u32> cells;
        for (u32 at = 0; at < bytes; at += 2)
            if (u32 v = get16(kCells + at)) cells[at] = v;
        return cells;
    }
    u32 draw(u32 at, u32 index) {
        ctx.r[4] = at;
        ctx.r[5] = index;
        run(f_0604FBE0);
        return ctx.r[0];
    }
};

TEST_F(CellRectangleTest, RectanglesOfTheTable) {
    struct Case {
        const char* name;
        u16 width, height, first;
        u32 result;               // offset of r0 from kCells
        std::map<u32, u32> cells; // offset -> cell number
    };
    const Case cases[] = {
        {"2 x 2", 2, 2, 0x100, 4, {{0, 0x100}, {2, 0x101}, {128, 0x102}, {130, 0x103}}},
        {"width 0", 0, 3, 0x100, 0, {}},
        {"height 0", 3, 0, 0x100, 6, {}},
        {"numbers wrap", 3, 1, 0xFFFF, 6, {{0, 0xFFFF}, {4, 0x0001}}},
        {"wider than a row", 65, 2, 1, 130, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_entry(4, c.width, c.height, c.first);
        mark_saved();
        EXPECT_EQ(draw(kCells, 4), kCells + c.result);
        EXPECT_EQ(ctx.r[4], kCells);
        expect_saved();
        if (c.width <= 64) {
            EXPECT_EQ(written(0x400), c.cells);
        } else {
            // Row 1 overwrites the 65th cell of row 0, which started row 1.
            EXPECT_EQ(get16(kCells + 126), 64u);
            EXPECT_EQ(get16(kCells + 128), 66u);
            EXPECT_EQ(get16(kCells + 128 + 128), 130u);
        }
        TearDown();
    }
}

TEST_F(CellRectangleTest, SecondRectangleBesideTheFirst) {
    put_entry(7, 2, 3, 0x10);
    put_entry(10, 1, 2, 0x40);
    const u32 right = draw(kCells, 7);
    EXPECT_EQ(right, kCells + 4);
    draw(right, 10);
    EXPECT_EQ(get16(kCells + 4), 0x40u);
    EXPECT_EQ(get16(kCells + 4 + 128), 0x41u);
    EXPECT_EQ(get16(kCells + 2 + 256), 0x15u);
}

// The table is read from its copy on the stack, so a change to the table
// after the copy does not show; an index past the table draws nothing.
TEST_F(CellRectangleTest, IndexPastTheTableDrawsNothing) {
    for (u32 index : {11u, 15u, 0x2Bu}) {
        SetUp();
        put_entry(10, 1, 1, 0x40);
        // Bytes the stack would offer beyond the table.
        for (u32 k = 0; k < 64; k += 4)
            put32(kStack - 80 + k, 0x00020002);
        EXPECT_EQ(draw(kCells, index), kCells) << index;
        EXPECT_TRUE(written(0x400).empty()) << index;
        TearDown();
    }
}

// The byte copy without its own polls: r0 bytes from r2 to r1.
void copy_stand_in(SH2Context& ctx) {
    for (u32 k = 0; k < ctx.r[0]; k++)
        st8(ctx.r[1] + k, ld8(ctx.r[2] + k));
    rts(ctx);
}

TEST_F(CellRectangleTest, PollsAtTheCopyAndTheLoopsBackEdges) {
    stand_in(0x0605349C, copy_stand_in);
    put_entry(0, 3, 2, 1);
    draw(kCells, 0);
    // The copy, two rows, two back edges of each row's columns.
    EXPECT_EQ(ticks(), 1 + 2 + 2 * 2);
}

} // namespace
} // namespace stv_test
