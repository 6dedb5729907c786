// A player entering the game (lives, threshold, score, play record and its
// bookkeeping), the ship objects at a stage's start, the play resets and the
// ship choice step of play.
#include "runtime/video/roster.h"
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The code under test reaches the report routine and the clock through pointers that SetUp stores,
// so these two addresses are the tests' own choice.
constexpr u32 kFwReport = 0x06031200;
constexpr u32 kClock = 0x06032000;

// Prepares a working start in mode 6 with bookkeeping on. Each test changes the few settings it is
// about and reads the play record, the counters and the recorded calls.
class PlayerSetUp : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        put32(p_stv::service::kPlayReport, kFwReport);
        fake<kFwReport>();
        fake<cal::kSound>();
        put8(kModeByte, 6);
        put8(ps::kLivesSetting, 3);
        put32(ps::kExtendSetting, 2);
        put32(ps::kExtendTable + 24, 0x00030D41); // odd: the even value below
        put32(kClockReadingPointer, kClock);
        // The clock bytes are binary-coded decimal: minutes 59 in the second and hour 23 in the
        // third.
        put_bytes(kClock, {0, 0x59, 0x23});
        put32(kLoopCounter, 1);
        put32(kStageCounter, 4);
        g_time_count = 0x12345678;
    }
    // Both logs are emptied first, so g_calls[0] is the first call of this start even when a test
    // makes several.
    void set_up(u32 p, u32 r5, u32 r6) {
        g_calls.clear();
        g_service_calls.clear();
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        call_on(f_060194B8, p);
    }
};

// A normal start of the second player: the score is cleared, the lives are set, the record is
// opened and the bookkeeping counters go up. The bit 0x10000 in the argument must not reach the
// player index.
TEST_F(PlayerSetUp, a_player_two_start_opens_the_record_and_counts_it) {
    put8(kFirmwareStatusBuffer + 1, 2); // non-zero but bit 0 clear
    put32(kPlayerScores + 4, 999);
    // A counter at 0xFFFE must stay there and not wrap, while the hour counter set next goes from
    // 7 to 8.
    put_lane16(area::kShipCounters + 8, 0xFFFE);
    put_lane16(area::kHourCounters + 4 * 23, 7);
    set_up(0x10001, 1, 0xFF);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kSound, kFwReport}));
    EXPECT_EQ(g_calls[0].r4(), 0x8005u);
    EXPECT_EQ(g_calls[1].r4(), 0x11u);
    EXPECT_EQ(get32(kPlayerScores + 4), 0u);
    EXPECT_EQ(get8(p_stv::kLives + 1), 3u);
    EXPECT_EQ(get32(kExtend + 4), 0x00030D40u);
    // Play records are 16 bytes each, so this is the second player's.
    const u32 rec = kPlayRecords + 16;
    EXPECT_EQ(get8(rec + 0), 0x80u | 0x20 | 0x10 | 3);
    EXPECT_EQ(get8(rec + 1), 0xC0u);
    EXPECT_EQ(get8(rec + 2), 23u);
    EXPECT_EQ(get8(rec + 3), 59u);
    EXPECT_EQ(get8(rec + 10), 0x20u);
    EXPECT_EQ(get32(kPlayStartCounts + 4), 0x12345678u);
    EXPECT_EQ(lane16(area::kHourCounters + 4 * 23), 8u);
    EXPECT_EQ(lane16(area::kStageStartCounters + 4 * 10), 1u);
    EXPECT_EQ(lane16(area::kShipCounters + 8), 0xFFFEu); // held at its top
    EXPECT_NE(lane32(area::kBookkeepingChecksum), 0u);
    EXPECT_EQ(ctx.r[0], 0u);
}

