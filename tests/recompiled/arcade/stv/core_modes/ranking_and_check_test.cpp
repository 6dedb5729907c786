// The ranking and settings storage and the backup area's start-up check.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// A ranking entry takes 16 bytes in work memory, but only bytes 0 to 12 are stored.
u32 entry(u32 e) {
    return kRankingTable + 16 * e;
}
u32 image(u32 e) {
    // The stored form uses every second byte, so 13 bytes take 0x1A. Byte k of an entry lies at
    // image + 2 * k + 1: the score from byte 4 starts at + 8 and byte 12 is at + 0x19.
    return area::kRanking + 0x1A * e;
}

// A record with distinct bytes 0-15 and the given score.
void put_record(u32 at, u32 seed, u32 score) {
    for (u32 k = 0; k < 16; k++)
        put8(at + k, seed + k);
    // The mask 0x13 keeps the seed from setting bits 2, 5 and 6 of the flags byte, each of which
    // would make the insertion refuse the record.
    put8(at, 0x80 | (seed & 0x13));
    put32(at + 4, score);
}

class Ranking : public StvTest {
  protected:
    // Entries scoring 1000, 900, ... 100, place by place.
    void put_ranking() {
        for (u32 e = 0; e < 10; e++)
            put_record(entry(e), 0x10 * e, 1000 - 100 * e);
    }
    std::vector<u32> scores() const {
        std::vector<u32> s;
        for (u32 e = 0; e < 10; e++)
            s.push_back(get32(entry(e) + 4));
        return s;
    }
    u32 settings_sum() const {
        u32 sum = 0;
        for (u32 i = 0; i < area::kSettingsBytes; i++)
            sum += u32(i32(i8(stored(1 + 2 * i))));
        return sum;
    }
    u32 bookkeeping_sum() const {
        u32 sum = 0;
        for (u32 i = 0; i < area::kBookkeepingBytes; i++)
            sum += u32(i32(i8(stored(0x111 + 2 * i))));
        return sum;
    }
};

TEST_F(Ranking, insertion_places_a_play_below_equal_scores_and_drops_the_tenth) {
    struct Case {
        u32 score;
        u8 flags;
        u32 place; // 0xFFFFFFFF: refused
    };
    // The search goes past every entry with an equal or higher score: 700 passes entry 3, which
    // also has 700, and lands at 4. A score of 100 passes even entry 9 and is refused. Flag bits
    // 2, 5 and 6 refuse a record whatever its score, but a clear bit 7 does not.
    const Case cases[] = {
        {700, 0x80, 4},                                     // equal to entry 3: below it
        {1001, 0x80, 0},                                    // beats every entry
        {150, 0x80, 9},                                     // replaces entry 9 only
        {100, 0x80, 0xFFFFFFFF},                            // equal to entry 9
        {50, 0x80, 0xFFFFFFFF},   {5000, 0xA0, 0xFFFFFFFF}, // a continue
        {5000, 0xC0, 0xFFFFFFFF},                           // the firmware status bit
        {5000, 0x84, 0xFFFFFFFF}, {650, 0x01, 4},           // not in use, still entered
    };
    for (const Case& c : cases) {
        put_ranking();
        put32(kTopScore, 1000);
        const u32 rec = kPlayRecords;
        put_record(rec, 0xE0, c.score);
        put8(rec, c.flags);
        std::vector<u32> want = scores();
        if (c.place != 0xFFFFFFFF) {
            // Models the insertion: the entries from the place on move down by one and the tenth
            // falls out.
            want.insert(want.begin() + c.place, c.score);
            want.pop_back();
        }
        ctx.r[4] = rec;
        run(f_06005524);
        EXPECT_EQ(ctx.r[0], c.place) << c.score;
        EXPECT_EQ(scores(), want) << c.score;
        // The top score changes only when the play takes first place.
        EXPECT_EQ(get32(kTopScore), c.place == 0 ? c.score : 1000u);
        if (c.place != 0xFFFFFFFF) {
            for (u32 k = 0; k < 16; k++)
                EXPECT_EQ(get8(entry(c.place) + k), get8(rec + k)) << k;
        }
    }
}

