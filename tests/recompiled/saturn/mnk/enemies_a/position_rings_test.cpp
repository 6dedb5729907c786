// Position rings: reservation, stores and breaks, the shift walk and the
// stage reset.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {

// Records lie ring after ring: the ring number selects a block of kRingSize bytes and k a record
// inside it, counted from the start of storage and not from the oldest entry.
u32 record(u32 ring, u32 k) {
    return kPositionRings + kRingSize * ring + kRingRecordSize * k;
}
u32 write_place(u32 ring) {
    return get16(kRingWritePlaces + 2 * ring);
}
u32 count(u32 ring) {
    return get16(kRingCounts + 2 * ring);
}

class RingTest : public KitTest {
  protected:
    // Sets the write place and the count of a ring directly, so a test can start from a nearly
    // full or wrapped ring without making the stores that lead there.
    void ring_state(u32 ring, u32 place, u32 n) {
        put16(kRingWritePlaces + 2 * ring, place);
        put16(kRingCounts + 2 * ring, n);
    }
};

TEST_F(RingTest, reservation_takes_the_lowest_free_ring) {
    // Ring 1 holds 0x01 and not 0xFF, and is still passed over: any nonzero byte counts as taken.
    // Rings 5 and 6 are both free, and 5 has to win.
    put_bytes(kRingInUse, {0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x00, 0x00});
    // A stale place and count from an earlier owner; reservation has to zero both.
    ring_state(5, 17, 9);
    put16(kSlot + enemy_slot::kRing, 0x1234);
    mark_saved();
    EXPECT_EQ(call(f_0602A594, kSlot), 0u);
    expect_saved();
    EXPECT_EQ(get8(kRingInUse + 5), 0xFFu);
    EXPECT_EQ(get8(kRingInUse + 6), 0u);
    EXPECT_EQ(get16(kSlot + enemy_slot::kRing), 5u);
    EXPECT_EQ(write_place(5), 0u);
    EXPECT_EQ(count(5), 0u);
    // The search loop polls once per ring it passes.
    EXPECT_EQ(ticks(), 5);
    // A ring freed by its owner is the next one taken.
    put_bytes(kRingInUse + 1, {0});
    EXPECT_EQ(call(f_0602A594, kSlot), 0u);
    EXPECT_EQ(get16(kSlot + enemy_slot::kRing), 1u);
}

// A failed search returns -1 and leaves the slot's ring number alone, so a caller has to look at
// the result and not at the slot.
TEST_F(RingTest, no_free_ring_changes_nothing) {
    for (u32 i = 0; i < kRings; i++)
        put_bytes(kRingInUse + i, {0xFF});
    put16(kSlot + enemy_slot::kRing, 0x1234);
    EXPECT_EQ(call(f_0602A594, kSlot), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kSlot + enemy_slot::kRing), 0x1234u);
    EXPECT_EQ(ticks(), 31);
}

