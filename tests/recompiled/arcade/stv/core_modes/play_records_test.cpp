// Play records: the reset, the play start and the ship count, the stage
// marks, the play log and the results and name storage that follow a game.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kClock = 0x060D1FF8;
// A play record is 16 bytes, and player 2's follows player 1's directly.
constexpr u32 kPlayer2 = kPlayRecords + 16;
// A log slot takes 0x1A bytes of backup memory for 13 record bytes, because data sits on odd
// addresses only: record byte k is at offset 2 * k + 1, so byte 12 is at 0x19.
u32 slot(u32 i) {
    return area::kPlayLog + 0x1A * i;
}

class PlayRecords : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        put32(kClockReadingPointer, kClock);
        // The digits are packed two to a byte, with the minute at offset 1 and the hour at offset
        // 2.
        put_bytes(kClock, {0x00, 0x42, 0x13}); // 13:42
        // Starting from 0 lets the tests see whether a function sets the base to kAreaBase by
        // itself.
        put32(kBackupAreaBase, 0);
    }
    // Joins the whole backup memory with the 512 bytes of work memory from 0x0608DB00, so that one
    // comparison shows whether anything in either was written.
    std::vector<u8> snapshot() const {
        std::vector<u8> s(g_board.backup, g_board.backup + sizeof g_board.backup);
        for (u32 a = 0x0608DB00; a < 0x0608DD00; a++)
            s.push_back(u8(get8(a)));
        return s;
    }
};

TEST_F(PlayRecords, reset_clears_only_the_flags_bytes_in_every_mode) {
    for (u32 mode : {3u, 12u}) {
        put8(kModeByte, mode);
        // Each byte gets its own nonzero value. Byte 15 is then 0xCF and byte 17 is 0xD1, and the
        // bytes next to the cleared ones show a reset that reaches too far.
        for (u32 i = 0; i < 32; i++)
            put8(kPlayRecords + i, 0xC0 + i);
        put16(kPlayOptionFlags, 0xFFFF);
        put8(kRankingTable, 0x99);
        run(f_060050A0);
        EXPECT_EQ(get8(kPlayRecords), 0u);
        EXPECT_EQ(get8(kPlayer2), 0u);
        EXPECT_EQ(get8(kPlayRecords + 15), 0xCFu);
        EXPECT_EQ(get8(kPlayer2 + 1), 0xD1u);
        EXPECT_EQ(get16(kPlayOptionFlags), 0u);
        EXPECT_EQ(get8(kRankingTable), 0x99u);
    }
}

