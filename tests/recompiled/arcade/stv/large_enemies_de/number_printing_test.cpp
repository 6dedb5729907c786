// The text-plane number printer: decimal and hexadecimal, fixed positions or
// significant digits, rightwards and leftwards, the minus cell, the count
// limit and the zero place values of long hexadecimal counts.
#include "tests/recompiled/arcade/stv/large_enemies_de/enemy_e_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kHexCells = 0x06068262;
// Cells three apart can't be mistaken for a base plus the digit, so a right result proves that the
// table was read.
constexpr u32 hex_cell(u32 d) {
    return 0x0400 + 3 * d;
}

// Each print starts from a plane filled with 0xFFFF, so a test sees both the cells written and
// those that must stay untouched.
class NumberPrinting : public EnemyETest {
  protected:
    void SetUp() override {
        EnemyETest::SetUp();
        for (u32 d = 0; d < 16; d++)
            put16(kHexCells + 2 * d, hex_cell(d));
    }
    // Prints at column 10 of row; returns the cells of columns 0-23 of that row.
    std::vector<u32> print(u32 value, i32 count, u32 format, u32 mask = 0, i32 row = 0) {
        // Four rows of 64 two-byte cells are reset, enough for the rows used here.
        for (u32 c = 0; c < 64 * 4; c++)
            put16(kEnemyPlane + 2 * c, 0xFFFF);
        // The count is pushed first, so the value ends up on top of the stack with the count above
        // it in memory. The caller takes both off again with the 8 added below.
        push(ctx, u32(count));
        push(ctx, value);
        ctx.r[4] = 10;
        ctx.r[5] = u32(row);
        ctx.r[6] = mask;
        ctx.r[7] = format;
        // The printer multiplies and divides but must hand MACL back as it found it.
        ctx.macl = 0x99;
        mark_saved();
        run(f_06038524);
        ctx.r[15] += 8;
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x99u);
        std::vector<u32> out;
        for (i32 c = 0; c < 24; c++)
            out.push_back(text_cell(c, row));
        return out;
    }
};

// Columns 0-23 with the given cells at the given columns, the rest untouched.
std::vector<u32> row_with(std::initializer_list<std::pair<i32, u32>> cells) {
    std::vector<u32> out(24, 0xFFFF);
    for (auto [c, v] : cells)
        out[size_t(c)] = v;
    return out;
}

TEST_F(NumberPrinting, decimal_positions_directions_and_sign) {
    struct Case {
        const char* what;
        i32 value, count;
        u32 format;
        std::vector<u32> want;
    };
    // A positive count prints from column 10 rightwards with the minus in column 9. A negative one
    // puts the last digit in column 9 and works left, with the minus after the leading digit. Zero
    // keeps one significant digit, and a count of 0 still prints a minus.
    const Case cases[] = {
        {"42 in 3", 42, 3, 0, row_with({{10, 48}, {11, 52}, {12, 50}})},
        {"42 in -3", 42, -3, 0, row_with({{9, 50}, {8, 52}, {7, 48}})},
        {"42 significant", 42, 5, 0x8000, row_with({{10, 52}, {11, 50}})},
        {"42 significant leftwards", 42, -5, 0x8000, row_with({{9, 50}, {8, 52}})},
        {"0 significant", 0, 4, 0x8000, row_with({{10, 48}})},
        {"-42 in 3", -42, 3, 0, row_with({{9, 45}, {10, 48}, {11, 52}, {12, 50}})},
        {"-42 in -3", -42, -3, 0, row_with({{9, 50}, {8, 52}, {7, 48}, {6, 45}})},
        {"-42 significant leftwards", -42, -3, 0x8000, row_with({{9, 50}, {8, 52}, {7, 45}})},
        {"0 in 0", 0, 0, 0, row_with({})},
        {"-5 in 0", -5, 0, 0, row_with({{9, 45}})},
        {"count 11", 42, 11, 0, row_with({})},
        {"count -11", 42, -11, 0, row_with({})},
        {"other format bits", 42, 3, 0x0F30 & 0xFFF0, row_with({{10, 48}, {11, 52}, {12, 50}})},
    };
    for (const Case& c : cases) {
        g_divides = 0;
        EXPECT_EQ(print(u32(c.value), c.count, c.format), c.want) << c.what;
        // Each place costs one divide even if its zero is not shown: 42 in 5 significant places
        // prints two cells but divides five times. Beyond 10 places nothing is divided or printed.
        const u32 k = u32(std::abs(c.count));
        EXPECT_EQ(g_divides, k > 10 ? 0u : k) << c.what;
    }
}

TEST_F(NumberPrinting, hexadecimal_uses_the_cell_table_and_twos_complement) {
    EXPECT_EQ(print(0x1F, 4, 1),
              row_with({{10, hex_cell(0)}, {11, hex_cell(0)}, {12, hex_cell(1)}, {13, hex_cell(15)}}));
    EXPECT_EQ(print(0x1F, -4, 1),
              row_with({{9, hex_cell(15)}, {8, hex_cell(1)}, {7, hex_cell(0)}, {6, hex_cell(0)}}));
    // Format 2 is hexadecimal too, and -1 shows as four F cells with no minus.
    EXPECT_EQ(print(u32(-1), 4, 2),
              row_with({{10, hex_cell(15)}, {11, hex_cell(15)}, {12, hex_cell(15)}, {13, hex_cell(15)}}));
    EXPECT_EQ(print(0xAB, 6, 0x8001), row_with({{10, hex_cell(10)}, {11, hex_cell(11)}}));
}

TEST_F(NumberPrinting, nine_hex_places_divide_by_zero_for_the_top_place) {
    // Cleared first, so that the 0x44E found afterwards comes from this print.
    put32(0x060D0924, 0);
    const std::vector<u32> got = print(0x12345678, 9, 1);
    EXPECT_EQ(got[10], hex_cell(0)); // place 8: 16^8 is 0 in 32 bits
    // Printing goes on after the failed place, with the eight real digits in columns 11 to 18.
    EXPECT_EQ(got[11], hex_cell(1));
    EXPECT_EQ(got[18], hex_cell(8));
    EXPECT_EQ(get32(0x060D0924), 0x44Eu);
}

TEST_F(NumberPrinting, mask_reaches_only_the_low_16_bits_and_rows_are_128_bytes_apart) {
    const std::vector<u32> got = print(7, 1, 0, 0xABCD1200, 2);
    EXPECT_EQ(got[10], 0x1200u | 55);
    EXPECT_EQ(text_cell(10, 0), 0xFFFFu);
    // Row 2 is 2 * 128 = 0x100 bytes down and column 10 is 20 bytes across.
    EXPECT_EQ(get16(kEnemyPlane + 0x100 + 20), 0x1200u | 55);
}

} // namespace
} // namespace stv_test
