// Field blanking and the percentage displays: what each member hands its
// printers, the cap at 100 and the blank's cell word; and the stage palettes.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kCursor = 0x06078000;
constexpr u32 kBlockDigits = 0x06036AA4, kBlock = 0x06036FB0, kGlyphDigits = 0x06036CDC,
              kCharacter = 0x06037084, kBlank = 0x0603720C;

class PercentDisplays : public StageControlTest {
  protected:
    // kBlank is not recorded here because it is the address of f_0603720C, which the blank test
    // runs for real. The tests of the printing forms record it themselves.
    void SetUp() override {
        StageControlTest::SetUp();
        record_stack<kBlockDigits>();
        record_stack<kBlock>();
        record_stack<kGlyphDigits>();
        record_stack<kCharacter>();
    }
    // The cursor is put back to column 6, row 9 before each run, since the block forms leave it a
    // row lower. The style in r7 matters to the glyph forms; the block forms are called with 0.
    void show(SH2Fn fn, u32 value, u32 word, u32 style = 0) {
        cursor_at(kCursor, 6, 9);
        ctx.r[4] = kCursor;
        ctx.r[5] = value;
        ctx.r[6] = word;
        ctx.r[7] = style;
        mark_saved();
        run(fn);
        expect_saved();
    }
};

TEST_F(PercentDisplays, block_forms_print_the_value_then_the_percent_block_a_row_lower) {
    record_stack<kBlank>();
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 value;
        StackCall digits;
        bool blanked;
    };
    // After the entry a StackCall lists r4 to r7 and then two stack arguments, here the value and
    // the digit count. The plain form passes the word sign-extended, 0xEC37 becoming 0xFFFFEC37,
    // and always asks for 3 digits. The capped form passes it zero-extended, turns 150 into 100,
    // and asks for 3 digits at 100 but 2 below it, with a different r6 for each. The comparison is
    // signed, so -5 is under the cap and goes through unchanged.
    const Case cases[] = {
        {"plain 7", f_0603726C, 7, {kBlockDigits, kCursor, 0x8001, 0x06067E68, 0xFFFFEC37, 7, 3}, false},
        {"plain 0", f_0603726C, 0, {kBlockDigits, kCursor, 0x8001, 0x06067E68, 0xFFFFEC37, 0, 3}, false},
        {"capped 150", f_060372A4, 150, {kBlockDigits, kCursor, 1, 0x06067E68, 0xEC37, 100, 3}, true},
        {"capped 100", f_060372A4, 100, {kBlockDigits, kCursor, 1, 0x06067E68, 0xEC37, 100, 3}, true},
        {"capped 99", f_060372A4, 99, {kBlockDigits, kCursor, 1, 0x06067E98, 0xEC37, 99, 2}, true},
        {"capped -5", f_060372A4, u32(-5), {kBlockDigits, kCursor, 1, 0x06067E98, 0xEC37, u32(-5), 2}, true},
    };
    for (const Case& c : cases) {
        g_stack_calls.clear();
        show(c.fn, c.value, 0xEC37);
        // The percent block must receive the word extended the same way as the digits did, so the
        // expected value is taken from the digits call.
        const u32 mask = c.digits.r7;
        std::vector<StackCall> want;
        // The blank has to come first, 11 cells wide and 4 high, or it would wipe out what the
        // printers had drawn.
        if (c.blanked) want.push_back({kBlank, kCursor, 11, 4, 0xEC37, 0, 0});
        want.push_back(c.digits);
        want.push_back({kBlock, kCursor, 0x75, 0x06067E94, mask, 0, 0});
        ASSERT_EQ(g_stack_calls.size(), want.size()) << c.what;
        for (size_t k = 0; k < want.size(); k++) {
            StackCall got = g_stack_calls[k];
            // Only the digit printer takes stack arguments. For the other calls the recorder picks
            // up whatever lay on the stack, so those two fields are cleared before comparing.
            if (want[k].entry != kBlockDigits) got.s0 = got.s1 = 0;
            EXPECT_EQ(got, want[k]) << c.what << " call " << k;
        }
        // The printers are only recorded, so the step from row 9 to row 10 is made by the tested
        // member itself.
        EXPECT_EQ(row_of(kCursor), 10) << c.what;
    }
}

