// Hexadecimal numbers and strings at the cabinet cursor: the digits along the
// map row whatever the layout, new lines in both string printers, and the
// byte-string printer's vertical placement by the clock setting.
#include "tests/recompiled/arcade/firmware/tail/tail_fixture.h"

namespace board_test {
namespace {

using namespace p_firmware;

// Runs the printers on a prepared context and compares the map cells, cursor and registers they
// leave with worked-out values. A test sets the cursor, writes its text at kString if the printer
// takes one, loads the arguments into r4 and r5, and runs the routine. The cursor lives in
// emulated memory and moves with the printing, so it is set again before a run that must start at
// a known place.
constexpr u32 kString = 0x06005000;

TEST_F(TailTest, the_hexadecimal_printers_move_the_column_by_their_digits) {
    struct Case {
        SH2Fn fn;
        u32 layout, value;
        std::vector<u32> expected;
        u32 column_after;
        int ticks;
    };
    // The first printer writes four digits from the low half of r5, the second all eight. The
    // attribute in r4 is added to the character: 0x6000 plus 'A' (0x41) gives 0x6041. From column
    // 5 they end at 9 and 13, with one tick fewer than there are digits.
    const Case cases[] = {
        {f_0000F95C, 0, 0x12AB, {0x6031, 0x6032, 0x6041, 0x6042}, 9, 3},
        {f_0000F95C, 1, 0xFFFF1234, {0x6031, 0x6032, 0x6033, 0x6034}, 9, 3},
        {f_0000F9E8, 0, 0x0000FFFF, {0x6030, 0x6030, 0x6030, 0x6030, 0x6046, 0x6046, 0x6046, 0x6046}, 13, 7},
    };
    for (const Case& c : cases) {
        cursor(c.layout, 5, 3);
        ctx.poll_budget = kBudget;
        ctx.r[4] = 0x6000;
        ctx.r[5] = c.value;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(cells(0x060FA18A, c.expected.size()), c.expected);
        EXPECT_EQ(get32(kCabinetColumn), c.column_after);
        EXPECT_EQ(get32(kCabinetRow), 3u);
        EXPECT_EQ(ctx.r[3], c.column_after);
        EXPECT_EQ(ctx.r[6], 15u);
        EXPECT_EQ(ctx.r[5], c.fn == f_0000F95C ? c.value & 0xFFFF : c.value);
        EXPECT_EQ(ticks(), c.ticks);
    }
    // From column 62 the digits go on in the next map row.
    cursor(0, 62, 3);
    // r4 is not loaded again, so the expected cells rely on the 0x6000 left from the loop. Columns
    // 62 and 63 end row 3, and the last two digits land in columns 0 and 1 of row 4.
    ctx.r[5] = 0x1234;
    run(f_0000F95C);
    EXPECT_EQ(cells(cell(62, 3), 4), (std::vector<u32>{0x6031, 0x6032, 0x6033, 0x6034}));
}

TEST_F(TailTest, the_byte_string_printer_follows_the_layout_and_new_lines) {
    struct Case {
        u32 layout, clock, column, row;
        std::vector<u8> text;
        std::vector<std::pair<u32, u32>> cells; // address, cell
        u32 column_after, row_after;
    };
    // In layout 1 the cursor column picks the map row, and the map column is 43 - row with the
    // clock setting at 1 or 39 - row at 0. Column 2, row 0 thus gives 2 * 128 + 43 * 2 = 0x156 or
    // 0x14E. Row 44 gives map column -1, the cell just before the map.
    const Case cases[] = {
        {0,
         0,
         10,
         4,
         {65, 66, 10, 67, 0},
         {{0x060FA214, 0x2041}, {0x060FA216, 0x2042}, {0x060FA280, 0x2043}},
         1,
         5},
        {1, 1, 2, 0, {65, 66, 0}, {{0x060FA156, 0x2041}, {0x060FA1D6, 0x2042}}, 4, 0},
        {1, 0, 2, 0, {65, 0}, {{0x060FA14E, 0x2041}}, 3, 0},
        {1, 1, 2, 0, {10, 65, 0}, {{0x060FA054, 0x2041}}, 1, 1},
        {1, 1, 0, 44, {65, 0}, {{0x060F9FFE, 0x2041}}, 1, 44},
        {0, 0, 3, 3, {65, 10, 0}, {{cell(3, 3), 0x2041}}, 0, 4},
    };
    for (const Case& c : cases) {
        cursor(c.layout, c.column, c.row);
        put32(kSystemClockSetting, c.clock);
        for (size_t k = 0; k < c.text.size(); k++)
            put8(kString + u32(k), c.text[k]);
        ctx.r[4] = 0x2000;
        ctx.r[5] = kString;
        mark_saved();
        run(f_0000FDF4);
        expect_saved();
        for (const auto& [address, value] : c.cells)
            EXPECT_EQ(get16(address), value) << std::hex << address;
        EXPECT_EQ(get32(kCabinetColumn), c.column_after);
        EXPECT_EQ(get32(kCabinetRow), c.row_after);
        // The text's size counts its terminator, so r5 must end one byte past the zero.
        EXPECT_EQ(ctx.r[5], kString + u32(c.text.size()));
        EXPECT_EQ(ctx.r[6], kCabinetColumn);
        EXPECT_EQ(ctx.r[7], kCabinetRow);
    }
}

TEST_F(TailTest, the_cell_string_printer_stores_cells_as_they_are) {
    cursor(1, 10, 4);
    // A low byte of 0x0A starts a new line whatever the high byte holds, as 0x000A and 0x700A
    // show, but the string ends at a whole zero word. The cells run along the row although the
    // layout is 1.
    const u16 text[] = {0x7041, 0x000A, 0x7042, 0x7000, 0x700A, 0x7043, 0x0000};
    for (u32 k = 0; k < 7; k++)
        put16(kString + 2 * k, text[k]);
    ctx.r[4] = kString;
    mark_saved();
    run(f_0000FEDC);
    expect_saved();
    EXPECT_EQ(get16(0x060FA214), 0x7041u);
    EXPECT_EQ(get16(0x060FA280), 0x7042u);
    EXPECT_EQ(get16(0x060FA282), 0x7000u); // a zero low byte does not end the string
    EXPECT_EQ(get16(cell(0, 6)), 0x7043u);
    EXPECT_EQ(get32(kCabinetColumn), 1u);
    EXPECT_EQ(get32(kCabinetRow), 6u);
    EXPECT_EQ(ctx.r[4], kString + 14);
    EXPECT_EQ(ctx.r[0], 0x43u);
    EXPECT_EQ(ctx.r[1], cell(1, 6));
    EXPECT_EQ(ticks(), 5);
}

} // namespace
} // namespace board_test
