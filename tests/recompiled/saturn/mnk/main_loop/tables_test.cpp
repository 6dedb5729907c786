// Top-ten and stage tables: entering, finding, initials; and the end-of-play
// entries, furthest stage, unlocks and the two accessors.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/end_of_play.h"
#include "recompiled/saturn/mnk/main_loop/top_ten.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

// The two play records lie next to each other, the first player's before the second's.
constexpr u32 kRecord0 = kPlayRecords, kRecord1 = kPlayRecords + kRecordSize;
// Counting the calls to this service address tells how often a save was written.
constexpr u32 kWrite = kFakeServices + bup_slot::kWrite;
constexpr u32 kStrncpy = 0x0605745C;

// Only hands back the destination in r0 and returns to the caller through pr; it copies nothing.
void strncpy_stand_in(SH2Context& ctx) {
    ctx.r[0] = ctx.r[4];
    ctx.pc = ctx.pr;
}

// Holds the 16-byte table entries and the helpers that write and read them. Difficulty 2 is fixed
// in SetUp, and top_ten() computes addresses in that same table, so the two have to be changed
// together.
class Tables : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        stand_in(kStrncpy, strncpy_stand_in);
        put32(kSmpcClockReading, 0x060D9BE4);
        put32(kDifficultySetting, 2);
    }
    u32 top_ten(u32 i) { return kTopTenTables + kTopTenTableSize * 2 + kRecordSize * i; }
    // Table 2 holds scores 1000, 900, ... 100; entry i has flags 0x80 + i.
    void fill_top_ten() {
        for (u32 i = 0; i < 10; i++)
            entry(top_ten(i), u8(0x80 + i), 1000 - 100 * i);
    }
    // Builds a full entry: flags at 0, stage at 1, hour and minute at 2 and 3, score at 4, play
    // time at 8, and from 10 the initials and the date bytes.
    void entry(u32 a, u8 flags, u32 score) {
        put_bytes(a, {flags, 0x10, 12, 30});
        put32(a + record::kScore, score);
        put16(a + record::kPlayTime, 0x1234);
        put_bytes(a + record::kInitials, {'A', 'B', 'C', 96, 1, 2});
    }
    std::vector<u32> scores(u32 table, u32 n) {
        std::vector<u32> v;
        for (u32 i = 0; i < n; i++)
            v.push_back(get32(table + kRecordSize * i + record::kScore));
        return v;
    }
    void copy_into(u32 to, u32 from) {
        for (u32 k = 0; k < 16; k++)
            put_bytes(to + k, {u8(get8(from + k))});
    }
    // Passes the record's address in r4 and returns r0: the place taken, counted from 0, or
    // 0xFFFFFFFF when the record is refused.
    u32 enter_record(u32 rec) {
        ctx.r[4] = rec;
        run(f_06006948);
        return ctx.r[0];
    }
};