TEST_F(PercentDisplays, glyph_forms_print_the_value_then_glyph_37_in_font_2) {
    record_stack<kBlank>();
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 value;
        StackCall digits;
        bool blanked;
    };
    // Here the value travels in r7, the digit count is the first stack argument and the style the
    // second. The capped form asks for 2 digits for 7 and 3 for 100.
    const Case cases[] = {
        {"plain 7", f_06037316, 7, {kGlyphDigits, kCursor, 0x8081, 0x1C00, 7, 3, 0xFFFF8012}, false},
        {"capped 150", f_0603734E, 150, {kGlyphDigits, kCursor, 0x81, 0x1C00, 100, 3, 0xFFFF8012}, true},
        {"capped 7", f_0603734E, 7, {kGlyphDigits, kCursor, 0x81, 0x1C00, 7, 2, 0xFFFF8012}, true},
    };
    for (const Case& c : cases) {
        g_stack_calls.clear();
        // The style has a nonzero high half to show that just its low halfword is used,
        // sign-extended: 0x12348012 arrives as 0xFFFF8012.
        show(c.fn, c.value, 0x1C00, 0x12348012);
        std::vector<StackCall> want;
        if (c.blanked) want.push_back({kBlank, kCursor, 11, 4, 0x1C00, 0, 0});
        want.push_back(c.digits);
        // The percent glyph gets the word 0xEC00 although the caller passed 0x1C00, so its palette
        // bits do not follow the digits.
        want.push_back({kCharacter, kCursor, 0x81, 37, 0xEC00, 2, 0});
        ASSERT_EQ(g_stack_calls.size(), want.size()) << c.what;
        for (size_t k = 0; k < want.size(); k++) {
            StackCall got = g_stack_calls[k];
            if (want[k].entry == kBlank) got.s0 = got.s1 = 0;
            // The character printer has one stack argument, the font, so only the second field is
            // leftover stack content.
            if (want[k].entry == kCharacter) got.s1 = 0;
            EXPECT_EQ(got, want[k]) << c.what << " call " << k;
        }
        // Unlike the block forms, these keep the percent sign on the row of the digits.
        EXPECT_EQ(row_of(kCursor), 9) << c.what;
    }
}

TEST_F(PercentDisplays, the_blank_keeps_the_high_byte_and_leaves_the_cursor) {
    struct Case {
        i32 column, row, w, h;
    };
    // The second and third cases have a zero width or height and must write nothing. The last one
    // starts at column 20 and is 44 wide, so it ends exactly on the last cell of its 64-cell row.
    const Case cases[] = {{0, 26, 44, 2}, {3, 5, 0, 2}, {3, 5, 44, 0}, {20, 1, 44, 1}};
    for (const Case& c : cases) {
        // The whole plane is refilled for each case, so any cell written outside the field stands
        // out against 0x1111.
        for (u32 k = 0; k < 64 * 64; k++)
            put16(kPlane + 2 * k, 0x1111);
        cursor_at(kCursor, c.column, c.row);
        ctx.r[4] = kCursor;
        ctx.r[5] = u32(c.w);
        ctx.r[6] = u32(c.h);
        ctx.r[7] = 0xEC37;
        mark_saved();
        run(f_0603720C);
        expect_saved();
        EXPECT_EQ(column_of(kCursor), c.column);
        EXPECT_EQ(row_of(kCursor), c.row);
        // Rows are 64 cells apart: a field right of column 20 runs on into
        // the next row's first cells, unclipped.
        for (i32 i = 0; i < 64 * 64; i++) {
            const i32 start = c.row * 64 + c.column;
            bool inside = false;
            for (i32 y = 0; y < c.h; y++)
                inside = inside || (i >= start + 64 * y && i < start + 64 * y + c.w);
            // The low byte of the word is dropped: 0xEC37 fills the field with 0xEC00.
            EXPECT_EQ(get16(kPlane + 2 * u32(i)), inside ? 0xEC00u : 0x1111u) << i;
        }
    }
}

