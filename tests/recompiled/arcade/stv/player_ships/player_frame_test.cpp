// A player's frame in play: ship loss, the continue countdown, joining and the
// entry into play, the ship choice, and the players' step around them with the
// pause bit and the players-out check.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace mk = p_stv::ships::masks;

// Addresses for the three routines that are reached through pointers in memory. SetUp stores them
// in the pointers and fakes them, so calls made through those pointers land in the log.
constexpr u32 kFwFlags = 0x06031000, kFwStart = 0x06031100, kFwReport = 0x06031200;
constexpr u32 kShipWord = pl::kShipWord, kFlags = kGameFlags;

// Drives one player's frame routine with its callees faked. Most state sits in two words shared by
// both players, the ship word and the game flags, where each player has separate mask bits; the
// countdown count and tick are shared as well.
class PlayerFrame : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        // Each mask table has one word per player. The offer mask 0x0110 joins the out bit 0x0010
        // and the countdown bit 0x0100, and the choice request 0x1001 joins the choice bit and its
        // first-frame bit. The loss masks apply to the game flags, the others to the ship word.
        put_words(mk::kChoice, {0x1000, 0x2000});
        put_words(mk::kOut, {0x0010, 0x0020});
        put_words(mk::kHalt, {0x0008, 0x0008});
        put_words(mk::kCountdown, {0x0100, 0x0200});
        put_words(mk::kRule, {0x0004, 0x0004});
        put_words(mk::kOffer, {0x0110, 0x0220});
        put_words(mk::kLoss, {0x0100, 0x0200});
        put_words(mk::kChoiceStart, {0x0001, 0x0002});
        put_words(mk::kChoiceRequest, {0x1001, 0x2002});
        put_bytes(mk::kDefaultShip, {1, 3});
        put32(kInPlayService, kFwFlags);
        put32(kStartVector, kFwStart);
        put32(p_stv::service::kPlayReport, kFwReport);
        put32(ps::kTextPlane, 0x25E40000);
        put8(kModeByte, 6);
        fake<kFwFlags>();
        // The start routine's answer comes from admit at call time: 0 refuses the player, 1 lets
        // them in.
        fake<kFwStart>([this](SH2Context& c) { c.r[0] = admit; });
        fake<kFwReport>();
        fake<0x06005F38>();
        fake<0x060054A4>();
        fake<0x060054C2>();
        fake<0x060052CA>();
        fake<0x06005020>();
        fake<0x060194B8>();
        fake<0x06018B98>([this](SH2Context& c) { c.r[0] = choice_result; });
        fake<cal::kSound>();
        fake<ps::callee::kStatusRows>();
        fake<ps::callee::kScoreLine>();
        fake<ps::callee::kFullScreen>();
        fake<ps::callee::kTextAreaReset>();
        fake<ps::callee::kStatusText>();
        fake<ps::callee::kFill>();
        fake<ps::callee::kBlock2x2>();
        fake<ps::callee::kChoiceLabel>();
        fake<ps::callee::kCaption>();
        fake<ps::callee::kSoundSet>();
        fake<ps::callee::kMusic>();
        fake<ps::callee::kPrompt>();
    }
    // Runs player p's frame (0 or 1) with an empty call log, so the checks after it see this frame
    // only.
    void frame(u32 p) {
        g_calls.clear();
        call_on(f_06018C54, p);
    }
    static std::vector<u32> sounds() {
        std::vector<u32> out;
        for (const Call& c : calls_to(cal::kSound))
            out.push_back(c.r4());
        return out;
    }
    u32 admit = 0;
    u32 choice_result = 0;
};

// Sign-extends the stored word, so a count that has run out reads as 0xFFFFFFFF and not as 0xFFFF.
u32 countdown() {
    return u32(i32(i16(get16(kCountdownWord))));
}
u32 tick() {
    return u32(i32(i16(get16(ps::kCountdownTick))));
}

