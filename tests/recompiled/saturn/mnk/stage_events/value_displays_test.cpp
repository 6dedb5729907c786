// The block-digit value displays and the percentage printers: which table
// and count each value takes, the blanked box, and the suffix or percent
// sign that follows.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;

// Covers two ways of showing a number at a cursor: digits numbered from size-record tables, and
// glyphs found by character code and copied from a font sheet. Each has a plain form with just the
// significant digits and a capped form that first blanks an 11 x 4 box. The set-ups choose tiny
// sizes and a sheet whose cells hold their own column, so the expected cell words follow by
// addition. Negative values are drawn as their magnitude.
constexpr u32 kAttr = 0xEC00;
constexpr u32 kItemTable = 0x06052000;
constexpr u32 kSheet = 0x06054000;

class ValueDisplayTest : public TextLayerTest {
  protected:
    void SetUp() override {
        TextLayerTest::SetUp();
        // Main table: every digit 1 x 1, so digit d is index 1 + d. Two-digit
        // table: 1 x 2, so digit d is 1 + 2d over two rows. Suffix 2 x 1.
        for (u32 d = 0; d < 10; d++) {
            // The two tables get different heights, so the cells written show which table a value
            // was drawn from.
            put_size(kDigitSizes + 4 * d, 1, 1);
            put_size(kTwoDigitSizes + 4 * d, 1, 2);
        }
        put_size(kSuffixBlockSize, 2, 1);
    }
    void show(SH2Fn f, i32 value, i32 column = 5, i32 row = 10, u32 attribute = kAttr) {
        put_cursor(column, row);
        ctx.r[4] = kCursor, ctx.r[5] = u32(value), ctx.r[6] = attribute;
        run(f);
    }
};