TEST_F(Ranking, insertion_compares_scores_unsigned) {
    put_ranking();
    put32(entry(0) + 4, 0x7FFFFFFF);
    // As a signed number 0x80000000 would be the lowest score of all. Place 0 shows that the
    // comparison is unsigned.
    put_record(kPlayRecords, 0xE0, 0x80000000);
    ctx.r[4] = kPlayRecords;
    run(f_06005524);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(kTopScore), 0x80000000u);
}

TEST_F(Ranking, save_then_load_gives_back_offsets_and_bytes_0_to_12) {
    put_ranking();
    // The six bytes are FD, FE, FF, 0, 1 and 2, so the checksum has to cope with both signs.
    for (u32 s = 0; s < 6; s++)
        put8(kSettingsBlock + s, 0xFD + s);
    // A bookkeeping byte that the save must leave alone. The bookkeeping checksum checked below
    // stays 0 too, as the save doesn't update it.
    stored(area::kPlayTimeCounters + 1) = 0x77;
    mark_saved();
    run(f_06004D20);
    expect_saved();
    EXPECT_EQ(lane32(area::kSettingsChecksum), settings_sum());
    EXPECT_EQ(stored(area::kPlayTimeCounters + 1), 0x77);
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0u);
    for (u32 e = 0; e < 10; e++) {
        EXPECT_EQ(lane32(image(e) + 8), 1000 - 100 * e);
        EXPECT_EQ(lane16(image(e) + 0x10), get16(entry(e) + 8));
        EXPECT_EQ(stored(image(e) + 0x19), get8(entry(e) + 12));
    }

    std::vector<u8> before(160);
    for (u32 i = 0; i < 160; i++)
        before[i] = u8(get8(kRankingTable + i));
    // The filler shows which bytes the load writes: bytes 13 to 15 of each entry aren't stored and
    // must still read 0x5A afterwards.
    for (u32 i = 0; i < 160; i++)
        put8(kRankingTable + i, 0x5A);
    for (u32 s = 0; s < 6; s++)
        put8(kSettingsBlock + s, 0);
    // Cleared to prove that the load sets the base address itself.
    put32(kBackupAreaBase, 0);
    g_service_calls.clear();
    run(f_06004A44);
    EXPECT_EQ(get32(kBackupAreaBase), kAreaBase);
    // One long for the score and one word for bytes 8 and 9 are read for each of the ten entries.
    EXPECT_EQ(lane_calls(lane::kRead32), 10u);
    EXPECT_EQ(lane_calls(lane::kRead16), 10u);
    for (u32 s = 0; s < 6; s++)
        EXPECT_EQ(get8(kSettingsBlock + s), (0xFDu + s) & 0xFF);
    for (u32 e = 0; e < 10; e++)
        for (u32 k = 0; k < 16; k++)
            EXPECT_EQ(get8(entry(e) + k), k < 13 ? before[16 * e + k] : 0x5A) << e << "," << k;
    EXPECT_EQ(get32(kTopScore), 1000u);
}

TEST_F(Ranking, ranking_save_keeps_the_stored_settings_bytes) {
    put_ranking();
    stored(1) = 0x11;
    stored(0xB) = 0x66;
    // The settings in work memory now differ from the stored ones. Saving only the ranking must
    // not write them out, but it still brings the settings checksum up to date.
    put8(kSettingsBlock, 0x22);
    run(f_06004D92);
    EXPECT_EQ(stored(1), 0x11);
    EXPECT_EQ(stored(0xB), 0x66);
    EXPECT_EQ(lane32(image(3) + 8), 700u);
    EXPECT_EQ(lane32(area::kSettingsChecksum), settings_sum());
}

