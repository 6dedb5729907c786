// The shot_lists pools: first-fit runs, their release and the clear.
#include "tests/recompiled/saturn/mnk/object_helpers/items_fixture.h"

namespace {
using namespace items_test;

// Reserves, releases and clears runs of 96-byte records in two pools of 128, and compares the
// marks in the pools with what the holding object stores. The first byte of a record is its in-use
// mark. A successful reservation marks the run and writes its length and address to the object;
// the release reads both back. Tests shape a pool with mark before the call.
constexpr u32 kObject = slot_address(300);

u32 record_of(u32 pool, u32 i) {
    return pool + 96 * i;
}
// Both ends are included, so 0 to 127 fills a pool.
void mark(u32 pool, u32 from, u32 to) {
    for (u32 i = from; i <= to; i++)
        put_bytes(record_of(pool, i), {0x80});
}

class Pools : public ItemTest {};

TEST_F(Pools, reservation_takes_the_first_run_that_fits) {
    struct Case {
        const char* what;
        u32 used_from, used_to; // records in use before (used_to < used_from: none)
        u32 also_used;          // one more record in use, or 999
        u32 count;              // r5
        i32 first;              // expected first record, -1 none
    };
    // In the short gap case, records 0 and 1 are too few for three, so the run starts at 3, after
    // the used record 2. In the broken run case, 4 and 5 are free but 6 is used, so counting
    // begins again at 7. A count of 259 is 0x103, whose low byte asks for three.
    const Case cases[] = {
        {"free pool, one record", 1, 0, 999, 1, 0},
        {"free pool, whole pool", 1, 0, 999, 128, 0},
        {"one record short of the whole pool", 0, 0, 999, 128, -1},
        {"above the pool size", 1, 0, 999, 129, -1},
        {"only the low byte counts", 1, 0, 999, 256 + 3, 0},
        {"first fit skips a short gap", 2, 2, 999, 3, 3},
        {"a shorter request fits the gap", 2, 2, 999, 2, 0},
        {"a run may end at record 127", 0, 124, 999, 3, 125},
        {"no run continues past record 127", 0, 124, 999, 4, -1},
        {"a broken run restarts after the blocker", 0, 3, 6, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.used_to >= c.used_from) mark(kShotPool1, c.used_from, c.used_to);
        if (c.also_used != 999) mark(kShotPool1, c.also_used, c.also_used);
        // Made-up old values in both fields: a failed reservation must leave them, a successful
        // one must replace them.
        put_bytes(kObject + slot::kChildCount, {0x55});
        put32(kObject + kRecordRun, 0x12345678);
        const u32 r0 = call(p_mnk::f_06017716, kObject, c.count);
        if (c.first < 0) {
            EXPECT_EQ(r0, 0u);
            EXPECT_EQ(get8(kObject + slot::kChildCount), 0x55u);
            EXPECT_EQ(get32(kObject + kRecordRun), 0x12345678u);
            continue;
        }
        const u32 n = c.count & 0xFF;
        EXPECT_EQ(r0, record_of(kShotPool1, c.first));
        EXPECT_EQ(get8(kObject + slot::kChildCount), n);
        EXPECT_EQ(get32(kObject + kRecordRun), r0);
        for (u32 k = 0; k < n; k++)
            EXPECT_EQ(get8(record_of(kShotPool1, c.first + k)), 0x80u);
        // The records in use beforehand are counted too, since the total below covers the whole
        // pool.
        u32 marked = 0, before = c.used_to >= c.used_from ? c.used_to - c.used_from + 1 : 0;
        if (c.also_used != 999) before++;
        for (u32 i = 0; i < 128; i++)
            marked += get8(record_of(kShotPool1, i)) != 0;
        EXPECT_EQ(marked, before + n); // nothing beyond the run is marked
    }
}

TEST_F(Pools, a_full_pool_leaves_the_other_pool_free) {
    mark(kShotPool1, 0, 127);
    EXPECT_EQ(call(p_mnk::f_06017716, kObject, 1), 0u);
    // The second pool is searched separately, so a full first pool does not affect it; the reverse
    // is checked below.
    EXPECT_EQ(call(p_mnk::f_060177E4, kObject, 5), kShotPool2);
    mark(kShotPool2, 0, 127);
    for (u32 i = 0; i < 128; i++)
        put_bytes(record_of(kShotPool1, i), {0});
    EXPECT_EQ(call(p_mnk::f_060177E4, kObject, 1), 0u);
    EXPECT_EQ(call(p_mnk::f_06017716, kObject, 2), kShotPool1);
}

TEST_F(Pools, a_count_of_zero_reserves_nothing) {
    put_bytes(kObject + slot::kChildCount, {0});
    // The result 0 is the same as for a failure, even though the pool is free.
    EXPECT_EQ(call(p_mnk::f_06017716, kObject, 0), 0u);
    EXPECT_EQ(get8(kShotPool1), 0u);
    EXPECT_EQ(get8(kObject + slot::kChildCount), 0u);
}

TEST_F(Pools, release_frees_the_run_and_keeps_its_address) {
    mark(kShotPool2, 4, 6);
    // A byte beside the mark in the middle record, to show that the release clears only the mark.
    put_bytes(record_of(kShotPool2, 5) + 1, {0x77});
    put_bytes(kObject + slot::kChildCount, {3});
    put32(kObject + kRecordRun, record_of(kShotPool2, 4));
    call(p_mnk::f_0601788A, kObject);
    for (u32 i = 4; i <= 6; i++)
        EXPECT_EQ(get8(record_of(kShotPool2, i)), 0u);
    EXPECT_EQ(get8(record_of(kShotPool2, 5) + 1), 0x77u);
    // The count drops to zero while the address stays, so the count alone tells whether a run is
    // held.
    EXPECT_EQ(get8(kObject + slot::kChildCount), 0u);
    EXPECT_EQ(get32(kObject + kRecordRun), record_of(kShotPool2, 4));
    // Nothing held: nothing is touched, whatever the run address says.
    mark(kShotPool2, 4, 4);
    // The stale address still points at record 4, now marked again as if reserved anew; a second
    // release must not free it.
    call(p_mnk::f_0601788A, kObject);
    EXPECT_EQ(get8(record_of(kShotPool2, 4)), 0x80u);
}

TEST_F(Pools, clear_frees_every_record_and_nothing_else) {
    mark(kShotPool1, 0, 127);
    mark(kShotPool2, 0, 127);
    for (u32 i = 0; i < 128; i++) {
        // Markers next to the mark in one pool and in the last byte of a record in the other bound
        // what the clear may touch.
        put_bytes(record_of(kShotPool1, i) + 1, {0x11});
        put_bytes(record_of(kShotPool2, i) + 95, {0x22});
    }
    put_bytes(kObject + slot::kChildCount, {2});
    call(p_mnk::f_060176E0, 0);
    for (u32 i = 0; i < 128; i++) {
        EXPECT_EQ(get8(record_of(kShotPool1, i)), 0u);
        EXPECT_EQ(get8(record_of(kShotPool2, i)), 0u);
        EXPECT_EQ(get8(record_of(kShotPool1, i) + 1), 0x11u);
        EXPECT_EQ(get8(record_of(kShotPool2, i) + 95), 0x22u);
    }
    // The clear does not visit objects: one that held a run keeps its count although its records
    // are now free.
    EXPECT_EQ(get8(kObject + slot::kChildCount), 2u);
}

} // namespace