TEST_F(Tables, entering_the_top_ten_keeps_the_order) {
    struct Case {
        const char* name;
        u8 flags;
        u32 score;
        u32 place;
        std::vector<u32> after;
        u32 top_score;
    };
    // A record must beat an entry to stand above it, so 900 lands at place 2, below the existing
    // 900, and the old 100 drops out. Bit 7 marks a record in use; bits 2, 5 and 6 each cause a
    // refusal, whereas bit 3 does not. The score 0x80000000 would be negative if compared as
    // signed, and so would never reach place 0.
    const Case cases[] = {
        {"best: place 0 and the top score",
         0x80,
         5000,
         0,
         {5000, 1000, 900, 800, 700, 600, 500, 400, 300, 200},
         5000},
        {"equal goes below", 0x88, 900, 2, {1000, 900, 900, 800, 700, 600, 500, 400, 300, 200}, 7},
        {"beats only the last", 0x80, 150, 9, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 150}, 7},
        {"equal to the last: refused",
         0x80,
         100,
         0xFFFFFFFF,
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
         7},
        {"score 0: refused", 0x80, 0, 0xFFFFFFFF, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}, 7},
        {"stage-play game over: refused",
         0x84,
         5000,
         0xFFFFFFFF,
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
         7},
        {"joined a game: refused",
         0xA0,
         5000,
         0xFFFFFFFF,
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
         7},
        {"start mark: refused",
         0xC0,
         5000,
         0xFFFFFFFF,
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
         7},
        {"unsigned scores",
         0x80,
         0x80000000,
         0,
         {0x80000000, 1000, 900, 800, 700, 600, 500, 400, 300, 200},
         0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh memory, since a successful entry shifts the table for the
        // next one.
        SetUp();
        fill_top_ten();
        // The 7 is a marker: it must survive unless the record takes place 0, the only place that
        // changes the top score.
        put32(kTopScore, 7);
        entry(kRecord0, c.flags, c.score);
        EXPECT_EQ(enter_record(kRecord0), c.place);
        EXPECT_EQ(scores(top_ten(0), 10), c.after);
        EXPECT_EQ(get32(kTopScore), c.top_score);
        if (c.place != 0xFFFFFFFF) {
            // The whole entry moves, not just the score, so all 16 bytes are compared.
            for (u32 k = 0; k < 16; k++)
                EXPECT_EQ(get8(top_ten(c.place) + k), get8(kRecord0 + k));
        }
    }
}

TEST_F(Tables, finding_matches_all_compared_fields_and_ignores_initials_and_date) {
    fill_top_ten();
    struct Case {
        const char* name;
        u32 offset; // the byte of a copy of entry 4 that is changed
        u32 found;
    };
    // Each case flips one bit in one byte of the copy. Offsets 7 and 9 are the last bytes of the
    // score and the play time, so a comparison of only the upper part would be caught. Offset 99
    // lies outside the entry and changes nothing.
    const Case cases[] = {
        {"unchanged", 99, 4},
        {"flags differ", 0, 0xFFFFFFFF},
        {"stage differs", 1, 0xFFFFFFFF},
        {"hour", 2, 0xFFFFFFFF},
        {"minute", 3, 0xFFFFFFFF},
        {"score", 7, 0xFFFFFFFF},
        {"play time", 9, 0xFFFFFFFF},
        {"initials", 10, 4},
        {"date", 15, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 k = 0; k < 16; k++)
            put_bytes(kRecord1 + k, {u8(get8(top_ten(4) + k))});
        if (c.offset < 16) put_bytes(kRecord1 + c.offset, {u8(get8(kRecord1 + c.offset) ^ 0x01)});
        ctx.r[4] = kRecord1;
        run(f_06006A54);
        EXPECT_EQ(ctx.r[0], c.found);
    }
    // The first match from the top wins.
    for (u32 k = 0; k < 16; k++)
        put_bytes(top_ten(6) + k, {u8(get8(top_ten(4) + k))});
    // The last case left the date changed in this record, so it is copied afresh.
    for (u32 k = 0; k < 16; k++)
        put_bytes(kRecord1 + k, {u8(get8(top_ten(4) + k))});
    run(f_06006A54);
    EXPECT_EQ(ctx.r[0], 4u);
}

