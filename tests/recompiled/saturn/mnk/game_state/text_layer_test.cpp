// The cell kit: strings as text cells, cell lists and blocks, rectangles of
// runs, fills and rebased copies, linear fills, and the formatted print.
#include "tests/recompiled/saturn/mnk/game_state/game_state_fixture.h"

namespace {
using namespace game_state_test;

// The tests keep this table in work RAM, so they can read back as plain memory what a routine
// wrote.
constexpr u32 kTable = 0x06020000; // a 64-cell-wide name table in work RAM
constexpr u32 kSource = 0x06030000;
constexpr u32 kText = 0x06038000;

// Before each test, 64 rows of 0x80 bytes are filled with 0xEE. A cell that still reads 0xEEEE was
// therefore not written, which is how the tests below check that a routine stopped at the right
// place.
class TextLayerTest : public GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        for (u32 a = kTable; a < kTable + 0x2000; a += 4)
            put32(a, 0xEEEEEEEE);
    }
    // The stride is in bytes and a cell takes two, so the default 0x80 is a row of 64 cells.
    // Routines that step by 32-cell rows are checked with 0x40.
    u32 cell(u32 row, u32 column, u32 stride = 0x80) const {
        return get16(kTable + row * stride + 2 * column);
    }
};

TEST_F(TextLayerTest, cell_list_stops_at_its_zero_word) {
    // The 0x5555 after the zero word would show up in the table if the copy ran on. The zero
    // itself must not be stored either, so the third cell keeps its fill.
    put_words(kSource, {0x1234, 0x8001, 0, 0x5555});
    ctx.r[4] = kTable;
    ctx.r[5] = kSource;
    run(p_mnk::f_06011404);
    EXPECT_EQ(words_at(kTable, 3), (std::vector<u16>{0x1234, 0x8001, 0xEEEE}));

    put_words(kSource, {0});
    ctx.r[4] = kTable + 0x100;
    ctx.r[5] = kSource;
    run(p_mnk::f_06011404);
    EXPECT_EQ(get16(kTable + 0x100), 0xEEEEu);
}

TEST_F(TextLayerTest, string_bytes_print_unsigned_and_run_on_past_the_row) {
    // The bytes 0x80 and 0xFF tell zero extension from sign extension. Added to 0xCA00, a
    // sign-extended 0x80 would give 0xC980 instead of the expected 0xCA80.
    put_bytes(kText, {'A', 0x80, 0xFF, 'B', 'C', 'D', 0});
    // Four cells fit in columns 60 to 63. The routine only advances its address, so the fifth
    // character lands in row 1, column 0.
    ctx.r[4] = kTable + 60 * 2; // row 0, column 60
    ctx.r[5] = kText;
    run(p_mnk::f_06011418);
    EXPECT_EQ(words_at(kTable + 120, 4), (std::vector<u16>{0xCA41, 0xCA80, 0xCAFF, 0xCA42}));
    EXPECT_EQ(cell(1, 0), 0xCA43u);
    EXPECT_EQ(cell(1, 1), 0xCA44u);
    EXPECT_EQ(cell(1, 2), 0xEEEEu);

    put_bytes(kText, {0});
    ctx.r[4] = kTable + 0x400;
    ctx.r[5] = kText;
    run(p_mnk::f_06011418);
    EXPECT_EQ(get16(kTable + 0x400), 0xEEEEu);
}

TEST_F(TextLayerTest, rectangle_of_a_run_counts_on_from_row_to_row) {
    ctx.r[4] = kTable;
    ctx.r[5] = 0x6A80;
    ctx.r[6] = 10;
    ctx.r[7] = 3;
    run(p_mnk::f_0601145A);
    // Each row begins where the previous one left off: row 1 starts at 0x6A8A and the last cell,
    // row 2 column 9, is 0x6A9D.
    for (u32 row = 0; row < 3; row++) {
        for (u32 col = 0; col < 10; col++)
            EXPECT_EQ(cell(row, col), 0x6A80 + 10 * row + col) << row << "," << col;
        EXPECT_EQ(cell(row, 10), 0xEEEEu);
    }
    EXPECT_EQ(cell(3, 0), 0xEEEEu);
}

TEST_F(TextLayerTest, rectangle_sizes_count_only_their_low_16_bits) {
    struct Case {
        SH2Fn fn;
        u32 width, height, stride, cells_per_row, rows;
    };
    // A width of 0x10002 counts as 2 and a height of 0x10001 as 1, while a zero in either writes
    // nothing. The last case is the variant for rows of 0x40 bytes.
    const Case cases[] = {
        {p_mnk::f_060114DA, 0, 5, 0x80, 0, 0},       {p_mnk::f_060114DA, 4, 0, 0x80, 0, 0},
        {p_mnk::f_060114DA, 0x10002, 2, 0x80, 2, 2}, {p_mnk::f_060114DA, 3, 0x10001, 0x80, 3, 1},
        {p_mnk::f_06011528, 5, 3, 0x40, 5, 3},
    };
    for (const Case& c : cases) {
        // The fill must be renewed for each case, or cells written by the case before would be
        // taken for this one's.
        SetUp();
        ctx.r[4] = kTable;
        // Only the low half, 0x0A00, is a cell value. The set upper half shows that it does not
        // reach the table.
        ctx.r[5] = 0xFFFF0A00;
        ctx.r[6] = c.width;
        ctx.r[7] = c.height;
        run(c.fn);
        for (u32 row = 0; row < 4; row++)
            for (u32 col = 0; col < 6; col++) {
                const bool inside = row < c.rows && col < c.cells_per_row;
                EXPECT_EQ(cell(row, col, c.stride), inside ? 0x0A00u : 0xEEEEu)
                    << "width " << c.width << " height " << c.height << " at " << row << "," << col;
            }
    }
}