TEST_F(PlayerFrame, a_lost_ship_respawns_while_lives_remain) {
    put8(p_stv::kLives + 1, 2);
    put8(kShipBytes + 1, 3);
    // Both loss bits and some unrelated bits are set. Only player 2's 0x0200 may go, which leaves
    // 0x0121.
    put16(kFlags, 0x0321);
    put16(kShipWord, 0x1004);
    frame(1);
    EXPECT_EQ(get8(p_stv::kLives + 1), 1u);
    ASSERT_EQ(order(), std::vector<u32>{0x06005F38});
    EXPECT_EQ(g_calls[0].r4(), ps::kShipHandler);
    EXPECT_EQ(g_calls[0].r5(), 15u);
    // The high byte is the ship, 3, and the low byte 0x57 marks player 2's respawn. An entry into
    // play passes the same layout with 0x03 as its low byte.
    EXPECT_EQ(g_calls[0].r6(), 0x0357u);
    EXPECT_EQ(get16(kFlags), 0x0121u);
    EXPECT_EQ(get16(kShipWord), 0x1004u);
    EXPECT_EQ(get32(kStack - 32 - 12 + 4), 1u); // the report long, overwritten with p
}

TEST_F(PlayerFrame, the_last_ship_lost_goes_out_or_offers_a_continue) {
    struct Case {
        u32 mode, no_continue, lives, ship_word;
        std::vector<u32> calls;
        u32 ship_after;
    };
    // The expected ship words add up from single bits: 0x0050 is the out bit 0x10 with bit 6,
    // 0x0150 adds the countdown bit 0x0100, and 0x0518 is 0x0110 with the halt bit 0x0008 and the
    // pause bit 0x0400, without bit 6.
    const Case cases[] = {
        // Demonstration: out at once, no report; the players-out check finds player 2 still in.
        {12, 0, 0, 0x0000, {0x060054C2}, 0x0050},
        // No continue in a game: the report 0x20 + p as well.
        {6, 1, 0, 0x0000, {0x060054C2, kFwReport}, 0x0050},
        // A negative lives byte counts as none; with the halt mask set bit 6 stays clear.
        {6, 1, 0x80, 0x0008, {0x060054C2, kFwReport}, 0x0018},
        // A continue offered: flags byte 1, offer mask, count 9 and tick 120, rows redrawn.
        {6, 0, 0, 0x0000, {kFwFlags, ps::callee::kStatusRows}, 0x0150},
        // The halt mask set: the pause bit and the full-screen sequence too.
        {6, 0, 0, 0x0008, {kFwFlags, ps::callee::kFullScreen, ps::callee::kStatusRows}, 0x0518},
    };
    for (const Case& c : cases) {
        put8(kModeByte, c.mode);
        put32(ps::kNoContinue, c.no_continue);
        put8(p_stv::kLives, c.lives);
        put16(kFlags, 0x0100);
        put16(kShipWord, c.ship_word);
        // A count of 3 is neither the 9 of an offer nor a default, so the cases without an offer
        // can show that it was left alone.
        put16(kCountdownWord, 3);
        put8(kFirmwareStatusBuffer, 0);
        frame(0);
        EXPECT_EQ(order(), c.calls) << c.mode << " " << c.no_continue << " " << c.ship_word;
        EXPECT_EQ(get16(kShipWord), c.ship_after) << c.mode << " " << c.ship_word;
        EXPECT_EQ(get16(kFlags), 0x0100u) << "the loss bit stays";
        const bool offered = c.mode == 6 && c.no_continue == 0;
        EXPECT_EQ(countdown(), offered ? 9u : 3u);
        if (offered) {
            EXPECT_EQ(tick(), 120u);
            EXPECT_EQ(get8(kFirmwareStatusBuffer), 1u);
            EXPECT_EQ(g_calls[0].r4(), kFirmwareStatusBuffer);
            // The last call redraws the status rows and gets the player's index, 0.
            EXPECT_EQ(g_calls.back().r4(), 0u);
        } else if (c.mode == 6) {
            EXPECT_EQ(calls_to(kFwReport)[0].r4(), 0x20u);
        }
    }
}

TEST_F(PlayerFrame, a_player_simply_playing_changes_nothing) {
    // Everything set here belongs to player 2, so player 1's frame must neither act on it nor
    // clear it.
    put16(kShipWord, 0x2000); // player 2's choice mask only
    put16(kFlags, 0x0200);    // player 2's loss bit only
    put8(p_stv::kLives, 3);
    frame(0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kShipWord), 0x2000u);
    EXPECT_EQ(get16(kFlags), 0x0200u);
    EXPECT_EQ(get8(p_stv::kLives), 3u);
}

