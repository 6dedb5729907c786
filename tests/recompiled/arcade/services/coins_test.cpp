// Coins to credits: released switches counted as pending coins, a pending
// coin queued and credited within the limit with bonus units, tallies and a
// meter pulse, the credit event ring, and the service credits.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

constexpr u32 kMarker = 0x06007700;
constexpr u32 kRecord = 0x06003000; // the coin step's credit_record

class Coins : public BoardProgramTest {
  protected:
    // The looping credit and service tests call this again for each case, because they expect
    // tallies of exactly one and a single marker call per case.
    void SetUp() override {
        BoardProgramTest::SetUp();
        // The slot holds the address of the routine the program calls for backup access. Pointing
        // it at the test lane lets lane_calls count the reads and writes.
        put32(slot::kBackupAccess, stv_test::kLaneAccessEntry);
        put32(slot::kBooksChanged, kMarker);
        stand_in(kMarker, recorder<kMarker>);
        // Limit entry 3 selected.
        put32(kBoardAreaWord, 0x3000);
        // Table entries are longwords, so entry 3 lies at byte 12. The credit cases below count up
        // to this limit of 9.
        put32(kCreditLimitTable + 12, 9);
        put32(kRecord, 0);
        put32(kRecord + 4, 0);
    }
    // Backup bytes used here sit on every other address, hence the stride of 2. The reference lets
    // a test both preset and check the byte.
    u8& credits(u32 p) { return backup_byte(kPlayerCredits + 2 * p); }
    u8& remainder(u32 p) { return backup_byte(kCoinRemainders + 2 * p); }
    // A tally is four bytes, high byte first, at offsets 1, 3, 5 and 7. Bytes 0, 0, 1, 2 read back
    // as 0x102.
    u32 tally(u32 bus_address) {
        u32 v = 0;
        for (u32 k = 0; k < 4; k++)
            v = v << 8 | backup_byte(bus_address + 1 + 2 * k);
        return v;
    }
    void queue_events(u32 n) {
        put8(kCreditEventRead, 0);
        put8(kCreditEventWrite, n);
    }
};

// With flag 0x04 set, r4 is the player count less one: the first r4 + 1 slots gain a coin and the
// rest are zeroed, so r4 = 2 turns {1, 1, 5, 5} into {2, 2, 6, 0}. An r4 above 3 counts slot 0
// alone and leaves the others as they were. Counts are bytes and wrap, 0xFF becoming 0.
TEST_F(Coins, released_coin_switches_raise_the_pending_coins) {
    struct Case {
        const char* name;
        u32 coin_flags, r4, released;
        u8 before[4], after[4];
        int ticks;
    };
    const Case cases[] = {
        {"common, slots 2 and 3 forced to 0", 0x00, 3, 0x1803, {1, 1, 5, 5}, {2, 2, 0, 0}, 0},
        {"per player, one player", 0x04, 0, 0x1803, {1, 1, 5, 5}, {2, 0, 0, 0}, 1},
        {"per player, three players", 0x04, 2, 0x1803, {1, 1, 5, 5}, {2, 2, 6, 0}, 1},
        {"per player, four players", 0x04, 3, 0x1803, {0xFF, 1, 5, 5}, {0, 2, 6, 6}, 1},
        {"per player, r4 out of range", 0x04, 4, 0x1803, {1, 1, 5, 5}, {2, 1, 5, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh budget per case makes ticks() count this run alone; otherwise the expected 1
        // would add up over the cases.
        ctx.poll_budget = kBudget;
        put8(kCoinFlags, c.coin_flags);
        put16(kSystemSwitches + switches::kReleased, c.released);
        for (u32 k = 0; k < 4; k++)
            put8(kPendingCoins + k, c.before[k]);
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_060018AC);
        expect_saved();
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get8(kPendingCoins + k), c.after[k]) << k;
        EXPECT_EQ(ticks(), c.ticks);
    }
}