// Leading zeros are dropped, but 0 still draws one digit. For 100 the digits fill columns 5 to 7
// on row 10 and the suffix columns 8 and 9 on row 11, five cells in all.
TEST_F(ValueDisplayTest, value_with_suffix_draws_the_significant_digits) {
    struct Case {
        i32 value;
        std::vector<u32> digits;
    } const cases[] = {{0, {0}}, {7, {7}}, {100, {1, 0, 0}}, {-45, {4, 5}}, {999, {9, 9, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetUp();
        show(f_0603AD14, c.value);
        i32 col = 5;
        for (u32 d : c.digits)
            EXPECT_EQ(cell(col++, 10), kAttr + 1 + d);
        // The suffix one row lower, right after the digits.
        EXPECT_EQ(cell(col, 11), kAttr + kSuffixIndex);
        EXPECT_EQ(cell(col + 1, 11), kAttr + kSuffixIndex + 1);
        EXPECT_EQ(written(), c.digits.size() + 2);
        EXPECT_EQ(cursor_column(), col + 2);
        EXPECT_EQ(cursor_row(), 11);
    }
}

// The digit lands on column 41 and the suffix on 42 and 43. The next column, 44, goes back to 0,
// and from row 28 the row also returns to 0.
TEST_F(ValueDisplayTest, suffix_advance_wraps_the_cursor) {
    show(f_0603AD14, 5, 41, 27);
    EXPECT_EQ(cell(42, 28), kAttr + kSuffixIndex);
    EXPECT_EQ(cursor_column(), 0);
    EXPECT_EQ(cursor_row(), 0);
}

// Values from 100 up are drawn as 100 from the main table; smaller ones take two digits, with a
// leading zero, from the two-row table. For 7 the upper cells are 0xEC38 and 0xEC46 and the lower
// ones 0xEC39 and 0xEC47.
TEST_F(ValueDisplayTest, capped_box_blanks_then_draws_100_or_two_digits) {
    struct Case {
        i32 value;
        bool capped;
        std::vector<u32> digits;
    } const cases[] = {
        {99, false, {9, 9}}, {100, true, {1, 0, 0}}, {250, true, {1, 0, 0}},
        {0, false, {0, 0}},  {7, false, {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetUp();
        // Leftovers of an earlier drawing inside the box go.
        put16(kPlane + 2 * (15 + 64 * 13), 0x1234);
        show(f_0603AD4C, c.value, 5, 10, 0xEC37);
        // Blanks go in first and the digits and suffix replace some of them, the order the routine
        // must also follow. As the text lies inside the box, the map keeps 44 entries for every
        // case.
        std::map<std::pair<i32, i32>, u32> want;
        for (i32 y = 10; y < 14; y++)
            for (i32 x = 5; x < 16; x++)
                want[{x, y}] = 0xEC00;
        i32 col = 5;
        for (u32 d : c.digits) {
            if (c.capped) {
                want[{col, 10}] = 0xEC37 + 1 + d;
            } else {
                want[{col, 10}] = 0xEC37 + 1 + 2 * d;
                want[{col, 11}] = 0xEC37 + 2 + 2 * d;
            }
            col++;
        }
        want[{col, 11}] = 0xEC37 + kSuffixIndex;
        want[{col + 1, 11}] = 0xEC37 + kSuffixIndex + 1;
        for (const auto& [at, w] : want)
            EXPECT_EQ(cell(at.first, at.second), w) << at.first << "," << at.second;
        EXPECT_EQ(written(), want.size());
        EXPECT_EQ(cursor_column(), col + 2);
        EXPECT_EQ(cursor_row(), 11);
    }
}

class PercentageTest : public TextLayerTest {
  protected:
    void SetUp() override {
        TextLayerTest::SetUp();
        // The sheet address is reached in two steps: the graphics index gives the item table, and
        // the font item's 8-byte entry holds the address in its second long.
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItemTable);
        put32(kItemTable + 8 * kTextFontItem + 4, kSheet);
        // Sheet cell at column c of row 0 holds c; digits are codes 0x30-0x39,
        // 1 x 1 glyphs at columns d; the percent sign is column 20, 2 x 1.
        for (u32 col = 0; col < 64; col++)
            put16(kSheet + 2 * col, col);
        for (u32 d = 0; d < 10; d++) {
            put_bytes(kDigitGlyphCodes + d, {u8(0x30 + d)});
            glyphs()[0x30 + d] = {1, 1, i32(d), 0};
        }
        glyphs()[kPercentCode] = {2, 1, 20, 0};
    }
    // The upper half of r7 is filled with ones to show that only the low halfword counts as the
    // style.
    void print(SH2Fn f, i32 value, u32 attribute = 0x1000, u32 style = 1) {
        put_cursor(10, 20);
        ctx.r[4] = kCursor, ctx.r[5] = u32(value), ctx.r[6] = attribute, ctx.r[7] = 0xFFFF0000 | style;
        run(f);
    }
    // The digits and then the percent sign on the baseline row 20.
    void expect_text(std::vector<u32> digits, u32 attribute = 0x1000) {
        i32 col = 10;
        for (u32 d : digits)
            EXPECT_EQ(cell(col++, 19), attribute + d) << "column " << col - 1;
        EXPECT_EQ(cell(col, 19), kPercentAttribute + 20);
        EXPECT_EQ(cell(col + 1, 19), kPercentAttribute + 21);
        EXPECT_EQ(cursor_column(), col + 2);
        EXPECT_EQ(cursor_row(), 20);
        ASSERT_EQ(lookups().size(), digits.size() + 1);
        EXPECT_EQ(lookups().back().code, kPercentCode);
        EXPECT_EQ(lookups().back().font, kPercentFont);
    }
};

TEST_F(PercentageTest, percentage_prints_the_significant_digits) {
    struct Case {
        i32 value;
        std::vector<u32> digits;
    } const cases[] = {{0, {0}}, {7, {7}}, {100, {1, 0, 0}}, {-45, {4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetUp();
        print(f_0603ADBE, c.value);
        expect_text(c.digits);
        EXPECT_EQ(written(), c.digits.size() + 2);
        EXPECT_EQ(lookups()[0].font, 1u);
    }
}

// Two digits are always drawn below 100, so 5 and -5 both read 05.
TEST_F(PercentageTest, capped_percentage_blanks_its_box_and_caps_at_100) {
    struct Case {
        i32 value;
        std::vector<u32> digits;
    } const cases[] = {{100, {1, 0, 0}}, {250, {1, 0, 0}}, {99, {9, 9}},
                       {5, {0, 5}},      {0, {0, 0}},      {-5, {0, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetUp();
        print(f_0603ADF6, c.value, 0xEC37);
        expect_text(c.digits, 0xEC37);
        // Columns 10-20 of rows 20-23, below the baseline, hold the blank.
        for (i32 y = 20; y < 24; y++)
            for (i32 x = 10; x < 21; x++)
                EXPECT_EQ(cell(x, y), 0xEC00u) << x << "," << y;
        // The 44 blanks lie below the baseline and the text above it, so unlike the block-digit
        // box the two counts add up.
        EXPECT_EQ(written(), 44 + c.digits.size() + 2);
    }
}

// Style 18 looks the digits up in font 2 and writes them 0x10000 bytes below the usual plane,
// while the percent sign stays where it was.
TEST_F(PercentageTest, style_word_moves_only_the_digits_to_the_lower_plane) {
    // The fixture marks only the usual plane, so the lower one is filled here.
    for (u32 i = 0; i < 64 * 64; i++)
        put16(kPlane - 0x10000 + 2 * i, kMarker);
    print(f_0603ADBE, 42, 0x1000, 18);
    EXPECT_EQ(get16(kPlane - 0x10000 + 2 * (10 + 64 * 19)), 0x1004u);
    EXPECT_EQ(get16(kPlane - 0x10000 + 2 * (11 + 64 * 19)), 0x1002u);
    EXPECT_EQ(cell(12, 19), kPercentAttribute + 20);
    // written() counts the usual plane alone; the two cells are the percent sign.
    EXPECT_EQ(written(), 2u);
    EXPECT_EQ(lookups()[0].font, 2u);
    EXPECT_EQ(lookups()[2].font, kPercentFont);
}

} // namespace