// Mode 12 sets the lives but makes no calls and leaves score and record alone. With the
// bookkeeping fault flag set in mode 6, the record is still opened, the result is -1 and the
// checksum stays unwritten.
TEST_F(PlayerSetUp, demonstration_and_bookkeeping_off) {
    put8(kModeByte, 12);
    put32(kPlayerScores, 55);
    put8(ps::kLivesSetting, 7);
    set_up(0, 0, 2);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(g_service_calls.empty());
    EXPECT_EQ(get32(kPlayerScores), 55u);
    EXPECT_EQ(get8(p_stv::kLives), 7u);
    EXPECT_EQ(get8(kPlayRecords), 0u);
    EXPECT_EQ(ctx.r[0], 12u);

    put8(kModeByte, 6);
    put8(kBookkeepingFaultFlag, 0xFF);
    set_up(0, 0, 0);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get8(kPlayRecords), 0x80u);
    EXPECT_EQ(lane16(area::kHourCounters + 4 * 23), 1u);
    EXPECT_EQ(lane16(area::kStageStartCounters + 4 * 10), 0u); // flags byte 0
    EXPECT_EQ(lane32(area::kBookkeepingChecksum), 0u);
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(lane16(area::kShipCounters + 4 * k), 0u);
}

// The tens digit is limited before the units are added: 0x30 becomes 20 and not 23, and 0x60
// becomes 50 and not 59. Digits above 9, as in 0x2F or 0x7A, end at the highest hour or minute.
TEST_F(PlayerSetUp, clock_bytes_are_clamped) {
    const std::pair<u8, u32> hours[] = {{0x23, 23}, {0x24, 23}, {0x30, 20}, {0x2F, 23}};
    for (auto [bcd, want] : hours) {
        put8(kClock + 2, bcd);
        set_up(0, 0, 0);
        EXPECT_EQ(get8(kPlayRecords + 2), want) << int(bcd);
    }
    const std::pair<u8, u32> minutes[] = {{0x59, 59}, {0x7A, 59}, {0x60, 50}};
    for (auto [bcd, want] : minutes) {
        put8(kClock + 1, bcd);
        set_up(0, 0, 0);
        EXPECT_EQ(get8(kPlayRecords + 3), want) << int(bcd);
    }
}

// A start word is the ship in the high byte, the player in bit 0, the bits passed in r4 and bits
// for the stage. The first stage of loop 0 adds none, that of a later loop 0x14, and a later stage
// 0x34: ship 1 in stage 2 with r4 = 8 gives 0x013C.
TEST_F(PlayerSetUp, the_start_words_of_a_stage) {
    fake<0x06005F38>();
    fake<ps::callee::kScoreLine>();
    struct Case {
        u32 mode, stage, loop, switch_on, start_stage, ship_word, r4;
        std::vector<u32> words; // player 1's then player 2's
    };
    const Case cases[] = {
        {12, 3, 1, 0, 0, 0, 0, {0x0100, 0x0201}}, {6, 0, 0, 0, 0, 0, 0, {0x0100, 0x0201}},
        {6, 0, 1, 0, 0, 0, 0, {0x0114, 0x0215}},  {6, 3, 0, 1, 3, 0, 0, {0x0100, 0x0201}},
        {6, 3, 1, 1, 3, 0, 0, {0x0114, 0x0215}},  {6, 0, 0, 1, 3, 0, 0, {0x0134, 0x0235}},
        {6, 2, 0, 0, 0, 0x0001, 0x08, {0x023D}}, // only player 2 in play
        {6, 2, 0, 0, 0, 0x0020, 0x08, {0x013C}}, // only player 1
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kModeByte, c.mode);
        put32(kStageCounter, c.stage);
        put32(kLoopCounter, c.loop);
        // With the switch on, the selected stage counts as the first one, so stage 3 gets plain
        // words and stage 0 gets 0x34.
        put32(kStartStageSwitch, c.switch_on);
        put8(kStageSelectBytes, c.start_stage);
        put16(pl::kShipWord, c.ship_word);
        put_bytes(kShipBytes, {1, 2});
        call_on(f_06018A58, c.r4);
        std::vector<u32> words, scores;
        for (const Call& k : calls_to(0x06005F38)) {
            words.push_back(k.r6());
            EXPECT_EQ(k.r4(), ps::kShipHandler);
            // The slot follows the player bit: 14 for the first player, 15 for the second, even
            // when just one of them is started.
            EXPECT_EQ(k.r5(), 14u + (k.r6() & 1));
        }
        for (const Call& k : calls_to(ps::callee::kScoreLine))
            scores.push_back(k.r4());
        EXPECT_EQ(words, c.words) << c.mode << " " << c.stage << " " << c.loop << " " << c.switch_on;
        EXPECT_EQ(scores.size(), c.words.size());
        // The routine saves its argument on the stack, and the slot it uses there is part of what
        // is checked.
        EXPECT_EQ(get32(kStack - 12), c.r4);
    }
}