// Here the width counts longs, so a width of 2 covers 8 bytes, or four cells. The next row begins
// 0x100 bytes on, twice the step of the 64-cell rows.
TEST_F(TextLayerTest, long_rectangle_fill_steps_a_quarter_of_a_kilobyte_a_row) {
    ctx.r[4] = kTable;
    ctx.r[5] = 0x12345678;
    ctx.r[6] = 2;
    ctx.r[7] = 2;
    run(p_mnk::f_06011560);
    EXPECT_EQ(get32(kTable), 0x12345678u);
    EXPECT_EQ(get32(kTable + 4), 0x12345678u);
    EXPECT_EQ(get32(kTable + 8), 0xEEEEEEEEu);
    EXPECT_EQ(get32(kTable + 0x100), 0x12345678u);
    EXPECT_EQ(get32(kTable + 0x104), 0x12345678u);
    EXPECT_EQ(get32(kTable + 0x200), 0xEEEEEEEEu);
}

TEST_F(TextLayerTest, block_descriptor_gives_its_own_size) {
    // The first two words are the width and height, 3 by 2, and the six cells follow row by row.
    // The target at 0x82 is row 1, column 1, so the second row goes to 0x102.
    put_words(kSource, {3, 2, 1, 2, 3, 4, 5, 6});
    ctx.r[4] = kTable + 0x82;
    ctx.r[5] = kSource;
    ctx.r[6] = 50; // not used
    ctx.r[7] = 50;
    run(p_mnk::f_06011498);
    EXPECT_EQ(words_at(kTable + 0x82, 4), (std::vector<u16>{1, 2, 3, 0xEEEE}));
    EXPECT_EQ(words_at(kTable + 0x102, 4), (std::vector<u16>{4, 5, 6, 0xEEEE}));
    EXPECT_EQ(cell(3, 1), 0xEEEEu);
}

TEST_F(TextLayerTest, rebasing_copy_takes_the_palette_unless_the_base_is_odd) {
    struct Case {
        SH2Fn fn;
        u32 stride, base, expected;
    };
    // With an even base the low 12 bits of the cell are kept and the base is added: 0x5123 with
    // 0x3000 gives 0x0123 + 0x3000 = 0x3123. Any odd base leaves the cell as it was.
    const Case cases[] = {
        {p_mnk::f_0601159E, 0x80, 0x3000, 0x3123},  {p_mnk::f_0601159E, 0x80, 1, 0x5123},
        {p_mnk::f_0601159E, 0x80, 0x10003, 0x5123}, {p_mnk::f_060115FE, 0x40, 0x3000, 0x3123},
        {p_mnk::f_060115FE, 0x40, 0xF001, 0x5123},  {p_mnk::f_0601159E, 0x80, 0xF002, 0xF125},
    };
    for (const Case& c : cases) {
        SetUp();
        for (u32 row = 0; row < 2; row++)
            for (u32 col = 0; col < 3; col++)
                put16(kSource + row * c.stride + 2 * col, 0x5123);
        // This cell shows that the base is added, not merged by OR: 0x0FFF + 0xF002 wraps to
        // 0x0001 in 16 bits, where an OR would give 0xFFFF.
        put16(kSource + c.stride + 4, 0x5FFF);
        ctx.r[4] = kSource;
        ctx.r[5] = kTable;
        ctx.r[6] = 3;
        ctx.r[7] = 2;
        // The base is the fifth argument, so it goes on the stack. The caller takes it off again
        // after the run.
        ctx.r[15] -= 4;
        put32(ctx.r[15], c.base);
        run(c.fn);
        ctx.r[15] += 4;
        EXPECT_EQ(cell(0, 0, c.stride), c.expected) << std::hex << c.base;
        EXPECT_EQ(cell(1, 1, c.stride), c.expected) << std::hex << c.base;
        EXPECT_EQ(cell(1, 2, c.stride), (c.base & 1) ? 0x5FFFu : ((0xFFFu + c.base) & 0xFFFF))
            << std::hex << c.base;
        EXPECT_EQ(cell(0, 3, c.stride), 0xEEEEu);
        EXPECT_EQ(cell(2, 0, c.stride), 0xEEEEu);
    }
}

