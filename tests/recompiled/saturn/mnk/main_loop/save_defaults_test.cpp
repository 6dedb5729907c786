// Day numbers and the defaults of both saved blocks, against made-up game
// image tables.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/calendar.h"
#include "recompiled/saturn/mnk/main_loop/save_defaults.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

constexpr u32 kClockRecord = 0x060D9BE4;
constexpr u32 kSoundOutputMode = 0x06050800;
constexpr u32 kPresetReset = 0x060223B4;
constexpr u32 kStatusRecord = 0x060D9B98;

// The fixture supplies a made-up month table and a clock record, and logs the two outside calls
// that the settings defaults make. Tests fill the image tables with patterns, run one routine and
// compare the saved block byte by byte, so a wrong source offset shows up as a wrong value.
class SaveDefaults : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        // Sixteen entries, because the month nibble can reach 15. No two are alike, so summing the
        // wrong ones changes the result.
        for (u32 i = 0; i < 16; i++)
            put_bytes(kMonthTable + i, {u8(28 + i)});
        put32(kSmpcClockReading, kClockRecord);
        put32(kClockReading, 0x06031000); // stale: the routines copy afresh
        stand_in(kSoundOutputMode, recorder<kSoundOutputMode>);
        stand_in(kPresetReset, recorder<kPresetReset>);
    }
    // The arguments run from the year down to the second, but the record is stored the other way
    // round, seconds first. The values are BCD; wm holds the weekday in its high nibble and the
    // month in its low one.
    void date(u8 y1, u8 y0, u8 wm, u8 d, u8 h = 0x12, u8 m = 0x34, u8 s = 0x56) {
        put_bytes(kClockRecord, {s, m, h, d, wm, y0, y1});
    }
    // f_06005D40 works on the record that kClockReading points to, so the pointer is set here,
    // replacing the stale one from SetUp.
    u32 day_number() {
        put32(kClockReading, kClockRecord);
        run(f_06005D40);
        return ctx.r[0];
    }
    // Month m adds the first m entries of the table, so month 1 already adds entry 0. For m = 15
    // the sum is 28 + 29 + ... + 42 = 525.
    u32 months_before(u32 m) {
        u32 s = 0;
        for (u32 i = 0; i < m; i++)
            s += 28 + i;
        return s;
    }
};

