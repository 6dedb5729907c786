#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace stage_events_test {
namespace {

constexpr u32 kHexCells = 0x060715AA;
constexpr u32 kRuntimeError = 0x060D84C4;
constexpr u32 kBase = 0x100;

// The run-time library's division with its divide-by-zero record, keeping r2
// and r3 as the printer relies on.
void checked_divide(SH2Context& c) {
    if (c.r[0] == 0) {
        put32(kRuntimeError, 1102);
        c.r[0] = 0;
    } else {
        c.r[0] = u32(i32(c.r[1]) / i32(c.r[0]));
    }
    rts(c);
}

class NumberCellsTest : public TextLayerTest {
  protected:
    void SetUp() override {
        TextLayerTest::SetUp();
        stand_in(entry::kDivide, checked_divide);
        // The digits get 0x60 to 0x6F instead of ASCII codes, so a cell shows whether it came from
        // this table.
        for (u32 d = 0; d < 16; d++)
            put16(kHexCells + 2 * d, 0x60 + d);
    }
    void print(u32 format, u32 value, u32 count, u32 base = kBase) {
        // Makes room for the two stack words, value at the stack pointer and count at +4.
        ctx.r[15] = kStack - 8;
        put32(ctx.r[15], value);
        put32(ctx.r[15] + 4, count);
        ctx.r[4] = 20;
        ctx.r[5] = 6;
        ctx.r[6] = base;
        ctx.r[7] = format;
        run(f_0603BFC2);
        ctx.r[15] = kStack;
    }
    // Cells of row 6 from column 20 + from, as characters (base taken off), '.' untouched.
    static std::string row(i32 from, i32 to) {
        std::string s;
        for (i32 c = from; c < to; c++) {
            const u32 v = cell(20 + c, 6);
            s += v == kMarker ? '.' : char(v - kBase);
        }
        return s;
    }
};

// Digits start at the column and the minus takes the cell to its left, even with a count of 0.
// Format 0 pads with zeros up to the count, 0x8000 drops them, and bits 4 to 14 change nothing.
TEST_F(NumberCellsTest, decimal_numbers_align_and_pad_as_asked) {
    struct Case {
        u32 format, value, count;
        const char* cells; // columns -6 .. +5 around the column
    };
    const Case plain[] = {
        {0, 0, 3, "......000..."},
        {0x8000, 0, 3, "......0....."},
        {0x8000, u32(-42), 4, ".....-42...."},
        {0, u32(-42), 4, ".....-0042.."},
        {0, u32(-42), 0, ".....-......"},
        {0x8000 | 0x7FF0, 7, 2, "......7....."},
    };
    for (const Case& k : plain) {
        SetUp();
        print(k.format, k.value, k.count);
        EXPECT_EQ(row(-6, 6), k.cells) << std::hex << k.format << " " << k.value << " " << k.count;
    }
}

// A negative count puts the units in column 19, so column 20 stays untouched.
TEST_F(NumberCellsTest, right_aligned_numbers_end_left_of_the_column) {
    print(0x8000, u32(-42), u32(-4));
    EXPECT_EQ(row(-6, 2), "...-42..") << "units first, leftwards, the minus last";
    SetUp();
    print(0, u32(-42), u32(-4));
    EXPECT_EQ(row(-6, 2), ".-0042..");
}

// 12345 / 100 = 123 goes into the first cell undivided as '0' + 123; the remaining 45 prints
// normally.
TEST_F(NumberCellsTest, a_value_too_wide_for_its_count_puts_the_rest_in_the_top_digit) {
    print(0, 12345, 3);
    EXPECT_EQ(cell(20, 6), kBase + '0' + 123);
    EXPECT_EQ(row(1, 3), "45");
}

// 0x80000000 is its own negation in 32 bits, so no positive value exists to split into digits.
TEST_F(NumberCellsTest, the_most_negative_value_prints_zeros_behind_its_minus) {
    print(0, 0x80000000, 3);
    EXPECT_EQ(row(-1, 3), "-000");
}

TEST_F(NumberCellsTest, hexadecimal_shows_negatives_in_twos_complement_from_the_table) {
    print(1, 0xFFFFFFFF, 4);
    for (i32 c = 0; c < 4; c++)
        EXPECT_EQ(cell(20 + c, 6), kBase + 0x6F);
    EXPECT_EQ(cell(19, 6), kMarker) << "no minus cell";
    SetUp();
    print(0xF, 0x1A, 2);
    EXPECT_EQ(cell(20, 6), kBase + 0x61);
    EXPECT_EQ(cell(21, 6), kBase + 0x6A);
}

TEST_F(NumberCellsTest, ten_hexadecimal_places_divide_by_zero_at_the_top) {
    print(2, 0x1234, 10);
    const u32 want[] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    for (u32 c = 0; c < 10; c++)
        EXPECT_EQ(cell(20 + i32(c), 6), kBase + 0x60 + want[c]) << c;
    EXPECT_EQ(get32(kRuntimeError), 1102u);
}

TEST_F(NumberCellsTest, counts_past_ten_write_nothing_and_cells_keep_16_bits) {
    // Negating 0x80000000 leaves it negative, so it needs its own check beside 11 and -11.
    for (u32 count : {11u, u32(-11), 0x80000000u}) {
        SetUp();
        print(0, 5, count);
        EXPECT_EQ(written(), 0u) << count;
    }
    SetUp();
    print(0, 5, 1, 0xFFFF);
    // 0xFFFF + 0x35 = 0x10034, of which the cell keeps 0x0034.
    EXPECT_EQ(cell(20, 6), u32(0xFFFF + '5') & 0xFFFF);
}

} // namespace
} // namespace stage_events_test