// An untouched countdown: count 8 in frame 122, then every 92 frames, run out in 950.
TEST_F(PlayerFrame, an_untouched_countdown_steps_every_92_frames_and_runs_out) {
    put8(p_stv::kLives, 0);
    put16(kFlags, 0x0100);
    put16(kShipWord, 0x0020); // player 2 out, so the check stops the play at the end
    // This frame makes the offer and sets count 9 and tick 120. Frame 1 of the loop is the first
    // one that counts down.
    frame(0);
    std::vector<u32> steps;
    u32 ran_out = 0;
    for (u32 f = 1; f <= 960 && ran_out == 0; f++) {
        const u32 before = countdown();
        frame(0);
        if (countdown() != before) steps.push_back(f);
        if ((get16(kShipWord) & 0x0100) == 0) ran_out = f;
    }
    ASSERT_GE(steps.size(), 9u);
    // The tick goes from 120 to 0 in frame 120 and to 0xFFFF in frame 121; frame 122 finds it
    // negative, lowers the count and sets the tick to 90. From 90 the same path takes 92 frames,
    // giving 214. The ninth step, in 858, stores 0, and the next, in 950, goes below 0 and runs
    // the countdown out.
    EXPECT_EQ(steps[0], 122u);
    EXPECT_EQ(steps[1], 214u);
    EXPECT_EQ(steps[8], 858u);
    EXPECT_EQ(ran_out, 950u);
    // The run-out frame: flags byte 0, pause bit from bits 8-9, the play
    // stopped, the record appended and the report made last.
    EXPECT_EQ(get8(kFirmwareStatusBuffer), 0u);
    // Player 1's countdown bit is gone, both out bits and bit 6 remain, and 0x80 is the bit that
    // stops the play.
    EXPECT_EQ(get16(kShipWord), 0x00F0u);
    // Stopping the play reuses the countdown word: 720 replaces the count that ran out.
    EXPECT_EQ(get16(kCountdownWord), 720u);
    const std::vector<u32> tail{
        kFwFlags,           kFwFlags,   kFwReport, ps::callee::kTextAreaReset, ps::callee::kSoundSet,
        ps::callee::kMusic, 0x060054C2, kFwReport};
    EXPECT_EQ(order(), tail);
    EXPECT_EQ(g_calls.back().r4(), 0x20u);
    EXPECT_EQ(sounds().size(), 0u);
}

// Both players offered in the same frame share one countdown: player 2's
// runs out 91 frames after player 1's.
TEST_F(PlayerFrame, a_shared_countdown_runs_out_for_player_two_91_frames_later) {
    // Both players start out and in the countdown, with the count and tick an offer would set.
    put16(kShipWord, 0x0330);
    put16(kCountdownWord, 9);
    put16(ps::kCountdownTick, 120);
    u32 out[2] = {0, 0};
    for (u32 f = 1; f <= 1100 && out[1] == 0; f++) {
        // Player 1 must run before player 2, as in the real step: while player 1 counts down, only
        // that call moves the shared tick.
        for (u32 p = 0; p < 2; p++) {
            frame(p);
            if (out[p] == 0 && (get16(kShipWord) & (0x0100u << p)) == 0) out[p] = f;
        }
    }
    EXPECT_EQ(out[0], 950u);
    // Once player 1's bit is cleared in frame 950, player 2 lowers the tick in that same frame,
    // from 90 to 89. It reaches 0 in 1039 and 0xFFFF in 1040, and the step in 1041 finds the count
    // below 0 again.
    EXPECT_EQ(out[1], 1041u);
    EXPECT_EQ(get16(kShipWord) & 0x0080, 0x0080u); // both out now: the play stopped
}

