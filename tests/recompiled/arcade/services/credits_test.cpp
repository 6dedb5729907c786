// The credit report's start status per player and mode, and the coin pass's
// calls: coins before service credits, one coin per chute, and the two
// bookkeeping totals read and written back in every pass.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_services;

// Credits and coin remainders are single bytes two addresses apart, because backup memory answers
// on alternate bytes. The u8 casts cut larger arguments, so 255 is the highest credit count a case
// can set.
void set_credits(u32 player, u32 credits, u32 remainder) {
    backup_byte(kPlayerCredits + 2 * player) = u8(credits);
    backup_byte(kCoinRemainders + 2 * player) = u8(remainder);
}

// Each row gives four players the same credits, remainder and in-play byte, so one run of the
// report checks four records against one expected status.
TEST_F(BoardProgramTest, the_credit_report_says_who_can_start) {
    struct Case {
        const char* name;
        u32 coin_flags, in_play, credits, remainder;
        u32 status, mode, cost;
    };
    // Status 0 means nothing paid, 1 something paid but too little, 2 enough to start. With flags
    // 0x06 a start takes two credits, so one credit gives 1, but the same credit gives 2 once the
    // player is in play. The 255 row would fail if the count were read as a signed byte, which
    // makes it -1. The mode column equals config << 3 with flag bit 2 and a start mode in the low
    // bits: 3 << 3 | 4 = 0x1C.
    const Case cases[] = {
        {"nothing", 0x04, 0, 0, 0, 0, 0x1C, 0x11},
        {"coin units only", 0x04, 0, 0, 3, 1, 0x1C, 0x11},
        {"one credit", 0x04, 0, 1, 0, 2, 0x1C, 0x11},
        {"two-credit start not in play", 0x06, 0, 1, 0, 1, 0x1E, 0x12},
        {"two-credit start in play", 0x06, 1, 1, 0, 2, 0x1E, 0x12},
        {"credits count unsigned", 0x06, 0, 255, 0, 2, 0x1E, 0x12},
        {"free play", 0x07, 0, 0, 0, 2, 0x1D, 0x11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is the player count minus one: 3 has four records written here, while 2 in the
        // next test leaves the fourth alone.
        put32(kCabinetConfig, 3);
        put8(kCoinFlags, c.coin_flags);
        put8(kCoinUnitsPerCredit, 4);
        for (u32 p = 0; p < 4; p++) {
            set_credits(p, c.credits, c.remainder);
            put8(kInPlayBytes + p, c.in_play);
        }
        mark_saved();
        run(f_060014FE);
        expect_saved();
        // A record is four bytes: credits, remainder, coin units per credit and status. The units
        // are the same 4 for each player because they come from one setting.
        for (u32 p = 0; p < 4; p++) {
            EXPECT_EQ(get8(kCreditReport + 4 * p), c.credits);
            EXPECT_EQ(get8(kCreditReport + 4 * p + 1), c.remainder);
            EXPECT_EQ(get8(kCreditReport + 4 * p + 2), 4u);
            EXPECT_EQ(get8(kCreditReport + 4 * p + 3), c.status);
        }
        EXPECT_EQ(get8(kReportModeByte), c.mode);
        EXPECT_EQ(get8(kStartCostByte), c.cost);
    }
}

// Flag bit 2 is clear here, which makes the credits common: player 0's stored credits decide the
// status of each reported player, and the other records receive just their status byte.
TEST_F(BoardProgramTest, common_credits_report_record_0_for_every_player) {
    put32(kCabinetConfig, 2);
    put8(kCoinFlags, 0x02);
    put8(kCoinUnitsPerCredit, 2);
    set_credits(0, 1, 1);
    // Player 1's own 9 and 9 are a decoy and must not turn up in the report.
    set_credits(1, 9, 9);
    // Being in play lowers player 1's price to one credit, so the shared credit gives him status 2
    // while players 0 and 2 get 1.
    put8(kInPlayBytes + 1, 1);
    for (u32 k = 0; k < 16; k++)
        put8(kCreditReport + k, 0xEE);
    run(f_060014FE);
    // Read from the top byte down: 1 credit, 1 unit left over, 2 units per credit, status 1
    // because a start costs two.
    EXPECT_EQ(get32(kCreditReport), 0x01010201u);
    EXPECT_EQ(get32(kCreditReport + 4), 0xEEEEEE02u); // bytes 0-2 stale; in play costs one
    EXPECT_EQ(get32(kCreditReport + 8), 0xEEEEEE01u);
    EXPECT_EQ(get32(kCreditReport + 12), 0xEEEEEEEEu); // above the player count: untouched
    EXPECT_EQ(get8(kReportModeByte), 0x12u);
    EXPECT_EQ(ticks(), 2);
}

class CoinPass : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        stand_in(callee::kCoinReleases, recorder<callee::kCoinReleases>);
        stand_in(callee::kPendingCoinTake, recorder<callee::kPendingCoinTake>);
        stand_in(callee::kCoinCredit, credit_stand_in);
        stand_in(callee::kServiceCredit, service_stand_in);
        put32(slot::kBackupAccess, kAccess);
        stand_in(kAccess, stv_test::lane_access_stand_in);
    }
    static constexpr u32 kAccess = 0x06001412;
    // Grants one credit per coin and one service credit per call.
    static void credit_stand_in(SH2Context& ctx) {
        // Record first, while the registers are still as the caller left them.
        recorder<callee::kCoinCredit>(ctx);
        // r6 points at two counters, service credits and then credits in total. A coin adds to the
        // second one alone.
        st32(ctx.r[6] + 4, ld32(ctx.r[6] + 4) + 1);
    }
    static void service_stand_in(SH2Context& ctx) {
        recorder<callee::kServiceCredit>(ctx);
        // A service credit counts in both words. The pointer comes in r5 here, as this call has no
        // coin setting to pass.
        st32(ctx.r[5], ld32(ctx.r[5]) + 1);
        st32(ctx.r[5] + 4, ld32(ctx.r[5] + 4) + 1);
    }
    // Spreads a 32-bit total over four odd bytes, highest byte first: 0x01020304 puts 01 at field
    // + 1, 02 at + 3, 03 at + 5 and 04 at + 7.
    void set_total(u32 field, u32 v) {
        for (u32 k = 0; k < 4; k++)
            backup_byte(field + 1 + 2 * k) = u8(v >> (24 - 8 * k));
    }
    // Undoes set_total by reading the bytes directly, so the check does not lean on the lane
    // access the pass uses.
    u32 total(u32 field) {
        u32 v = 0;
        for (u32 k = 0; k < 4; k++)
            v = v << 8 | backup_byte(field + 1 + 2 * k);
        return v;
    }
};