// The result is year * 366, plus the month entries, plus the day: 9 March 2026 gives 741516 + 87 +
// 9 = 741612. It is an ordinal for comparing dates, not a true count of days. Nibbles above 9 are
// taken at face value, so day 0xFF is 15 * 10 + 15 = 165 and year 0xFFFF is 16665.
TEST_F(SaveDefaults, day_number_of_the_clock_date) {
    struct Case {
        const char* name;
        u8 y1, y0, wm, d;
        u32 expected;
    };
    const Case cases[] = {
        {"9 March 2026", 0x20, 0x26, 0x03, 0x09, 2026 * 366 + 28 + 29 + 30 + 9},
        {"month nibble 0 adds nothing", 0x19, 0x99, 0x00, 0x31, 1999 * 366 + 31},
        {"the weekday nibble is ignored", 0x20, 0x26, 0x63, 0x09, 2026 * 366 + 28 + 29 + 30 + 9},
        {"month 15 sums fifteen entries", 0x20, 0x00, 0x0F, 0x01, 2000 * 366 + months_before(15) + 1},
        {"nibbles above 9", 0xFF, 0xFF, 0x01, 0xFF, 16665 * 366 + 28 + 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        date(c.y1, c.y0, c.wm, c.d);
        // r14 and macl are given marker values to show that the routine hands them back unchanged.
        ctx.r[14] = 0x1414;
        ctx.macl = 0x3131;
        EXPECT_EQ(day_number(), c.expected);
        EXPECT_EQ(ctx.r[14], 0x1414u);
        EXPECT_EQ(ctx.macl, 0x3131u);
    }
    // A year later is 366 more, and the time of day plays no part.
    date(0x20, 0x26, 0x05, 0x17, 0x00, 0x00, 0x00);
    const u32 base = day_number();
    date(0x20, 0x27, 0x05, 0x17, 0x23, 0x59, 0x59);
    EXPECT_EQ(day_number(), base + 366);
    // Day 0x03 instead of 0x17 in the same month, 17 - 3 = 14 lower.
    date(0x20, 0x27, 0x05, 0x03);
    EXPECT_EQ(day_number(), base + 366 - 14);
}

// Image tables and option bytes get patterns, and the block itself is filled with 0xEE, so that a
// field the routine forgets or a reserved byte it overwrites can be told apart from a default.
TEST_F(SaveDefaults, settings_defaults_fill_every_field) {
    for (u32 i = 0; i < 160; i++)
        put_bytes(kDefaultTopTen + i, {u8(0x10 + i)});
    // Eight tables of ten entries with four bytes each make 320. The pattern wraps past 0xFF,
    // which the u8 cast on the expected side repeats.
    for (u32 i = 0; i < 320; i++)
        put_bytes(kTopTenInitials + i, {u8(0x80 + i)});
    put_bytes(kDefaultOptionBits, {0x17, 0xE4, 0x3F, 0xFF, 0xAA, 0x55, 0x01, 0x02});
    put32(kSmpcStatusPointer, kStatusRecord);
    // Bit 9 of the system setting is clear, which turns the image byte 0x3F into the 0x1F expected
    // below.
    put32(kStatusRecord + 4, 0);
    for (u32 a = kDifficultySetting; a < kDifficultySetting + kSettingsLength; a++)
        put_bytes(a, {0xEE});
    put32(kScoreTotal, 0x12345);
    put32(kSettingsChecksum, 0xC0FFEE);
    date(0x20, 0x26, 0x03, 0x09);
    run(f_06005E3C);

    EXPECT_EQ(get32(kDifficultySetting), 3u);
    EXPECT_EQ(get8(kGameVariant), 0u);
    EXPECT_EQ(get16(kCreditSetting), 5u);
    EXPECT_EQ(get8(kSoundLevel), 6u);
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get8(kStageRankOffsets + i), 0u);
    for (u32 a = kPlayTimeCounts; a < kTopTenTables; a += 2)
        EXPECT_EQ(get16(a), 0u) << std::hex << a;
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(get16(kEventCounts + 2 * i), 0u);
    EXPECT_EQ(get16(kControlChoice), 0u);
    // All eight tables share one template of ten entries; only the initials in bytes 10 to 12
    // differ from table to table. They are read in steps of four with the fourth byte skipped:
    // table 1, entry 2, byte 11 expects 0x80 + 40 + 8 + 1 = 0xB1.
    for (u32 d = 0; d < 8; d++)
        for (u32 e = 0; e < 10; e++)
            for (u32 k = 0; k < 16; k++) {
                const u32 got = get8(kTopTenTables + 160 * d + 16 * e + k);
                const u32 want =
                    (k >= 10 && k <= 12) ? u8(0x80 + 40 * d + 4 * e + (k - 10)) : u8(0x10 + 16 * e + k);
                ASSERT_EQ(got, want) << d << " " << e << " " << k;
            }
    // The top score is the score of the template's first entry.
    EXPECT_EQ(get32(kTopScore), get32(kDefaultTopTen + 4));
    EXPECT_EQ(get8(kOptionBits), 0x17u);
    EXPECT_EQ(get8(kOutputOption), 0x1Fu); // bit 5 cleared: no stereo in the system setting
    EXPECT_EQ(get8(kOptionBits + 7), 0x02u);
    EXPECT_EQ(get32(kClockReading), kClockRecord);
    EXPECT_EQ(get32(kCreationDay), 2026u * 366 + 28 + 29 + 30 + 9);
    // The running total and the checksum are not defaults and must come through as they were; the
    // checksum is worked out when the block is saved.
    EXPECT_EQ(get32(kScoreTotal), 0x12345u);
    EXPECT_EQ(get32(kSettingsChecksum), 0xC0FFEEu);
    EXPECT_EQ(get8(kShipClearFlags + 2), 0xEEu); // reserved bytes keep what they held
    // The sound mode goes out before the presets, player 0 first.
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].address, kSoundOutputMode);
    EXPECT_EQ(g_calls[0].r4, 0u);
    EXPECT_EQ(g_calls[1].address, kPresetReset);
    EXPECT_EQ(g_calls[1].r4, 0u);
    EXPECT_EQ(g_calls[2].address, kPresetReset);
    EXPECT_EQ(g_calls[2].r4, 1u);
}

