// The stage caption: the object the spawner fills for each stage and
// language, the date carried across month ends, both date layouts, and the
// month names.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;
using namespace caption;

constexpr u32 kClock = 0x06056000;
constexpr u32 kItemTable = 0x06052000;

// Object addresses the caption handlers were called with. This log and the next outlast a test, so
// SetUp clears both.
std::vector<u32> runs;
std::vector<std::pair<u32, u32>> colours;
void handler(SH2Context& c) {
    runs.push_back(c.r[4]);
    rts(c);
}
void load_colours(SH2Context& c) {
    colours.push_back({c.r[4], c.r[5]});
    rts(c);
}

u32 slot(u32 i) {
    return kObjectTable + i * kObjectSlotSize;
}

class CaptionTest : public TextLayerTest {
  protected:
    void SetUp() override {
        TextLayerTest::SetUp();
        stand_in(kEnglishCaptionHandler, handler);
        stand_in(kJapaneseCaptionHandler, handler);
        stand_in(text_callee::kLoadColours, load_colours);
        runs.clear();
        colours.clear();
        // February has a fixed 28 days here, and the expected dates below rely on it.
        const u16 lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (u32 m = 0; m < 12; m++)
            put16(kMonthLengths + 2 * m, lengths[m]);
        const char* names[] = {"January", "February", "Mar",       "April",      "May",      "June",
                               "July",    "August",   "September", "Octoberxyz", "November", "December"};
        // Each name has a field of exactly 10 bytes, padded with 0. "Octoberxyz" fills its field
        // and so has no closing 0.
        for (u32 m = 0; m < 12; m++)
            for (u32 i = 0; i < 10; i++)
                put_bytes(kMonthNames + 10 * m + i, {u8(i < strlen(names[m]) ? names[m][i] : 0)});
        put32(kClockReading, kClock);
        // Digits get their own character codes, 0x30 for 0 and so on, so looked-up codes read as
        // text.
        for (u32 d = 0; d < 10; d++) {
            put_size(kDigitSizes + 4 * d, 1, 1);
            put_bytes(kDigitGlyphCodes + d, {u8(0x30 + d)});
        }
        put_size(kDateBlockSize, 1, 1);
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItemTable);
        put32(kItemTable + 8 * 0x81 + 4, 0x06054000);
        // Occupies the first slot of the searched range, so the caption is expected in slot 321.
        put_bytes(slot(320), {0x33});
    }
    // second, minute, hour, day, weekday and month, year's last two digits.
    void clock(u8 minute, u8 hour, u8 day, u8 month, u8 year) {
        // Minute, hour, day and year are BCD, so 0x28 means 28. The month is a plain number in the
        // low four bits, below a weekday of 3.
        put_bytes(kClock, {0x11, minute, hour, day, u8(0x30 | month), year, 0x20});
    }
    // The upper half of r4 is filled with 0xABCD to show that only the low 16 bits count as the
    // argument; 0 there asks for the date.
    void spawn(u32 stage, bool english, u32 argument = 0) {
        put32(kStagePhase, stage);
        put32(kTextLanguage, english ? 1 : 0);
        ctx.r[4] = 0xABCD0000 | argument;
        run(f_0603A048);
    }
    std::vector<u32> codes() {
        std::vector<u32> v;
        for (const Lookup& l : lookups())
            v.push_back(l.code);
        return v;
    }
};

// A digit d is drawn as cell base + 1 + d, so 2057 becomes 3, 1, 6, 8. The first line reads 2057,
// 3, 24 and the second 9, 34, with block cells in between. Month and hour have no leading zero.
TEST_F(CaptionTest, japanese_date_and_time_in_block_digits) {
    clock(0x34, 0x09, 0x28, 2, 0x07);
    spawn(2, false);
    // 28 February + 24 days is 24 March 2057.
    const std::pair<std::pair<i32, i32>, u32> want[] = {
        {{2, 4}, 3},     {{3, 4}, 1},    {{4, 4}, 6}, {{5, 4}, 8},    {{6, 4}, 0x7E},
        {{7, 4}, 4},     {{8, 4}, 0x8F}, {{9, 4}, 3}, {{10, 4}, 5},   {{11, 4}, 0x9F},
        {{11, 8}, 0xBF}, {{10, 8}, 5},   {{9, 8}, 4}, {{8, 8}, 0xAF}, {{7, 8}, 10},
    };
    for (const auto& [at, index] : want)
        EXPECT_EQ(cell(at.first, at.second), 0xEC00 + index) << at.first << "," << at.second;
    // Comparing the total as well shows that nothing was written outside the listed cells.
    EXPECT_EQ(written(), std::size(want));
    const u32 obj = slot(321);
    EXPECT_EQ(get8(obj), 0xF3u);
    EXPECT_EQ(get32(obj + slot::kHandler), kJapaneseCaptionHandler);
    EXPECT_EQ(get16(obj + kWord24), 48u);
    EXPECT_EQ(get32(obj + kScript), 0x06071A50u);
    EXPECT_EQ(get16(obj + kDelay), 10u);
    EXPECT_EQ(get16(obj + kWait), 10u);
    EXPECT_EQ(get16(obj + kBlock), 0u);
    EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{{0x06F0, 2}}));
    EXPECT_EQ(runs, std::vector<u32>{obj});
}