// A fixture of its own, because the SetUp of PercentDisplays replaces the printers that this test
// needs to run.
class PercentEndToEnd : public StageControlTest {};

TEST_F(PercentEndToEnd, the_capped_glyph_form_draws_end_to_end) {
    // The real printers under the glyph form: the blank from the cursor row
    // down leaves the digits above it.
    for (u32 i = 0; i < 222; i++)
        put_words(sc::kGlyphSizeTable + 4 * i, {1, 2});
    put_words(sc::kGlyphRowStarts, {0, 22, 48});
    for (u32 c = 33; c <= 63; c++)
        put16(sc::kPunctuationTable + 2 * (c - 33), 116);
    for (u32 d = 0; d < 10; d++)
        put8(sc::kDigitCharacters + d, '0' + d);
    for (u32 k = 0; k < 64 * 64; k++)
        put16(kPlane + 2 * k, 0x1111);
    cursor_at(kCursor, 6, 9);
    ctx.r[4] = kCursor;
    ctx.r[5] = 7;
    ctx.r[6] = 0x1C55;
    ctx.r[7] = 0;
    mark_saved();
    run(f_0603734E);
    expect_saved();
    // With 2 digits the value 7 prints as 07. Each glyph is given a size of 1 by 2 cells and ends
    // on row 8, just above the cursor row, so row 8 shows sheet row 1 of the digits.
    EXPECT_EQ(cell(6, 8), sheet_cell(0, 1) | 0x1C55); // '0' of font 0
    EXPECT_EQ(cell(7, 8), sheet_cell(7, 1) | 0x1C55);
    EXPECT_EQ(cell(8, 8), sheet_cell(0, 27) | 0xEC00); // unmapped: sheet rows 24-27 in font 2
    EXPECT_EQ(cell(6, 9), 0x1C00u);
    // The blank covers columns 6 to 16 and rows 9 to 12, so this is its far corner. It keeps just
    // the high byte of 0x1C55, while the digits carry the whole word.
    EXPECT_EQ(cell(16, 12), 0x1C00u);
    // Two digits and the percent sign, one cell wide each, move the cursor from column 6 to 9.
    EXPECT_EQ(column_of(kCursor), 9);
}

class StagePalettes : public StageControlTest {};

TEST_F(StagePalettes, palette_numbers_pick_source_and_count) {
    record<sc::kColourCopy>();
    struct Case {
        u32 first, palette;
        Call want;
    };
    // Palettes 1 to 3 copy 16 colours from sources 0x20 bytes apart, starting at 0x22AAE910. The
    // other numbers tried, 0, 4 and 0xFFFF, copy 32 from that same start. The last case shows that
    // both arguments are cut to 16 bits: 0x106E0 becomes 0x6E0 and 0x10001 becomes palette 1.
    const Case cases[] = {
        {0x6F0, 2, {sc::kColourCopy, 0x100, 0x6F0, 16, 0x22AAE930}},
        {0x620, 1, {sc::kColourCopy, 0x100, 0x620, 16, 0x22AAE910}},
        {0x640, 3, {sc::kColourCopy, 0x100, 0x640, 16, 0x22AAE950}},
        {0x6E0, 0, {sc::kColourCopy, 0x100, 0x6E0, 32, 0x22AAE910}},
        {0x6E0, 4, {sc::kColourCopy, 0x100, 0x6E0, 32, 0x22AAE910}},
        {0x6E0, 0xFFFF, {sc::kColourCopy, 0x100, 0x6E0, 32, 0x22AAE910}},
        {0x106E0, 0x10001, {sc::kColourCopy, 0x100, 0x6E0, 16, 0x22AAE910}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        ctx.r[4] = c.first;
        ctx.r[5] = c.palette;
        mark_saved();
        run(f_060384DA);
        expect_saved();
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0], c.want) << c.palette;
    }
}

} // namespace
} // namespace stv_test