// The ring has 16 places and is full when the write index plus one equals the read index, as with
// write 4 and read 5. The pending count still drops and r0 is still 1 then, so r0 means a coin was
// taken off the count, not that it reached the queue.
TEST_F(Coins, a_pending_coin_is_queued_by_slot_unless_the_ring_is_full) {
    struct Case {
        const char* name;
        u32 pending, read, write;
        u32 r0, pending_after, write_after;
        bool queued;
    };
    const Case cases[] = {
        {"nothing pending", 0, 0, 0, 0, 0, 0, false},
        {"queued", 2, 0, 4, 1, 1, 5, true},
        {"index wraps", 1, 3, 15, 1, 0, 0, true},
        {"ring full: counted, not queued", 1, 5, 4, 1, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kPendingCoins + 2, c.pending);
        put8(kCoinQueueRead, c.read);
        put8(kCoinQueueWrite, c.write);
        // The filler differs from slot number 2, so the check after the run can tell a stored
        // entry from an untouched one.
        put8(kCoinQueue + c.write, 0xEE);
        ctx.r[4] = 2;
        run(f_06001860);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(get8(kPendingCoins + 2), c.pending_after);
        EXPECT_EQ(get8(kCoinQueueWrite), c.write_after);
        EXPECT_EQ(get8(kCoinQueue + c.write), c.queued ? 2u : 0xEEu);
        EXPECT_EQ(get8(kCoinQueueRead), c.read);
    }
    EXPECT_EQ(ticks(), 0);
}

TEST_F(Coins, the_event_ring_holds_fifteen) {
    queue_events(15);
    // Write 0 lies one step behind read 1, so 0 - 1 modulo 16 gives 15 waiting. The sixteenth
    // place stays unused, since equal indices mean an empty ring.
    put8(kCreditEventRead, 1);
    put8(kCreditEventWrite, 0); // 15 waiting
    ctx.r[4] = 0x102;
    run(f_06001B84);
    // T set reports a refused event, and the write index stays put. Taking one event off frees a
    // place, after which the same call clears T and stores.
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(get8(kCreditEventWrite), 0u);
    run(f_06001198);
    EXPECT_EQ(get8(kCreditEventRead), 2u);
    ctx.r[4] = 0x182;
    run(f_06001B84);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(get8(kCreditEvents + 0), 0x82u);
    EXPECT_EQ(get8(kCreditEventWrite), 1u);
    // Only the low byte of r4 is stored. The register is left with that byte sign-extended: 0x182
    // gives 0x82, whose top bit is set.
    EXPECT_EQ(ctx.r[4], 0xFFFFFF82u);
    EXPECT_EQ(ticks(), 0);
}