TEST_F(PlayRecords, play_start_opens_the_record_and_counts_the_start) {
    struct Case {
        u32 r4, r5, r6;
        u8 status;
        u32 state, stage;
        u8 flags, stages;
        u32 ship_counter; // offset counted, 0 none
    };
    // The low two bits of flags are r6 & 3, so 5 counts as ship 1 and 4 as none, and player 2 adds
    // 0x10. The high half of stages is 8 * state + stage: state 1 and stage 2 give 10, hence 0xA0.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0x80, 0x00, 0},
        {1, 1, 3, 1, 1, 2, 0x80 | 0x40 | 0x20 | 0x10 | 3, 0xA0, 0x158},
        {0x00010001, 2, 5, 2, 0, 5, 0x80 | 0x10 | 1, 0x50, 0x150},
        {0, 0, 4, 0, 1, 0, 0x80, 0x80, 0},
    };
    for (const Case& c : cases) {
        // With the backup memory zeroed for each case, every counter reads as exactly 0 or 1
        // afterwards.
        std::memset(g_board.backup, 0, sizeof g_board.backup);
        g_service_calls.clear();
        // Only the low 16 bits of r4 select the player, so 0x00010001 is player 2.
        const u32 p = c.r4 & 0xFFFF, rec = kPlayRecords + 16 * p;
        // The filler shows which bytes the play start leaves alone: byte 13 must still be 0xEE
        // afterwards.
        for (u32 k = 0; k < 16; k++)
            put8(rec + k, 0xEE);
        put8(kFirmwareStatusBuffer + p, c.status);
        put32(kLoopCounter, c.state);
        put32(kStageCounter, c.stage);
        g_time_count = 0x01020304 + p;
        mark_saved();
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        run(f_060050C0);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(get8(rec), c.flags) << c.r4;
        EXPECT_EQ(get8(rec + 1), c.stages) << c.r4;
        EXPECT_EQ(get8(rec + 2), 13u);
        EXPECT_EQ(get8(rec + 3), 42u);
        EXPECT_EQ(get32(rec + 4), 0u);
        EXPECT_EQ(get16(rec + 8), 0u);
        // 0x20 is a space: the name bytes start out blank rather than zero.
        EXPECT_EQ(get8(rec + 10), 0x20u);
        EXPECT_EQ(get8(rec + 12), 0x20u);
        EXPECT_EQ(get8(rec + 13), 0xEEu);
        EXPECT_EQ(get32(kPlayStartCounts + 4 * p), g_time_count);
        EXPECT_EQ(get32(kBackupAreaBase), kAreaBase);
        EXPECT_EQ(lane16(area::kHourCounters + 4 * 13), 1u);
        // There are six counters to a state, so state 1 with stage 2 is counter 8. The start is
        // counted only when the player's firmware status byte is nonzero.
        const u32 stage_counter = area::kStageStartCounters + 4 * (6 * c.state + c.stage);
        EXPECT_EQ(lane16(stage_counter), c.status != 0 ? 1u : 0u) << c.r4;
        for (u32 ship = 0; ship < 3; ship++)
            EXPECT_EQ(lane16(area::kShipCounters + 4 * ship),
                      area::kShipCounters + 4 * ship == c.ship_counter);
        // Rebuilds the checksum from the stored bytes, which lie on every second address from
        // 0x111. Each is sign-extended before adding, so 0xFF counts as -1, and the sum wraps at
        // 32 bits.
        u32 sum = 0;
        for (u32 i = 0; i < area::kBookkeepingBytes; i++)
            sum += u32(i32(i8(stored(0x111 + 2 * i))));
        EXPECT_EQ(lane32(area::kBookkeepingChecksum), sum);
        EXPECT_EQ(g_service_calls.front().entry, kTimeCountEntry);
    }
}

TEST_F(PlayRecords, clock_digits_are_clamped) {
    struct Case {
        u8 minute, hour;
        u32 m, h;
    };
    // The limit applies to the finished number and not to each digit: 0x7B is 7 * 10 + 11 = 81 and
    // becomes 59, and 0x2F is 35 and becomes 23, but 0x0A is accepted as 10.
    const Case cases[] = {
        {0x7B, 0x19, 59, 19},
        {0x59, 0x2F, 59, 23},
        {0x0A, 0x35, 10, 23},
        {0x00, 0x00, 0, 0},
    };
    for (const Case& c : cases) {
        put_bytes(kClock, {0x00, c.minute, c.hour});
        ctx.r[4] = 0;
        run(f_060050C0);
        EXPECT_EQ(get8(kPlayRecords + 3), c.m) << std::hex << int(c.minute);
        EXPECT_EQ(get8(kPlayRecords + 2), c.h) << std::hex << int(c.hour);
    }
}

// The fault flag stops the checksum refresh, not the counting: the hour counter has already gone
// up when -1 is returned, and the checksum keeps its old 0.
TEST_F(PlayRecords, play_start_returns_minus_one_while_the_bookkeeping_refresh_is_off) {
    put8(kBookkeepingFaultFlag, 0xFF);
    run(f_060050C0);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(lane16(area::kHourCounters + 4 * 13), 1u);
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0u);
}

TEST_F(PlayRecords, ship_count_only_ors_and_counts_ships_1_to_3) {
    // Ship 6 is masked to 2. The record starts at 0x91 with bit 0 set, so ORing in 2 leaves 0x93
    // there, but the counter raised is still that of ship 2: it follows the argument and not the
    // merged record.
    for (u32 ship : {0u, 3u, 6u}) {
        std::memset(g_board.backup, 0, sizeof g_board.backup);
        put32(kBackupAreaBase, 0);
        put8(kPlayer2, 0x91);
        ctx.r[4] = 0xFFFF0001;
        ctx.r[5] = ship;
        run(f_060052CA);
        EXPECT_EQ(get32(kBackupAreaBase), kAreaBase);
        EXPECT_EQ(get8(kPlayer2), 0x91u | (ship & 3));
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(lane16(area::kShipCounters + 4 * k), (ship & 3) == k + 1 ? 1u : 0u) << ship;
        // This function leaves the checksum alone, unlike the play start, which refreshes it after
        // its counters.
        EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0u);
    }
}