TEST_F(PlayerFrame, countdown_inputs_and_the_shared_countdown) {
    struct Case {
        const char* name;
        u32 p, ship_word, pressed, admit, event, c, t;
        u32 c_after, t_after;
        std::vector<u32> sounds;
        size_t rows;
    };
    // A button press skips a count only below 8. The skip sets the tick to 90 and the same frame
    // lowers it to 89, while a step from a tick of 0xFFFF leaves 90. The board event puts the
    // count back to 9 with no sound. Player 2 changes neither word while player 1 counts down, and
    // redraws the rows only on a tick of 90.
    const Case cases[] = {
        {"start refused: the other steps still run", 0, 0x0110, 0x0009, 0, 0, 7, 40, 6, 89, {5}, 1},
        {"board event holds the count", 0, 0x0110, 0x0001, 0, 1, 5, 40, 9, 90, {}, 1},
        {"no skip at 8", 0, 0x0110, 0x0001, 0, 0, 8, 40, 8, 39, {}, 0},
        {"skip at 7", 0, 0x0110, 0x0004, 0, 0, 7, 40, 6, 89, {5}, 1},
        {"player 2 follows when the tick is 90", 1, 0x0330, 0, 0, 0, 4, 90, 4, 90, {}, 1},
        {"player 2 leaves the tick alone", 1, 0x0330, 0, 0, 0, 4, 55, 4, 55, {}, 0},
        {"a count step", 0, 0x0110, 0, 0, 0, 4, 0xFFFF, 3, 90, {5}, 1},
        // The count is a signed word, judged by the word stored: 0x8000 lowers to 0x7FFF.
        {"skip at 0x8000", 0, 0x0110, 0x0004, 0, 0, 0x8000, 40, 0x7FFF, 89, {5}, 1},
        {"a count step from 0x8000", 0, 0x0110, 0, 0, 0, 0x8000, 0xFFFF, 0x7FFF, 90, {5}, 1},
    };
    for (const Case& c : cases) {
        put16(kShipWord, c.ship_word);
        put16(kInputPressed + 2 * c.p, c.pressed);
        admit = c.admit;
        put8(kStartEventByte, c.event);
        put16(kCountdownWord, c.c);
        put16(ps::kCountdownTick, c.t);
        frame(c.p);
        EXPECT_EQ(countdown(), c.c_after) << c.name;
        EXPECT_EQ(tick(), c.t_after) << c.name;
        EXPECT_EQ(sounds(), c.sounds) << c.name;
        EXPECT_EQ(calls_to(ps::callee::kStatusRows).size(), c.rows) << c.name;
        // No case here ends the countdown, so the ship word must come out as it went in.
        EXPECT_EQ(get16(kShipWord), c.ship_word) << c.name;
        // Only the start bit, 0x0008, asks the start routine; the other buttons do not.
        EXPECT_EQ(calls_to(kFwStart).size(), (c.pressed & 8) ? 1u : 0u) << c.name;
    }
}

TEST_F(PlayerFrame, a_skip_at_zero_runs_the_countdown_out_without_sound) {
    put8(kModeByte, 6);
    put16(kShipWord, 0x0110);
    put16(kInputPressed, 0x0002);
    // The skip lowers 0 to 0xFFFF, which counts as run out in the same frame. Player 2 is not out,
    // so the play goes on and the count stays at -1 where a stop would have written 720.
    put16(kCountdownWord, 0);
    frame(0);
    EXPECT_EQ(countdown(), 0xFFFFFFFFu);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(get16(kShipWord), 0x0010u);
    EXPECT_EQ(order().back(), kFwReport);
}

TEST_F(PlayerFrame, a_continue_taken_restarts_the_shared_countdown_and_enters_with_the_ship) {
    put16(kShipWord, 0x0730); // both in the countdown, the pause bit set
    put16(kFlags, 0x0300);
    put16(kInputPressed + 2, 0x0008);
    admit = 1;
    put8(kShipBytes + 1, 0x06); // folded to 2
    put16(kCountdownWord, 3);
    put16(ps::kCountdownTick, 10);
    frame(1);
    // Player 1 is still being offered a continue, so the shared countdown starts afresh for the
    // player who remains.
    EXPECT_EQ(countdown(), 9u);
    EXPECT_EQ(tick(), 120u);
    // From 0x0730, player 2's 0x0220 and the pause bit 0x0400 go. Player 1's 0x0110 must survive.
    EXPECT_EQ(get16(kShipWord), 0x0110u); // offer mask and pause bit cleared
    EXPECT_EQ(get16(kFlags), 0x0100u);    // player 2's loss bit cleared
    EXPECT_EQ(get8(kShipBytes + 1), 2u);
    const std::vector<u32> want{kFwFlags,
                                kFwStart,
                                ps::callee::kTextAreaReset,
                                0x060054A4,
                                0x060054C2,
                                kFwReport,
                                ps::callee::kStatusText,
                                0x06005F38,
                                ps::callee::kScoreLine,
                                0x060194B8};
    EXPECT_EQ(order(), want);
    EXPECT_EQ(calls_to(kFwReport)[0].r4(), 0x21u);
    // The text plane's base plus 0xBC, the place used for player 2.
    EXPECT_EQ(calls_to(ps::callee::kStatusText)[0].r4(), 0x25E400BCu);
    EXPECT_EQ(calls_to(ps::callee::kStatusText)[0].r5(), 4u);
    // Ship 2 in the high byte and player 2's 0x03 in the low byte.
    EXPECT_EQ(calls_to(0x06005F38)[0].r6(), 0x0203u);
    EXPECT_EQ(calls_to(0x06005F38)[0].r5(), 15u);
    const Call setup = calls_to(0x060194B8)[0];
    EXPECT_EQ(setup.r4(), 1u);
    EXPECT_EQ(setup.r5(), 1u);
    // The set-up call gets the folded ship, 2, and not the 6 that was stored before.
    EXPECT_EQ(setup.r6(), 2u);
    EXPECT_EQ(get8(kCounterRedraw), 1u);
}

