// Durations at the cabinet cursor: the cells of days to seconds and of
// minutes and seconds, the scratch the split leaves on the stack, the
// over-range texts, and the vertical layout.
#include "tests/recompiled/arcade/firmware/tail/tail_fixture.h"

namespace board_test {
namespace {

using namespace p_firmware;

// Checks how a count of sixtieths of a second becomes cells on the map, with the cursor at a known
// place before a run. The fixture fills the map with 0xEEEE, so a cell the printer left alone can
// be told from a blank one, and writes the over-range texts that the printers read from memory.
// The tests then compare whole runs of cells, the final cursor and the values left below the stack
// pointer.
class Durations : public TailTest {
  protected:
    void SetUp() override {
        TailTest::SetUp();
        fill_map(0xEEEE);
        const char* days = "OVER";
        // Five bytes for four letters: the terminating zero has to be copied too, since it ends
        // the printed text.
        for (u32 k = 0; k < 5; k++)
            put8(kDaysOverRangeText + k, u8(days[k]));
        put8(kMinutesOverRangeText, 'X');
        put8(kMinutesOverRangeText + 1, 0);
    }
};

TEST_F(Durations, days_to_seconds_each_with_its_letter) {
    struct Case {
        u32 count;
        std::vector<u32> numbers; // days, hours, minutes, seconds: tens and units
    };
    // Partial seconds are dropped, so 59 still prints zero. 123456789 / 60 is 2057613 seconds, or
    // 23 days, 19 hours, 33 minutes and 33 seconds; 518399999 is one count below 100 days. A zero
    // tens digit is blank (0x0000) for the days but printed as 0 in the other fields.
    const Case cases[] = {
        {0, {0x0000, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030}},
        {59, {0x0000, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030}},
        {60, {0x0000, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6031}},
        {5184000, {0x0000, 0x6031, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030, 0x6030}},
        {123456789, {0x6032, 0x6033, 0x6031, 0x6039, 0x6033, 0x6033, 0x6033, 0x6033}},
        {518399999, {0x6039, 0x6039, 0x6032, 0x6033, 0x6035, 0x6039, 0x6035, 0x6039}},
    };
    for (const Case& c : cases) {
        cursor(0, 10, 5);
        ctx.r[4] = c.count;
        mark_saved();
        run(f_0000FA6E);
        expect_saved();
        const std::vector<u32> n = c.numbers;
        EXPECT_EQ(cells(kCabinetTextMap + 660, 14),
                  (std::vector<u32>{0x5020, 0x5020, n[0], n[1], 0x5044, n[2], n[3], 0x5048, n[4], n[5],
                                    0x504D, n[6], n[7], 0x5053}))
            << c.count;
        EXPECT_EQ(get32(kCabinetColumn), 24u);
        EXPECT_EQ(get32(kCabinetRow), 5u);
        EXPECT_EQ(ctx.r[4], 0x5053u);
        EXPECT_EQ(ctx.r[7], kCabinetColumn);
    }
    // The split's scratch, from S - 36 down: days, hours, minutes, seconds.
    EXPECT_EQ(get32(kStack - 36), 99u);
    // The 99 above was left by the last table row; this run puts a different value in all four
    // slots.
    cursor(0, 10, 5);
    ctx.r[4] = 123456789;
    run(f_0000FA6E);
    EXPECT_EQ(get32(kStack - 36), 23u);
    EXPECT_EQ(get32(kStack - 40), 19u);
    EXPECT_EQ(get32(kStack - 44), 33u);
    EXPECT_EQ(get32(kStack - 48), 33u);
}

TEST_F(Durations, past_the_range_only_the_text_is_printed) {
    for (u32 count : {518400000u, 0xFFFFFFFFu}) {
        cursor(0, 10, 5);
        // A marker in the days slot: it survives because an over-range count prints its text
        // without storing the split.
        put32(kStack - 36, 0xCAFE);
        ctx.r[4] = count;
        run(f_0000FA6E);
        EXPECT_EQ(cells(kCabinetTextMap + 660, 5),
                  (std::vector<u32>{0x204F, 0x2056, 0x2045, 0x2052, 0xEEEE}));
        EXPECT_EQ(get32(kCabinetColumn), 14u);
        EXPECT_EQ(get32(kStack - 36), 0xCAFEu);
    }
    // The first text is still on the map, so it is cleared before the cell after the one-letter
    // text is checked. 216000 counts are exactly 60 minutes, the first value past this printer's
    // range.
    fill_map(0xEEEE);
    cursor(0, 10, 5);
    ctx.r[4] = 216000;
    run(f_0000FCD0);
    EXPECT_EQ(cells(kCabinetTextMap + 660, 2), (std::vector<u32>{0x2058, 0xEEEE}));
}

TEST_F(Durations, minutes_and_seconds) {
    struct Case {
        u32 count;
        std::vector<u32> expected;
    };
    // 215999 is the last count in range, 59 minutes 59 seconds and 59 sixtieths. 3600 is one
    // minute, where the minutes' tens digit is blank and the seconds' is 0.
    const Case cases[] = {
        {215999, {0x6035, 0x6039, 0x504D, 0x6035, 0x6039, 0x5053}},
        {3600, {0x0000, 0x6031, 0x504D, 0x6030, 0x6030, 0x5053}},
    };
    for (const Case& c : cases) {
        cursor(0, 10, 5);
        ctx.r[4] = c.count;
        mark_saved();
        run(f_0000FCD0);
        expect_saved();
        EXPECT_EQ(cells(kCabinetTextMap + 660, 6), c.expected);
        EXPECT_EQ(get32(kCabinetColumn), 16u);
        EXPECT_EQ(ctx.r[2], 16u);
        // The byte offset of column 15, where the sixth and last cell went.
        EXPECT_EQ(ctx.r[3], 15u * 2);
        EXPECT_EQ(get32(kStack - 40), kStack - 32);
    }
}

TEST_F(Durations, the_vertical_layout_runs_down_one_map_column) {
    cursor(1, 7, 2);
    ctx.r[4] = 0;
    run(f_0000FA6E);
    // Column 7 becomes map row 7 and row 2 becomes map column 43 - 2 = 41, so the first cell is at
    // 7 * 128 + 41 * 2 = 978. Reading a row's bytes apart follows the text downwards.
    EXPECT_EQ(cells(kCabinetTextMap + 978, 14, kTextRowBytes),
              (std::vector<u32>{0x5020, 0x5020, 0x0000, 0x6030, 0x5044, 0x6030, 0x6030, 0x5048, 0x6030,
                                0x6030, 0x504D, 0x6030, 0x6030, 0x5053}));
    EXPECT_EQ(get32(kCabinetColumn), 21u);
    EXPECT_EQ(ctx.r[2], 20u * kTextRowBytes);
    EXPECT_EQ(ctx.t, 0u);
}

TEST_F(TailTest, the_empty_routine_only_returns) {
    mark_saved();
    ctx.r[0] = 0x1234;
    run(f_0000FCCC);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ticks(), 0);
}

} // namespace
} // namespace board_test
