/*
 * Runs the cabinet menus' text printing routines on an emulated SH2 context and checks the cells
 * they leave in the text map. A test puts strings or tables in memory, sets the cursor and
 * argument registers, calls a routine through run(), then reads back cells, cursor and registers.
 * A cell combines an attribute with a character code in its low byte, so 0x7000 and 'B' give
 * 0x7042. The cursor words are shared state that the routines read and update. Loops over cases
 * call SetUp() again, so one case's cells and recorded calls do not reach the next.
 */
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

class TextPrinters : public KitTest {};

constexpr u32 kString = 0x06070000;

// Layout 0 writes along a map row. Layout 1 turns the text: the cursor column picks the map row,
// and the cursor row counts back from a base column, 43 when the clock word is 1 and 39 when it is
// 0. In the second case column 3, row 2 gives map row 3, cell 43 - 2 = 41, and the next character
// goes 128 bytes on, one map row down.
TEST_F(TextPrinters, string_printer_places_cells_by_layout_and_clock) {
    struct Case {
        u32 layout, clock, column, row;
        u32 first, step;
    };
    // In the last case u32(39 - 41) * 2 wraps to -4 modulo 2^32, so the address is 4 bytes before
    // map row 3, which is cell 62 of row 2.
    const Case cases[] = {
        {0, 0, 3, 2, kTextMap + 2 * 128 + 3 * 2, 2},
        {1, 1, 3, 2, kTextMap + 3 * 128 + (43 - 2) * 2, 128},
        {1, 0, 3, 2, kTextMap + 3 * 128 + (39 - 2) * 2, 128},
        // A row past the base column lands in the row before.
        {1, 0, 3, 41, kTextMap + 3 * 128 + u32(39 - 41) * 2, 128},
    };
    for (const Case& c : cases) {
        SetUp();
        put_bytes(kString, {'A', 0xC1, 0});
        cursor(c.column, c.row, c.layout);
        put32(kBoardClockSelect, c.clock);
        // The set upper half must not matter, as only 16 bits reach a cell. The byte 0xC1 must be
        // read unsigned, since sign extension would spoil the attribute bits of 0x80C1.
        ctx.r[4] = 0xFFFF8000;
        ctx.r[5] = kString;
        mark_saved();
        run(f_06017DF4);
        EXPECT_EQ(get16(c.first), 0x8041u) << c.layout << c.clock;
        EXPECT_EQ(get16(c.first + c.step), 0x80C1u) << c.layout << c.clock;
        // The logical column advances by one per character in both layouts, even where the cells
        // run down the map.
        EXPECT_EQ(get32(kCursorColumn), c.column + 2);
        EXPECT_EQ(ctx.r[5], kString + 3);
        expect_saved();
    }
}

TEST_F(TextPrinters, string_printer_line_feed_and_empty_string) {
    // An empty string still writes one cell and runs on to the next zero.
    put_bytes(kString, {0, 'B', 10, 'C', 0});
    cursor(5, 4);
    ctx.r[4] = 0x7000;
    ctx.r[5] = kString;
    run(f_06017DF4);
    // The line feed takes no cell: it sets the column to 0 and the row to 5, so 'C' lands at (0,
    // 5) and leaves the cursor at column 1.
    EXPECT_EQ(cell(5, 4), 0x7000u);
    EXPECT_EQ(cell(6, 4), 0x7042u);
    EXPECT_EQ(cell(0, 5), 0x7043u);
    EXPECT_EQ(get32(kCursorColumn), 1u);
    EXPECT_EQ(get32(kCursorRow), 5u);
    EXPECT_EQ(ctx.r[5], kString + 5);
}

// The low byte of 0x200A is 10, which resets the cursor to column 0 of row 4 but leaves the write
// address alone. So 0x3042 goes right after 0x1041 on row 3, while the cursor words end at (1, 4).
TEST_F(TextPrinters, cell_printer_keeps_writing_on_the_same_row_after_a_line_feed) {
    put_words(kString, {0x1041, 0x200A, 0x3042, 0});
    cursor(2, 3, 1); // always the horizontal rule
    ctx.r[4] = kString;
    run(f_06017EDC);
    EXPECT_EQ(cell(2, 3), 0x1041u);
    EXPECT_EQ(cell(3, 3), 0x3042u);
    EXPECT_EQ(get32(kCursorColumn), 1u);
    EXPECT_EQ(get32(kCursorRow), 4u);
    EXPECT_EQ(ctx.r[4], kString + 8);
}