TEST_F(Tables, initials_go_to_the_entry_found_in_the_mode_table) {
    put32(kStageNumber, 3);
    // The stage tables are grouped by difficulty and then by stage: group 2, table 3.
    const u32 stage_table = kScoresSave + kStageGroupSize * 2 + kStageTableSize * 3;
    struct Case {
        const char* name;
        u8 mode;
        bool in_top_ten, in_stage;
        u32 written; // entry address that receives the initials, 0 none
    };
    // The last column names the entry that gets the initials: 0 for the top-ten entry, 1 for the
    // stage entry, 2 for neither. Both entries usually match the record, so only the mode decides
    // between them.
    const Case cases[] = {
        {"mode 12: top-ten entry", 12, true, true, 0},
        {"mode 13: stage entry", 13, true, true, 1},
        {"mode 12, not found", 12, false, true, 2},
        {"mode 6: nothing", 6, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kStageNumber, 3);
        fill_top_ten();
        for (u32 i = 0; i < 5; i++)
            entry(stage_table + 16 * i, u8(0x80 + i), 500 - 100 * i);
        entry(kRecord0, 0x83, 777);
        put_bytes(kRecord0 + record::kInitials, {'X', 'Y', 'Z'});
        if (c.in_top_ten) copy_into(top_ten(3), kRecord0);
        if (c.in_stage) copy_into(stage_table + 16 * 2, kRecord0);
        // Both entries get other initials after the copy. The search ignores initials, so they
        // still match, and an X or Z found later can only have come from the routine.
        put_bytes(top_ten(3) + record::kInitials, {'A', 'B', 'C'});
        put_bytes(stage_table + 32 + record::kInitials, {'A', 'B', 'C'});
        put_bytes(kModeByte, {c.mode});
        ctx.r[4] = kRecord0;
        // The routine has to leave macl as it found it; the marker value shows whether it was
        // restored.
        ctx.macl = 0x4D4D;
        run(f_06006B50);
        EXPECT_EQ(ctx.macl, 0x4D4Du);
        // One check reads the first letter and the other the third, so between them they cover
        // both ends of the initials.
        EXPECT_EQ(get8(top_ten(3) + record::kInitials), c.written == 0 ? u32('X') : u32('A'));
        EXPECT_EQ(get8(stage_table + 32 + record::kInitials + 2), c.written == 1 ? u32('Z') : u32('C'));
    }
}

class EndOfPlay : public Tables {};