// Stages 1, 16, 4 and 5 replace the clock's hour with their own. Stage 3 keeps the clock's 9,
// drawn as a single digit with the cell before it untouched.
TEST_F(CaptionTest, japanese_fixed_hours_by_stage) {
    struct Case {
        u32 stage, hour_digits;
    } const cases[] = {{1, 22}, {16, 22}, {4, 13}, {5, 10}, {3, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        SetUp();
        clock(0x05, 0x09, 0x01, 1, 0x00);
        spawn(c.stage, false);
        // The hour stands right before the block 0xAF of the second line.
        i32 at = 0;
        // Looks for the block that follows the hour instead of assuming its column; the limit of
        // 64 stops the search at the end of the row.
        while (at < 64 && cell(at, 8) != 0xECAFu)
            at++;
        ASSERT_LT(at, 64);
        if (c.hour_digits >= 10) {
            EXPECT_EQ(cell(at - 2, 8), 0xEC00 + 1 + c.hour_digits / 10);
            EXPECT_EQ(cell(at - 1, 8), 0xEC00 + 1 + c.hour_digits % 10);
        } else {
            EXPECT_EQ(cell(at - 1, 8), 0xEC00 + 1 + c.hour_digits);
            EXPECT_EQ(cell(at - 2, 8), kMarker);
        }
    }
}

// 25 + 66 is day 91. Taking off 31 for December leaves 60, 31 for January leaves 29 and 28 for
// February leaves 1, in March. Passing December raises the year digit from 7 to 8. Code 46 is the
// full stop after each part.
TEST_F(CaptionTest, english_date_carries_across_months_and_the_year) {
    clock(0x00, 0x00, 0x25, 12, 0x97);
    spawn(6, true);
    // 25 December + 66 days is 1 March 2058.
    const std::vector<u32> want = {'M', 'a', 'r', 46, '0', '1', 46, '2', '0', '5', '8', 46};
    EXPECT_EQ(codes(), want);
    const u32 obj = slot(321);
    EXPECT_EQ(get32(obj + slot::kHandler), kEnglishCaptionHandler);
    EXPECT_EQ(get32(obj + kScript), 0x060F5870u);
    EXPECT_EQ(get16(obj + kFontItem), 0x81u);
    EXPECT_EQ(get16(obj + kWord24), 0xEC00u);
    EXPECT_EQ(get16(obj + kDelay), 0u);
    EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{{0x0620, 2}}));
}

// Stage 1 adds no days. Day 31 of a 31-day month must not carry; only a larger day does. Of the
// year, the last digit alone is used, after a fixed 205.
TEST_F(CaptionTest, day_equal_to_the_month_length_stays_and_year_shows_its_last_digit) {
    clock(0x00, 0x00, 0x31, 1, 0x07); // 31 January 1997 or 2007 alike
    spawn(1, true);
    const std::vector<u32> want = {'J', 'a', 'n', 'u', 'a', 'r', 'y', 46,
                                   '3', '1', 46,  '2', '0', '5', '7', 46};
    EXPECT_EQ(codes(), want);
    EXPECT_EQ(get32(slot(321) + kScript), kStageOneEnglishCaption);
    EXPECT_TRUE(colours.empty());
}

TEST_F(CaptionTest, ten_letter_month_name_is_printed_whole) {
    clock(0x00, 0x00, 0x01, 10, 0x00);
    spawn(0, true);
    const std::vector<u32> all = codes();
    ASSERT_GE(all.size(), 10u);
    EXPECT_EQ(std::string(all.begin(), all.begin() + 10), "Octoberxyz");
    // The full stop comes right after the tenth letter, so printing stops at the field's width and
    // does not run on into November.
    EXPECT_EQ(all[10], 46u);
}

// A non-zero argument is stored in the object and leaves out the date cells, but colours are still
// loaded and the handler still runs once.
TEST_F(CaptionTest, argument_spawns_without_the_date) {
    clock(0x00, 0x00, 0x01, 1, 0x00);
    spawn(3, false, 0x7123);
    EXPECT_EQ(written(), 0u);
    EXPECT_EQ(get16(slot(321) + kBlock), 0x7123u);
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_EQ(runs.size(), 1u);
}

// Day 1 + 96 is 97; less 31, 28 and 31 that leaves 7, in April.
TEST_F(CaptionTest, front_end_stage_frees_itself_and_adds_96_days) {
    clock(0x00, 0x00, 0x01, 1, 0x00);
    spawn(17, true);
    // 1 January + 96 days is 7 April.
    const std::vector<u32> want = {'A', 'p', 'r', 'i', 'l', 46, '0', '7', 46, '2', '0', '5', '0', 46};
    EXPECT_EQ(codes(), want);
    EXPECT_EQ(get32(slot(321) + kScript), 0u);
    EXPECT_EQ(get16(slot(321) + kWord24), 89u);
    SetUp();
    clock(0x00, 0x00, 0x01, 1, 0x00);
    spawn(17, false);
    // This stage draws its cells from base 0xE000 instead of 0xEC00; the 3 is the leading digit 2
    // of the year.
    EXPECT_EQ(cell(2, 4), 0xE000u + 3);
    EXPECT_EQ(get16(slot(321) + kWord24), 89u);
}

// Slots 320 to 383 are the whole range searched. With no slot to claim, neither the date nor the
// colours are touched and no handler runs.
TEST_F(CaptionTest, no_free_slot_does_nothing) {
    for (u32 i = 320; i < 384; i++)
        put_bytes(slot(i), {0x50});
    clock(0x00, 0x00, 0x01, 1, 0x00);
    spawn(2, false);
    EXPECT_EQ(written(), 0u);
    EXPECT_TRUE(colours.empty());
    EXPECT_TRUE(runs.empty());
}

} // namespace
