// The text layer's cell writers: strings, lists, consecutive-cell blocks,
// descriptor blocks, rectangle fills, long and word fills and the formatted
// print with its stack frame.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kCells = 0x06070000; // a name table in work RAM
constexpr u32 kSource = 0x06072000;

std::vector<u32> words_at(u32 at, u32 n) {
    std::vector<u32> out;
    for (u32 k = 0; k < n; k++)
        out.push_back(get16(at + 2 * k));
    return out;
}

class TextCells : public DisplayTest {};

TEST_F(TextCells, strings_and_lists_stop_at_their_zero_and_run_on_past_the_row) {
    struct Case {
        const char* what;
        SH2Fn fn;
        std::vector<u8> source;
        std::vector<u32> cells;
    };
    // A string byte becomes a cell by adding 0xCA00, so 'A' gives 0xCA41. Byte 0x80 must give
    // 0xCA80; read as signed it would give 0xC980. A list holds whole words, so 0x0A00 does not
    // end it despite its zero low byte. The terminator itself is not written, and the marker after
    // the text survives.
    const Case cases[] = {
        {"empty string", f_06010F5C, {0}, {0xEEEE}},
        {"string", f_06010F5C, {'A', '1', 0}, {0xCA41, 0xCA31, 0xEEEE}},
        {"high bytes unsigned", f_06010F5C, {0x80, 0xFF, 0}, {0xCA80, 0xCAFF, 0xEEEE}},
        {"empty list", f_06010F48, {0, 0}, {0xEEEE}},
        {"list", f_06010F48, {0xCB, 0x80, 0x0A, 0x00, 0x00, 0x00}, {0xCB80, 0x0A00, 0xEEEE}},
    };
    for (const Case& c : cases) {
        for (u32 k = 0; k < 4; k++)
            put16(kCells + 2 * k, 0xEEEE);
        for (size_t k = 0; k < c.source.size(); k++)
            put8(kSource + u32(k), c.source[k]);
        ctx.r[4] = kCells;
        ctx.r[5] = kSource;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(words_at(kCells, u32(c.cells.size())), c.cells) << c.what;
    }
    // 66 characters from column 0 leave two in the next row.
    for (u32 k = 0; k < 66; k++)
        put8(kSource + k, 'a');
    put8(kSource + 66, 0);
    ctx.r[4] = kCells;
    ctx.r[5] = kSource;
    run(f_06010F5C);
    // Characters 64 and 65 fall at +0x80 and +0x82, and the cell after them stays empty.
    EXPECT_EQ(get16(kCells + 0x80 + 2), 0xCA61u);
    EXPECT_EQ(get16(kCells + 0x80 + 4), 0u);
}

TEST_F(TextCells, rectangles_write_rows_of_sixteen_bit_width_and_height) {
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 first, width, height;
        std::vector<std::vector<u32>> rows;
    };
    // The digit writer counts on from cell to cell and across rows: 3 x 2 from 0xEC10 ends at
    // 0xEC15. The fill repeats one value. Width and height use their low halves, so 0x10002 means
    // 2, and the markers in the third column and third row show where it ends. A width of 0 writes
    // nothing, whatever the height.
    const Case cases[] = {
        {"digit 2 x 4",
         f_06010F9E,
         0xEC10,
         2,
         4,
         {{0xEC10, 0xEC11}, {0xEC12, 0xEC13}, {0xEC14, 0xEC15}, {0xEC16, 0xEC17}}},
        {"digit 3 x 2", f_06010F9E, 0xEC10, 3, 2, {{0xEC10, 0xEC11, 0xEC12}, {0xEC13, 0xEC14, 0xEC15}}},
        {"value wraps at 16 bits", f_06010F9E, 0xFFFF, 2, 1, {{0xFFFF, 0x0000}}},
        {"width 0", f_06010F9E, 0xEC10, 0, 3, {{0xEEEE}, {0xEEEE}, {0xEEEE}}},
        {"fill, low halves of 0x10002",
         f_0601101E,
         0x0A00,
         0x10002,
         0x10002,
         {{0x0A00, 0x0A00, 0xEEEE}, {0x0A00, 0x0A00, 0xEEEE}, {0xEEEE}}},
        {"fill width 0", f_0601101E, 0x0A00, 0, 3, {{0xEEEE}, {0xEEEE}}},
    };
    for (const Case& c : cases) {
        for (u32 row = 0; row < 4; row++)
            for (u32 k = 0; k < 4; k++)
                put16(kCells + 0x80 * row + 2 * k, 0xEEEE);
        ctx.r[4] = kCells;
        ctx.r[5] = c.first;
        ctx.r[6] = c.width;
        ctx.r[7] = c.height;
        mark_saved();
        run(c.fn);
        expect_saved();
        for (size_t row = 0; row < c.rows.size(); row++)
            EXPECT_EQ(words_at(kCells + 0x80 * u32(row), u32(c.rows[row].size())), c.rows[row])
                << c.what << " row " << row;
    }
}