TEST_F(PlayerFrame, the_out_state_and_joining) {
    struct Case {
        const char* name;
        u32 pressed, flags, admit, ship_word;
        bool joins;
        u32 ship_after;
    };
    // Joining from 0x0450 clears 0x10, 0x40 and 0x400 and then sets 0x1001. From 0x0070 only 0x10
    // goes, because player 2's out bit 0x20 keeps bit 6 set, so the result is 0x0060 with 0x1001.
    const Case cases[] = {
        {"no start", 0x0007, 0, 1, 0x0010, false, 0x0010},
        {"joining forbidden", 0x0008, 0x0020, 1, 0x0010, false, 0x0010},
        {"start refused", 0x0008, 0, 0, 0x0010, false, 0x0010},
        // Joining: out mask and pause bit cleared, the choice requested; bit 6
        // goes only when neither of bits 4-5 is left.
        {"join", 0x0008, 0, 1, 0x0450, true, 0x1001},
        {"join beside an out player", 0x0008, 0, 1, 0x0070, true, 0x1061},
    };
    for (const Case& c : cases) {
        put16(kShipWord, c.ship_word);
        // The loss bit is set in each case so that a join can be seen to clear it.
        put16(kFlags, c.flags | 0x0100);
        put16(kInputPressed, c.pressed);
        admit = c.admit;
        put8(kShipBytes, 3);
        put8(kFirmwareStatusBuffer, 1);
        frame(0);
        EXPECT_EQ(get8(kFirmwareStatusBuffer), 0u) << c.name;
        EXPECT_EQ(g_calls[0].address, kFwFlags) << c.name;
        EXPECT_EQ(get16(kShipWord), c.ship_after) << c.name;
        EXPECT_EQ(calls_to(ps::callee::kTextAreaReset).size(), c.ship_word & 0x400 ? 1u : 0u) << c.name;
        EXPECT_EQ(calls_to(kFwStart).size(), (c.pressed & 8) && !c.flags ? 1u : 0u) << c.name;
        if (!c.joins) {
            // A player who stays out makes only the flags call, plus the start call when start was
            // pressed and joining was allowed.
            EXPECT_EQ(g_calls.size(), (c.pressed & 8) && !c.flags ? 2u : 1u) << c.name;
            continue;
        }
        // Joining leads to the ship choice and not straight into play, so the old ship 3 is
        // dropped, and neither a ship is created nor the score line drawn.
        EXPECT_EQ(get8(kShipBytes), 0u);
        EXPECT_EQ(get16(kFlags), 0u);
        EXPECT_TRUE(calls_to(0x06005F38).empty());
        EXPECT_TRUE(calls_to(ps::callee::kScoreLine).empty());
        const Call setup = calls_to(0x060194B8)[0];
        EXPECT_EQ(setup.r5(), 1u);
        EXPECT_EQ(setup.r6(), 0u);
    }
}