// Bit 9 of the system setting overrides bit 5 of the image byte both ways and leaves the other
// bits alone: 0x00 becomes 0x20 and 0xFF becomes 0xDF. The same bit picks the mode sent to the
// sound routine.
TEST_F(SaveDefaults, sound_output_mode_follows_the_system_setting) {
    struct Case {
        const char* name;
        u32 setting;
        u8 image;
        u32 mode;
        u8 stored;
    };
    const Case cases[] = {
        {"bit 9 set over an image byte without bit 5", 0x200, 0x00, 1, 0x20},
        {"bit 9 clear over an image byte with bit 5", 0xFFFFFDFF, 0xFF, 0, 0xDF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up again for each case, as at(0) below has to find this case's own
        // call.
        SetUp();
        put_bytes(kDefaultOptionBits + 2, {c.image});
        put32(kSmpcStatusPointer, kStatusRecord);
        put32(kStatusRecord + 4, c.setting);
        run(f_06005E3C);
        EXPECT_EQ(calls_to(kSoundOutputMode).at(0).r4, c.mode);
        EXPECT_EQ(get8(kOutputOption), c.stored);
    }
}

// One template of 480 bytes, six stages of five entries, is copied for each of the eight
// difficulties. The initials depend on difficulty and entry but not on the stage: difficulty 1,
// entry 3, byte 10 expects 0xC0 + 20 + 12 = 0xE0 in all six stages.
TEST_F(SaveDefaults, scores_defaults_fill_stage_tables_and_reset_the_limit) {
    for (u32 i = 0; i < 480; i++)
        put_bytes(kDefaultStageTables + i, {u8(i * 5 + 1)});
    for (u32 i = 0; i < 160; i++)
        put_bytes(kStageInitials + i, {u8(0xC0 + i)});
    // Of these four bytes the reset may change only the last, from 5 to 1; the three before it are
    // checked for their old values.
    put_bytes(0x060916CC, {2, 4, 6, 5}); // choice, stage, difficulty, limit
    put32(kScoresChecksum, 0xABCDEF01);
    run(f_060060C2);
    for (u32 d = 0; d < 8; d++)
        for (u32 s = 0; s < 6; s++)
            for (u32 e = 0; e < 5; e++)
                for (u32 k = 0; k < 16; k++) {
                    const u32 got = get8(kScoresSave + 480 * d + 80 * s + 16 * e + k);
                    const u32 want = (k >= 10 && k <= 12) ? u8(0xC0 + 20 * d + 4 * e + (k - 10))
                                                          : u8((80 * s + 16 * e + k) * 5 + 1);
                    ASSERT_EQ(got, want) << d << " " << s << " " << e << " " << k;
                }
    EXPECT_EQ(get8(kStageLimit), 1u);
    EXPECT_EQ(get8(0x060916CC), 2u);
    EXPECT_EQ(get8(0x060916CD), 4u);
    EXPECT_EQ(get8(0x060916CE), 6u);
    // Filling the tables leaves the stored checksum out of date, as the save routine recomputes
    // it.
    EXPECT_EQ(get32(kScoresChecksum), 0xABCDEF01u);
}

} // namespace
