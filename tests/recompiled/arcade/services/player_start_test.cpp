// The player start: the price taken from the right credit slot, the start
// and continue counted (saturating) in the bookkeeping block, the bonus
// accumulators cleared, and nothing booked for a player who may not start.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

constexpr u32 kMarker = 0x06007700;

class PlayerStart : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        // The 32-bit bookkeeping writes pass through this slot, which is how the tests can count
        // them.
        put32(slot::kBackupAccess, stv_test::kLaneAccessEntry);
        put32(slot::kBooksChanged, kMarker);
        stand_in(kMarker, recorder<kMarker>);
        put32(kCabinetConfig, 1); // two players
        put8(kCurrentGame, 2);
    }
    u8& credits(u32 k) { return backup_byte(kPlayerCredits + 2 * k); }
    // A counter is spread over four odd bus addresses, most significant byte first: a value of 11
    // has its 0x0B at offset 7 and zeros at offsets 1, 3 and 5.
    u32 counter(u32 bus_address) {
        u32 v = 0;
        for (u32 k = 0; k < 4; k++)
            v = v << 8 | backup_byte(bus_address + 1 + 2 * k);
        return v;
    }
    // The inverse of counter(): the shifts run 24, 16, 8, 0 over the same four odd addresses.
    void put_counter(u32 bus_address, u32 v) {
        for (u32 k = 0; k < 4; k++)
            backup_byte(bus_address + 1 + 2 * k) = u8(v >> (24 - 8 * k));
    }
};

// Play records are 64 bytes apart and indexed by game, so the 2 must agree with the current game
// that SetUp stores.
constexpr u32 kRecord = kSlotPlayRecords + 64 * 2;

TEST_F(PlayerStart, the_price_and_the_counts_by_case) {
    struct Case {
        const char* name;
        u32 coin_flags, player, continuing, credits0, credits1;
        u32 credits0_after, credits1_after, continues;
        bool bonus0_cleared, bonus1_cleared;
    };
    // Flag bit 0 is free play, which takes no credit and leaves both accumulators. Bit 1 makes a
    // start cost two (3 becomes 1), but a continue still costs one. Bit 2 gives each player a
    // slot, so only player 1's credits and accumulator change; without it the price comes from
    // slot 0 and both accumulators are cleared.
    const Case cases[] = {
        {"free play", 0x01, 1, 0, 0, 0, 0, 0, 0, false, false},
        {"free play, continue", 0x01, 1, 1, 0, 0, 0, 0, 1, false, false},
        {"common credits", 0x00, 1, 0, 3, 5, 2, 5, 0, true, true},
        {"common credits, two-credit start", 0x02, 1, 0, 3, 5, 1, 5, 0, true, true},
        {"per player", 0x04, 1, 0, 3, 5, 3, 4, 0, false, true},
        {"per player, continue costs one", 0x06, 1, 1, 3, 5, 3, 4, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh fixture; otherwise the calls logged by earlier rows would
        // break the exact counts below.
        SetUp();
        put8(kCoinFlags, c.coin_flags);
        credits(0) = u8(c.credits0);
        credits(1) = u8(c.credits1);
        put8(kInPlayBytes + c.player, c.continuing);
        // Two different nonzero values, so a cleared accumulator and an untouched one can be told
        // apart.
        put16(kBonusAccumulators, 7);
        put16(kBonusAccumulators + 2, 8);
        put_counter(kStartTotal, 0xFFFFFFFF); // saturates, still written
        put_counter(kRecord + 4, 10);
        put_counter(kRecord + 12, 20);
        ctx.r[4] = c.player;
        mark_saved();
        run(f_060016B0);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(credits(0), c.credits0_after);
        EXPECT_EQ(credits(1), c.credits1_after);
        EXPECT_EQ(counter(kStartTotal), 0xFFFFFFFFu);
        EXPECT_EQ(counter(kRecord + 4), 11u);
        EXPECT_EQ(counter(kRecord + 12), 20 + c.continues);
        EXPECT_EQ(get16(kBonusAccumulators), c.bonus0_cleared ? 0u : 7u);
        EXPECT_EQ(get16(kBonusAccumulators + 2), c.bonus1_cleared ? 0u : 8u);
        // A start makes two long writes, the total and the record's start count; a continue adds a
        // third. The saturated total is one of the two even though its value cannot rise.
        EXPECT_EQ(lane_calls(backup_op::kWrite32), 2 + c.continues);
        EXPECT_EQ(calls_to(kMarker).size(), 1u);
        EXPECT_EQ(calls_to(kMarker)[0].pr, 0x0600184Au);
        EXPECT_EQ(get8(kCreditReport + 4 * c.player + 3), credit::kStartPossible); // rebuilt first
    }
}

TEST_F(PlayerStart, two_credits_are_two_separate_changes_of_the_byte) {
    std::vector<u32> values;
    // A lambda that becomes a plain function pointer cannot capture, but it can reach a static
    // local, so the pointer carries the vector's address into it.
    static std::vector<u32>* log;
    log = &values;
    put8(kCoinFlags, 0x02);
    credits(0) = 4;
    sh2_set_watch((kPlayerCredits & 0xDFFFFFFF), 1);
    g_sh2_watch_report = [](u32, u32 value, int, const void*) { log->push_back(value & 0xFF); };
    ctx.r[4] = 0;
    run(f_060016B0);
    // From 4 credits the byte is stored as 3 and then 2; a single subtraction of two would log
    // only the 2.
    EXPECT_EQ(values, (std::vector<u32>{3, 2}));
}

TEST_F(PlayerStart, a_player_who_may_not_start_books_nothing) {
    put8(kCoinFlags, 0x04);
    credits(0) = 0;
    backup_byte(kCoinRemainders) = 1; // start state 1
    put16(kBonusAccumulators, 7);
    ctx.r[4] = 0;
    run(f_060016B0);
    EXPECT_EQ(ctx.r[0], 0u);
    // The credit report is rebuilt even when the start is refused, so the refusal state can be
    // read from it.
    EXPECT_EQ(get8(kCreditReport + 3), 1u);
    EXPECT_TRUE(stv_test::g_service_calls.empty());
    EXPECT_TRUE(calls_to(kMarker).empty());
    EXPECT_EQ(get16(kBonusAccumulators), 7u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(PlayerStart, the_increment_saturates) {
    struct Case {
        u32 value, result, t;
    };
    // T tells whether the value was already at the limit: 0xFFFFFFFE steps up to 0xFFFFFFFF with T
    // = 0, while 0xFFFFFFFF stays there with T = 1.
    for (const Case& c : {Case{0xFFFFFFFE, 0xFFFFFFFF, 0}, Case{0xFFFFFFFF, 0xFFFFFFFF, 1}, Case{0, 1, 0}}) {
        ctx.r[4] = c.value;
        run(f_0600136A);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[4], c.result);
        EXPECT_EQ(ctx.t, c.t);
    }
}

} // namespace
} // namespace board_test