// Units plus the old remainder are divided into credits: 2 + 2 units at 3 per credit give one
// credit and leave 1. Event 2 means at least one credit was added, event 1 that only the remainder
// grew, and 0 in the table that no event is queued. From 7 credits, 5 units stop at 9 and the
// spare units are dropped.
TEST_F(Coins, a_coin_is_credited_within_the_limit) {
    struct Case {
        const char* name;
        u32 coin_flags, per_credit, chute_units, credits, rem;
        u32 credits_after, rem_after, record_credits, event;
    };
    const Case cases[] = {
        {"two credits at once", 0x00, 1, 2, 0, 0, 2, 0, 2, 2},
        {"no credit completed", 0x00, 4, 1, 3, 1, 3, 2, 0, 1},
        {"one credit, remainder kept", 0x00, 3, 2, 0, 2, 1, 1, 1, 2},
        {"the limit stops the loop and clears", 0x00, 1, 5, 7, 0, 9, 0, 2, 2},
        {"at the limit: nothing", 0x00, 1, 5, 9, 0, 9, 0, 0, 0},
        {"free play: nothing", 0x01, 1, 5, 0, 0, 0, 0, 0, 0},
        {"negative credits are below the limit", 0x00, 1, 1, 0x80, 0, 0x81, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put8(kCoinFlags, c.coin_flags);
        put8(kCoinUnitsPerCredit, c.per_credit);
        put8(kChuteUnits + 1, c.chute_units);
        // With no bonus step the accumulator keeps its preset 5, so a change to 0 can only come
        // from reaching the limit.
        put8(kBonusStep, 0);
        put16(kBonusAccumulators + 2, 0x0005);
        credits(0) = u8(c.credits);
        remainder(0) = u8(c.rem);
        put8(kCreditEventWrite, 0);
        put8(kCreditEventRead, 0);
        ctx.r[4] = 0;
        ctx.r[5] = 1;
        ctx.r[6] = kRecord;
        mark_saved();
        run(f_06001BAE);
        expect_saved();
        EXPECT_EQ(credits(0), c.credits_after);
        EXPECT_EQ(remainder(0), c.rem_after);
        EXPECT_EQ(get32(kRecord), 0u);
        EXPECT_EQ(get32(kRecord + 4), c.record_credits);
        EXPECT_EQ(get8(kCreditEventWrite), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(get8(kCreditEvents), c.event);
        }
        // Only a coin that itself brings the credits to 9 clears the accumulator; a player already
        // at 9 keeps it.
        EXPECT_EQ(get16(kBonusAccumulators + 2), c.credits_after == 9 && c.credits != 9 ? 0u : 5u);
        // Tallied either way: all coins and the slot's coins, one each.
        EXPECT_EQ(tally(kCoinTally), 1u);
        EXPECT_EQ(tally(kSlotCoinTallies + 8), 1u);
        // One read and one write for each of the two tallies, even when the coin gives no credit.
        EXPECT_EQ(lane_calls(backup_op::kRead32), 2u);
        EXPECT_EQ(lane_calls(backup_op::kWrite32), 2u);
        EXPECT_EQ(calls_to(kMarker).size(), 1u);
        // The routine is entered with the caller's own return address in PR, so it is reached by a
        // tail jump as the last act of the coin step.
        EXPECT_EQ(calls_to(kMarker)[0].pr, kReturn);
    }
}

// Six coins alternate over two slots, three on each. Every slot earns one bonus unit and its
// accumulator starts over at 0. At 100 units per credit nothing is converted, so all 8 units stay
// visible in the remainder.
TEST_F(Coins, every_third_coin_on_a_slot_adds_a_bonus_unit) {
    put8(kCoinFlags, 0x00); // the slot is the chute
    put8(kCoinUnitsPerCredit, 100);
    put8(kChuteUnits, 1);
    put8(kChuteUnits + 1, 1);
    put8(kBonusStep, 3);
    for (u32 coin = 0; coin < 6; coin++) {
        ctx.r[4] = 0;
        ctx.r[5] = coin & 1; // alternating chutes: two accumulators
        ctx.r[6] = kRecord;
        run(f_06001BAE);
    }
    EXPECT_EQ(remainder(0), 6 + 2);
    EXPECT_EQ(get16(kBonusAccumulators), 0u);
    EXPECT_EQ(get16(kBonusAccumulators + 2), 0u);
    EXPECT_EQ(get8(kMeterPulses), 6u); // both chutes worth the same: meter 0
}

// The coin comes from chute 1 in all three cases. It pulses meter 1 only with flag 0x04 clear and
// unequal chute values; otherwise meter 0 takes the pulse.
TEST_F(Coins, the_meter_follows_the_chute_only_when_the_chutes_differ) {
    struct Case {
        u32 coin_flags, unit0, unit1, meter0, meter1;
    };
    const Case cases[] = {{0x04, 1, 2, 1, 0}, {0x00, 2, 2, 1, 0}, {0x00, 1, 2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coin_flags << " " << c.unit0 << " " << c.unit1);
        put8(kCoinFlags, c.coin_flags);
        put8(kChuteUnits, c.unit0);
        put8(kChuteUnits + 1, c.unit1);
        put8(kMeterPulses, 0);
        put8(kMeterPulses + 1, 0);
        ctx.r[4] = 0;
        ctx.r[5] = 1;
        ctx.r[6] = kRecord;
        run(f_06001BAE);
        EXPECT_EQ(get8(kMeterPulses), c.meter0);
        EXPECT_EQ(get8(kMeterPulses + 1), c.meter1);
    }
}

// Bit 0x200 of the services flags must be set, or the call does nothing. Once accepted, the
// books-changed routine runs even if the limit or free play withholds the credit. Credits compare
// as signed bytes, so 0xF0 is -16 and rises to 0xF1.
TEST_F(Coins, service_credits_only_while_accepted_and_below_the_limit) {
    struct Case {
        const char* name;
        u32 flags, coin_flags, credits;
        u32 credits_after, record, marker_calls;
        bool cleared;
    };
    const Case cases[] = {
        {"not accepted", 0x000, 0x00, 3, 3, 0, 0, false},
        {"one below the limit", 0x200, 0x00, 8, 9, 1, 1, true},
        {"two below", 0x200, 0x00, 7, 8, 1, 1, false},
        {"at the limit", 0x200, 0x00, 9, 9, 0, 1, false},
        {"free play", 0x200, 0x01, 3, 3, 0, 1, false},
        {"negative counts below", 0x200, 0x00, 0xF0, 0xF1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kServicesFlags, c.flags);
        put8(kCoinFlags, c.coin_flags);
        credits(2) = u8(c.credits);
        remainder(2) = 4;
        put16(kBonusAccumulators + 4, 7);
        ctx.r[4] = 2;
        ctx.r[5] = kRecord;
        mark_saved();
        run(f_06001DEC);
        expect_saved();
        EXPECT_EQ(credits(2), c.credits_after);
        EXPECT_EQ(get32(kRecord), c.record);
        // A service credit is written to both longwords of the record, whereas the coin step above
        // leaves the first at 0.
        EXPECT_EQ(get32(kRecord + 4), c.record);
        EXPECT_EQ(get8(kCreditEventWrite), c.record);
        // The step from 8 to 9 reaches the limit and clears the remainder and accumulator; 7 to 8
        // leaves them at 4 and 7.
        EXPECT_EQ(remainder(2), c.cleared ? 0 : 4);
        EXPECT_EQ(get16(kBonusAccumulators + 4), c.cleared ? 0u : 7u);
        EXPECT_EQ(calls_to(kMarker).size(), c.marker_calls);
        EXPECT_EQ(ticks(), c.record ? 1 : 0);
    }
}

} // namespace
} // namespace board_test