TEST_F(EndOfPlay, normal_game_enters_records_and_saves_when_a_place_was_taken) {
    struct Case {
        const char* name;
        u8 flags0, flags1;
        u32 score0, score1;
        u8 guard;
        u32 pos0, pos1;
        u32 ship_bits;
        bool writes;
    };
    // With both scores at 950, player 0 is entered first and takes place 1 below 1000; player 1 is
    // equal to it and goes to place 2. Bit 2 of the ship word tells that player 0 took a place and
    // bit 3 the same for player 1. Guard 0 stops the write only: the record still takes its place
    // in memory.
    const Case cases[] = {
        {"neither record in use", 0x00, 0x00, 5000, 5000, 1, 0xFF, 0xFF, 0, false},
        {"both place, equal: player 0 above", 0x81, 0x91, 950, 950, 1, 1, 2, 0xC, true},
        {"player 1 alone places", 0x80, 0x90, 50, 2000, 1, 0xFF, 0, 0x8, true},
        {"in use but no place", 0x80, 0x00, 10, 0, 1, 0xFF, 0xFF, 0, false},
        {"settings write-protected", 0x80, 0x00, 5000, 0, 0, 0, 0xFF, 0x4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fill_top_ten();
        entry(kRecord0, c.flags0, c.score0);
        entry(kRecord1, c.flags1, c.score1);
        put_bytes(kRecord1 + record::kHour, {13}); // tell the two records apart
        put_bytes(kSaveEnableSettings, {c.guard});
        // Starting with all bits set shows that bits 2 and 3 are cleared first and then set again
        // only for a player who placed.
        put16(kShipWord, 0xFFFF);
        // Values that are no valid result, so that the 0xFF for a player without a place is seen
        // to be written.
        put_bytes(kEntryPositions, {0x11, 0x22});
        run(f_06006DF4);
        EXPECT_EQ(get8(kEntryPositions), c.pos0);
        EXPECT_EQ(get8(kEntryPositions + 1), c.pos1);
        EXPECT_EQ(get16(kShipWord), 0xFFF3u | c.ship_bits);
        // Two records placed in the same game still make a single write.
        EXPECT_EQ(calls_to(kWrite).size(), c.writes ? 1u : 0u);
    }
}

TEST_F(EndOfPlay, stage_play_enters_player_zero_into_the_stage_table) {
    put32(kStageNumber, 4);
    const u32 table = kScoresSave + kStageGroupSize * 2 + kStageTableSize * 4;
    struct Case {
        const char* name;
        u32 score;
        u32 place;
        std::vector<u32> after;
    };
    // A record that does not place leaves the position byte alone, so 0xEE remains, unlike in the
    // normal game, where 0xFF is stored.
    const Case cases[] = {
        {"best", 900, 0, {900, 500, 400, 300, 200}},
        {"equal goes below", 400, 2, {500, 400, 400, 300, 200}},
        {"beats only the last", 150, 4, {500, 400, 300, 200, 150}},
        {"no better than any", 100, 0xEE, {500, 400, 300, 200, 100}},
        {"zero never places", 0, 0xEE, {500, 400, 300, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kStageNumber, 4);
        for (u32 i = 0; i < 5; i++)
            entry(table + 16 * i, u8(i), 500 - 100 * i);
        entry(kRecord0, 0x00, c.score); // the flag byte is not looked at
        put_bytes(kEntryPositions, {0xEE});
        put16(kShipWord, 0x00FF);
        ctx.macl = 0x6161;
        run(f_06006CDC);
        EXPECT_EQ(ctx.macl, 0x6161u);
        EXPECT_EQ(scores(table, 5), c.after);
        EXPECT_EQ(get8(kEntryPositions), c.place);
        // Bits 2 and 3 are cleared in either case, and bit 2 comes back when a place was taken:
        // 0x00FF becomes 0x00F3 or 0x00F7.
        EXPECT_EQ(get16(kShipWord), c.place == 0xEE ? 0x00F3u : 0x00F7u);
    }
}

TEST_F(EndOfPlay, furthest_stage_counts_only_grow) {
    struct Case {
        const char* name;
        u32 state, stage;
        u8 before, after;
    };
    // Bits 0-2 hold the first pass's count and bits 4-6 the second's. The count is the stage
    // number plus one, at most six: stage 5 turns 0x88 into 0x8E and keeps bits 3 and 7. In the
    // third case stage 2 raises the upper count from 1 to 3, while the lower 6 stays.
    const Case cases[] = {
        {"sixth stage cleared", 0, 5, 0x88, 0x8E},
        {"fewer stages later leave it", 0, 2, 0x06, 0x06},
        {"second pass raises bits 4-6", 1, 2, 0x16, 0x36},
        {"second pass, already higher", 1, 2, 0x46, 0x46},
        {"first pass never touches bits 4-6", 0, 3, 0x00, 0x04},
        {"stage 6 counts as six", 1, 6, 0x00, 0x66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kLoopNumber, c.state);
        put32(kStageNumber, c.stage);
        put_bytes(kStageProgress, {c.before});
        run(f_06006EC6);
        EXPECT_EQ(get8(kStageProgress), c.after);
    }
}

TEST_F(EndOfPlay, unlock_step_by_days_score_and_stages) {
    // The day number is the year times 366 plus the month's offset plus the day. It must agree
    // with the clock bytes written below, which hold day 09 and year 2026 in BCD.
    constexpr u32 kToday = 2026 * 366 + 9; // month 0 adds nothing from the month table
    struct Case {
        const char* name;
        u32 creation, total;
        u8 progress, limit;
        u8 lock_after, preset_after, limit_after, option_after;
    };
    // More than 50 days releases everything. Otherwise the limit expected is the larger of the low
    // count and the high count plus one, cut to 5: 0x20 gives 3 and 0x66 gives 5, not 7. It
    // replaces the old limit only when higher, with the old one read as signed, so 0x90 counts as
    // negative. In the first case an unsigned difference would wrap to a huge number of days and
    // must not release anything.
    const Case cases[] = {
        {"clock before the creation day: nothing", kToday + 1, 0xFFFFFFFF, 0x66, 0, 0xFF, 0xFF, 0, 0xFF},
        {"51 days: all released", kToday - 51, 0, 0x00, 1, 0, 0, 5, 0xFF},
        {"creation day 0", 0, 0, 0x00, 1, 0, 0, 5, 0xFF},
        {"50 days: the table decides", kToday - 50, 0, 0x00, 0, 0x7E, 0xFB, 1, 0xFF},
        {"a large total releases on day 0", kToday, 1001, 0x03, 0, 0x7F, 0xFF, 3, 0xFD},
        {"hi above lo", kToday, 0, 0x20, 0, 0xFF, 0xFF, 3, 0xFF},
        {"lo = 6, hi = 6 gives 5", kToday, 0, 0x66, 0, 0xFF, 0xFF, 5, 0xFF},
        {"a negative limit is replaced", kToday, 0, 0x03, 0x90, 0xFF, 0xFF, 3, 0xFF},
        {"a higher limit stays", kToday, 0, 0x03, 4, 0xFF, 0xFF, 4, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(0x060D9BE4, {0, 0, 0, 0x09, 0x00, 0x26, 0x20});
        put32(kCreationDay, c.creation);
        put32(kScoreTotal, c.total);
        put_bytes(kStageProgress, {c.progress});
        put_bytes(kStageLimit, {c.limit});
        put_bytes(kLockByte, {0xFF, 0xFF});
        put_bytes(kOptionBits + 1, {0xFF});
        // Entry 0: preset_locks bit 2 after 49 days; entry 1: option byte 1 bit 1 above a total of 1000.
        put32(kUnlockTable, 5000);
        put32(kUnlockTable + 4, 49);
        put_bytes(kUnlockTable + 8, {4, 0x04});
        put32(kUnlockTable + 12, 1000);
        put32(kUnlockTable + 16, 0xFFFFFFFF);
        put_bytes(kUnlockTable + 20, {1, 0x02});
        // A threshold of 0 after the entries ends the table.
        put32(kUnlockTable + 24, 0);
        run(f_06006F7C);
        EXPECT_EQ(get8(kLockByte), c.lock_after);
        EXPECT_EQ(get8(kPresetLocks), c.preset_after);
        EXPECT_EQ(get8(kStageLimit), c.limit_after);
        EXPECT_EQ(get8(kOptionBits + 1), c.option_after);
        EXPECT_EQ(get32(kClockReading), 0x060D9BE4u);
    }
}

TEST_F(EndOfPlay, first_unlock_entry_is_examined_even_with_a_zero_threshold) {
    put_bytes(0x060D9BE4, {0, 0, 0, 0x09, 0x00, 0x26, 0x20});
    put32(kCreationDay, 2026 * 366 + 9);
    put32(kScoreTotal, 1);
    put_bytes(kLockByte, {0xFF});
    // The threshold of 0 that ends the table is tested only after an entry has been handled, so
    // this first entry counts: a total of 1 exceeds 0 and it is released.
    put32(kUnlockTable, 0);
    put32(kUnlockTable + 4, 100);
    put_bytes(kUnlockTable + 8, {5, 0x10});
    put32(kUnlockTable + 12, 0);
    run(f_06006F7C);
    EXPECT_EQ(get8(kStageProgress), 0u);
    // The release clears the bit rather than flipping it, otherwise this would read 0x10.
    EXPECT_EQ(get8(kOptionBits + 5), 0u); // a byte that held 0 stays 0
    EXPECT_EQ(get8(kLockByte), 0x7Fu);
}

TEST_F(EndOfPlay, top_score_and_byte_table_accessors) {
    fill_top_ten();
    // The low word 2 still selects the table filled above, whose first entry gives the top score
    // of 1000.
    put32(kDifficultySetting, 0xFFFF0002); // only the low word counts
    run(f_06006EAA);
    EXPECT_EQ(get32(kTopScore), 1000u);
    ctx.r[4] = 3;
    run(f_06006EA2);
    // What comes back for index 3 is an address in the table, not the byte stored there.
    EXPECT_EQ(ctx.r[0], 0x0609014Fu);
}

} // namespace