TEST_F(PlayRecords, demo_play_records_nothing) {
    put8(kModeByte, kDemoPlayMode);
    // Outside demo play a nonzero status would make the play start count a stage, so the unchanged
    // snapshot shows that the mode test comes before that work.
    put8(kFirmwareStatusBuffer, 1);
    put8(kPlayRecords + 1, 0x10);
    const std::vector<u8> before = snapshot();
    const SH2Fn writers[] = {f_060052CA, f_060053E8, f_06005422, f_060054A4, f_060054C2};
    ctx.r[5] = 1;
    run(f_060050C0);
    // 12 sets this early return apart from the 0 of a recorded start and the -1 of a stopped
    // bookkeeping refresh.
    EXPECT_EQ(ctx.r[0], 12u);
    for (SH2Fn fn : writers) {
        ctx.r[4] = 0;
        ctx.r[5] = 1;
        run(fn);
    }
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(g_service_calls.empty());
}

class StageMarks : public PlayRecords {
  protected:
    void SetUp() override {
        PlayRecords::SetUp();
        // The thresholds rise from 0x100 to 0x1000 in steps of 0x100, so a time difference passes
        // one of them for each full 0x100, up to 16.
        for (u32 k = 0; k < 16; k++)
            put32(kPlayTimeBands + 4 * k, 0x100 * (k + 1));
    }
};

TEST_F(StageMarks, marks_or_the_end_stage_into_the_record) {
    struct Case {
        bool previous;
        u8 stages;
        u32 state, stage;
        u8 after;
    };
    // The end stage is 8 * state + stage, ORed into the low half: 0x12 with 5 becomes 0x17. The
    // previous-stage form subtracts one first, so state 1 and stage 3 give 0x0A and stage 0 wraps
    // to 7. In that form the record with an empty high half, 0x05, becomes 0xFF.
    const Case cases[] = {
        {false, 0x10, 0, 2, 0x12}, {false, 0x12, 0, 5, 0x17}, {false, 0x00, 1, 0x105, 0x0D},
        {true, 0x05, 1, 3, 0xFF},  {true, 0x20, 1, 3, 0x2A},  {true, 0x30, 0, 0, 0x37},
    };
    for (const Case& c : cases) {
        put8(kPlayer2 + 1, c.stages);
        put32(kLoopCounter, c.state);
        put32(kStageCounter, c.stage & 0xFF);
        put8(kStageCounterLow, c.stage);
        ctx.r[4] = 1;
        run(c.previous ? f_06005422 : f_060053E8);
        EXPECT_EQ(get8(kPlayer2 + 1), c.after) << std::hex << int(c.stages);
    }
}

