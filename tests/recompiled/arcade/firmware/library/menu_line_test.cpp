/*
 * Draws menu lines with f_00008DB2 into a cleared cell map and compares the cells, the cursor and
 * the ticks that result. line() writes the layout, the cursor, the record and the layout's table
 * bytes before the call, and cell() reads the map back. A line takes 21 cells: two for the arrow,
 * a blank, an opening bracket, 16 for the name and a closing bracket.
 */
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kRecord = 0x06030000;
constexpr u32 kName = 0x06030100;

class MenuLine : public LibraryTest {
  protected:
    void line(u32 layout, u32 column, u32 row, u32 attribute, u32 shown) {
        put8(kCabinetLayout, layout);
        put32(kCabinetColumn, column);
        put32(kCabinetRow, row);
        // The record's first long decides what the 16 name cells hold: with 0 the name appears,
        // with 0xFFFFFFFF they stay blank.
        put32(kRecord, shown);
        put32(kRecord + 4, kName);
        // Each byte has its own value, so the column left in the cursor tells which one was read:
        // 0x42 can only come from byte 34.
        for (u32 k = 0; k < 12; k++)
            put8(kCabinetLayoutTable + 32 + k, 0x40 + k);
        ctx.r[4] = attribute;
        ctx.r[5] = kRecord;
        mark_saved();
        run(f_00008DB2);
        expect_saved();
    }
    u32 cell(u32 first, u32 step, u32 n) const { return get16(kCabinetTextMap + first + step * n); }
};

TEST_F(MenuLine, arrow_only_for_attribute_0x2000) {
    // 0x12000 draws the arrow just as 0x2000 does, so only the low 16 bits count; 0x2001 does not,
    // so the whole word is compared and not just bit 13.
    struct Case {
        u32 attribute, cell0, cell1;
    } cases[] = {{0x2000, 0x202D, 0x203E}, {0x12000, 0x202D, 0x203E}, {0x2001, 0x20, 0x20}, {0x1000, 0x20, 0x20}};
    for (const Case& c : cases) {
        SetUp();
        line(0, 3, 5, c.attribute, 0);
        EXPECT_EQ(cell(0x286, 2, 0), c.cell0) << std::hex << c.attribute;
        EXPECT_EQ(cell(0x286, 2, 1), c.cell1);
        EXPECT_EQ(cell(0x286, 2, 2), 0x20u);
        EXPECT_EQ(cell(0x286, 2, 3), 0x705Bu);
        EXPECT_EQ(cell(0x286, 2, 20), 0x705Du);
    }
}

TEST_F(MenuLine, name_bytes_become_cells_and_zero_does_not_end_the_name) {
    const u8 name[16] = {0x41, 0x42, 0, 0x43, 0xC1};
    for (u32 k = 0; k < 16; k++)
        put8(kName + k, name[k]);
    line(0, 3, 5, 0x1000, 0);
    // A byte is sign-extended before the attribute is put in: 0x41 gives 0x1041, but 0xC1 becomes
    // 0xFFC1 and hides the 0x1000. A 0 byte gives a plain 0x20 without the attribute.
    const u32 expected[16] = {0x1041, 0x1042, 0x20, 0x1043, 0xFFC1, 0x20, 0x20, 0x20,
                              0x20,   0x20,   0x20, 0x20,   0x20,   0x20, 0x20, 0x20};
    for (u32 k = 0; k < 16; k++)
        EXPECT_EQ(cell(0x286, 2, 4 + k), expected[k]) << k;
}

TEST_F(MenuLine, hidden_name_shows_blanks_without_reading_the_name) {
    // Off the timed path each of the 15 taken backward branches of the cell
    // loop costs a tick; on it (combat, master) the branches tick nothing,
    // only the estimate of the words is charged.
    for (u8 combat : {0, 1}) {
        SetUp();
        ostrel_timing::combat_active = combat;
        // The fixture does not reset this running total, so the test works with the difference
        // from here.
        const u64 estimate = timing_estimate::charged_units;
        put8(kName, 0x41);
        line(0, 3, 5, 0x1000, 0xFFFFFFFF);
        ostrel_timing::combat_active = 0;
        for (u32 k = 4; k < 20; k++)
            EXPECT_EQ(cell(0x286, 2, k), 0x20u) << k;
        // A tick is worth 15 units, and units short of a whole tick wait in pending_issue_units,
        // so both are needed to match the estimate.
        if (combat)
            EXPECT_EQ(15 * u64(ticks()) + ostrel_timing::pending_issue_units, timing_estimate::charged_units - estimate);
        else
            EXPECT_EQ(ticks(), 15);
    }
}

TEST_F(MenuLine, layouts_place_the_line_and_move_the_cursor) {
    // Layout 0 starts at 128 * row + 2 * column: 640 + 6 = 0x286. The vertical layouts start at
    // 128 * column + 2 * (43 - row): 384 + 76 = 0x1CC, and step one map row of 128 bytes per cell.
    struct Case {
        u32 layout, first, step, last, column_byte;
    } cases[] = {
        {0, 0x286, 2, 0x2AE, 0x40},
        {1, 0x1CC, 128, 0xBCC, 0x42},
        {2, 0x1CC, 128, 0xBCC, 0x44}, // vertical addressing, column from entry 9
    };
    for (const Case& c : cases) {
        SetUp();
        line(c.layout, 3, 5, 0x1000, 0xFFFFFFFF);
        EXPECT_EQ(get16(kCabinetTextMap + c.first + 3 * c.step), 0x705Bu) << c.layout;
        EXPECT_EQ(get16(kCabinetTextMap + c.last), 0x705Du) << c.layout;
        EXPECT_EQ(c.first + 20 * c.step, c.last);
        EXPECT_EQ(get32(kCabinetColumn), c.column_byte) << c.layout;
        EXPECT_EQ(get32(kCabinetRow), 6u);
    }
}

} // namespace
