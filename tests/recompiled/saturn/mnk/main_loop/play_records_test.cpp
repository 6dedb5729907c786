// Play records: the BCD normalisers, time stamps, opening, ship marks,
// stamping and the reset, with their statistics counters.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

// Runs the play-record routines against emulated memory: a clock reading is planted as BCD bytes,
// a player's start or end is run through registers, and the record, stamps and counters are read
// back. Opening a record stores the start stamp that stamping later subtracts from the end stamp,
// so the stamping tests plant that start themselves. The fixture's SetUp points the SMPC reading
// at a known time and date. Tests that loop over cases call it again where a counter must start
// from zero.
constexpr u32 kClockA = 0x060D9BDD, kClockB = 0x060D9BE4;
constexpr u32 kRecord0 = kPlayRecords, kRecord1 = kPlayRecords + kRecordSize;

class PlayRecords : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        // Points the pending reading at clock B, so a routine that takes it up leaves
        // kClockReading equal to kClockB. The seven bytes written below are that reading.
        put32(kSmpcClockReading, kClockB);
        time(0x12, 0x34, 0x56);
        date(0x20, 0x26, 0x43, 0x09);
    }
    // A reading holds seconds, minutes and hours at bytes 0 to 2, so the arguments go in reversed.
    void time(u8 h, u8 m, u8 s) { put_bytes(kClockB, {s, m, h}); }
    // The date follows the time from byte 3: day, then the byte with the month in its low four
    // bits, then the two halves of the year, low half first. All are BCD except the month, where
    // 0x5C means month 12.
    void date(u8 y1, u8 y0, u8 wm, u8 d) { put_bytes(kClockB + 3, {d, wm, y0, y1}); }
    u32 stamp() {
        run(f_060064A0);
        return ctx.r[0];
    }
    void open(u32 player, u32 join, u32 ship) {
        ctx.r[4] = player;
        ctx.r[5] = join;
        ctx.r[6] = ship;
        run(f_060064F4);
    }
    // The routine wants both the player number and the address of that player's record, and the
    // two must agree: the number picks the stamps and the score, the address says where the result
    // goes.
    void stamp_record(u32 player) {
        ctx.r[4] = player;
        ctx.r[5] = kPlayRecords + kRecordSize * player;
        run(f_06006716);
    }
};

// The tens digit is limited first (to 5 for f_0600639A, to 2 for f_060063E0), then the units are
// added unchecked, and the sum is limited to 59 or 23. So 0x5A is 50 + 10 = 60 and gives 59, 0x30
// becomes 20 + 0 = 20, and 0x1F is 10 + 15 = 25 and gives 23.
TEST_F(PlayRecords, bcd_normalisers_limit_tens_then_the_result) {
    struct Case {
        SH2Fn fn;
        u32 in, out;
    };
    const Case cases[] = {
        {f_0600639A, 0x45, 45}, {f_0600639A, 0x5A, 59}, {f_0600639A, 0x7F, 59},  {f_0600639A, 0x0F, 15},
        {f_0600639A, 0x00, 0},  {f_060063E0, 0x23, 23}, {f_060063E0, 0x24, 23},  {f_060063E0, 0x30, 20},
        {f_060063E0, 0x1F, 23}, {f_060063E0, 0xFF, 23}, {f_0600639A, 0x159, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        ctx.r[4] = c.in;
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.out);
    }
}

TEST_F(PlayRecords, time_stamp_counts_seconds_since_midnight) {
    struct Case {
        u8 h, m, s;
        u32 stamp;
    };
    // 12:34:56 is 43200 + 2040 + 56 = 45296.
    const Case cases[] = {{0x00, 0x00, 0x00, 0}, {0x12, 0x34, 0x56, 45296}, {0x23, 0x59, 0x59, 86399}};
    for (const Case& c : cases) {
        time(c.h, c.m, c.s);
        // Starts from the other clock so that the switch to clock B shows. It must be put back for
        // each case, since the call before left clock B there.
        put32(kClockReading, kClockA);
        // The multiplications by 3600 and 60 must not leave their result in MACL for the caller.
        ctx.macl = 0x5A5A;
        EXPECT_EQ(stamp(), c.stamp);
        EXPECT_EQ(get32(kClockReading), kClockB);
        EXPECT_EQ(ctx.macl, 0x5A5Au);
    }
}

