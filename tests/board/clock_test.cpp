// The cabinet clock's arithmetic and the arcade program's "--clock" reading.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/board/board.h"
#include "runtime/board/cabinet_clock.h"
#include "runtime/core/config.h"
#include "runtime/core/time.h"
#include "runtime/front/command_line.h"

namespace {

constexpr i64 kSetAt = 1000000;

// 1999-12-31 23:59:50, a Friday (weekday 5), set at host second kSetAt.
CabinetClock new_year_eve() {
    CabinetClock c{};
    const u8 t[7] = {0x19, 0x99, 0x5C, 0x31, 0x23, 0x59, 0x50};
    std::memcpy(c.time, t, 7);
    c.set_at = kSetAt;
    return c;
}

TEST(CabinetClock, time_runs_on_across_a_year_end_and_the_weekday_with_it) {
    struct Case {
        const char* name;
        i64 after; // seconds after the setting
        u8 expect[7];
    };
    const Case cases[] = {
        {"at the setting", 0, {0x19, 0x99, 0x5C, 0x31, 0x23, 0x59, 0x50}},
        {"20 seconds later", 20, {0x20, 0x00, 0x61, 0x01, 0x00, 0x00, 0x10}},
        {"a leap day later", 10 + 59 * 86400, {0x20, 0x00, 0x22, 0x29, 0x00, 0x00, 0x00}},
        {"a week later", 7 * 86400, {0x20, 0x00, 0x51, 0x07, 0x23, 0x59, 0x50}},
        {"a second before the setting", -1, {0x19, 0x99, 0x5C, 0x31, 0x23, 0x59, 0x49}},
        {"a day before the setting", -86400, {0x19, 0x99, 0x4C, 0x30, 0x23, 0x59, 0x50}},
    };
    CabinetClock c = new_year_eve();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        u8 out[7] = {};
        c.read(out, u64(kSetAt + k.after));
        EXPECT_EQ(0, std::memcmp(out, k.expect, 7))
            << std::hex << int(out[0]) << " " << int(out[1]) << " " << int(out[2]) << " " << int(out[3])
            << " " << int(out[4]) << " " << int(out[5]) << " " << int(out[6]);
    }
}