TEST_F(CoinPass, individual_credits_take_one_coin_per_chute_then_a_service_credit_each) {
    put32(kCabinetConfig, 3);
    // Bit 2 of the mode byte selects individual credits; the next test clears it for common ones.
    put8(kReportModeByte, 0x04);
    put16(kSystemSwitches + switches::kPressed, 0x0400);
    // Chutes 0 and 2 hold a coin, 1 and 3 are empty. Each chute is asked once per pass, and an
    // answer of 0 must go on to the next chute without a credit call.
    g_answers[callee::kPendingCoinTake] = {1, 0, 1, 0};
    set_total(kServiceCreditTotal, 10);
    // Starting at the highest value makes the sum wrap: two coins and four service credits bring
    // 0xFFFFFFFF to 5.
    set_total(kCreditTotal, 0xFFFFFFFF);
    mark_saved();
    run(f_06001988);
    expect_saved();
    const std::vector<u32> order = call_order();
    const std::vector<u32> expected = {
        callee::kCoinReleases,    callee::kPendingCoinTake, callee::kCoinCredit,
        callee::kPendingCoinTake, callee::kPendingCoinTake, callee::kCoinCredit,
        callee::kPendingCoinTake, callee::kServiceCredit,   callee::kServiceCredit,
        callee::kServiceCredit,   callee::kServiceCredit};
    EXPECT_EQ(order, expected);
    const std::vector<Call> takes = calls_to(callee::kPendingCoinTake);
    // Four different return addresses show that each chute has its own call site, so a take cannot
    // be mistaken for a repeat of another.
    const u32 take_returns[4] = {0x060019EA, 0x060019FE, 0x06001A14, 0x06001A2A};
    for (u32 k = 0; k < 4; k++) {
        EXPECT_EQ(takes[k].r4, k);
        EXPECT_EQ(takes[k].pr, take_returns[k]);
    }
    const std::vector<Call> credits = calls_to(callee::kCoinCredit);
    // The second credit call belongs to chute 2: the credit goes to player 2 under coin setting 0.
    EXPECT_EQ(credits[1].r4, 2u);
    EXPECT_EQ(credits[1].r5, 0u);
    EXPECT_EQ(credits[1].pr, 0x06001A20u);
    const std::vector<Call> services = calls_to(callee::kServiceCredit);
    EXPECT_EQ(services[3].r4, 3u);
    EXPECT_EQ(services[3].pr, 0x06001A78u);
    EXPECT_EQ(total(kServiceCreditTotal), 14u);
    EXPECT_EQ(total(kCreditTotal), 5u); // six granted, carried past 2^32
    EXPECT_EQ(calls_to(callee::kCoinReleases)[0].r4, 3u);
}