TEST_F(StageMarks, close_takes_score_play_time_and_counts_the_band_and_stage) {
    struct Case {
        u32 start, end;
        u32 play_time, band;
    };
    // Play time is the count difference divided by 4 and cut to 16 bits, so 0x40000 gives 0x10000
    // and is stored as 0. The band is the number of thresholds not above the difference. In the
    // wrapped case unsigned subtraction still gives 0x30F, which is 0xC3 when divided and passes
    // three thresholds.
    const Case cases[] = {
        {0, 0x40000, 0, 16}, // every threshold passed
        {0, 0x3FFFC, 0xFFFF, 16},
        {0x1000, 0x10FF, 0x3F, 0},         // below the first threshold
        {0, 0x100, 0x40, 1},               // a threshold equal to the difference is passed
        {0xFFFFFF00, 0x0000020F, 0xC3, 3}, // the count wrapped
    };
    for (const Case& c : cases) {
        std::memset(g_board.backup, 0, sizeof g_board.backup);
        put32(kPlayerScores + 4, 0x00123456);
        put32(kPlayStartCounts + 4, c.start);
        put32(kLoopCounter, 1);
        put32(kStageCounter, 4);
        g_time_count = c.end;
        mark_saved();
        ctx.r[4] = 0x00020001;
        run(f_060053E8);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(get32(kPlayer2 + 4), 0x00123456u);
        EXPECT_EQ(get32(kPlayEndCounts + 4), c.end);
        EXPECT_EQ(get16(kPlayer2 + 8), c.play_time) << std::hex << c.end;
        EXPECT_EQ(lane16(area::kPlayTimeCounters + 4 * c.band), 1u) << std::hex << c.end;
        // Counter 10 is 6 * state + stage with state 1 and stage 4.
        EXPECT_EQ(lane16(area::kStageMarkCounters + 4 * 10), 1u);
    }
    // A zero threshold ends the search.
    put32(kPlayTimeBands + 4 * 2, 0);
    std::memset(g_board.backup, 0, sizeof g_board.backup);
    put32(kPlayStartCounts, 0);
    g_time_count = 0x5000;
    ctx.r[4] = 0;
    run(f_06005422);
    // A difference of 0x5000 is above every threshold, but the search passes only 0x100 and 0x200
    // before it meets the zero at index 2.
    EXPECT_EQ(lane16(area::kPlayTimeCounters + 4 * 2), 1u);
}

TEST_F(StageMarks, flag_mark_sets_bit_3_only) {
    put8(kPlayer2, 0x91);
    ctx.r[4] = 1;
    run(f_060054A4);
    EXPECT_EQ(get8(kPlayer2), 0x99u);
    EXPECT_TRUE(g_service_calls.empty());
}

// Fills player 1's record with distinct byte values, then puts a recognisable score in bytes 4 to
// 7 and a play time in 8 and 9, so that a byte stored in the wrong place is noticed.
class PlayLog : public PlayRecords {
  protected:
    void SetUp() override {
        PlayRecords::SetUp();
        put32(kBackupAreaBase, kAreaBase);
        for (u32 k = 0; k < 16; k++)
            put8(kPlayRecords + k, 0x80 + 7 * k);
        put32(kPlayRecords + 4, 0xA1B2C3D4);
        put16(kPlayRecords + 8, 0xE5F6);
    }
};

TEST_F(PlayLog, append_writes_the_next_slot_and_wraps_after_119) {
    struct Case {
        u8 next;
        u32 slot, after;
    };
    // The log has 120 slots. After slot 119 the stored index is 120, and it is the next append
    // that turns this into slot 0; 0xFF is treated the same way.
    const Case cases[] = {{0xFF, 0, 1}, {0, 0, 1}, {119, 119, 120}, {120, 0, 1}, {5, 5, 6}};
    for (const Case& c : cases) {
        std::memset(g_board.backup, 0, sizeof g_board.backup);
        stored(area::kPlayLogNext) = c.next;
        mark_saved();
        ctx.r[4] = 0x00010000;
        run(f_060054C2);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stored(slot(c.slot) + 1), 0x80) << int(c.next);
        EXPECT_EQ(stored(slot(c.slot) + 9), 0xA1);
        // Record byte 9, the low half of 0xE5F6, lands at 2 * 9 + 1 = 0x13.
        EXPECT_EQ(stored(slot(c.slot) + 0x13), 0xF6);
        EXPECT_EQ(stored(slot(c.slot) + 0x19), 0x80 + 7 * 12);
        EXPECT_EQ(stored(area::kPlayLogNext), c.after);
        u32 sum = 0;
        for (u32 i = 0; i < area::kBookkeepingBytes; i++)
            sum += u32(i32(i8(stored(0x111 + 2 * i))));
        EXPECT_EQ(lane32(area::kBookkeepingChecksum), sum);
    }
}

TEST_F(PlayLog, slot_reader_gives_back_bytes_0_to_12_and_keeps_13_to_15) {
    stored(area::kPlayLogNext) = 41;
    run(f_060054C2);
    constexpr u32 kDest = 0x06090000;
    for (u32 k = 0; k < 16; k++)
        put8(kDest + k, 0x11);
    ctx.r[4] = kDest;
    ctx.r[5] = 41;
    run(f_06004C98);
    // A slot has room for 13 bytes only, so the reader cannot supply the last three and must leave
    // the destination's filler there.
    for (u32 k = 0; k < 16; k++)
        EXPECT_EQ(get8(kDest + k), k < 13 ? get8(kPlayRecords + k) : 0x11u) << k;
}