TEST_F(PlayRecords, opening_writes_the_whole_record_and_counts_the_start) {
    put_bytes(kPlayerStartMarks, {0, 1});
    put32(kLoopNumber, 1);
    put32(kStageNumber, 4);
    put_bytes(kStageStateByte, {1});
    // Fills the record with 0xEE so that a field the opening failed to write would show.
    for (u32 k = 0; k < 16; k++)
        put_bytes(kRecord1 + k, {0xEE});
    time(0x21, 0x07, 0x30);
    open(1, 1, 6); // ship 6: only bits 1-0 count
    EXPECT_EQ(get8(kRecord1 + record::kFlags), 0x80u | 0x40 | 0x20 | 0x10 | 2);
    EXPECT_EQ(get8(kRecord1 + record::kStage), 0x80u | 0x40);
    EXPECT_EQ(get8(kRecord1 + record::kHour), 21u);
    EXPECT_EQ(get8(kRecord1 + record::kMinute), 7u);
    EXPECT_EQ(get32(kRecord1 + record::kScore), 0u);
    EXPECT_EQ(get16(kRecord1 + record::kPlayTime), 0u);
    EXPECT_EQ(get8(kRecord1 + record::kInitials + 2), 0x40u);
    EXPECT_EQ(get8(kRecord1 + record::kYear), 46u);
    EXPECT_EQ(get8(kRecord1 + record::kMonth), 3u);
    EXPECT_EQ(get8(kRecord1 + record::kDay), 9u);
    // Start stamps are one long word per player, so player 1's is at +4: 75600 + 420 + 30 = 76050
    // seconds.
    EXPECT_EQ(get32(kStartStamps + 4), 21u * 3600 + 7 * 60 + 30);
    EXPECT_EQ(get16(kStartHourCounts + 2 * 21), 1u);
    // The stage counters are two groups of six words. Stage 4 in the second group is 12 + 8 bytes
    // in.
    EXPECT_EQ(get16(kStartStageCounts + 12 + 2 * 4), 1u);
    EXPECT_EQ(get16(kEventCounts + 2), 1u); // the ship mark ran with ship 2
    EXPECT_EQ(get8(kRecord0), 0u);          // player 0 untouched
}