TEST(CabinetClock, records_without_a_valid_setting_leave_the_callers_bytes) {
    struct Case {
        const char* name;
        u8 time[7];
        i64 set_at;
        u64 now;
    };
    const Case cases[] = {
        {"blank record", {0, 0, 0, 0, 0, 0, 0}, 0, 1000},
        {"month 13", {0x19, 0x99, 0x0D, 0x01, 0, 0, 0}, 0, 1000},
        {"day 0", {0x19, 0x99, 0x01, 0x00, 0, 0, 0}, 0, 1000},
        {"29 February of a common year", {0x20, 0x01, 0x02, 0x29, 0, 0, 0}, 0, 1000},
        {"31 April", {0x20, 0x01, 0x04, 0x31, 0, 0, 0}, 0, 1000},
        {"now past year 9999", {0x19, 0x99, 0x01, 0x01, 0, 0, 0}, 0, 253402300800ull},
        {"set after year 9999", {0x19, 0x99, 0x01, 0x01, 0, 0, 0}, 253402300800ll, 1000},
        {"set before year 0", {0x19, 0x99, 0x01, 0x01, 0, 0, 0}, CabinetClock::kEarliest - 1, 1000},
        {"set at the lowest 64-bit number", {0x19, 0x99, 0x01, 0x01, 0, 0, 0}, INT64_MIN, 1800000000},
        {"running past year 9999", {0x99, 0x99, 0x0C, 0x31, 0x23, 0x59, 0x59}, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CabinetClock c{};
        std::memcpy(c.time, k.time, 7);
        c.set_at = k.set_at;
        u8 out[7] = {1, 2, 3, 4, 5, 6, 7};
        c.read(out, k.now);
        const u8 untouched[7] = {1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(0, std::memcmp(out, untouched, 7));
    }
    CabinetClock leap{};
    const u8 t[7] = {0x20, 0x00, 0x02, 0x29, 0, 0, 0};
    std::memcpy(leap.time, t, 7);
    u8 out[7] = {};
    leap.read(out, 0);
    EXPECT_EQ(out[3], 0x29); // 2000 is a leap year: divisible by 400
}

TEST(CabinetClock, day_counts_match_the_calendar) {
    EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
    EXPECT_EQ(days_from_civil(2000, 3, 1), 11017);
    EXPECT_EQ(days_from_civil(1969, 12, 31), -1);
}

// The cabinet's clock shows a real date and time: a field out of its range is
// refused rather than carried into the next one, and nothing may follow.
TEST(ArcadeClockOption, reads_a_real_date_and_time_and_nothing_more) {
    struct Case {
        const char* text;
        i64 seconds;
    };
    const Case cases[] = {
        {"1997-01-28T12:00:00", 854452800},
        {"2024-02-29T23:59:59", 1709251199}, // a leap day
        {"2000-02-29T00:00:00", 951782400},  // a leap day in a century year
        {"1970-01-01T00:00:00", 0},
        {"9999-12-31T23:59:59", CabinetClock::kLatest},
        {"1997-01-28T12:00:00.5", 854452800},   // a fraction, which the Saturn program passes on, is left out
        {"1997-01-28T12:00:00.25", 854452800},
        {"1997-01-28T12:00:00.", -1},
        {"1997-01-28T12:00:00.5Z", -1},
        {"1997-01-28T12:00:00Z", -1},
        {"1997-01-28T12:00:00 ", -1},
        {" 1997-01-28T12:00:00", -1},
        {"1970-01-32T00:00:00", -1},
        {"1997-01-00T00:00:00", -1},
        {"2026-02-31T25:61:61", -1},
        {"2023-02-29T00:00:00", -1},
        {"2100-02-29T00:00:00", -1},
        {"1997-04-31T00:00:00", -1},
        {"1997-01-28T24:00:00", -1},
        {"1997-01-28T-1:00:00", -1},
        {"1997-01-28T12:60:00", -1},
        {"1997-01-28T12:00:60", -1},
        {"1997-+1-28T12:00:00", -1},
        {"1969-12-31T23:59:59", -1},
        {"10000-01-01T00:00:00", -1},
        {"1997-13-01T00:00:00", -1},
        {"1997-00-01T00:00:00", -1},
        {"1997-01-28T12:00", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clock_seconds(c.text), c.seconds) << c.text;
}

// The run's own clock runs on from "--clock"; a setting made once it has
// passed the last second the clock can show is not kept, so that the clock
// file never holds one that the next start refuses.
TEST(CabinetClock, a_setting_past_the_last_second_it_can_show_is_not_kept) {
    struct Case {
        const char* name;
        u64 emulated_seconds; // since the start, at the setting
        bool kept;
    };
    const Case cases[] = {{"at the last second", 0, true}, {"a second later", 1, false}};
    const u8 time[7] = {0x99, 0x99, 0x5C, 0x31, 0x23, 0x59, 0x59};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stv_blank_memory();
        g_board.clock_dirty = false;
        g_cfg.clock = CabinetClock::kLatest;
        g_now = c.emulated_seconds * 1000000000;
        stv_clock_set(time);
        EXPECT_EQ(g_board.clock_dirty, c.kept);
        EXPECT_EQ(g_board.clock.set_at, c.kept ? CabinetClock::kLatest : 0);
        u8 file[15];
        g_board.clock.to_file(file);
        CabinetClock back{};
        EXPECT_EQ(back.from_file(file), true) << "what is saved loads";
    }
    g_cfg.clock = -1;
    g_now = 0;
}

TEST(ArcadeClockOption, the_usage_names_the_cartridge_and_no_fraction) {
    std::string usage = kCommandLine.usage;
    EXPECT_EQ(usage.rfind("usage: saturn --cartridge cartridge.bin [--out DIR]", 0), 0u);
    EXPECT_NE(usage.find("[--clock YYYY-MM-DDTHH:MM:SS] [--agent FD]"), std::string::npos);
    EXPECT_EQ(usage.find("fraction"), std::string::npos);
    EXPECT_EQ(usage.size(), 1263u);
    EXPECT_STREQ(kCommandLine.image_option, "--cartridge");
}

} // namespace