TEST_F(PlayerFrame, the_first_choice_frame_keeps_the_players_apart_by_the_ship_word) {
    struct Case {
        u32 ship_word, other_ship;
        u32 ship;
    };
    // The players are kept apart when bits 4-5 are both clear or when the rule bit 0x0004 is set.
    // In 0x2012 player 1 is out and the rule bit is clear, so both may have ship 3.
    const Case cases[] = {
        {0x2002, 3, 1}, // player 2's default 3 taken by player 1: 3 wraps to 1
        {0x2012, 3, 3}, // bits 4-5 not clear, mask word clear: the default kept
        {0x2016, 3, 1}, // the mask word set: apart again
        {0x2002, 1, 3}, // different ships
    };
    for (const Case& c : cases) {
        put16(kShipWord, c.ship_word);
        put8(kShipBytes, c.other_ship);
        put8(kShipBytes + 1, 0);
        // A value no default or wrap can give, so finding it in the ship byte proves that the
        // choice step's result was stored.
        choice_result = 0x77;
        frame(1);
        // Bit 0x0002 marks player 2's first choice frame and is used up here, so the set-up of
        // count and tick happens once.
        EXPECT_EQ(get16(kShipWord), c.ship_word & ~2u);
        // Each player's count and tick sit 4 bytes apart; offset 4 is player 2's.
        EXPECT_EQ(get16(ps::kChoiceCount + 4), 10u);
        EXPECT_EQ(get16(ps::kChoiceTick + 4), 0u);
        ASSERT_EQ(calls_to(ps::callee::kCaption).size(), 1u);
        EXPECT_EQ(calls_to(ps::callee::kCaption)[0].r5(), c.ship) << c.ship_word << " " << c.other_ship;
        // The choice step gets r4 as received and the signed repeat byte; its result is stored.
        const Call step = calls_to(0x06018B98)[0];
        EXPECT_EQ(step.r4(), 1u);
        EXPECT_EQ(step.r5(), c.ship);
        EXPECT_EQ(get8(kShipBytes + 1), 0x77u);
    }
}

TEST_F(PlayerFrame, the_choice_is_confirmed_by_a_button_or_by_the_stage) {
    struct Case {
        u32 pressed, flags;
    };
    // Either input confirms, even in the first choice frame: a button press, or game flag 0x0020,
    // the same flag that forbids joining.
    for (const Case& c : {Case{0x0001, 0}, Case{0, 0x0020}}) {
        put16(kShipWord, 0x1001);
        put16(kFlags, c.flags);
        put16(kInputPressed, c.pressed);
        frame(0);
        EXPECT_EQ(get16(kShipWord), 0u);
        // The choice step is absent from the list: a confirming frame uses the ship already shown
        // and does not let the step change it.
        const std::vector<u32> want{
            ps::callee::kChoiceLabel, ps::callee::kCaption, cal::kSound, 0x06005F38,
            ps::callee::kFill,        0x060052CA,           0x06005020,  ps::callee::kScoreLine};
        EXPECT_EQ(order(), want);
        EXPECT_EQ(sounds(), std::vector<u32>{0x8008});
        // Ship 1, player 1's default, over player 1's low byte 0x02.
        EXPECT_EQ(calls_to(0x06005F38)[0].r6(), 0x0102u);
        const Call fill = calls_to(ps::callee::kFill)[0];
        // The area cleared starts 4 bytes into the text plane.
        EXPECT_EQ(fill.r4(), 0x25E40004u);
        EXPECT_EQ(fill.r5(), 0xCA00u);
        EXPECT_EQ(fill.r6(), 12u);
        EXPECT_EQ(fill.r7(), 4u);
        EXPECT_EQ(calls_to(0x060052CA)[0].r5(), 1u);
        EXPECT_TRUE(calls_to(ps::callee::kBlock2x2).empty());
    }
}

