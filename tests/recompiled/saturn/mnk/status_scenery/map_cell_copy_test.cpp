// The map cell copiers: rectangles of one-word and two-word cells with the
// cell offset added, and the attribute words looked up from the cells.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

// The four areas lie 0x10000 bytes apart, so the tests can clear several of them with one memset
// from offset 0x40000 or 0x50000 of the work RAM.
constexpr u32 kSource = 0x06040000;
constexpr u32 kDestination = 0x06050000;
constexpr u32 kAttributes = 0x06060000;
constexpr u32 kTable = 0x06070000;

// The run-time logical shift: counts of 32 and more give 0, negative ones
// leave the value.
void shift_right(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]);
    // The bounds are tested before the shift because C++ leaves a shift of a 32-bit value by 32 or
    // more, or by a negative count, undefined.
    ctx.r[0] = n < 0 ? ctx.r[0] : n >= 32 ? 0u : ctx.r[0] >> n;
}

class MapCellCopy : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        stub<0x06056C7C>(shift_right);
    }
    // Calls the copier as the map routines do: height on top of the stack,
    // the attribute address below it; returns the attribute slot afterwards.
    u32 copy(SH2Fn fn, u32 width, u32 height, u32 attributes) {
        // The stack pointer is set by hand and fn is called directly, since two of the arguments
        // travel on the stack. The copier must leave r15 where it was: removing the arguments is
        // the caller's work.
        ctx.r[15] = kStack - 8;
        put32(kStack - 8, height);
        put32(kStack - 4, attributes);
        ctx.r[4] = kDestination;
        ctx.r[5] = kSource;
        ctx.r[6] = e;
        ctx.r[7] = width;
        // Registers r8 to r14 belong to the caller in the SH-2 calling convention. Each gets its
        // own marker, so one that is lost or swapped with another shows up below.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 8);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i) << "r" << i;
        return get32(kStack - 4);
    }
    const u32 e = linked_entry(0);
};

// The sum is cut to the size of the cell: 0xFFF0 + 0x0020 is stored as 0x0010, and 0xFFFFFFFF + 1
// as 0. An offset of 0xFFFF therefore acts as -1 on a one-word cell. A row is 32 cells in both
// formats, 64 or 128 bytes.
TEST_F(MapCellCopy, copies_the_rectangle_with_the_cell_offset_and_wraps_the_sums) {
    struct Case {
        SH2Fn fn;
        u32 cell, row;
        u32 offset; // cell_offset_word or cell_offset_long
        u32 source_cell, stored;
    };
    const Case kCases[] = {
        {f_060275CC, 2, 64, 0x0020, 0xFFF0, 0x0010},
        {f_060275CC, 2, 64, 0xFFFF, 0x1234, 0x1233},
        {f_060276AC, 4, 128, 1, 0xFFFFFFFF, 0},
        {f_060276AC, 4, 128, 0x00010000, 0x00001234, 0x00011234},
    };
    for (const Case& c : kCases) {
        std::memset(g_wram_h + 0x40000, 0, 0x30000);
        // Each copier takes its offset from a different field of the entry, chosen by the cell
        // size.
        if (c.cell == 2)
            put16(e + entry::kCellOffsetWord, c.offset);
        else
            put32(e + entry::kCellOffsetLong, c.offset);
        for (u32 n = 0; n < 4 * 32; n++)
            c.cell == 2 ? put16(kSource + 2 * n, c.source_cell) : put32(kSource + 4 * n, c.source_cell);
        // Three cells of two rows; the cell past each row and the third row stay.
        copy(c.fn, 3, 2, 0);
        auto at = [&](u32 row, u32 col) {
            const u32 a = kDestination + row * c.row + col * c.cell;
            return c.cell == 2 ? get16(a) : get32(a);
        };
        for (u32 row = 0; row < 3; row++)
            for (u32 col = 0; col < 4; col++)
                EXPECT_EQ(at(row, col), row < 2 && col < 3 ? c.stored : 0u) << row << "," << col;
        EXPECT_TRUE(g_calls.empty());
    }
}

// Nothing stops the copy at the 32-cell row: column 32 of row 0 has the same address as column 0
// of row 1, on both sides.
TEST_F(MapCellCopy, a_wide_rectangle_runs_on_into_the_next_row) {
    put16(kSource + 2 * 31, 0x0031);
    put16(kSource + 2 * 32, 0x0032);
    copy(f_060275CC, 33, 1, 0);
    EXPECT_EQ(get16(kDestination + 2 * 31), 0x0031u);
    EXPECT_EQ(get16(kDestination + 2 * 32), 0x0032u);
}