TEST_F(CoinPass, common_credits_look_at_chutes_0_and_1_only) {
    put32(kCabinetConfig, 3);
    put8(kReportModeByte, 0x00);
    put16(kSystemSwitches + switches::kPressed, 0x0008);
    // This single answer serves both takes, as the two coin credits expected below show.
    g_answers[callee::kPendingCoinTake] = {1};
    run(f_06001988);
    const std::vector<Call> takes = calls_to(callee::kPendingCoinTake);
    // The size is asserted before the indexing, so a missing call ends the test instead of reading
    // past the vector.
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(takes[1].r4, 1u);
    EXPECT_EQ(takes[1].pr, 0x06001B04u);
    const std::vector<Call> credits = calls_to(callee::kCoinCredit);
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(credits[1].r4, 0u);
    EXPECT_EQ(credits[1].r5, 1u); // chute 1 is coin setting 1
    const std::vector<Call> services = calls_to(callee::kServiceCredit);
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0].r4, 0u);
    EXPECT_EQ(services[0].pr, 0x06001B26u);
    EXPECT_EQ(total(kServiceCreditTotal), 1u);
    // Two coins and one service credit; the service credit also appears in the service total
    // above.
    EXPECT_EQ(total(kCreditTotal), 3u);
}

TEST_F(CoinPass, the_totals_are_written_back_also_when_nothing_was_granted) {
    put8(kReportModeByte, 0x04);
    // Four different bytes per total, so a swapped or dropped byte shows after the round trip.
    set_total(kServiceCreditTotal, 0x01020304);
    set_total(kCreditTotal, 0x05060708);
    run(f_06001988);
    // One 32-bit read and one 32-bit write for each of the two totals, although neither value
    // changes.
    EXPECT_EQ(lane_calls(p_stv::lane::kRead32), 2u);
    EXPECT_EQ(lane_calls(p_stv::lane::kWrite32), 2u);
    EXPECT_EQ(total(kServiceCreditTotal), 0x01020304u);
    EXPECT_EQ(total(kCreditTotal), 0x05060708u);
    EXPECT_EQ(calls_to(callee::kPendingCoinTake).size(), 1u); // N = 0: chute 0 only
}

} // namespace
} // namespace board_test