// Nobody confirms: count 9 in frame 2, then every 92 frames; frame 922 confirms.
TEST_F(PlayerFrame, an_unconfirmed_choice_runs_its_time_and_confirms_itself) {
    put16(kShipWord, 0x1001);
    choice_result = 1;
    std::vector<std::pair<u32, u32>> counts;
    u32 confirmed = 0;
    for (u32 f = 0; f <= 930 && confirmed == 0; f++) {
        frame(0);
        for (const Call& c : calls_to(ps::callee::kBlock2x2))
            counts.push_back({f, (c.r5() - 0xCBC0) / 4});
        if ((get16(kShipWord) & 0x1000) == 0) confirmed = f;
    }
    ASSERT_EQ(counts.size(), 10u);
    // The first frame sets count 10 and tick 0; frame 1 stores tick 0xFFFF and frame 2 steps to 9.
    // With a tick of 90, each later step takes 92 frames: 0 is reached in 2 + 9 * 92 = 830 and
    // passed in 922.
    EXPECT_EQ(counts[0], std::make_pair(2u, 9u));
    EXPECT_EQ(counts[1], std::make_pair(94u, 8u));
    EXPECT_EQ(counts[9], std::make_pair(830u, 0u));
    EXPECT_EQ(calls_to(ps::callee::kFill).size(), 1u);
    EXPECT_EQ(confirmed, 922u);
    // Running out of time sets the button bit in the input word itself, so the choice then ends by
    // the same path as a real press.
    EXPECT_EQ(get16(kInputPressed) & 1, 1u);
    EXPECT_EQ(calls_to(ps::callee::kBlock2x2).size(), 0u);
}

TEST_F(PlayerFrame, the_choice_time_runs_out_by_the_count_it_stores) {
    struct Case {
        u32 count, stored;
        bool time_up;
    };
    const Case cases[] = {{1, 0, false}, {0, 0xFFFF, true}, {0x8000, 0x7FFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.count);
        // The first-frame bit is left out, or the frame would set the count and tick again and
        // overwrite the values under test.
        put16(kShipWord, 0x1000);
        put16(kInputPressed, 0);
        put16(ps::kChoiceCount, c.count);
        // A tick already below 0 makes this very frame step the count.
        put16(ps::kChoiceTick, 0xFFFF);
        choice_result = 1;
        frame(0);
        EXPECT_EQ(get16(ps::kChoiceCount), c.stored);
        EXPECT_EQ(get16(ps::kChoiceTick), 90u);
        EXPECT_EQ(get16(kInputPressed) & 1, c.time_up ? 1u : 0u);
        const auto cells = calls_to(ps::callee::kBlock2x2);
        ASSERT_EQ(cells.size(), c.time_up ? 0u : 1u);
        if (!c.time_up) {
            // The character number is not cut to 16 bits: a count of 0x7FFF gives 0xCBC0 + 0x1FFFC
            // = 0x2CBBC.
            EXPECT_EQ(cells[0].r5(), 0xCBC0u + 4 * c.stored);
        }
    }
}

TEST_F(PlayerFrame, the_pause_bit_follows_the_countdown_bits) {
    // Pause bit 0x0400 is set while bit 8 or 9 is set and cleared when neither is; the choice bits
    // 0x1000 and 0x2000 have no say.
    const std::pair<u32, u32> cases[] = {{0x1100, 0x1500}, {0x2600, 0x2600}, {0x1400, 0x1000}, {0, 0}};
    for (auto [before, after] : cases) {
        put16(kShipWord, before);
        run(f_06019456);
        EXPECT_EQ(get16(kShipWord), after) << before;
    }
}

TEST_F(PlayerFrame, the_players_out_check) {
    struct Case {
        u32 mode, before, after, r0;
        bool sequence;
    };
    // The play stops only when both out bits are set and no countdown bit is: 0x3130 still has
    // player 1 counting, and 0x3010 has player 2 in. The result is -1 in r0 for a stop and 0
    // otherwise. Mode 12 stops too, but sets flag bit 0 and leaves out the report and the music.
    const Case cases[] = {
        {6, 0x3030, 0x30B0, 0xFFFFFFFF, true}, {6, 0x3130, 0x3130, 0, false},
        {6, 0x3010, 0x3010, 0, false},         {12, 0x0030, 0x00B0, 0xFFFFFFFF, false},
        {6, 0x00B0, 0x00B0, 0xFFFFFFFF, true}, // found again: the sequence again
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kModeByte, c.mode);
        put16(kShipWord, c.before);
        put16(kFlags, 0x0080);
        put16(kCountdownWord, 5);
        run(f_060193F4);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(get16(kShipWord), c.after) << c.before;
        EXPECT_EQ(ctx.r[0], c.r0) << c.before;
        EXPECT_EQ(get16(kFlags), c.mode == 12 ? 0x0081u : 0x0080u);
        if (c.sequence) {
            const std::vector<u32> want{kFwReport, ps::callee::kTextAreaReset, ps::callee::kSoundSet,
                                        ps::callee::kMusic};
            EXPECT_EQ(order(), want);
            EXPECT_EQ(g_calls[0].r4(), 1u);
            EXPECT_EQ(g_calls[2].r4(), 9u);
            EXPECT_EQ(g_calls[3].r4(), 0x806Au);
            EXPECT_EQ(get16(kCountdownWord), 720u);
        } else {
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(get16(kCountdownWord), 5u);
        }
    }
}

