// Numbers at the cabinet cursor: the blank or zero tens digit, the letters
// above 99, the right-aligned fields with their spaces for 0 and their
// overflow to the left, negative values without a sign, the hexadecimal
// byte, and the vertical layout.
#include "tests/recompiled/arcade/firmware/tail/tail_fixture.h"

namespace board_test {
namespace {

using namespace p_firmware;

// Checks that the number printers turn the value in r5 into cells carrying the attribute from r4,
// and where they leave the cursor. The two-cell printers work from the low byte of the value and
// advance the column by two. The field printers instead end at a fixed column and write their
// digits from the units leftwards, so a long number runs out of its field to the left. Cells,
// cursor and leftover registers are compared after a run, and the tick budget is reset before the
// runs whose ticks are counted.
TEST_F(TailTest, the_byte_printers_write_two_decimal_cells) {
    struct Case {
        SH2Fn fn;
        u32 attribute, value;
        u32 tens, units;
    };
    // The tens digit may exceed 9 and then goes on into letters: 123 gives 12 and 3, printed as
    // C3, and 255 gives P5. 0x1234 is cut to 0x34, or 52. The attribute is added, not merged:
    // 0x0001 plus '4' (0x34) gives 0x0035.
    const Case cases[] = {
        {f_0000F596, 0x6000, 0, 0x0000, 0x6030},     {f_0000F596, 0x6000, 7, 0x0000, 0x6037},
        {f_0000F596, 0x6000, 42, 0x6034, 0x6032},    {f_0000F596, 0x6000, 123, 0x6043, 0x6033},
        {f_0000F596, 0x6000, 255, 0x6050, 0x6035},   {f_0000F596, 0x6000, 0x1234, 0x6035, 0x6032},
        {f_0000F65A, 0x6000, 0, 0x6030, 0x6030},     {f_0000F65A, 0x6000, 7, 0x6030, 0x6037},
        {f_0000F65A, 0x0001, 42, 0x0035, 0x0033},    {f_0000F8B0, 0x1000, 0x5A, 0x1035, 0x1041},
        {f_0000F8B0, 0x1000, 0xA5, 0x1041, 0x1035},  {f_0000F8B0, 0x1000, 0, 0x1030, 0x1030},
        {f_0000F8B0, 0x1000, 0x1A5, 0x1041, 0x1035},
    };
    for (const Case& c : cases) {
        cursor(0, 5, 3);
        ctx.poll_budget = kBudget;
        ctx.r[4] = c.attribute;
        ctx.r[5] = c.value;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(get16(0x060FA18A), c.tens) << c.value;
        EXPECT_EQ(get16(0x060FA18C), c.units) << c.value;
        EXPECT_EQ(get32(kCabinetColumn), 7u);
        EXPECT_EQ(ctx.r[3], 7u);
        EXPECT_EQ(ctx.r[6], 0x060FA18Cu);
        EXPECT_EQ(ctx.r[7], kCabinetColumn);
        EXPECT_EQ(ticks(), c.fn == f_0000F8B0 ? 0 : 1);
    }
}

TEST_F(TailTest, the_byte_printers_run_down_a_map_column_in_the_vertical_layout) {
    for (SH2Fn fn : {f_0000F596, f_0000F65A, f_0000F8B0}) {
        cursor(1, 5, 3);
        ctx.r[4] = 0x6000;
        ctx.r[5] = 42;
        run(fn);
        // The tens cell is merely checked for being written, since 42 starts with 4 in decimal but
        // with 2 in hexadecimal (0x2A).
        EXPECT_NE(get16(0x060FA2D0), 0u);
        EXPECT_EQ(get16(0x060FA350), fn == f_0000F8B0 ? 0x6041u : 0x6032u);
        EXPECT_EQ(get32(kCabinetColumn), 7u);
        EXPECT_EQ(get32(kCabinetRow), 3u);
    }
}

TEST_F(TailTest, the_decimal_fields_are_right_aligned) {
    struct Case {
        SH2Fn fn;
        i32 value;
        u32 first_column;
        std::vector<u32> expected; // from first_column on
        int ticks;
        u32 last_written; // the column of the leading digit, or of the 0
    };
    // The fields are eight and six columns wide. Zero fills the field with plain spaces that lack
    // the attribute, while other values leave the cells to their left untouched. Nine digits start
    // at column 19, one before the field. Negative remainders are added to '0' as they are: -15
    // gives -1 and -5, hence 0x2F and 0x2B. Non-zero values take three ticks a digit less one.
    const Case cases[] = {
        {f_0000F716, 0, 20, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x3030}, 6, 27},
        {f_0000F716, 42, 20, {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0x3034, 0x3032}, 5, 26},
        {f_0000F716,
         100000000,
         19,
         {0x3031, 0x3030, 0x3030, 0x3030, 0x3030, 0x3030, 0x3030, 0x3030, 0x3030},
         26,
         19},
        {f_0000F716, 1234567890, 18, {0x3031, 0x3032, 0x3033}, 29, 18},
        {f_0000F716, -5, 26, {0xEEEE, 0x302B}, 2, 27},
        {f_0000F716, -15, 26, {0x302F, 0x302B}, 5, 26},
        {f_0000F7E0, 0, 20, {0x20, 0x20, 0x20, 0x20, 0x20, 0x3030, 0xEEEE}, 5, 25},
        {f_0000F7E0, 1000000, 19, {0x3031, 0x3030, 0x3030, 0x3030, 0x3030, 0x3030, 0x3030}, 20, 19},
    };
    for (const Case& c : cases) {
        // The filler shows which cells a printer left alone, and clears the digits of the row
        // before.
        fill_map(0xEEEE);
        cursor(0, 20, 3);
        ctx.poll_budget = kBudget;
        ctx.r[4] = 0x3000;
        ctx.r[5] = u32(c.value);
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(cells(cell(c.first_column, 3), c.expected.size()), c.expected) << c.value;
        // The cursor ends at the field's right edge, 20 + 8 or 20 + 6, even when the number
        // overflowed to the left.
        EXPECT_EQ(get32(kCabinetColumn), c.fn == f_0000F716 ? 28u : 26u);
        EXPECT_EQ(ctx.r[4], 0x3000u);
        EXPECT_EQ(ctx.r[7], 10u);
        EXPECT_EQ(ctx.r[6], cell(c.last_written, 3)) << c.value;
        EXPECT_EQ(ticks(), c.ticks) << c.value;
    }
}

} // namespace
} // namespace board_test
