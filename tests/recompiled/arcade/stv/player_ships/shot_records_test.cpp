// The shot record pools: first-fit runs, releases, and the companion record
// that ship-side objects take in the stages that use one.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Exercises the two pools of 128 shot records, in which a first byte of 0x80 marks a record as
// taken. A reserve call looks for a run of free records, marks it and stores its length and
// address in the owner; the release call reads those two fields back to free the run. The
// companion routine reserves a single record from the second pool and fills it in. The tests
// prepare the pool bytes and owner fields directly, then compare both after the call.
constexpr u32 kOwner = 0x0607C000;

// Records are 96 bytes apart; callers keep i below 128.
u32 record(u32 pool, u32 i) {
    return pool + 96 * i;
}
// Takes the first byte of each record, enough to show whether a failed reserve marked anything.
std::vector<u8> pool_bytes(u32 pool) {
    std::vector<u8> out;
    for (u32 i = 0; i < 128; i++)
        out.push_back(u8(get8(record(pool, i))));
    return out;
}

class ShotRecords : public ShipsTest {};

TEST_F(ShotRecords, reserve_takes_the_first_run_that_fits_in_either_pool) {
    struct Case {
        std::vector<u32> taken; // records taken beforehand
        u32 r5;
        i32 first; // -1: none
        bool all_taken_but_last_two = false;
    };
    // Only the low byte of r5 is the count: 0x101 asks for one record, and 0xFF asks for 255, more
    // than a pool holds. With record 2 taken, a run of three starts at 3 because records 0 and 1
    // are too short a gap. A count of 128 just fits an empty pool.
    const Case cases[] = {
        {{}, 3, 0},   {{2}, 3, 3},        {{}, 0x101, 0},    {{}, 129, -1},           {{}, 0xFF, -1},
        {{}, 128, 0}, {{}, 2, 126, true}, {{}, 3, -1, true}, {{0, 1, 3, 4, 5}, 1, 2},
    };
    for (const u32 pool : {kShotLists, kShotListsSecond}) {
        for (const Case& c : cases) {
            std::memset(g_wram_h, 0, kWorkRamSize);
            for (u32 i : c.taken)
                put8(record(pool, i), 0x80);
            if (c.all_taken_but_last_two)
                for (u32 i = 0; i < 126; i++)
                    put8(record(pool, i), 0x80);
            // Recognisable old values, so a failed reserve can be seen to leave the owner's count
            // and pointer alone.
            put8(kOwner + object::kChildCount, 9);
            put32(kOwner + object::kChildPointer, 0x12345678);
            const auto before = pool_bytes(pool);
            // call_on sets r4 only, so the count has to be in r5 beforehand.
            ctx.r[5] = c.r5;
            call_on(pool == kShotLists ? f_0601562A : f_060156EC, kOwner);
            EXPECT_EQ(ctx.r[4], kOwner);
            EXPECT_EQ(ctx.r[5], c.r5);
            if (c.first < 0) {
                EXPECT_EQ(ctx.r[0], 0u) << c.r5;
                // Failure is all or nothing: r0 is 0 and no part of a shorter run stays marked.
                EXPECT_EQ(pool_bytes(pool), before);
                EXPECT_EQ(get8(kOwner + object::kChildCount), 9u);
                EXPECT_EQ(get32(kOwner + object::kChildPointer), 0x12345678u);
                continue;
            }
            const u32 n = c.r5 & 0xFF;
            EXPECT_EQ(ctx.r[0], record(pool, u32(c.first))) << c.r5;
            for (u32 i = u32(c.first); i < u32(c.first) + n; i++)
                EXPECT_EQ(get8(record(pool, i)), 0x80u) << i;
            EXPECT_EQ(get8(kOwner + object::kChildCount), n);
            EXPECT_EQ(get32(kOwner + object::kChildPointer), record(pool, u32(c.first)));
        }
    }
}

TEST_F(ShotRecords, reserve_marks_the_last_record_of_the_run_first) {
    std::vector<u32> stores;
    sh2_set_watch(kShotLists, 96 * 128);
    // The report callback captures nothing, so it reaches the local list through this static
    // pointer.
    static std::vector<u32>* seen;
    seen = &stores;
    g_sh2_watch_report = [](u32 a, u32, int, const void*) { seen->push_back(a); };
    ctx.r[5] = 3;
    call_on(f_0601562A, kOwner);
    // The exact match also shows that the pool gets no other writes; the owner's fields lie
    // outside the watched range.
    EXPECT_EQ(stores,
              (std::vector<u32>{record(kShotLists, 2), record(kShotLists, 1), kShotLists}));
}

TEST_F(ShotRecords, release_clears_only_the_run_and_keeps_its_address) {
    for (u32 i = 0; i < 128; i++)
        put8(record(kShotListsSecond, i), 0x80);
    put8(kOwner + object::kChildCount, 3);
    // Count 3 from record 5 covers records 5, 6 and 7, and the neighbours 4 and 8 must stay taken.
    put32(kOwner + object::kChildPointer, record(kShotListsSecond, 5));
    call_on(f_06015792, kOwner);
    for (u32 i = 0; i < 128; i++)
        EXPECT_EQ(get8(record(kShotListsSecond, i)), (i >= 5 && i <= 7) ? 0u : 0x80u) << i;
    EXPECT_EQ(get8(kOwner + object::kChildCount), 0u);
    EXPECT_EQ(get32(kOwner + object::kChildPointer), record(kShotListsSecond, 5));

    // Nothing held: nothing written.
    put8(record(kShotListsSecond, 5), 0x80);
    // The pointer still names record 5 but the count is now 0, so the count alone decides whether
    // anything is released.
    call_on(f_06015792, kOwner);
    EXPECT_EQ(get8(record(kShotListsSecond, 5)), 0x80u);
}

TEST_F(ShotRecords, companion_record_only_where_the_stage_has_one_and_pool_2_has_room) {
    struct Case {
        u32 stage;
        u16 table_word;
        bool pool_full;
        bool reserved;
    };
    // The table has one word per stage, and zero means no companion. The last case has a non-zero
    // word, so there it is the full pool that prevents the reservation.
    const Case cases[] = {{3, 1, false, true}, {5, 0, false, false}, {4, 0xFFFF, true, false}};
    for (const Case& c : cases) {
        std::memset(g_wram_h, 0, kWorkRamSize);
        put32(kCurrentStage, c.stage);
        put16(ps::kCompanionStages + 2 * c.stage, c.table_word);
        if (c.pool_full)
            for (u32 i = 0; i < 128; i++)
                put8(record(kShotListsSecond, i), 0x80);
        put32(kOwner + ps::slot::kPatternData, 0x06070768);
        put32(kOwner + object::kChildPointer, 0x0600AAAA);
        call_on(f_060157C8, kOwner);
        if (!c.reserved) {
            // Without a reservation the old pointer stays, so the count of 0 is what tells that no
            // record is held.
            EXPECT_EQ(get32(kOwner + object::kChildPointer), 0x0600AAAAu);
            EXPECT_EQ(get8(kOwner + object::kChildCount), 0u);
            continue;
        }
        EXPECT_EQ(get8(kOwner + object::kChildCount), 1u);
        EXPECT_EQ(get32(kOwner + object::kChildPointer), kShotListsSecond);
        // The owner's pattern data address goes into the last long word of the 96-byte record.
        EXPECT_EQ(get32(kShotListsSecond + 92), 0x06070768u);
        EXPECT_EQ(get16(kShotListsSecond + 6), 0x9080u);
    }
}

} // namespace
} // namespace stv_test
