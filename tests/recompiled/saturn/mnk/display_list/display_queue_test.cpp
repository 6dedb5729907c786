// The part pool and the appending routines: where a record's address lands,
// the full-list and no-pattern drops, the unsigned count, and the pool's
// hand-out order and its end.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

// Checks five append routines that differ in the draw state they store, and the pool that hands
// out part records. An appender takes the record in r4 and either stores its address at the count,
// raises the count and sets the state, or changes nothing. For the pool, f_0600DF0C sets the count
// to 0, and f_0600DF14 returns the record at the count in r0 and raises it, or returns 0 once the
// pool is used up.
struct Appender {
    const char* name;
    SH2Fn fn;
    u8 draw_state;
};
const Appender kAppenders[] = {
    {"state 2", f_0600F03E, 2},   {"state 15", f_0600F068, 15}, {"state 11", f_0600F1BC, 11},
    {"state 14", f_0600F2C6, 14}, {"state 12", f_0600F3D2, 12},
};

TEST_F(DisplayTest, appenders_queue_at_the_count_or_drop_the_record_untouched) {
    struct Case {
        const char* name;
        u32 count;
        u16 pattern;
        bool queued;
    } cases[] = {
        {"empty list", 0, 0x0123, true},
        {"last free entry", 255, 0x0001, true},
        {"full list", 256, 0x0001, false},
        {"count with the top bit set is full, not negative", 0x8000, 0x0001, false},
        {"pattern 0 with room", 3, 0x0000, false},
        {"pattern 0x8000 counts as a pattern", 3, 0x8000, true},
        {"pattern 0xFFFF counts as a pattern", 3, 0xFFFF, true},
    };
    for (const Appender& a : kAppenders) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(a.name) + ": " + c.name);
            // Also marks the slot just past the end, so an append that accepts a count of 256 is
            // caught by the loop below, which runs through that slot.
            mark_entries();
            list_count(c.count);
            record_at(kRecord, c.pattern);
            ctx.r[4] = kRecord;
            run(a.fn);
            if (c.queued) {
                EXPECT_EQ(entry(c.count), kRecord);
                EXPECT_EQ(list_count(), c.count + 1);
                EXPECT_EQ(get8(kRecord + record::kDrawState), a.draw_state);
            } else {
                EXPECT_EQ(list_count(), c.count);
                EXPECT_EQ(get8(kRecord + record::kDrawState), 0x77u);
                for (u32 i = 0; i <= kDisplayListEntries; i++)
                    ASSERT_EQ(entry(i), 0xDEAD0000 + i) << i;
            }
        }
    }
}

// The draw state lives in the record and not in the entry, so both entries end up with state 2
// from the second append.
TEST_F(DisplayTest, a_record_queued_twice_takes_two_entries_and_keeps_the_last_state) {
    list_count(0);
    record_at(kRecord, 5);
    ctx.r[4] = kRecord;
    run(f_0600F1BC);
    run(f_0600F03E);
    EXPECT_EQ(list_count(), 2u);
    EXPECT_EQ(entry(0), kRecord);
    EXPECT_EQ(entry(1), kRecord);
    EXPECT_EQ(get8(kRecord + record::kDrawState), 2u);
}

TEST_F(DisplayTest, appender_charges_by_path_in_combat) {
    set({.combat = 1});
    // A queued record costs 35 units, a drop for a full list 12 and a drop for pattern 0 18.
    struct Case {
        u32 count;
        u16 pattern;
        u32 units;
    } cases[] = {{0, 1, 35}, {256, 1, 12}, {0, 0, 18}};
    for (const Case& c : cases) {
        // units() adds 15 per tick to the units still pending, so both the pending units and the
        // budget must be reset or one case would leak into the next.
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        list_count(c.count);
        record_at(kRecord, c.pattern);
        ctx.r[4] = kRecord;
        run(f_0600F03E);
        EXPECT_EQ(units(), c.units) << c.count << " " << c.pattern;
    }
}

TEST_F(DisplayTest, pool_hands_out_records_in_address_order_until_used_up) {
    // A stale count, to show that the reset really writes 0.
    put16(kPartPoolCount, 77);
    put32(kPartPool + 40, 0xCAFEF00D); // left over from an earlier use
    run(f_0600DF0C);
    EXPECT_EQ(get16(kPartPoolCount), 0u);
    for (u32 n = 0; n < kPartPoolRecords; n++) {
        run(f_0600DF14);
        ASSERT_EQ(ctx.r[0], kPartPool + kPartRecordSize * n) << n;
        ASSERT_EQ(get16(kPartPoolCount), n + 1);
    }
    // Handing out a record does not clear it, so whoever takes one finds the bytes of its earlier
    // use and must set every field it relies on.
    EXPECT_EQ(get32(kPartPool + 40), 0xCAFEF00Du);
    run(f_0600DF14);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get16(kPartPoolCount), kPartPoolRecords);
    // 0xFFFF has to count as used up, not as -1. Raising it would wrap to 0 and hand out records
    // already in use.
    put16(kPartPoolCount, 0xFFFF);
    run(f_0600DF14);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get16(kPartPoolCount), 0xFFFFu);
}

TEST_F(DisplayTest, emptying_the_pool_writes_only_its_count) {
    put32(kPartPool, 0x11223344);
    put16(kPartPoolCount, 128);
    // Guards the word after the count against a reset that writes a long.
    put16(kPartPoolCount + 2, 0xABCD);
    run(f_0600DF0C);
    EXPECT_EQ(get16(kPartPoolCount), 0u);
    EXPECT_EQ(get16(kPartPoolCount + 2), 0xABCDu);
    EXPECT_EQ(get32(kPartPool), 0x11223344u);
}

} // namespace