// The write place wraps from 31 to 0 and the count stops at 32. Once the ring is full, the place
// to be written is that of the oldest record. A break advances both in the same way as a store.
TEST_F(RingTest, stores_fill_the_ring_then_overwrite_the_oldest) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 place, n;
        u32 place_after, n_after;
    } const cases[] = {
        {"first store", f_0602A5DA, 0, 0, 1, 1},
        {"32nd store", f_0602A5DA, 31, 31, 0, 32},
        {"33rd store", f_0602A5DA, 0, 32, 1, 32},
        {"32nd store, a break", f_0602A68E, 31, 31, 0, 32},
        {"break into a full ring", f_0602A68E, 7, 32, 8, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kSlot + enemy_slot::kRing, 3);
        ring_state(3, c.place, c.n);
        put_vec(kSlot + helper_slot::kX, 0x11110000, 0x22220000, 0x33330000);
        // Old contents for the record about to be written: a break puts 0xFFFFFFFF in the first
        // long only, so the other two must still read 0xBBBB and 0xCCCC.
        put_vec(record(3, c.place), 0xAAAA, 0xBBBB, 0xCCCC);
        mark_saved();
        call(c.fn, kSlot);
        expect_saved();
        EXPECT_EQ(write_place(3), c.place_after);
        EXPECT_EQ(count(3), c.n_after);
        const u32 rec = record(3, c.place);
        if (c.fn == f_0602A5DA) {
            EXPECT_EQ(get32(rec), 0x11110000u);
            EXPECT_EQ(get32(rec + 4), 0x22220000u);
            EXPECT_EQ(get32(rec + 8), 0x33330000u);
        } else {
            EXPECT_EQ(get32(rec), 0xFFFFFFFFu);
            EXPECT_EQ(get32(rec + 4), 0xBBBBu);
            EXPECT_EQ(get32(rec + 8), 0xCCCCu);
        }
        // Nothing of the neighbouring rings moves.
        EXPECT_EQ(write_place(2), 0u);
        EXPECT_EQ(count(4), 0u);
    }
}

// The walk starts at record 0 and covers as many records as the count says. From a break on
// nothing moves: with five records and a break at 2, records 0 and 1 are shifted and 3 and 4 stay.
TEST_F(RingTest, the_shift_moves_records_in_storage_order_up_to_a_break) {
    struct Case {
        const char* name;
        u32 n, break_at;
        u32 moved;
    } const cases[] = {
        {"empty ring", 0, 99, 0},
        {"all five", 5, 99, 5},
        {"break at 2", 5, 2, 2},
        {"break first", 5, 0, 0},
    };
    const u32 vec = 0x06031000;
    put_vec(vec, 0x00010000, 0xFFFF0000, 0x00000001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ring_state(7, c.n, c.n);
        // Six records are filled though the count is at most 5, so a walk running one too far
        // would be seen.
        for (u32 k = 0; k < 6; k++)
            put_vec(record(7, k), 0x100 * k, 0x200 * k, 0x300 * k);
        if (c.break_at < 6) put32(record(7, c.break_at), 0xFFFFFFFF);
        // SetUp is not called in this loop, so the budget is refilled for ticks() to count this
        // case alone.
        ctx.poll_budget = kBudget;
        call(f_0602A63E, vec, 7);
        for (u32 k = 0; k < 6; k++) {
            // The first long of the break record was overwritten above, so the pattern does not
            // apply to it.
            if (k == c.break_at) continue;
            const bool moved = k < c.moved;
            EXPECT_EQ(get32(record(7, k)), 0x100 * k + (moved ? 0x00010000 : 0)) << k;
            // The addition wraps in 32 bits, so 0xFFFF0000 acts as -1 unit: 0x200 becomes
            // 0xFFFF0200.
            EXPECT_EQ(get32(record(7, k) + 4), 0x200 * k + (moved ? 0xFFFF0000 : 0)) << k;
            EXPECT_EQ(get32(record(7, k) + 8), 0x300 * k + (moved ? 1 : 0)) << k;
        }
        // One poll per pass, the passes at a break included.
        EXPECT_EQ(ticks(), i32(c.n));
    }
}

TEST_F(RingTest, stage_reset_clears_the_counters_and_takes_the_stage_word) {
    put32(kEnemiesAppeared, 12);
    put32(kEnemiesDestroyed, 9);
    // Stage 3 has to select word 3 of the table, 0x8444; its neighbours differ, so an index off by
    // one would fail.
    put32(kStagePhase, 3);
    put_words(kStageColourTable, {0x1111, 0x2222, 0x3333, 0x8444, 0x5555});
    call(f_0602A6F2, 0);
    EXPECT_EQ(get32(kEnemiesAppeared), 0u);
    EXPECT_EQ(get32(kEnemiesDestroyed), 0u);
    EXPECT_EQ(get16(kStageColour), 0x8444u);
}

} // namespace
} // namespace kit_test