// Tests the routine that calls both players' frames. The frame routine itself is faked here, so
// only its order, its arguments and the work around it are checked.
class PlayerStep : public PlayerFrame {
  protected:
    void SetUp() override {
        PlayerFrame::SetUp();
        fake<0x06018C54>();
    }
    void step() {
        g_calls.clear();
        // The pair around the run checks that the routine gives back the registers it must
        // preserve, so nothing may come between them and the call.
        mark_saved();
        run(f_060193B8);
        expect_saved();
    }
};

TEST_F(PlayerStep, the_step_runs_both_players_then_the_prompt_then_the_repeat) {
    // With the pause bit set the step also makes the flags call and draws the prompt. The second
    // step, without the bit, shows that both are left out.
    put16(kShipWord, 0x0400);
    put8(kPlayer1Pressed, 0x40);
    put8(kPlayer2Pressed, 0x80);
    step();
    const std::vector<u32> want{0x06018C54, 0x06018C54, kFwFlags, ps::callee::kPrompt};
    EXPECT_EQ(order(), want);
    EXPECT_EQ(g_calls[0].r4(), 0u);
    EXPECT_EQ(g_calls[1].r4(), 1u);
    EXPECT_EQ(g_calls[2].r4(), kFirmwareStatusBuffer);
    EXPECT_EQ(g_calls[3].r4(), 1u);
    EXPECT_EQ(get8(kRepeat1), 0x40u);
    EXPECT_EQ(get8(kRepeat2), 0x80u);
    // A fresh press passes straight through to the repeat byte and loads the counter with the
    // 16-frame delay.
    EXPECT_EQ(get8(ps::pad::kCounter1), 16u);

    put16(kShipWord, 0x0000);
    step();
    EXPECT_EQ(order(), (std::vector<u32>{0x06018C54, 0x06018C54}));

    // Stopped: nothing at all, not even the repeat.
    put16(kShipWord, 0x0480);
    put8(kPlayer1Pressed, 0x11);
    put8(ps::pad::kCounter1, 5);
    step();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kRepeat1), 0x40u);
    EXPECT_EQ(get8(ps::pad::kCounter1), 5u);
    EXPECT_EQ(get32(kStack - 4), kReturn);
}

TEST_F(PlayerStep, a_stop_by_player_one_still_runs_player_two) {
    // Stands in for a frame in which player 1 stops the play. The stop bit is read before the
    // players run, so player 2 still gets this step and the next one does nothing.
    fake<0x06018C54>([](SH2Context& c) {
        if (c.r[4] == 0) put16(pl::kShipWord, get16(pl::kShipWord) | 0x80);
    });
    step();
    EXPECT_EQ(order(), (std::vector<u32>{0x06018C54, 0x06018C54}));
    step();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(PlayerStep, a_held_input_repeats_after_16_frames_then_every_2) {
    std::vector<u32> repeats;
    for (u32 f = 0; f <= 24; f++) {
        // The release falls between the repeats of frames 20 and 22. The loop runs on to 24 to
        // show that none follows.
        if (f == 21)
            put8(kPadHeld, 0);
        else
            put8(kPadHeld, 0x40);
        // No new press is given, so a repeat byte other than 0 can come only from the held input.
        put8(kPlayer1Pressed, 0);
        step();
        if (get8(kRepeat1) != 0) repeats.push_back(f);
    }
    EXPECT_EQ(repeats, (std::vector<u32>{16, 18, 20}));
    // Player 2's held byte rides in the stack word below the caller's r15.
    put8(kPlayer2Held, 0x33);
    step();
    // A stopped step leaves the return address in this same word; a full step overwrites it with
    // the held byte.
    EXPECT_EQ(get32(kStack - 4), 0x33u);
}

} // namespace
} // namespace stv_test