TEST_F(Ranking, load_keeps_the_stored_order) {
    // Stored scores rise from 0 to 90, the wrong way round. The load doesn't sort them, and the
    // top score comes from entry 0 even though entry 9 is higher.
    for (u32 e = 0; e < 10; e++)
        put_lane32(image(e) + 8, 10 * e);
    run(f_06004A44);
    EXPECT_EQ(get32(entry(9) + 4), 90u);
    EXPECT_EQ(get32(kTopScore), 0u);
}

class StartUpCheck : public Ranking {
  protected:
    void SetUp() override {
        Ranking::SetUp();
        // The default scores run from 5000 down to 4910, so they can't be confused with the 1000
        // to 100 of put_ranking.
        for (u32 e = 0; e < 10; e++)
            put_record(kDefaultRanking + 16 * e, 0x40 + e, 5000 - 10 * e);
        for (u32 s = 0; s < 6; s++)
            put8(kSettingsBlock + s, 1 + s);
        put32(kBackupAreaBase, 0x12345678);
    }
    // A valid area: made-up ranking and settings, a counter and a log slot.
    void put_valid_area() {
        put_ranking();
        run(f_06004D20);
        put_lane16(area::kHourCounters + 8, 0x0102);
        stored(area::kPlayLog + 1) = 0x81;
        // Must come last: the checksum covers the counter and log bytes written just before it.
        put_lane32(area::kBookkeepingChecksum, bookkeeping_sum());
    }
    bool holds_default_ranking() const {
        // Compares all 16 bytes of each entry, including the three that the area doesn't store.
        for (u32 i = 0; i < 160; i++)
            if (get8(kRankingTable + i) != get8(kDefaultRanking + i)) return false;
        return true;
    }
};

TEST_F(StartUpCheck, blank_area_gets_the_default_ranking_and_keeps_byte_entries) {
    stored(area::kByteEntries + 2) = 0x33;
    // A non-zero flag, so that the check has to clear it.
    put8(kBookkeepingFaultFlag, 0x12);
    mark_saved();
    run(f_06004EF0);
    expect_saved();
    EXPECT_EQ(get32(kBackupAreaBase), kAreaBase);
    EXPECT_TRUE(holds_default_ranking());
    EXPECT_EQ(lane32(image(0) + 8), 5000u);
    // The settings come from the block in work memory, which SetUp filled with 1 to 6.
    EXPECT_EQ(stored(1), 1);
    EXPECT_EQ(stored(0xB), 6);
    EXPECT_EQ(lane32(area::kSettingsChecksum), settings_sum());
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0u);
    EXPECT_EQ(bookkeeping_sum(), 0u);
    EXPECT_EQ(get8(kBookkeepingFaultFlag), 0u);
    EXPECT_EQ(stored(area::kByteEntries + 2), 0x33);
    EXPECT_EQ(get32(kTopScore), 5000u);
}

TEST_F(StartUpCheck, each_bad_part_is_reset_alone) {
    struct Case {
        const char* name;
        bool break_bookkeeping, break_settings, swap_settings;
    };
    const Case cases[] = {
        {"valid", false, false, false},
        {"counter byte changed", true, false, false},
        {"settings checksum wrong", false, true, false},
        {"both wrong", true, true, false},
        {"settings bytes swapped", false, false, true},
    };
    for (const Case& c : cases) {
        // The area outlives a case, so it is wiped before the next one is built.
        std::memset(g_board.backup, 0, sizeof g_board.backup);
        put_valid_area();
        // Changes a summed byte without its checksum, so the sum is off by one.
        if (c.break_bookkeeping) stored(area::kHourCounters + 3) ^= 1;
        if (c.break_settings) put_lane32(area::kSettingsChecksum, lane32(area::kSettingsChecksum) + 1);
        // A sum doesn't depend on order: 1 + 2 equals 2 + 1. The swapped settings therefore pass
        // and are loaded as they stand.
        if (c.swap_settings) std::swap(stored(1), stored(3));
        // Read after the swap, because the swapped value is the one the check has to load.
        const u32 first = stored(1);
        put_ranking();
        for (u32 i = 0; i < 160; i++)
            put8(kRankingTable + i, 0); // the load must bring the stored ranking back
        run(f_06004EF0);
        EXPECT_EQ(get8(kBookkeepingFaultFlag), 0u) << c.name;
        // The counters are lost only when the bookkeeping itself is bad. A wrong settings checksum
        // alone leaves them in place.
        EXPECT_EQ(lane16(area::kHourCounters + 8), c.break_bookkeeping ? 0u : 0x0102u) << c.name;
        EXPECT_EQ(stored(area::kPlayLog + 1), c.break_bookkeeping ? 0 : 0x81) << c.name;
        EXPECT_EQ(lane32(area::kBookkeepingChecksum), bookkeeping_sum()) << c.name;
        EXPECT_EQ(holds_default_ranking(), c.break_settings) << c.name;
        if (!c.break_settings) {
            EXPECT_EQ(get32(entry(2) + 4), 800u) << c.name;
            EXPECT_EQ(get8(kSettingsBlock), first) << c.name;
        }
        EXPECT_EQ(lane32(area::kSettingsChecksum), settings_sum()) << c.name;
    }
}