// Starts from a ranking of ten entries with scores 1000, 900 and so on down to 100. The ship word
// has both ranking marks set and the places hold 3 and 4, so results left over from an earlier
// game must be overwritten.
class Results : public PlayRecords {
  protected:
    void SetUp() override {
        PlayRecords::SetUp();
        for (u32 e = 0; e < 10; e++) {
            put8(kRankingTable + 16 * e, 0x80);
            put8(kRankingTable + 16 * e + 1, e);
            put32(kRankingTable + 16 * e + 4, 1000 - 100 * e);
        }
        put16(kShipWord, 0x300C);
        put_bytes(kRankingPlaces, {3, 4});
    }
    // Builds a record that is zero apart from flags, minute and score. The minute keeps two plays
    // with equal scores distinguishable.
    void play(u32 rec, u8 flags, u32 score, u8 minute) {
        for (u32 k = 0; k < 16; k++)
            put8(rec + k, 0);
        put8(rec, flags);
        put8(rec + 3, minute);
        put32(rec + 4, score);
    }
};

TEST_F(Results, places_follow_both_entries) {
    struct Case {
        const char* name;
        u8 flags1;
        u32 score1;
        u8 flags2;
        u32 score2;
        u8 place1, place2;
        u32 bits;
    };
    // Player 1 is entered first. In the second two-player case above, 650 takes place 4 and then
    // 950 takes place 1 and pushes it to 5. An equal score goes below the earlier one, and 150 at
    // place 9 drops out when 550 comes in. A record without bit 7, or with 0x20 set, is not
    // entered. Bits 4 and 8 mark the players who hold a place.
    const Case cases[] = {
        {"nobody", 0x00, 5000, 0x00, 5000, 0xFF, 0xFF, 0},
        {"player 1 third", 0x80, 850, 0x00, 5000, 2, 0xFF, 4},
        {"player 2 above player 1", 0x80, 650, 0x90, 950, 5, 1, 12},
        {"equal scores", 0x81, 650, 0x91, 650, 4, 5, 12},
        {"player 1 pushed out", 0x80, 150, 0x90, 550, 0xFF, 5, 8},
        {"continue refused", 0xA0, 5000, 0x00, 0, 0xFF, 0xFF, 0},
    };
    for (const Case& c : cases) {
        // Entering a score changes the ranking table, so each case rebuilds it.
        SetUp();
        play(kPlayRecords, c.flags1, c.score1, 1);
        play(kPlayer2, c.flags2, c.score2, 2);
        g_service_calls.clear();
        mark_saved();
        run(f_0600577C);
        expect_saved();
        EXPECT_EQ(get8(kRankingPlaces), c.place1) << c.name;
        EXPECT_EQ(get8(kRankingPlaces + 1), c.place2) << c.name;
        EXPECT_EQ(get16(kShipWord), 0x3000u | c.bits) << c.name;
        EXPECT_EQ(g_service_calls.empty(), c.bits == 0) << c.name;
        if (c.bits != 0) {
            // Byte 4 of the first entry, where its score starts, lies at offset 8 in the
            // spread-out backup copy.
            EXPECT_EQ(lane32(area::kRanking + 8), get32(kRankingTable + 4)) << c.name;
        }
    }
}

