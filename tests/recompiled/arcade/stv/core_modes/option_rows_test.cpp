// The option screen's row routines: the cursor mark, the value step within
// the row's limit, and the value print.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kPrintString = 0x06010F5C;
constexpr u32 kPrintFormatted = 0x06011102;

// One print as the stand-ins saw it: the cell, and the text (string print)
// or the format and its one argument from the stack (formatted print).
struct Print {
    u32 printer, cell, text, argument;
    bool operator==(const Print&) const = default;
};
std::vector<Print> g_prints;

void print_string(SH2Context& ctx) {
    g_prints.push_back({kPrintString, ctx.r[4], ctx.r[5], 0});
    rts(ctx);
}
void print_formatted(SH2Context& ctx) {
    // The format is not in r5 here but on top of the stack, with its argument in the next long.
    g_prints.push_back({kPrintFormatted, ctx.r[4], ld32(ctx.r[15]), ld32(ctx.r[15] + 4)});
    rts(ctx);
}

class OptionRows : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_prints.clear();
        stand_in(kPrintString, print_string);
        stand_in(kPrintFormatted, print_formatted);
        // Made-up program data: limits, and text addresses 0x06061000 + 0x100 x row + 0x10 x value.
        put_bytes(kOptionLimits, {3, 8, 0, 10, 10, 100, 4, 2, 9});
        // Rows 0 to 2 have tables of 4-byte text addresses; row 1 with value 7 gives 0x06061170.
        const u32 entries[3] = {7, 8, 9};
        for (u32 row = 0; row < 3; row++)
            for (u32 v = 0; v < entries[row]; v++)
                put32(kOptionTexts[row] + 4 * v, 0x06061000 + 0x100 * row + 0x10 * v);
        start_values();
    }
    static void start_values() {
        put_bytes(kStageSelectBytes, {1, 7, 0, 5, 9, 0, 3, 1});
        // Row 8 has no value, so this byte behind the eight values is a marker that a step must
        // leave alone.
        put8(kStageSelectBytes + 8, 0x44);
    }
};

TEST_F(OptionRows, marks_are_drawn_and_erased_at_column_7_of_the_rows_first_text_row) {
    for (u32 row : {0u, 3u, 8u, 0x10002u}) {
        // A text row is 128 bytes, or 64 cells of 2 bytes, and option rows lie two text rows
        // apart. Row 0x10002 counts as 2: 128 x 11 + 14 gives 0x25E5E58E.
        const u32 cell = 0x25E5E000 + 128 * (7 + 2 * (row & 0xFFFF)) + 2 * 7;
        ctx.r[4] = row;
        run(f_0600731E);
        EXPECT_EQ(ld16(cell), 0xCA3Eu) << row;
        EXPECT_EQ(ld16(cell + 2), 0u) << row;
        // r4 is not set again, so the erase depends on the row number still being there after the
        // draw.
        run(f_06007310);
        EXPECT_EQ(ld16(cell), 0xCA00u) << row;
    }
}

TEST_F(OptionRows, a_step_changes_the_value_only_within_the_limit_and_reprints_it) {
    struct Case {
        const char* what;
        u32 row, step;
        u32 value;               // option_values[row] afterwards
        std::vector<Print> want; // the reprint
    };
    // Offset 0x428 is text row 8, column 20. Each option row adds 0x100, so row 4 lies 0x400
    // further on.
    const u32 cell0 = 0x25E5E428, cell4 = 0x25E5E428 + 0x400;
    // A step of 0xFFFF is -1 in 16 bits. The limit itself cannot be reached: row 1 with limit 8
    // stays at 7, and row 2 with limit 0 cannot leave 0. A refused step prints nothing.
    const Case cases[] = {
        {"row 0 up", 0, 1, 2, {{kPrintString, cell0, 0x06061020, 0}}},
        {"row 0 down", 0, 0xFFFF, 0, {{kPrintString, cell0, 0x06061000, 0}}},
        {"row 1 at its top", 1, 1, 7, {}},
        {"row 2 at 0 with limit 0", 2, 1, 0, {}},
        {"row 4 down", 0x10004, 0xFFFF, 8, {{kPrintFormatted, cell4, 0x06060364, 8}}},
        {"row 5 below 0", 5, 0xFFFF, 0, {}},
        {"row 8 has no value", 8, 1, 0x44, {}},
    };
    for (const Case& c : cases) {
        g_prints.clear();
        start_values();
        const u32 row = c.row & 0xFFFF;
        mark_saved();
        ctx.r[4] = c.row;
        ctx.r[5] = c.step;
        run(f_0600732C);
        expect_saved();
        EXPECT_EQ(get8(kStageSelectBytes + row), c.value) << c.what;
        EXPECT_EQ(g_prints, c.want) << c.what;
    }
}

TEST_F(OptionRows, the_print_uses_the_rows_text_table_or_number_format) {
    const std::vector<Print> want = {
        {kPrintString, 0x25E5E428, 0x06061010, 0},    {kPrintString, 0x25E5E528, 0x06061170, 0},
        {kPrintString, 0x25E5E628, 0x06061200, 0},    {kPrintFormatted, 0x25E5E728, 0x06060354, 5},
        {kPrintFormatted, 0x25E5E828, 0x06060364, 9}, {kPrintFormatted, 0x25E5E928, 0x06060374, 0},
        {kPrintFormatted, 0x25E5EA28, 0x06060388, 3}, {kPrintFormatted, 0x25E5EB28, 0x0606039C, 1},
    };
    mark_saved();
    // Rows 8 and 9 are called too but have no entry in want, as a row without a value must print
    // nothing.
    for (u32 row = 0; row < 10; row++) {
        ctx.r[4] = row;
        run(f_06007356);
    }
    ctx.r[4] = 0x10000;
    run(f_06007356); // row 0 again: only the low half counts
    expect_saved();
    std::vector<Print> all = want;
    all.push_back(want.front());
    EXPECT_EQ(g_prints, all);
}

} // namespace
} // namespace stv_test