TEST_F(TextPrinters, two_digit_printers) {
    struct Case {
        SH2Fn fn;
        u32 value, tens, units;
    };
    // The tens cell is value / 10 as one digit that runs on into letters past 9: 100 gives 10, 'A'
    // (0x41), and 255 gives 25, 0x37 + 25 = 0x50. For a tens digit of zero f_06017596 writes an
    // empty cell without the attribute, where f_0601765A writes '0'. 300 is cut to 44.
    const Case cases[] = {
        {f_06017596, 7, 0x0000, 0x6037},   {f_06017596, 0, 0x0000, 0x6030}, {f_0601765A, 7, 0x6030, 0x6037},
        {f_06017596, 100, 0x6041, 0x6030}, {f_0601765A, 255, 0x6050, 0x6035},
        {f_0601765A, 300, 0x6034, 0x6034}, // only the low byte counts
    };
    for (const Case& c : cases) {
        SetUp();
        cursor(10, 2);
        ctx.r[4] = 0x6000;
        ctx.r[5] = c.value;
        run(c.fn);
        EXPECT_EQ(cell(10, 2), c.tens) << c.value;
        EXPECT_EQ(cell(11, 2), c.units) << c.value;
        EXPECT_EQ(get32(kCursorColumn), 12u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(TextPrinters, field_printers_right_align_without_sign) {
    struct Case {
        SH2Fn fn;
        u32 width, value;
        std::vector<u16> cells; // the field, 0xEEEE marking an untouched cell
    };
    // Only the value 0 fills the field, with spaces that lack the attribute; other values leave
    // the cells ahead of their digits as they were. For -5 the digit is 0x30 - 5 = 0x2B, with no
    // sign cell.
    const Case cases[] = {
        {f_06017716, 8, 0, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x1030}},
        {f_06017716, 8, 5, {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0x1035}},
        {f_060177E0, 6, 1234, {0xEEEE, 0xEEEE, 0x1031, 0x1032, 0x1033, 0x1034}},
        {f_060177E0, 6, u32(-5), {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0x102B}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Fills map row 1 with a marker, so that a cell the printer skipped differs from one it
        // cleared.
        for (u32 k = 0; k < 64; k++)
            put16(kTextMap + 128 + 2 * k, 0xEEEE);
        cursor(20, 1);
        ctx.r[4] = 0x1000;
        ctx.r[5] = c.value;
        run(c.fn);
        for (u32 k = 0; k < c.width; k++)
            EXPECT_EQ(cell(20 + k, 1), c.cells[k]) << c.value << " cell " << k;
        // The cursor moves by the full width, however few digits were written.
        EXPECT_EQ(get32(kCursorColumn), 20 + c.width);
    }
}

// Digits are placed from the right edge leftwards and are not cut at the field's left edge. Seven
// digits in the six cells 20 to 25 put the leading 1 at column 19, and the cursor still ends at
// 26.
TEST_F(TextPrinters, field_printer_spills_leading_digits_before_the_field) {
    cursor(20, 1);
    ctx.r[4] = 0x1000;
    ctx.r[5] = 1234567;
    run(f_060177E0);
    EXPECT_EQ(cell(19, 1), 0x1031u);
    EXPECT_EQ(cell(25, 1), 0x1037u);
    EXPECT_EQ(get32(kCursorColumn), 26u);
}

TEST_F(TextPrinters, hex_printers_write_every_digit_and_some_ignore_the_layout) {
    cursor(4, 6, 1);
    ctx.r[4] = 0x2000;
    ctx.r[5] = 0x00001A2F;
    run(f_060179E8); // horizontal rule whatever the layout
    const u16 want[8] = {0x2030, 0x2030, 0x2030, 0x2030, 0x2031, 0x2041, 0x2032, 0x2046};
    for (u32 k = 0; k < 8; k++)
        EXPECT_EQ(cell(4 + k, 6), want[k]) << k;
    EXPECT_EQ(get32(kCursorColumn), 12u);

    SetUp();
    cursor(4, 6, 1);
    ctx.r[4] = 0x2000;
    ctx.r[5] = 0xAB;
    run(f_060178B0); // follows the vertical rule
    EXPECT_EQ(get16(kTextMap + 4 * 128 + (43 - 6) * 2), 0x2041u);
    EXPECT_EQ(get16(kTextMap + 5 * 128 + (43 - 6) * 2), 0x2042u);

    // This routine takes column and row from r4 and r5 instead of the cursor, which stays at 0. It
    // prints the low four digits, 5678, so 5 is at column 7 and 8 at column 10.
    SetUp();
    cursor(0, 0, 0);
    ctx.r[4] = 7;
    ctx.r[5] = 9;
    ctx.r[6] = 0x3000;
    ctx.r[7] = 0x12345678;
    run(f_06017450);
    EXPECT_EQ(cell(7, 9), 0x3035u);
    EXPECT_EQ(cell(10, 9), 0x3038u);
    EXPECT_EQ(get32(kCursorColumn), 0u);
}

// The value counts sixtieths of a second. 100 days are 100 * 86400 * 60 = 518400000, so 518399999
// is the largest value shown as a duration: 99D23H59M59S. A leading zero of the days is an empty
// cell, while hours, minutes and seconds keep theirs.
TEST_F(TextPrinters, durations) {
    cursor(0, 3);
    ctx.r[4] = 0;
    run(f_06017A6E);
    const u16 zero[14] = {0x5020, 0x5020, 0x0000, 0x6030, 0x5044, 0x6030, 0x6030,
                          0x5048, 0x6030, 0x6030, 0x504D, 0x6030, 0x6030, 0x5053};
    for (u32 k = 0; k < 14; k++)
        EXPECT_EQ(cell(k, 3), zero[k]) << k;
    EXPECT_EQ(get32(kCursorColumn), 14u);
    EXPECT_EQ(ctx.r[15], kStack);

    SetUp();
    cursor(0, 3);
    ctx.r[4] = 518399999;
    run(f_06017A6E);
    const u16 most[14] = {0x5020, 0x5020, 0x6039, 0x6039, 0x5044, 0x6032, 0x6033,
                          0x5048, 0x6035, 0x6039, 0x504D, 0x6035, 0x6039, 0x5053};
    for (u32 k = 0; k < 14; k++)
        EXPECT_EQ(cell(k, 3), most[k]) << k;

    // From 100 days up, and with the top bit set, the string at 0x060275A0 is printed instead with
    // attribute 0x2000, and no duration cells follow it.
    for (u32 v : {518400000u, 0x80000000u}) {
        SetUp();
        cursor(0, 3);
        put_bytes(0x060275A0, {'X', 0});
        ctx.r[4] = v;
        run(f_06017A6E);
        EXPECT_EQ(cell(0, 3), 0x2058u);
        EXPECT_EQ(cell(1, 3), 0u);
        EXPECT_EQ(get32(kCursorColumn), 1u);
    }

    SetUp();
    cursor(0, 3);
    // The short form has minutes and seconds only. 59 is still below one second, so it shows as
    // 0M00S, and 215999 is one step short of an hour, 59M59S.
    ctx.r[4] = 59;
    run(f_06017CD0);
    const u16 short_one[6] = {0x0000, 0x6030, 0x504D, 0x6030, 0x6030, 0x5053};
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(cell(k, 3), short_one[k]) << k;

    SetUp();
    cursor(0, 3);
    ctx.r[4] = 215999;
    run(f_06017CD0);
    EXPECT_EQ(cell(0, 3), 0x6035u);
    EXPECT_EQ(cell(4, 3), 0x6039u);
}

// A record is four bytes: column and row for layout 0, then column and row for layout 1. 200 must
// come back as 200, so the bytes are read unsigned.
TEST_F(TextPrinters, layout_record_moves_the_cursor) {
    put_bytes(kLayoutTable + 4 * 3, {200, 7, 12, 30});
    for (u32 layout : {0u, 1u}) {
        put8(kLayoutByte, layout);
        ctx.r[4] = 3;
        run(f_060182D0);
        EXPECT_EQ(get32(kCursorColumn), layout ? 12u : 200u);
        EXPECT_EQ(get32(kCursorRow), layout ? 30u : 7u);
    }
}

// Record 25 places the cursor, then three strings follow each other from column 2: 'a', 'b' and
// "cd" fill columns 2 to 5. The stack check matters because the last printer returns straight to
// the caller.
TEST_F(TextPrinters, fixed_line_ends_in_the_printer_returning_to_the_caller) {
    put_bytes(kLayoutTable + 4 * 25, {2, 9, 0, 0});
    put_bytes(0x06027674, {'a', 0});
    put_bytes(0x06027640, {'b', 0});
    put_bytes(0x0602767C, {'c', 'd', 0});
    cursor(0, 0);
    run(f_0601839E);
    EXPECT_EQ(cell(2, 9), 0x7061u);
    EXPECT_EQ(cell(3, 9), 0x2062u);
    EXPECT_EQ(cell(5, 9), 0x7064u);
    EXPECT_EQ(get32(kCursorColumn), 6u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(TextPrinters, help_lines_by_layout) {
    constexpr u32 kPrinter = 0x06017DF4;
    for (u32 layout : {0u, 1u, 0x80u}) {
        SetUp();
        SCOPED_TRACE(layout);
        stand_in(kPrinter, cursor_recorder<kPrinter>);
        cursor(0, 0, layout);
        mark_saved();
        run(f_060182F0);
        expect_saved();
        // Rows depend on the layout byte being nonzero, not on its being 1, which is why 0x80 is
        // among the cases.
        const u32 first = layout ? 40 : 25, second = layout ? 41 : 26;
        EXPECT_EQ(g_calls, (std::vector<Call>{{kPrinter, 0x7000, 0x06027610, 9, first},
                                              {kPrinter, 0x2000, 0x06027620, 11, first},
                                              {kPrinter, 0x7000, 0x0602762C, 13, first},
                                              {kPrinter, 0x7000, 0x06027634, 11, second},
                                              {kPrinter, 0x2000, 0x06027640, 13, second},
                                              {kPrinter, 0x7000, 0x0602762C, 15, second}}));
        EXPECT_EQ(ticks(), 5); // the last print is a tail call
    }
}

// The window scrolls only once the cursor row is below its bottom row. With top 3, bottom 7 and
// cursor 8, rows 3 to 6 take rows 4 to 7, row 7 is cleared and the cursor returns to 7. A one-row
// window is just cleared.
TEST_F(TextPrinters, scroll_window) {
    auto fill = [] {
        for (u32 row = 0; row < 12; row++)
            for (u32 k = 0; k < 64; k++)
                put16(kTextMap + row * 128 + 2 * k, 0x100 * row + k);
    };
    struct Case {
        u32 top, bottom, cursor_row;
        bool moves;
    };
    const Case cases[] = {{3, 7, 7, false}, {3, 7, 8, true}, {5, 5, 9, true}};
    for (const Case& c : cases) {
        SetUp();
        fill();
        put32(kCursorRow, c.cursor_row);
        ctx.r[4] = c.top;
        ctx.r[5] = c.bottom;
        mark_saved();
        run(f_06018438);
        expect_saved();
        EXPECT_EQ(get32(kCursorRow), c.moves ? c.bottom : c.cursor_row);
        for (u32 row = 0; row < 12; row++) {
            u32 want_row = row;
            if (c.moves && row >= c.top && row < c.bottom) want_row = row + 1;
            // Steps of 21 sample cells 0, 21, 42 and 63, which includes both ends of the row.
            for (u32 k = 0; k < 64; k += 21) {
                const u32 want = c.moves && row == c.bottom ? 0 : 0x100 * want_row + k;
                EXPECT_EQ(cell(k, row), want) << c.top << c.bottom << c.cursor_row << " row " << row;
            }
        }
    }
}

} // namespace
} // namespace kit_test