TEST_F(Results, look_up_takes_the_first_entry_with_the_same_play_identity) {
    // Entry 6 and 8 equal the record in bytes 0-9; entry 5 differs only in its play time.
    const u32 rec = kPlayRecords;
    play(rec, 0x80, 123, 7);
    // The names differ on purpose: the look-up must match on bytes 0 to 9 and ignore the name that
    // follows.
    put8(rec + 12, 'Z');
    for (u32 e : {5u, 6u, 8u}) {
        for (u32 k = 0; k < 10; k++)
            put8(kRankingTable + 16 * e + k, get8(rec + k));
        put8(kRankingTable + 16 * e + 12, 'A');
    }
    put16(kRankingTable + 16 * 5 + 8, 1);
    mark_saved();
    ctx.r[4] = rec;
    ctx.r[1] = 0x1111;
    run(f_060055DC);
    EXPECT_EQ(ctx.r[0], 6u);
    // r1 and r4 have to come back unchanged although they are scratch registers by the usual
    // convention, so callers may go on using both after the look-up.
    EXPECT_EQ(ctx.r[1], 0x1111u);
    EXPECT_EQ(ctx.r[4], rec);
    expect_saved();
    play(rec, 0x80, 124, 7);
    run(f_060055DC);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
}

TEST_F(Results, name_goes_to_the_ranking_entry_and_every_used_matching_slot) {
    const u32 rec = kPlayer2;
    play(rec, 0x90, 650, 9);
    put_bytes(rec + 10, {'K', 'T', 'Y', 0x44});
    // Makes entry 4 the same play as the record; its name is then blanked and byte 13 set to 0x55,
    // to show that just the three name bytes are copied.
    for (u32 k = 0; k < 16; k++)
        put8(kRankingTable + 16 * 4 + k, get8(rec + k));
    put_bytes(kRankingTable + 16 * 4 + 10, {' ', ' ', ' ', 0x55});
    // Slots 3, 50 and 119 hold the play (50 with another name); slot 7 is
    // the same play but not in use; slot 8 differs in its score.
    auto put_slot = [&](u32 i, u8 flags, u32 score, u8 name) {
        const u32 s = slot(i);
        stored(s + 1) = flags;
        stored(s + 7) = 9;
        put_lane32(s + 8, score);
        for (u32 k = 0; k < 3; k++)
            stored(s + 0x15 + 2 * k) = name;
    };
    put_slot(3, 0x90, 650, ' ');
    put_slot(50, 0x90, 650, 'Q');
    put_slot(119, 0x90, 650, ' ');
    put_slot(7, 0x10, 650, ' ');
    put_slot(8, 0x90, 651, ' ');
    put32(kBackupAreaBase, 0);
    mark_saved();
    ctx.r[4] = rec;
    run(f_0600563C);
    expect_saved();
    EXPECT_EQ(get32(kBackupAreaBase), kAreaBase);
    EXPECT_EQ(get8(kRankingTable + 16 * 4 + 10), 'K');
    EXPECT_EQ(get8(kRankingTable + 16 * 4 + 12), 'Y');
    EXPECT_EQ(get8(kRankingTable + 16 * 4 + 13), 0x55u);
    // Name byte 10 of entry 4 in the backup copy: 0x1A bytes an entry, plus 2 * 10 + 1 = 0x15.
    EXPECT_EQ(stored(area::kRanking + 0x1A * 4 + 0x15), 'K');
    for (u32 i : {3u, 50u, 119u})
        EXPECT_EQ(stored(slot(i) + 0x19), 'Y') << i;
    for (u32 i : {7u, 8u})
        EXPECT_EQ(stored(slot(i) + 0x19), ' ') << i;
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0u); // left to the caller
}

TEST_F(Results, name_of_a_play_without_place_still_saves_the_ranking) {
    play(kPlayRecords, 0x80, 1, 9);
    put_bytes(kPlayRecords + 10, {'A', 'B', 'C'});
    std::vector<u8> before(160);
    for (u32 i = 0; i < 160; i++)
        before[i] = u8(get8(kRankingTable + i));
    ctx.r[4] = kPlayRecords;
    run(f_0600563C);
    for (u32 i = 0; i < 160; i++)
        ASSERT_EQ(get8(kRankingTable + i), before[i]) << i;
    // The last entry's score, 1000 - 9 * 100, is in the backup copy, which shows that the table
    // was saved although no entry took the name.
    EXPECT_EQ(lane32(area::kRanking + 0x1A * 9 + 8), 100u);
    // One 32-bit read for each of the 120 log slots: the search covers the entire log even when no
    // slot matches.
    EXPECT_EQ(lane_calls(lane::kRead32), 120u);
}

} // namespace
} // namespace stv_test