TEST_F(TextLayerTest, linear_fills_write_count_units_and_words_take_the_low_half) {
    ctx.r[4] = kTable;
    ctx.r[5] = 3;
    ctx.r[6] = 0x0A000A00;
    run(p_mnk::f_06011666);
    EXPECT_EQ(get32(kTable + 8), 0x0A000A00u);
    EXPECT_EQ(get32(kTable + 12), 0xEEEEEEEEu);

    ctx.r[4] = kTable + 0x100;
    ctx.r[5] = 3;
    ctx.r[6] = 0x12345678;
    run(p_mnk::f_06011678);
    EXPECT_EQ(words_at(kTable + 0x100, 4), (std::vector<u16>{0x5678, 0x5678, 0x5678, 0xEEEE}));

    // The fill value is 0, so even a single stray write for a count of 0 would change the
    // 0xEEEEEEEE at the target.
    for (SH2Fn fn : {p_mnk::f_06011666, p_mnk::f_06011678}) {
        ctx.r[4] = kTable + 0x200;
        ctx.r[5] = 0;
        ctx.r[6] = 0;
        run(fn);
        EXPECT_EQ(get32(kTable + 0x200), 0xEEEEEEEEu);
    }
}

class FormattedPrintTest : public TextLayerTest {
  protected:
    // The formatter stood in for: writes text into the buffer and answers its length.
    void format_as(std::string text) {
        stub<p_mnk::gs_entry::kFormatPrint>([text](SH2Context& c) {
            put_string(c.r[4], text);
            c.r[0] = u32(text.size());
        });
    }
    // Only the destination goes in a register. The format and its two values lie on the stack in
    // that order, and the caller drops these 12 bytes afterwards.
    void print() {
        ctx.r[15] -= 12;
        put32(ctx.r[15], kText);
        put32(ctx.r[15] + 4, 1234);
        put32(ctx.r[15] + 8, 5678);
        ctx.r[4] = kTable;
        run(p_mnk::f_060116BE);
        ctx.r[15] += 12;
    }
};

TEST_F(FormattedPrintTest, passes_format_and_values_and_prints_the_text_as_cells) {
    format_as("7 \x90");
    // This is the stack pointer the routine will see on entry, worked out beforehand because
    // print() puts r15 back before returning.
    const u32 sp = ctx.r[15] - 12;
    print();
    ASSERT_EQ(count(p_mnk::gs_entry::kFormatPrint), 1u);
    const Call c = calls_to(p_mnk::gs_entry::kFormatPrint)[0];
    EXPECT_EQ(c.r5, kText);
    // The formatter gets the address of the first value, just past the format pointer, and not the
    // values themselves.
    EXPECT_EQ(c.r6, sp + 4);
    EXPECT_EQ(c.r4, sp - 260);          // the buffer, above the destination long
    EXPECT_EQ(get32(c.sp), kTable + 6); // the destination long, advanced by the print
    EXPECT_EQ(words_at(kTable, 4), (std::vector<u16>{0xCA37, 0xCA20, 0xCA90, 0xEEEE}));
    EXPECT_EQ(ctx.r[0], 3u);
}

TEST_F(FormattedPrintTest, longest_text_fits_and_longer_text_is_cut_at_255_cells) {
    // At both lengths cell 254 is the last one written. The result still is the formatter's own
    // length, so 300 comes back although only 255 cells were printed.
    for (size_t length : {size_t(255), size_t(300)}) {
        SetUp();
        format_as(std::string(length, 'x'));
        print();
        EXPECT_EQ(get16(kTable + 2 * 254), 0xCA78u) << length;
        EXPECT_EQ(get16(kTable + 2 * 255), 0xEEEEu) << length;
        EXPECT_EQ(ctx.r[0], u32(length));
    }
}

} // namespace

namespace {
using namespace game_state_test;

class TextTimingTest : public TextLayerTest {
  protected:
    // The result is in fifteenths of a tick: whole ticks times 15 plus the units still pending.
    // Budget and pending units are reset first, so that nothing carries over from an earlier call.
    u32 charged(u32 count) {
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        ctx.r[4] = kTable;
        ctx.r[5] = count;
        ctx.r[6] = 0;
        run(p_mnk::f_06011666);
        return u32(ticks()) * 15 + ostrel_timing::pending_issue_units;
    }
};

TEST_F(TextTimingTest, a_fill_charges_a_tick_per_loop_pass_outside_combat) {
    // The division drops the part of a tick that remains, so a count of 0 has to cost less than
    // one whole tick.
    for (u32 n : {0u, 1u, 5u})
        EXPECT_EQ(u32(charged(n) / 15), n);
}

TEST_F(TextTimingTest, a_fill_charges_its_blocks_in_combat) {
    set({.combat = 1});
    // Subtracting the cost of an empty fill leaves that of the five passes alone, which must
    // exceed 30 units, or 6 a pass.
    const u32 none = charged(0), five = charged(5);
    EXPECT_GT(none, 0u);
    EXPECT_GT(five - none, 5u * 6); // each pass's block as well as its branch
}

} // namespace
