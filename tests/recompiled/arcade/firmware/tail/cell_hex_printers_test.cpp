// Hexadecimal numbers at a named cell: the digits and their attribute, the
// low byte or half-word of the shorter printers, the wrap into the next map
// row, and the long printer's vertical layout.
#include "tests/recompiled/arcade/firmware/tail/tail_fixture.h"

namespace board_test {
namespace {

using namespace p_firmware;

TEST_F(TailTest, the_long_printer_writes_eight_digits_with_the_attribute) {
    struct Case {
        u32 attribute, value;
        std::vector<u32> expected;
    };
    const Case cases[] = {
        {0, 0x89ABCDEF, {0x38, 0x39, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46}},
        {0x6000, 0x89ABCDEF, {0x6038, 0x6039, 0x6041, 0x6042, 0x6043, 0x6044, 0x6045, 0x6046}},
        {0xFFFF6000, 0x00000000, {0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030}},
        {0x0001, 0x00000002, {0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x33}}, // low bits merge
    };
    for (const Case& c : cases) {
        cursor(0, 7, 9);
        ctx.poll_budget = kBudget;
        mark_saved();
        ctx.r[4] = 3;
        ctx.r[5] = 2;
        ctx.r[6] = c.attribute;
        ctx.r[7] = c.value;
        run(f_0000F4D8);
        expect_saved();
        EXPECT_EQ(cells(cell(3, 2), 8), c.expected);
        EXPECT_EQ(ctx.r[7], c.value);
        EXPECT_EQ(ctx.r[4], cell(11, 2));
        EXPECT_EQ(ctx.r[3], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(get32(kCabinetColumn), 7u);
        EXPECT_EQ(get32(kCabinetRow), 9u);
        EXPECT_EQ(ticks(), 7);
    }
}

TEST_F(TailTest, the_long_printer_runs_down_a_map_column_in_the_vertical_layout) {
    for (u32 layout : {1u, 0x80u}) {
        fill_map(0xEEEE);
        cursor(layout, 0, 0);
        ctx.r[4] = 5;
        ctx.r[5] = 3;
        ctx.r[6] = 0;
        ctx.r[7] = 0x01234567;
        run(f_0000F4D8);
        EXPECT_EQ(cells(cell(40, 5), 8, kTextRowBytes),
                  (std::vector<u32>{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}));
        EXPECT_EQ(get16(cell(41, 5)), 0xEEEEu);
    }
    // A row above 43 puts the cells at the end of the map row before.
    cursor(1, 0, 0);
    ctx.r[4] = 5;
    ctx.r[5] = 44;
    ctx.r[7] = 0;
    run(f_0000F4D8);
    EXPECT_EQ(get16(cell(63, 4)), 0x30u);
}

TEST_F(TailTest, the_shorter_printers_take_the_low_bits_and_write_along_the_row) {
    cursor(1, 0, 0); // the layout byte does not matter to them
    ctx.r[4] = 10;
    ctx.r[5] = 4;
    ctx.r[6] = 0x2000;
    ctx.r[7] = 0x1234;
    run(f_0000F3F0);
    EXPECT_EQ(cells(cell(10, 4), 2), (std::vector<u32>{0x2033, 0x2034}));
    EXPECT_EQ(ctx.r[0], 4u);
    EXPECT_EQ(ctx.r[5], cell(11, 4));
    EXPECT_EQ(ctx.r[1], 0x2033u);
    EXPECT_EQ(ctx.r[7], 0x1234u);
    EXPECT_EQ(get32(kStack - 4), 0x34u);
    EXPECT_EQ(get32(kStack - 8), 0x2000u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ticks(), 0);

    ctx.r[4] = 62;
    ctx.r[5] = 4;
    ctx.poll_budget = kBudget;
    ctx.r[6] = 0xFFFF8000; // the same cells as 0x8000
    ctx.r[7] = 0xABCD1234;
    run(f_0000F450);
    EXPECT_EQ(cells(cell(62, 4), 4), (std::vector<u32>{0x8031, 0x8032, 0x8033, 0x8034}));
    EXPECT_EQ(get16(cell(0, 5)), 0x8033u);
    EXPECT_EQ(ctx.r[7], 0x1234u);
    EXPECT_EQ(ctx.r[4], 4u);
    EXPECT_EQ(ctx.r[5], 4u);
    EXPECT_EQ(ticks(), 3);
}

} // namespace
} // namespace board_test