namespace board_test {
namespace {

// The road of a coin with every services routine real: the switch released
// between two input updates, counted, queued, credited and booked, and taken
// from the queues as the game takes it.
TEST_F(BoardProgramTest, a_released_coin_switch_becomes_a_credit) {
    const u32 ops[] = {0x0600142C, 0x0600143E, 0x06001458, 0x06001464};
    for (u32 k = 0; k < 4; k++)
        put32(kBackupOpTable + 4 * k, ops[k]);
    put32(slot::kBackupAccess, 0x06001412);
    put32(slot::kBooksChanged, 0x06001190);
    put32(kBoardAreaWord, 0);
    put32(kCreditLimitTable, 9);
    put8(kCoinUnitsPerCredit, 1);
    put8(kChuteUnits, 1);
    put32(kCabinetConfig, 0);
    // A release needs two updates: the first sees bit 0 set, the second sees it clear and reports
    // it in kReleased. A single update with the switch open would show no change.
    put32(kPortImages + 8, 0x01); // coin switch 0 closed
    run(f_06002160);
    put32(kPortImages + 8, 0x00); // and open again
    run(f_06002160);
    EXPECT_EQ(get16(kSystemSwitches + switches::kReleased), 1u);
    mark_saved();
    run(f_06001988);
    expect_saved();
    EXPECT_EQ(backup_byte(kPlayerCredits), 1);
    EXPECT_EQ(get8(kBookkeepingDirty), 1u);
    EXPECT_EQ(get8(kMeterPulses), 1u);
    // Offset 7 is the lowest byte of a tally, so 1 there is a count of one. The service total
    // stays 0 because this credit came from a coin.
    EXPECT_EQ(backup_byte(kCoinTally + 7), 1);
    EXPECT_EQ(backup_byte(kSlotCoinTallies + 7), 1);
    EXPECT_EQ(backup_byte(kCreditTotal + 7), 1);
    EXPECT_EQ(backup_byte(kServiceCreditTotal + 7), 0);
    run(f_06001198);
    EXPECT_EQ(ctx.r[0], 2u);
    // Crediting leaves the coin's queue entry for the game to take. The first call returns slot 0
    // and the next returns -1, the value for an empty queue, which keeps slot 0 distinct from no
    // coin.
    run(f_060011E6);
    EXPECT_EQ(ctx.r[0], 0u);
    run(f_060011E6);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
}

} // namespace
} // namespace board_test