// The range is filled one byte beyond both ends, so a write outside the two bytes at 0x060BD9C0
// and the four at 0x060BD9E8 shows up. The registers left behind are checked too.
TEST_F(PlayerSetUp, the_play_resets_clear_only_their_bytes) {
    for (u32 a = 0x060BD9BF; a <= 0x060BD9EC; a++)
        put8(a, 0x5A);
    put_bytes(0x060BDF98, {1, 2, 3, 4});
    ctx.r[1] = 0x111;
    run(f_06019528);
    for (u32 a : {0x060BD9C0u, 0x060BD9C1u, 0x060BD9E8u, 0x060BD9E9u, 0x060BD9EAu, 0x060BD9EBu})
        EXPECT_EQ(get8(a), 0u) << std::hex << a;
    for (u32 a : {0x060BD9BFu, 0x060BD9C2u, 0x060BD9E7u, 0x060BD9ECu})
        EXPECT_EQ(get8(a), 0x5Au) << std::hex << a;
    EXPECT_EQ(ctx.r[0], 0x060BD9ECu);
    EXPECT_EQ(ctx.r[4], 0x060BD9ECu);
    EXPECT_EQ(ctx.r[5], 0x060BD9EAu);
    EXPECT_EQ(ctx.r[6], 0x060BD9C2u);
    EXPECT_EQ(ctx.r[7], 0u);
    EXPECT_EQ(ctx.r[1], 0x111u);
    EXPECT_EQ(ctx.t, 1u);
    run(f_0601955A);
    EXPECT_EQ(get16(0x060BDF9A), 0u);
    EXPECT_EQ(get8(0x060BDF98), 1u);
    EXPECT_EQ(get8(0x060BDF99), 2u);
    EXPECT_EQ(ctx.r[2], 0x060BDF9Au);
    EXPECT_EQ(ctx.r[3], 0u);
    EXPECT_EQ(get32(kStack - 4), 0u); // no stack use
}

// Runs the choice step with its drawing and sound callees stood in. The roster variables belong to
// the host program and not to emulated memory, so they are saved and put back around each test.
class ShipChoice : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<ps::callee::kChoiceCell>();
        fake<ps::callee::kCaption>();
        fake<cal::kSound>();
        // One mask per player, 0x0004 and 0x0008; a later case sets the first in the ship word to
        // keep the players on different ships.
        put_words(ps::masks::kRule, {0x0004, 0x0008});
        saved_enabled_ = roster::enabled;
        saved_arcade_ = roster::arcade;
        roster::enabled = false;
        roster::fourth[0] = roster::fourth[1] = false;
    }
    void TearDown() override {
        roster::enabled = saved_enabled_;
        roster::arcade = saved_arcade_;
        roster::fourth[0] = roster::fourth[1] = false;
        ShipsTest::TearDown();
    }
    // Returns the ship chosen, taken from r0; the new ship byte is left in memory for the test to
    // read.
    u32 step(u32 p, u32 current, u32 input) {
        g_calls.clear();
        ctx.r[5] = current;
        ctx.r[6] = input;
        call_on(f_06018B98, p);
        return ctx.r[0];
    }
    bool saved_enabled_ = false, saved_arcade_ = false;
};

// The step goes up for exactly 0x40 and down for the other inputs tried, 0xC0 and 0 included,
// wrapping between 1 and 3. The fold keeps the low two bits and turns 0 into 1, so 4 gives 1 and 6
// gives 2.
TEST_F(ShipChoice, cursor_step_and_fold) {
    struct Step {
        u32 value, input, out;
    };
    for (const Step& s : {Step{3, 0x40, 1}, Step{1, 0x80, 3}, Step{2, 0xC0, 1}, Step{2, 0x00, 1},
                          Step{2, 0x40, 3}, Step{0x102, 0x40, 0x103}}) {
        ctx.r[4] = s.value;
        ctx.r[5] = s.input;
        run(f_06018B68);
        EXPECT_EQ(ctx.r[0], s.out) << s.value << " " << s.input;
        EXPECT_EQ(ctx.r[4], s.out);
        EXPECT_EQ(ctx.r[6], 3u);
        EXPECT_EQ(ctx.r[7], 1u);
    }
    for (auto [v, out] : {std::pair<u32, u32>{0, 1}, {4, 1}, {7, 3}, {0xFFFFFFFF, 3}, {6, 2}}) {
        ctx.r[4] = v;
        run(f_06018B2C);
        EXPECT_EQ(ctx.r[0], out) << v;
    }
}