TEST_F(StartUpCheck, full_clear_then_check_ends_as_a_blank_area) {
    put_valid_area();
    for (u32 i = 0; i < 8; i++)
        stored(area::kByteEntries + 2 * i) = 0x90 + i;
    // A marker just behind the area, which shows that the clear stops at its end.
    stored(0xF01) = 0x44; // past the area
    put32(kBackupAreaBase, 0);
    run(f_06004DF0);
    EXPECT_EQ(ctx.r[0], kAreaBase);
    // The full clear returns the area's address in r0 but doesn't store it. The check that follows
    // sets the stored base itself.
    EXPECT_EQ(get32(kBackupAreaBase), 0u);
    for (u32 i = 0; i < area::kAllBytes; i++)
        ASSERT_EQ(stored(1 + 2 * i), 0) << i;
    EXPECT_EQ(stored(0xF01), 0x44);
    run(f_06004EF0);
    EXPECT_TRUE(holds_default_ranking());
    // The byte entries survive the start-up check but not the full clear.
    EXPECT_EQ(stored(area::kByteEntries), 0);
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0u);
}

TEST_F(StartUpCheck, bookkeeping_clear_ends_in_the_lane_service_returning_to_the_caller) {
    for (u32 i = 0; i < area::kAllBytes; i++)
        stored(1 + 2 * i) = 0x0F;
    // The base is set by hand here before the clear, which is called without the start-up check
    // that normally stores it.
    put32(kBackupAreaBase, kAreaBase);
    run(f_06004E1A);
    EXPECT_EQ(ctx.r[0], 0u);
    // Just outside the cleared range, like 0xE4F: only the odd bytes from 0x111 to 0xE4D become 0.
    EXPECT_EQ(stored(0x10F), 0x0F);
    EXPECT_EQ(stored(0x111), 0);
    EXPECT_EQ(stored(0xE4D), 0);
    EXPECT_EQ(stored(0xE4F), 0x0F);
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0u);
    EXPECT_EQ(g_service_calls.back(), (ServiceCall{kLaneAccessEntry, 3, kAreaBase + 0xEE8, 0}));
}

TEST_F(StartUpCheck, verifications_compare_all_32_bits) {
    put32(kBackupAreaBase, kAreaBase);
    stored(1) = 0x02;
    stored(0x111) = 0x03;
    // 0x00010002 agrees with the settings sum of 2 in its low word only and must fail. A
    // comparison of 16 bits would accept it.
    for (u32 stored_sum : {2u, 0x00010002u, 3u}) {
        put_lane32(area::kSettingsChecksum, stored_sum);
        run(f_06004E6A);
        EXPECT_EQ(ctx.r[0], stored_sum == 2 ? 0u : 0xFFFFFFFFu);
        put_lane32(area::kBookkeepingChecksum, stored_sum);
        run(f_06004E9E);
        EXPECT_EQ(ctx.r[0], stored_sum == 3 ? 0u : 0xFFFFFFFFu);
    }
}

} // namespace
} // namespace stv_test