// A mark of 2 is counted but leaves bit 6 clear, a mark of 1 does both, and 0 does neither, so the
// flag and the counter cannot share one test for non-zero.
TEST_F(PlayRecords, start_marks_set_flag_bit_six_and_the_stage_count_separately) {
    struct Case {
        u8 mark;
        u32 bit6, counted;
    };
    const Case cases[] = {{2, 0, 1}, {1, 0x40, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        SetUp();
        put_bytes(kPlayerStartMarks, {c.mark});
        open(0, 0, 0);
        EXPECT_EQ(get8(kRecord0) & 0x40, c.bit6);
        EXPECT_EQ(get16(kStartStageCounts), c.counted);
        EXPECT_EQ(get8(kRecord0), 0x80u | c.bit6);
    }
}

TEST_F(PlayRecords, year_byte_is_the_year_minus_1980_kept_to_a_byte) {
    struct Case {
        u8 y1, y0;
        u32 year;
    };
    // 2235 - 1980 = 255 is the last year that fits; 2236 gives 256, which is stored as 0.
    const Case cases[] = {
        {0x19, 0x96, 16}, {0x20, 0x00, 20}, {0x20, 0x26, 46}, {0x22, 0x35, 255}, {0x22, 0x36, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        date(c.y1, c.y0, 0x5C, 0x31);
        open(0, 0, 1);
        EXPECT_EQ(get8(kRecord0 + record::kYear), c.year);
        EXPECT_EQ(get8(kRecord0 + record::kMonth), 12u);
        EXPECT_EQ(get8(kRecord0 + record::kDay), 31u);
    }
}

// With 0x0E in the mode byte both the opening and the ship mark must return before they touch
// anything. The unchanged clock pointer shows that the opening leaves even before it takes a
// reading.
TEST_F(PlayRecords, demonstration_play_opens_and_marks_nothing) {
    put16(kModeByte, 0x0E00);
    put32(kClockReading, kClockA);
    for (u32 k = 0; k < 32; k++)
        put_bytes(kRecord0 + k, {u8(k)});
    open(0, 1, 3);
    ctx.r[4] = 1;
    ctx.r[5] = 1;
    run(f_060066C8);
    for (u32 k = 0; k < 32; k++)
        EXPECT_EQ(get8(kRecord0 + k), k);
    EXPECT_EQ(get32(kClockReading), kClockA);
    EXPECT_EQ(get32(kStartStamps), 0u);
    EXPECT_EQ(get16(kStartHourCounts + 2 * 12), 0u);
    EXPECT_EQ(get16(kEventCounts), 0u);
}

TEST_F(PlayRecords, ship_marks_or_the_ship_and_count_every_call) {
    put_bytes(kRecord0, {0x80});
    put16(kEventCounts, 0xFFFF);
    // Ships 1 and 2 are ORed into the flags, so 0x80 becomes 0x83 and the later ship does not
    // replace the earlier. Ship 1 adds to the first event word and ship 2 to the second; 0 and 4,
    // whose low two bits are clear, add to neither.
    for (u32 ship : {0u, 4u, 1u, 2u, 2u}) {
        ctx.r[4] = 0x10000; // only the low 16 bits name the player
        ctx.r[5] = ship;
        run(f_060066C8);
    }
    EXPECT_EQ(get8(kRecord0), 0x83u);
    EXPECT_EQ(get16(kEventCounts), 0u); // wrapped
    EXPECT_EQ(get16(kEventCounts + 2), 2u);
    EXPECT_EQ(get16(kEventCounts + 4), 0u);
}

TEST_F(PlayRecords, stamping_measures_the_play_and_counts_its_class) {
    struct Case {
        const char* name;
        u32 start, end; // stamps in seconds
        u32 play_time;
    };
    // The play time is the difference in fifteenths of a second, kept to 16 bits. An end that is
    // not after the start gets a day added: 20 - 86390 + 86400 = 30 seconds, or 450. 4369 seconds
    // give exactly 65535, and 4370 give 65550, which wraps to 14.
    const Case cases[] = {
        {"over midnight", 86390, 20, 450},
        {"equal stamps are a whole day", 500, 500, 50816},
        {"4370 seconds", 0, 4370, 14},
        {"4369 seconds", 0, 4369, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kStartStamps + 4, c.start);
        // Turns the end stamp back into BCD clock bytes. The units digits need no reduction modulo
        // 60 first, because 60 is a multiple of 10: 4370 seconds become 01:12:50.
        time(u8((c.end / 3600 / 10) << 4 | (c.end / 3600 % 10)),
             u8((c.end / 60 % 60 / 10) << 4 | (c.end / 60 % 10)), u8((c.end % 60 / 10) << 4 | (c.end % 10)));
        put32(kPlayerScores + 4, 0x1234);
        stamp_record(1);
        EXPECT_EQ(get32(kEndStamps + 4), c.end);
        EXPECT_EQ(get16(kRecord1 + record::kPlayTime), c.play_time);
        EXPECT_EQ(get32(kRecord1 + record::kScore), 0x1234u);
    }
}

TEST_F(PlayRecords, score_total_saturates_at_fffffff0) {
    put32(kScoreTotal, 0xFFFFFF00);
    // The limit applies only when the 32-bit sum overflows. 0xFFFFFFF0 + 5 is kept as 0xFFFFFFF5,
    // and the next overflow sets the total back to 0xFFFFFFF0, lower than before.
    const std::pair<u32, u32> steps[] = {{0x200, 0xFFFFFFF0}, {5, 0xFFFFFFF5}, {0x20, 0xFFFFFFF0}};
    for (auto [score, total] : steps) {
        put32(kPlayerScores, score);
        stamp_record(0);
        EXPECT_EQ(get32(kScoreTotal), total);
    }
}

TEST_F(PlayRecords, play_time_class_walks_the_thresholds) {
    struct Case {
        const char* name;
        std::vector<u32> thresholds;
        u32 length;
        u32 counter; // the word that counts it
    };
    std::vector<u32> all(16);
    for (u32 i = 0; i < 16; i++)
        all[i] = i + 1;
    // The class is the number of thresholds passed before the first one that is longer than the
    // play or is zero. For 100 seconds, 30 and 60 are passed and the 0 ends the walk at class 2;
    // the 5 behind it is never reached.
    const Case cases[] = {
        {"45 seconds: class 1", {30, 60, 0, 5}, 45, kPlayTimeCounts + 2},
        {"100 seconds: class 2", {30, 60, 0, 5}, 100, kPlayTimeCounts + 4},
        {"shorter than the first", {30, 60, 0}, 10, kPlayTimeCounts},
        {"equal to a threshold passes it", {30, 60, 0}, 30, kPlayTimeCounts + 2},
        {"past all sixteen: the word after the table", all, 100, kStartHourCounts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (u32 i = 0; i < 16; i++)
            put32(kPlayTimeThresholds + 4 * i, i < c.thresholds.size() ? c.thresholds[i] : 7);
        // The clock still stands at SetUp's 12:34:56, so a start this much earlier makes the play
        // exactly c.length seconds long.
        put32(kStartStamps, 12 * 3600 + 34 * 60 + 56 - c.length);
        stamp_record(0);
        for (u32 a = kPlayTimeCounts; a <= kStartHourCounts; a += 2)
            EXPECT_EQ(get16(a), a == c.counter ? 1u : 0u) << a;
    }
}

TEST_F(PlayRecords, end_counter_by_stage_state_and_stage) {
    struct Case {
        u32 state, stage, word;
    };
    // The word is found at 12 * state + 2 * stage bytes with no limit on the stage. Stage 6 of the
    // first group is therefore the same word as stage 0 of the second. The state goes in through
    // kLoopNumber.
    const Case cases[] = {
        {0, 0, kEndStageCounts},
        {1, 5, kEndStageCounts + 12 + 10},
        {0, 6, kEndStageCounts + 12}, // the first word of the second group
        {1, 6, kStartStageCounts},    // the word after the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        SetUp();
        put32(kLoopNumber, c.state);
        put32(kStageNumber, c.stage);
        stamp_record(0);
        EXPECT_EQ(get16(c.word), 1u);
    }
}

TEST_F(PlayRecords, reset_clears_only_the_flag_bytes_and_the_option_word) {
    for (u32 k = 0; k < 32; k++)
        put_bytes(kRecord0 + k, {0xAA});
    put16(kPlayerFlagWord, 0xFFFF);
    put32(kStartStamps, 77);
    run(f_0600637A);
    // The flag byte is the first of each 16-byte record. The other fifteen bytes keep their old
    // contents until the next opening.
    for (u32 k = 0; k < 32; k++)
        EXPECT_EQ(get8(kRecord0 + k), (k % 16 == 0) ? 0u : 0xAAu) << k;
    EXPECT_EQ(get16(kPlayerFlagWord), 0u);
    EXPECT_EQ(get32(kStartStamps), 77u);
}

} // namespace