TEST_F(ShipChoice, without_a_direction_the_cell_blinks) {
    put_bytes(kShipBytes, {2, 3});
    // Bit 2 of the frame counter drives the blink: 0x04 has it set, 0x0B does not.
    for (u32 counter : {0x04u, 0x0Bu}) {
        put32(kPlayFrameCounter, counter);
        roster::fourth[0] = true;
        EXPECT_EQ(step(0, 2, 0x3F), 2u);
        ASSERT_EQ(order(), std::vector<u32>{ps::callee::kChoiceCell});
        EXPECT_EQ(g_calls[0].r6(), counter & 4);
        EXPECT_TRUE(roster::fourth[0]);
        EXPECT_EQ(get8(kShipBytes), 2u);
    }
}

// Going up from 1 meets the other player's ship 2. Where the ships must differ the result skips to
// 3; with 0x0030 it may stay at 2. The stored byte is 2 in each case.
TEST_F(ShipChoice, moves_keep_the_players_apart_by_the_ship_word) {
    struct Case {
        u32 ship_word, result, stored;
    };
    // Player 1 on ship 1, player 2 on ship 2, moving up.
    for (const Case& c : {Case{0x0000, 3, 2}, Case{0x0030, 2, 2}, Case{0x0034, 3, 2}}) {
        put16(pl::kShipWord, c.ship_word);
        put_bytes(kShipBytes, {1, 2});
        roster::fourth[0] = true;
        EXPECT_EQ(step(0, 1, 0x40), c.result) << c.ship_word;
        EXPECT_EQ(get8(kShipBytes), c.stored);
        EXPECT_FALSE(roster::fourth[0]);
        // The old cell is redrawn first, then the caption and the cell of the new ship, and the
        // sound comes last.
        const std::vector<u32> want{ps::callee::kChoiceCell, ps::callee::kCaption, ps::callee::kChoiceCell,
                                    cal::kSound};
        EXPECT_EQ(order(), want);
        EXPECT_EQ(g_calls[0].r6(), 1u);
        EXPECT_EQ(g_calls[1].r5(), c.result);
        EXPECT_EQ(g_calls[2].r5(), c.result);
        EXPECT_EQ(g_calls[2].r6(), 0u);
        EXPECT_EQ(g_calls[3].r4(), 7u);
    }
}

// The fourth ship is stored as ship 2 with a flag beside it. Going up from 3 therefore returns 2
// with the flag set, and the next step clears the flag again.
TEST_F(ShipChoice, the_fourth_ship_goes_through_the_roster) {
    roster::enabled = true;
    roster::arcade = true;
    put16(pl::kShipWord, 0x0000);
    put_bytes(kShipBytes, {3, 1});
    EXPECT_EQ(step(0, 3, 0x40), 2u);
    EXPECT_EQ(get8(kShipBytes), 2u);
    EXPECT_TRUE(roster::fourth[0]);
    EXPECT_EQ(step(0, 2, 0x40), 2u); // 1 is player 2's: skipped to 2
    EXPECT_FALSE(roster::fourth[0]);

    // Player 2 on the fourth ship counts apart from ship 2.
    roster::fourth[1] = true;
    put_bytes(kShipBytes, {1, 2});
    // Both players now hold the number 2, yet no skip happens, because the second player's flag
    // makes it a different ship.
    EXPECT_EQ(step(0, 1, 0x40), 2u);
    EXPECT_EQ(get8(kShipBytes), 2u);
    EXPECT_TRUE(roster::fourth[1]);
}

} // namespace
} // namespace stv_test
