// The game-settings display: stage values from the base tables and the
// adjustments, and the fields of the settings bytes.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

// Draws the settings page through f_06007EB4 and checks the recorded prints and the bar cells
// against settings bytes, tables and adjustments written beforehand. The fixture fills the text
// tables with distinct numbers, so a print's argument tells which entry was read. Each case writes
// its inputs, calls draw, and looks prints up by position; from row 8 to row 21 the position is
// the row less 4.
constexpr u32 kSettings0 = 0x0608DBE8, kSettings1 = 0x0608DBE9, kSettings2 = 0x0608DBEA;
constexpr u32 kAdjustments = 0x0608DCD0, kAreaCode = 0x0608DBBC;

class SettingsDisplay : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Eight entries, one for each value of the three-bit level; level 5 must print 0x105.
        for (u32 i = 0; i < 8; i++)
            put32(0x0606EDF0 + 4 * i, 0x100 + i);
        put32(0x0606EE10, 0x200);
        put32(0x0606EE14, 0x201);
        // Sixteen longs serve as eight records of two, so record 7 uses the last pair, 0x30E and
        // 0x30F.
        for (u32 i = 0; i < 16; i++)
            put32(0x0606EE18 + 4 * i, 0x300 + i);
    }
    // Clears the shared print list first, so the positions in the returned copy count from this
    // drawing alone.
    std::vector<PrintCall> draw() {
        g_prints.clear();
        mark_saved();
        run(f_06007EB4);
        expect_saved();
        return g_prints;
    }
};

// The sum is limited at both ends: 200 + 127 gives 255 and 10 - 20 gives 0. With the switch clear,
// a base of 100 stays 100 despite an adjustment of 50.
TEST_F(SettingsDisplay, stage_values_are_the_base_held_to_0_255_by_the_adjustment) {
    struct Case {
        const char* name;
        u32 area;
        u8 level;
        bool adjust;
        u8 base;
        i8 adjustment;
        u32 value;
    } cases[] = {
        {"switch clear ignores the adjustment", 1, 0, false, 100, 50, 100},
        {"held at 255", 2, 3, true, 200, 127, 255},
        {"255 stays", 4, 5, true, 255, 0, 255},
        {"held at 0", 12, 7, true, 10, -20, 0},
        {"exactly 0", 12, 7, true, 10, -10, 0},
        {"one above 0", 1, 1, true, 10, -9, 1},
        {"an area code without a table", 3, 0, true, 0, 40, 40},
    };
    // Indexed by area code; 0 marks a code without a table, whose base counts as 0, so an
    // adjustment of 40 gives 40. Code 12 lies outside the array and is handled on its own.
    const u32 tables[] = {0, 0x06061DB0, 0x06061DE0, 0, 0x06061E10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 table = c.area == 12 ? 0x06061E40 : c.area < 5 ? tables[c.area] : 0;
        put32(kAreaCode, c.area);
        // The level sits in the top three bits and the switch in 0x10: level 3 with the switch on
        // is 0x70.
        put8(kSettings0, c.level << 5 | (c.adjust ? 0x10 : 0));
        for (u32 i = 0; i < 6; i++) {
            // A table holds six bytes per level, one per stage, so level 7 starts at offset 42.
            if (table) put8(table + 6 * c.level + i, c.base);
            put8(kAdjustments + i, u8(c.adjustment));
        }
        const std::vector<PrintCall> prints = draw();
        ASSERT_EQ(prints.size(), 20u);
        EXPECT_EQ(prints[0], (PrintCall{cell(4, 4), 0x0606060C, 0x100u + c.level}));
        EXPECT_EQ(prints[1], (PrintCall{cell(5, 4), 0x06060624, c.adjust ? 0x201u : 0x200u}));
        for (u32 i = 0; i < 6; i++) {
            EXPECT_EQ(prints[4 + i], (PrintCall{cell(8 + i, 4), 0x0606068C, i + 1}));
            // A value of 100 fills 12 of the 31 cells, and 255 fills all of them.
            for (u32 k = 0; k < 31; k++)
                ASSERT_EQ(cell_at(cell(8 + i, 12) + 2 * k), k < (c.value >> 3) ? kFilledCell : kEmptyCell)
                    << k;
        }
        // Clears the row again so that its base values do not carry over into a later case.
        if (table) put_bytes(table + 6 * c.level, {0, 0, 0, 0, 0, 0});
    }
}

// The expected rows fit these fields: row 14 is the low three bits of the third byte plus one
// (0xE9 gives 2), row 15 is bits 2-4 of the second byte, and the record is its top three bits.
// 0x20 therefore gives row 15 a 0 but selects record 1.
TEST_F(SettingsDisplay, settings_fields_and_state_texts) {
    struct Case {
        u8 s0, s1, s2;
        u32 row14, row15, record;
        u32 states[4]; // rows 18-21
    } cases[] = {
        {0x00, 0x00, 0x00, 1, 0, 0, {kLineClear, kLineClear, kLineClear, kLineSet}},
        {0x07, 0xFC, 0x17, 8, 7, 7, {kLineSet, kLineSet, kLineSet, kLineClear}},
        {0x02, 0x20, 0xE9, 2, 0, 1, {kLineClear, kLineClear, kLineClear, kLineClear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << u32(c.s0) << " " << u32(c.s1) << " " << u32(c.s2));
        put32(kAreaCode, 1);
        put_bytes(kSettings0, {c.s0, c.s1, c.s2});
        const std::vector<PrintCall> prints = draw();
        ASSERT_EQ(prints.size(), 20u);
        EXPECT_EQ(prints[10], (PrintCall{cell(14, 4), 0x0606069C, c.row14}));
        EXPECT_EQ(prints[11], (PrintCall{cell(15, 4), 0x060606B4, c.row15}));
        EXPECT_EQ(prints[12], (PrintCall{cell(16, 4), 0x060606CC, 0x300 + 2 * c.record}));
        EXPECT_EQ(prints[13], (PrintCall{cell(17, 4), 0x060606E4, 0x301 + 2 * c.record}));
        const u32 formats[] = {0x060606FC, 0x06060714, 0x0606072C, 0x06060744};
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(prints[14 + k], (PrintCall{cell(18 + k, 4), formats[k], c.states[k]})) << k;
        EXPECT_EQ(prints[18].text, 0x0606075Cu);
        // The argument is taken from the print itself, so only the cell and the text are compared.
        EXPECT_EQ(prints[19], (PrintCall{cell(23, 4), 0x06060404, prints[19].arg}));
    }
}

} // namespace
} // namespace stv_test