TEST_F(TextCells, a_cell_block_goes_row_by_row_from_its_descriptor) {
    // The first two words are width 3 and height 2; the cells follow without gaps, although their
    // rows lie 0x80 bytes apart in the table.
    put_words(kSource, {3, 2, 0x1001, 0x1002, 0x1003, 0x2001, 0x2002, 0x2003});
    ctx.r[4] = kCells;
    ctx.r[5] = kSource;
    run(f_06010FDC);
    EXPECT_EQ(words_at(kCells, 4), (std::vector<u32>{0x1001, 0x1002, 0x1003, 0}));
    EXPECT_EQ(words_at(kCells + 0x80, 4), (std::vector<u32>{0x2001, 0x2002, 0x2003, 0}));
    EXPECT_EQ(words_at(kCells + 0x100, 1), (std::vector<u32>{0}));
}

TEST_F(TextCells, long_and_word_fills_write_count_values) {
    put32(dt::kTextPlane, kTextCells);
    ctx.r[4] = kTextCells;
    // The count is in longs: 0x800 of them cover 0x2000 bytes, with one poll for each long
    // written.
    ctx.r[5] = 0x800;
    ctx.r[6] = 0x0A000A00;
    run(f_060110AA);
    bool blank = true;
    for (u32 a = kTextCells; a < kTextCells + 0x2000; a += 2)
        blank = blank && ld16(a) == 0x0A00;
    EXPECT_TRUE(blank);
    EXPECT_EQ(ticks(), 0x800);

    put32(kCells, 0x11111111);
    ctx.r[4] = kCells;
    // A count of zero must not write even once. The second routine runs on the registers as the
    // first leaves them.
    ctx.r[5] = 0;
    run(f_060110AA);
    run(f_060110BC);
    EXPECT_EQ(get32(kCells), 0x11111111u);

    put16(kCells + 6, 0x1111);
    ctx.r[4] = kCells;
    ctx.r[5] = 3;
    // The word fill takes the low half, 0x0A00, and the upper 0x1234 must not appear. The word at
    // +6 guards the cell just after the three.
    ctx.r[6] = 0x12340A00;
    run(f_060110BC);
    EXPECT_EQ(words_at(kCells, 4), (std::vector<u32>{0x0A00, 0x0A00, 0x0A00, 0x1111}));
}

// The formatter as the program's would: the text of the value at r6 into r4.
std::vector<u32> g_format_args;
u32 g_format_length = 0;
// Takes the buffer in r4, the format in r5 and a pointer to the arguments in r6. It saves what it
// was given, writes letters that repeat after 26 and returns the length without the closing zero.
void format_stand_in(SH2Context& ctx) {
    const u32 value = ld32(ctx.r[6]);
    g_format_args = {ctx.r[5], value, ld32(ctx.r[6] + 4)};
    for (u32 k = 0; k < g_format_length; k++)
        put8(ctx.r[4] + k, 'A' + k % 26);
    put8(ctx.r[4] + g_format_length, 0);
    ctx.r[0] = g_format_length;
    rts(ctx);
}

TEST_F(TextCells, formatted_print_hands_its_stack_words_on_and_prints_the_buffer) {
    stand_in(de::kFormatPrint, format_stand_in);
    for (u32 length : {0u, 3u, 255u}) {
        g_format_length = length;
        // The caller pushes the format and two values, and the routine must leave r15 there. The
        // pointer is set anew for each length because nothing pops these words.
        ctx.r[15] = kStack - 12;
        put32(kStack - 12, 0x06060300); // format
        put32(kStack - 8, 1234);
        put32(kStack - 4, 5678);
        put16(kCells + 2 * length, 0xEEEE);
        ctx.r[4] = kCells;
        mark_saved();
        run(f_06011102);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        EXPECT_EQ(ctx.r[15], kStack - 12) << "the pushed words stay for the caller";
        EXPECT_EQ(ctx.r[0], length);
        EXPECT_EQ(g_format_args, (std::vector<u32>{0x06060300, 1234, 5678}));
        // At length 0 there is no last letter and length - 1 would wrap. For 255 the last index is
        // 254, and 254 % 26 = 20 gives 'U', cell 0xCA55.
        if (length != 0) {
            EXPECT_EQ(get16(kCells), 0xCA41u);
            EXPECT_EQ(get16(kCells + 2 * (length - 1)), 0xCA00u + 'A' + (length - 1) % 26);
        }
        EXPECT_EQ(get16(kCells + 2 * length), 0xEEEEu) << length;
    }
}

} // namespace
} // namespace stv_test