// In the first case 0xABCD & 0x0F00 is 0x0B00, and shifted by 8 it gives index 0x0B, so the word
// written is 0x700B. With the offset 0x100 added first, the cell would be 0xACCD and the index
// 0x0C. The upper half of that mask has no effect on a 16-bit cell.
TEST_F(MapCellCopy, attribute_words_come_from_the_masked_shifted_cell_before_its_offset) {
    struct Case {
        SH2Fn fn;
        u32 cell, row;
        u32 mask;
        u8 shift;
        u32 source_cell, index;
    };
    const Case kCases[] = {
        {f_060275CC, 2, 64, 0xFFFF0F00, 8, 0xABCD, 0x0B},
        {f_060276AC, 4, 128, 0x00FF0000, 16, 0x12345678, 0x34},
        {f_060275CC, 2, 64, 0xFFFF, 32, 0xABCD, 0}, // any count of 32 or more
        {f_060276AC, 4, 128, 0xFFFFFFFF, 255, 0x12345678, 0},
    };
    for (const Case& c : kCases) {
        std::memset(g_wram_h + 0x40000, 0, 0x40000);
        g_calls.clear();
        put16(e + entry::kCellOffsetWord, 0x0100);
        put32(e + entry::kCellOffsetLong, 0x0100);
        put32(e + entry::kAttributeMask, c.mask);
        put_bytes(e + entry::kAttributeShift, {c.shift});
        put32(e + entry::kAttributeTable, kTable);
        // Each table word carries its own index, so the attribute written shows which index was
        // looked up.
        for (u32 n = 0; n < 0x100; n++)
            put16(kTable + 2 * n, 0x7000 + n);
        for (u32 n = 0; n < 3 * 32; n++)
            c.cell == 2 ? put16(kSource + 2 * n, c.source_cell) : put32(kSource + 4 * n, c.source_cell);
        // At each lookup, the cell's destination and attribute are still unwritten.
        u32 n = 0;
        bool order_kept = true;
        // This takes the place of the plain shift, so it must still do the shift itself. It runs
        // once per cell in row order, which lets n give the row and column of the cell being
        // looked up.
        g_behaviour[0x06056C7C] = [&](SH2Context& k) {
            const u32 row = n / 2, col = n % 2;
            order_kept &= get16(kDestination + row * c.row + col * c.cell) == 0;
            order_kept &= get16(kAttributes + row * 64 + col * 2) == 0;
            n++;
            shift_right(k);
        };
        const u32 slot = copy(c.fn, 2, 3, kAttributes);
        // Two columns by three rows make one shift call per cell.
        EXPECT_EQ(g_calls.size(), 6u);
        EXPECT_TRUE(order_kept);
        // The third column lies outside the rectangle and must stay zero in both the destination
        // and the attributes. Attribute rows are 64 bytes apart for either cell size.
        for (u32 row = 0; row < 3; row++)
            for (u32 col = 0; col < 3; col++) {
                const bool in = col < 2;
                EXPECT_EQ(get16(kAttributes + row * 64 + col * 2), in ? 0x7000 + c.index : 0u);
                const u32 d = kDestination + row * c.row + col * c.cell;
                EXPECT_EQ(c.cell == 2 ? get16(d) : get32(d), in ? c.source_cell + 0x100 : 0u);
            }
        // The two-word copier keeps its running attribute row in the argument slot.
        EXPECT_EQ(slot, c.cell == 4 ? kAttributes + 3 * 64 : kAttributes);
    }
}

// With width 0 and height 3 the two-word copier still goes through its rows and moves the slot by
// 3 * 64 = 192 bytes. With height 0 it does not move at all.
TEST_F(MapCellCopy, empty_rectangles_write_no_cell_and_make_no_call) {
    struct Case {
        SH2Fn fn;
        u32 width, height;
        u32 slot_after;
    };
    const Case kCases[] = {
        {f_060275CC, 0, 3, kAttributes},
        {f_060276AC, 0, 3, kAttributes + 192}, // the slot still moves per row
        {f_060275CC, 4, 0, kAttributes},
        {f_060276AC, 4, 0, kAttributes},
    };
    put32(e + entry::kAttributeTable, kTable);
    // A non-zero source cell, so that a copy made by mistake would be seen in the destination.
    put16(kSource, 0x1111);
    for (const Case& c : kCases) {
        g_calls.clear();
        EXPECT_EQ(copy(c.fn, c.width, c.height, kAttributes), c.slot_after);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kDestination), 0u);
        EXPECT_EQ(get16(kAttributes), 0u);
    }
}

TEST_F(MapCellCopy, one_column_steps_a_row_apart_and_attributes_64_bytes_apart) {
    put32(e + entry::kAttributeTable, kTable);
    put16(kTable, 0x0777);
    for (SH2Fn fn : {f_060275CC, f_060276AC}) {
        // Clears the destination and the attributes only. The table word set above lies behind
        // this range and must last for both copiers.
        std::memset(g_wram_h + 0x50000, 0, 0x20000);
        const u32 row = fn == f_060275CC ? 64 : 128;
        // The cells count up from 1, so a wrong row step on the source or the destination side
        // gives a wrong or zero value.
        for (u32 k = 0; k < 5; k++)
            fn == f_060275CC ? put16(kSource + k * row, 1 + k) : put32(kSource + k * row, 1 + k);
        copy(fn, 1, 5, kAttributes);
        for (u32 k = 0; k < 5; k++) {
            const u32 d = kDestination + k * row;
            EXPECT_EQ(fn == f_060275CC ? get16(d) : get32(d), 1 + k);
            EXPECT_EQ(get16(kAttributes + 64 * k), 0x0777u);
        }
    }
}

} // namespace
