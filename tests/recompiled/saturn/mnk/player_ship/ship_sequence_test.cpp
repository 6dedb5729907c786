// The player step and the ship sequence: lost ships, the shared continue
// countdown, joining, the in-play ship choice, and the game-over test.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

// A press is held in two places, these pad words and the kInputPressed words, and a used Start has
// to leave both.
constexpr u32 kPad0Pressed = kPadState + pad_word::kPressed;
constexpr u32 kPad1Pressed = kPadState + kPadStateSize + pad_word::kPressed;

// Runs the sequence for one player at a time against known mask tables. The ship word holds who is
// out, counting down or choosing, the player flags hold the lost ships, and one countdown is
// shared by both players.
class Sequence : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        // Calls to these entries are logged, so tests can compare their order and arguments
        // through called() and calls_to().
        record<se::kPadRepeat, se::kCaption, se::kStatusRowText, se::kPrintCredits, se::kScoreLabel,
               se::kNewPlayer, se::kPlayScreenReload, se::kCloseFiles, entry::kSelectSoundBank, se::kMusic,
               se::kContinueDisplay, se::kShowCountdown, se::kTakeCredit, se::kShipFolder, se::kStreamRead,
               se::kShipIcon, se::kShipText, se::kChoiceLabel, se::kGlyph, se::kFileGroup, se::kFillArea,
               entry::kSoundRequest>();
        put_bytes(kFirstShipTable, {2, 1});
        // Each table has one word per player. Combined masks must agree with their parts: 0x0110
        // is out 0x0010 plus countdown 0x0100, and 0x1004 is the choosing bit 0x1000 plus the
        // start bit 0x0004. The lost-ship masks apply to the player flags and the choice-start
        // masks to the ship word, so 0x0008 means different things in the two words.
        put_words(kPlayerBitTable, {0x1000, 0x2000});
        put_words(kOutOfPlayMask, {0x0010, 0x0020});
        put_words(kPartnerOutMask, {0x0020, 0x0010});
        put_words(kCountdownMask, {0x0100, 0x0200});
        put_words(kShipClashMask, {0x0800, 0x0800});
        put_words(kContinueOfferMask, {0x0110, 0x0220});
        put_words(kShipLostMask, {0x0008, 0x0010});
        put_words(kChoiceStartMask, {0x0004, 0x0008});
        put_words(kChoiceRequestMask, {0x1004, 0x2008});
        put_bytes(kModeByte, {6});
        put_bytes(kCreditCount, {3});
    }
    void ship_word(u32 v) { put16(kShipWord, v); }
    u32 ship_word() const { return get16(kShipWord); }
    void flags(u32 v) { put16(kPlayerFlags, v); }
    u32 flags() const { return get16(kPlayerFlags); }
    void press(u32 p, u32 buttons) { put16(kInputPressed + 2 * p, buttons); }
    u32 input(u32 p) const { return get16(kInputPressed + 2 * p); }
    // Both words are signed. A timer of -1 means the current digit has run out, and the next frame
    // acts on it.
    void countdown(i32 digit, i32 timer) {
        put16(kContinueCount, u32(digit));
        put16(kContinueTimer, u32(timer));
    }
    i32 digit() const { return i16(get16(kContinueCount)); }
    i32 timer() const { return i16(get16(kContinueTimer)); }
    void sequence(u32 p) { run(f_0601B1FC, p); }
    u32 activation(u32 p) const { return get16(slot_at(kShipSlot0 + p) + slot::kStartWord); }
    // Checks the handler as well as the first byte, so a slot taken by some other object does not
    // count as this player's ship.
    bool active(u32 p) const {
        const u32 at = slot_at(kShipSlot0 + p);
        return get8(at) == 1 && get32(at + slot::kHandler) == kShipHandler;
    }
};

TEST_F(Sequence, game_over_test_by_ship_word_and_mode) {
    struct Case {
        const char* name;
        u32 word;
        u8 mode;
        u32 want_word, want_flags;
        bool ends, full_work;
    };
    // The game ends when both out bits (0x0030) are set and neither countdown bit (0x0300) is.
    // Mode 14 sets the game-over bit and flag 1 but skips the reload, the sound and the count.
    const Case cases[] = {
        {"both out, no countdown", 0x0030, 6, 0x00B0, 0, true, true},
        {"player 0 still counting down", 0x0130, 6, 0x0130, 0, false, false},
        {"player 1 still counting down", 0x0230, 6, 0x0230, 0, false, false},
        {"player 0 in play", 0x0020, 6, 0x0020, 0, false, false},
        {"player 1 in play, no countdown", 0x0010, 6, 0x0010, 0, false, false},
        {"demonstration ends at once", 0x0030, 14, 0x00B0, 1, true, false},
        {"game-over bit already set: the work again", 0x00B0, 6, 0x00B0, 0, true, true},
        {"other bits kept", 0x8C31 & ~0x0400, 7, (0x8C31 & ~0x0400) | 0x80, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kModeByte, {c.mode});
        ship_word(c.word);
        // The marker 0x1234 shows whether the count was written. The full work reuses this word,
        // the continue digit during play, and stores 720 in it.
        put16(kContinueCount, 0x1234);
        run(f_0601B8D6);
        EXPECT_EQ(ship_word(), c.want_word);
        EXPECT_EQ(flags(), c.want_flags);
        // The result is -1 when the game is over and 0 when it goes on.
        EXPECT_EQ(ctx.r[0], c.ends ? 0xFFFFFFFFu : 0u);
        if (c.full_work) {
            EXPECT_EQ(called(), (std::vector<u32>{se::kPlayScreenReload, se::kCloseFiles,
                                                  entry::kSelectSoundBank, se::kMusic}));
            EXPECT_EQ(calls_to(entry::kSelectSoundBank)[0].r4, 9u);
            EXPECT_EQ(calls_to(se::kMusic)[0].r4, 0x806Au);
            EXPECT_EQ(get16(kContinueCount), 720u);
        } else {
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(get16(kContinueCount), 0x1234u);
        }
    }
}

TEST_F(Sequence, caption_bit_follows_the_countdown_bits) {
    // Bit 0x0400 is worked out afresh from 0x0300, whatever it was before: 0x0400 alone is
    // cleared, and 0x1234 gains it through 0x0200. The other bits pass through unchanged.
    const std::pair<u32, u32> cases[] = {{0x0200, 0x0600}, {0x0400, 0x0000},           {0x0700, 0x0700},
                                         {0x0100, 0x0500}, {0xF8FF, 0xF8FF & ~0x0400}, {0x1234, 0x1634}};
    for (auto [before, after] : cases) {
        SCOPED_TRACE(before);
        ship_word(before);
        run(f_0601B936);
        EXPECT_EQ(ship_word(), after);
    }
}

// The caption bit is set as well, so the empty call list shows that the game-over test comes
// before the caption and the pad repeat.
TEST_F(Sequence, player_step_stops_at_game_over) {
    ship_word(kGameOver | kCaptionBit);
    run(f_0601B8A4);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Sequence, player_step_prints_the_caption_after_both_sequences) {
    // Player 0 is counting down alone at the end of its count: its give-up
    // leaves player 1's countdown, so the caption is up for the print.
    ship_word(0x0330);
    // Timer -1 makes this frame lower digit 0 to -1, which is player 0's give-up.
    countdown(0, -1);
    run(f_0601B8A4);
    EXPECT_EQ(ship_word() & 0x0700, 0x0600u);
    const std::vector<u32> all = called();
    ASSERT_GE(all.size(), 2u);
    // Just the last two calls are compared, because the sequences before them make calls of their
    // own.
    EXPECT_EQ(std::vector<u32>(all.end() - 2, all.end()), (std::vector<u32>{se::kCaption, se::kPadRepeat}));
    EXPECT_EQ(calls_to(se::kCaption)[0].r4, 1u);

    // With no countdown bit in the ship word there is no caption, but the pad repeat still runs.
    SetUp();
    run(f_0601B8A4);
    EXPECT_EQ(called(), std::vector<u32>{se::kPadRepeat});
}

TEST_F(Sequence, a_lost_ship_with_lives_left_is_replaced) {
    for (u32 p : {0u, 1u}) {
        SCOPED_TRACE(p);
        SetUp();
        put_bytes(kLives + p, {2});
        put_bytes(kShipChoice + p, {3});
        flags(0x0018 | 0x0100);
        sequence(p);
        EXPECT_EQ(get8(kLives + p), 1u);
        EXPECT_TRUE(active(p));
        // The start word carries the ship number in its high byte and the player in bit 0: ship 3
        // gives 0x0356 or 0x0357.
        EXPECT_EQ(activation(p), 0x0356u | p);
        // Only the player's own lost bit goes. From 0x0118, player 0 leaves 0x0110 and player 1
        // leaves 0x0108.
        EXPECT_EQ(flags(), (0x0118u & ~(p ? 0x0010u : 0x0008u)));
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(Sequence, the_last_ship_lost_offers_a_continue_or_ends_the_game) {
    struct Case {
        const char* name;
        u32 word;
        i8 lives;
        u8 mode, credits;
        u32 no_continue;
        u32 want_word;
        std::vector<u32> calls;
        i32 want_digit;
    };
    // A continue needs mode 6, a credit and the option word at 0. The result 0x0150 is out 0x0010,
    // one player out 0x0040 and countdown 0x0100. With the partner out as well, 0x0040 is missing
    // and the caption bit 0x0400 is set. With no offer and both out, game over follows in the same
    // call.
    const Case cases[] = {
        {"continue in the status rows", 0x0000, 0, 6, 3, 0, 0x0150, {se::kShowCountdown}, 9},
        {"continue full-screen with the partner out",
         0x0020,
         0,
         6,
         3,
         0,
         0x0530,
         {se::kContinueDisplay, se::kShowCountdown},
         9},
        {"negative lives", 0x0000, -3, 6, 0xFF, 0, 0x0150, {se::kShowCountdown}, 9},
        {"no credits: out, the partner plays", 0x0000, 0, 6, 0, 0, 0x0050, {}, 4},
        {"continue option off", 0x0000, 0, 6, 3, 1, 0x0050, {}, 4},
        {"not in mode 6", 0x0000, 0, 7, 3, 0, 0x0050, {}, 4},
        {"both out: game over",
         0x0020,
         0,
         6,
         0,
         0,
         0x00B0,
         {se::kPlayScreenReload, se::kCloseFiles, entry::kSelectSoundBank, se::kMusic},
         720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ship_word(c.word);
        flags(0x0008);
        put_bytes(kLives, {u8(c.lives)});
        put_bytes(kModeByte, {c.mode});
        put_bytes(kCreditCount, {c.credits});
        put32(kNoContinue, c.no_continue);
        // Starting from digit 4 tells the outcomes apart: 9 is a new offer, 4 means the count was
        // not touched, and 720 comes from the game-over work.
        countdown(4, 7);
        sequence(0);
        EXPECT_EQ(ship_word(), c.want_word);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(digit(), c.want_digit);
        EXPECT_EQ(flags(), 0x0008u); // kept until the player comes back
        EXPECT_FALSE(active(0));
        if (c.want_digit == 9) {
            // The first digit starts at 120, longer than the later ones.
            EXPECT_EQ(timer(), 120);
        }
    }
}

// The first digit lasts 122 frames, since the timer falls from 120 to -1 and one more frame acts
// on it. The other nine restart at 90 and last 92 each, so 122 + 9 * 92 = 950.
TEST_F(Sequence, an_unanswered_countdown_gives_up_950_frames_after_the_offer) {
    flags(0x0008);
    int frame = 0, gave_up = -1;
    sequence(0);
    // The limit of 1200 ends the loop if the player never gives up, and gave_up then stays -1 and
    // fails the check.
    for (frame = 1; frame < 1200 && gave_up < 0; frame++) {
        sequence(0);
        if ((ship_word() & 0x0100) == 0) gave_up = frame;
    }
    EXPECT_EQ(gave_up, 950);
    EXPECT_EQ(ship_word(), 0x0010u | kOnePlayerOut);
    // Ten shows cover the digits 9 to 0. There are nine sounds because the offer itself and the
    // final step to -1 are silent.
    EXPECT_EQ(calls_to(se::kShowCountdown).size(), 10u);
    EXPECT_EQ(calls_to(entry::kSoundRequest).size(), 9u);
    for (const Call& c : calls_to(entry::kSoundRequest))
        EXPECT_EQ(c.r4, 5u);
}

TEST_F(Sequence, a_skip_steps_only_from_digit_seven_down) {
    struct Case {
        i32 digit;
        u32 buttons;
        i32 want_digit, want_timer;
        size_t sounds;
    };
    // At 9 and 8 a press is ignored and the timer just falls from 50 to 49. From 7 down the digit
    // drops and the timer restarts at 90, then counts in the same frame, giving 89. A skip from 0
    // gives up at once and leaves the timer at 50.
    const Case cases[] = {
        {9, 0x0400, 9, 49, 0},          {8, 0x0100, 8, 49, 0}, {7, 0x0200, 6, 89, 1},
        {7, 0x0800 | 0x0400, 6, 89, 1}, // Start without a credit falls through to the skip
        {0, 0x0400, -1, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digit);
        SetUp();
        ship_word(0x0110);
        countdown(c.digit, 50);
        press(0, c.buttons);
        returns_always(se::kTakeCredit, 0);
        sequence(0);
        EXPECT_EQ(digit(), c.want_digit);
        EXPECT_EQ(timer(), c.want_timer);
        EXPECT_EQ(calls_to(entry::kSoundRequest).size(), c.sounds);
        // Start reloads the play screen even though the credit is then refused.
        EXPECT_EQ(calls_to(se::kPlayScreenReload).size(), (c.buttons & kStart) ? 1u : 0u);
        if (c.want_digit < 0) {
            EXPECT_EQ(ship_word(), 0x0010u); // out, waiting to join
        }
    }
}

// The digit is a signed word, judged by the word a skip or a count stores:
// 0x8000 lowers to 0x7FFF and the countdown goes on.
TEST_F(Sequence, the_countdown_runs_out_by_the_digit_it_stores) {
    struct Case {
        const char* name;
        u32 digit, timer, buttons;
        u32 stored;
        bool gives_up;
    };
    // As a signed word 0x8000 is below 7, so the skip is accepted. Lowering it wraps to 0x7FFF,
    // which is positive, so the player stays in. From 0 the stored 0xFFFF is -1 and ends the
    // countdown.
    const Case cases[] = {
        {"skip from 0", 0, 50, 0x0200, 0xFFFF, true},
        {"skip from 0x8000", 0x8000, 50, 0x0200, 0x7FFF, false},
        {"count from 0", 0, 0xFFFF, 0, 0xFFFF, true},
        {"count from 0x8000", 0x8000, 0xFFFF, 0, 0x7FFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ship_word(0x0110);
        put16(kContinueCount, c.digit);
        put16(kContinueTimer, c.timer);
        press(0, c.buttons);
        sequence(0);
        EXPECT_EQ(get16(kContinueCount), c.stored);
        EXPECT_EQ(ship_word(), c.gives_up ? 0x0010u : 0x0110u);
        EXPECT_EQ(calls_to(entry::kSoundRequest).size(), c.gives_up ? 0u : 1u);
    }
}

TEST_F(Sequence, a_continue_enters_play_or_starts_a_choice) {
    struct Case {
        u32 p;
        u8 ship;
        u8 credits;
        bool choice;
    };
    // The low two bits of the old choice decide. 5 & 3 = 1 goes straight back into play with ship
    // 1, while 4 & 3 = 0 holds no ship and asks for a choice.
    const Case cases[] = {{0, 5, 3, false}, {1, 3, 0xFF, false}, {0, 4, 1, true}, {1, 0, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ship));
        SetUp();
        const u32 offer = c.p ? 0x0220 : 0x0110;
        ship_word(offer | kCaptionBit | kOnePlayerOut);
        flags(c.p ? 0x0010 : 0x0008);
        put_bytes(kShipChoice + c.p, {c.ship});
        put_bytes(kCreditCount, {c.credits});
        // A second button is pressed with Start to show that the continue uses up Start alone, in
        // both copies of the press.
        press(c.p, kStart | 0x0400);
        put16(c.p ? kPad1Pressed : kPad0Pressed, 0x0C00);
        returns_always(se::kTakeCredit, 1);
        countdown(5, 40);
        sequence(c.p);
        EXPECT_EQ(input(c.p), 0x0400u);
        EXPECT_EQ(get16(c.p ? kPad1Pressed : kPad0Pressed), 0x0400u);
        EXPECT_EQ(flags(), 0u);
        EXPECT_EQ(get8(kCreditsStale), 1u);
        EXPECT_EQ(get8(0x06094F3C + 16 * c.p) & 0x08, 0x08u); // the continue marked
        const auto text = calls_to(se::kStatusRowText);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].r4, kPlane + (c.p ? 0xBC : 0x84));
        EXPECT_EQ(text[0].r5, 4u);
        const auto fresh = calls_to(se::kNewPlayer);
        ASSERT_EQ(fresh.size(), 1u);
        EXPECT_EQ(fresh[0].r4, c.p);
        EXPECT_EQ(fresh[0].r5, 1u);
        if (c.choice) {
            EXPECT_FALSE(active(c.p));
            // Setting the whole request mask gives the choosing bit and the start bit together, so
            // the next sequence call sets the choice up.
            EXPECT_EQ(ship_word(), c.p ? 0x2008u : 0x1004u);
            EXPECT_EQ(fresh[0].r6, 0u);
        } else {
            EXPECT_TRUE(active(c.p));
            EXPECT_EQ(get8(kShipChoice + c.p), c.ship & 3u);
            // The low byte is the player plus 2, unlike the 0x56 of a replaced ship. Ship 5 for
            // player 0 gives 0x0102.
            EXPECT_EQ(activation(c.p), ((c.ship & 3u) << 8) + c.p + 2);
            EXPECT_EQ(fresh[0].r6, c.ship & 3u);
            EXPECT_EQ(ship_word(), 0u);
            EXPECT_EQ(calls_to(se::kScoreLabel).size(), 1u);
        }
        EXPECT_EQ(digit(), 5); // one player counting: nothing restarts
    }
}

// Both players share one count, so when player 0 leaves it by continuing, player 1 gets a full one
// again instead of the remaining 3. The caption bit goes too, because someone is playing again.
TEST_F(Sequence, shared_countdown_restarts_for_the_partner_after_a_continue) {
    ship_word(0x0330 | kCaptionBit);
    flags(0x0018);
    put_bytes(kShipChoice, {1});
    countdown(3, 30);
    press(0, kStart);
    returns_always(se::kTakeCredit, 1);
    sequence(0);
    EXPECT_EQ(digit(), 9);
    EXPECT_EQ(timer(), 120);
    sequence(1);
    EXPECT_EQ(timer(), 119); // player 1 already counts alone
    EXPECT_EQ(ship_word(), 0x0220u);
}

TEST_F(Sequence, player_one_follows_the_shared_count) {
    struct Case {
        i32 digit, timer;
        size_t shows;
        bool gives_up;
    };
    // While both count down, player 0's sequence moves the timer and player 1 just reacts to it.
    // Player 1 acts when the timer reads 90: it shows the digit, or gives up if the digit is
    // negative. At 50 or 20 it does nothing.
    const Case cases[] = {{4, 50, 0, false}, {4, 90, 1, false}, {-1, 90, 0, true}, {-1, 20, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        SetUp();
        ship_word(0x0330);
        countdown(c.digit, c.timer);
        sequence(1);
        EXPECT_EQ(timer(), c.timer); // player 1 never counts
        EXPECT_EQ(calls_to(se::kShowCountdown).size(), c.shows);
        EXPECT_EQ(ship_word() & 0x0200, c.gives_up ? 0u : 0x0200u);
        if (c.gives_up) {
            EXPECT_EQ(ship_word() & kCaptionBit, kCaptionBit); // player 0 still counts
        }
    }
}

// Player 1 loses the last ship while player 0 is at digit 3. The new offer resets the shared
// count, so player 0 gains time as well.
TEST_F(Sequence, an_offer_during_the_partners_countdown_restarts_it) {
    ship_word(0x0110);
    flags(0x0010);
    countdown(3, 12);
    sequence(1);
    EXPECT_EQ(ship_word() & 0x0330, 0x0330u);
    EXPECT_EQ(digit(), 9);
    EXPECT_EQ(timer(), 120);
}

TEST_F(Sequence, joining_needs_start_an_open_game_and_a_credit) {
    struct Case {
        const char* name;
        u32 buttons, flags_word;
        u32 credit;
        bool joins;
        size_t credit_calls;
    };
    // The two refusing flags are tested before the credit is asked for, so those rows make no
    // credit call and cost nothing.
    const Case cases[] = {
        {"join", kStart, 0, 1, true, 1},
        {"no Start", 0x0700, 0, 1, false, 0},
        {"refused by 0x4000", kStart, 0x4000, 1, false, 0},
        {"refused by 0x0020", kStart, 0x0020, 1, false, 0},
        {"no credit", kStart, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ship_word(0x0020 | kCaptionBit);
        flags(c.flags_word);
        put_bytes(kShipChoice + 1, {3});
        press(1, c.buttons);
        returns_always(se::kTakeCredit, c.credit);
        sequence(1);
        EXPECT_EQ(calls_to(se::kTakeCredit).size(), c.credit_calls);
        if (c.joins) {
            // A join always leads to a choice: the out and caption bits are replaced by the choice
            // request, and the old ship number 3 is cleared.
            EXPECT_EQ(ship_word(), 0x2008u);
            EXPECT_EQ(get8(kShipChoice + 1), 0u);
            EXPECT_EQ(calls_to(se::kPlayScreenReload).size(), 1u);
            EXPECT_EQ(input(1), 0u);
        } else {
            EXPECT_EQ(ship_word(), 0x0020u | kCaptionBit);
            // A refused join leaves the press in place for whatever reads the input next.
            EXPECT_EQ(input(1), c.buttons);
        }
    }
}

TEST_F(Sequence, enter_play_prints_nothing_for_another_player_index) {
    // The low byte of r4 picks the player; index 2 reads the words after
    // player 1's, which the test fills like a player 2.
    put_words(kOutOfPlayMask + 4, {0x0040});
    put_words(kCountdownMask + 4, {0x0004});
    put_words(kContinueOfferMask + 4, {0x0044});
    ship_word(0x0044);
    put_bytes(kShipChoice + 2, {1});
    press(2, kStart);
    returns_always(se::kTakeCredit, 1);
    // The high byte 0x01 must be dropped. Index 2 then follows the normal continue path, with
    // credits printed but no status row text, which exists for players 0 and 1.
    sequence(0x102);
    EXPECT_TRUE(calls_to(se::kStatusRowText).empty());
    EXPECT_EQ(get16(kPad0Pressed), 0u);
    EXPECT_EQ(calls_to(se::kPrintCredits).size(), 1u);
}

// Adds the file tables that a confirmed ship is loaded from. Ship n uses the pair of pointers at
// entry n - 1, and the destination depends on the player.
class Choice : public Sequence {
  protected:
    void SetUp() override {
        Sequence::SetUp();
        for (u32 ship = 0; ship < 3; ship++) {
            put32(kShipFileNames + 8 * ship, 0x06070000 + 0x10 * ship);
            put32(kShipFileNames + 8 * ship + 4, 0x06070004 + 0x10 * ship);
        }
        put32(kShipFileDestinations, 0x00200000);
        put32(kShipFileDestinations + 4, 0x00210000);
        put32(kStagePhase, 5);
    }
    // Each player has four bytes of countdown, the digit word and then the timer word, so the two
    // choices run independently.
    i32 choice_digit(u32 p) const { return i16(get16(kChoiceCountdown + 4 * p)); }
    i32 choice_timer(u32 p) const { return i16(get16(kChoiceCountdown + 4 * p + 2)); }
};

TEST_F(Choice, set_up_starts_on_the_first_ship_avoiding_the_partners) {
    struct Case {
        const char* name;
        u32 word;
        u8 first, partner;
        u8 want;
    };
    // A ship equal to the partner's is stepped by one, and a result above 3 becomes 1: 7 clashes,
    // steps to 8 and ends as 1. A partner who is out blocks a ship just when the clash bit 0x0800
    // is set.
    const Case cases[] = {
        {"free ship", 0x2008, 2, 3, 2},
        {"partner's ship skipped", 0x2008, 2, 2, 3},
        {"3 wraps to 1", 0x2008, 3, 3, 1},
        {"4 and more become 1", 0x2008, 7, 7, 1},
        {"partner out, no clash mask: may share", 0x2008 | 0x0010, 2, 2, 2},
        {"partner out, clash mask: avoided", 0x2008 | 0x0010 | 0x0800, 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ship_word(c.word);
        put_bytes(kFirstShipTable + 1, {c.first});
        put_bytes(kShipChoice, {c.partner});
        sequence(1);
        EXPECT_EQ(get8(kShipChoice + 1), c.want);
        EXPECT_EQ(ship_word(), c.word & ~0x0008u);
        // Digit 10 with timer 0 is a start value that is not drawn; the first step lowers it to 9.
        EXPECT_EQ(choice_digit(1), 10);
        EXPECT_EQ(choice_timer(1), 0);
        EXPECT_EQ(calls_to(se::kChoiceLabel).size(), 1u);
        ASSERT_EQ(calls_to(se::kShipText).size(), 1u);
        EXPECT_EQ(calls_to(se::kShipText)[0].r5, c.want);
        // The cursor ran with the stored ship and pad 1's auto-repeat word.
        ASSERT_EQ(calls_to(se::kShipIcon).size(), 1u);
        EXPECT_EQ(calls_to(se::kShipIcon)[0].r5, c.want);
    }
}

TEST_F(Choice, digits_count_down_every_92_frames_and_time_up_forces_a_confirm) {
    ship_word(0x1004);
    put_bytes(kShipChoice + 1, {1});
    returns_always(se::kShipFolder, 0);
    std::vector<int> drawn_at;
    int confirmed = -1;
    for (int frame = 0; frame < 1100 && confirmed < 0; frame++) {
        const size_t before = calls_to(se::kGlyph).size();
        sequence(0);
        if (calls_to(se::kGlyph).size() > before) drawn_at.push_back(frame);
        if (!(ship_word() & 0x1000)) confirmed = frame;
    }
    ASSERT_EQ(drawn_at.size(), 10u);
    // Frame 0 sets up, frame 1 takes the timer from 0 to -1, and frame 2 lowers the digit to 9 and
    // draws it.
    EXPECT_EQ(drawn_at[0], 2);
    for (size_t i = 1; i < drawn_at.size(); i++)
        EXPECT_EQ(drawn_at[i] - drawn_at[i - 1], 92);
    // The digit 0 stays for its full 92 frames before time is up, so the confirm falls on frame 2
    // + 10 * 92 = 922.
    EXPECT_EQ(confirmed, drawn_at.back() + 92);
    const auto glyphs = calls_to(se::kGlyph);
    EXPECT_EQ(glyphs[0].r4, kPlane + 0x96);
    // Each digit takes four characters, so 9 is at 0xCBC0 + 36 and 0 at 0xCBC0 itself.
    EXPECT_EQ(glyphs[0].r5, 0xCBC0u + 4 * 9);
    EXPECT_EQ(glyphs[9].r5, 0xCBC0u);
    EXPECT_EQ(input(0), kButtonA); // the forced A stays for the new ship
    EXPECT_TRUE(active(0));
}

// The same for the choice digit: 0x8000 lowers to 0x7FFF and is drawn.
TEST_F(Choice, the_choice_time_runs_out_by_the_digit_it_stores) {
    struct Case {
        u32 digit, stored;
        bool time_up;
    };
    const Case cases[] = {{1, 0, false}, {0, 0xFFFF, true}, {0x8000, 0x7FFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.digit);
        SetUp();
        ship_word(0x1000);
        put_bytes(kShipChoice, {1});
        returns_always(se::kShipFolder, 0xFFFFFFF0); // a confirm keeps the choice
        put16(kChoiceCountdown, c.digit);
        // Timer -1 makes this very frame step the digit.
        put16(kChoiceCountdown + 2, 0xFFFF);
        sequence(0);
        EXPECT_EQ(get16(kChoiceCountdown), c.stored);
        // Time running out is turned into a press of A, so it takes the same path as a confirm by
        // the player, and no digit is drawn.
        EXPECT_EQ(input(0) & kButtonA, c.time_up ? kButtonA : 0u);
        const auto glyphs = calls_to(se::kGlyph);
        ASSERT_EQ(glyphs.size(), c.time_up ? 0u : 1u);
        if (!c.time_up) {
            EXPECT_EQ(glyphs[0].r5, 0xCBC0u + 4 * c.stored);
        }
    }
}

TEST_F(Choice, confirming_loads_the_ship_and_starts_it) {
    ship_word(0x2000 | 0x0040);
    put_bytes(kShipChoice + 1, {3});
    press(1, 0x0200);
    returns_always(se::kShipFolder, 0);
    // Player 1's timer is kept above zero so that the digit does not step and no glyph call enters
    // the list below.
    put16(kChoiceCountdown + 6, 30);
    sequence(1);
    EXPECT_EQ(called(), (std::vector<u32>{se::kShipFolder, se::kStreamRead, entry::kSoundRequest,
                                          se::kFileGroup, se::kFillArea, se::kScoreLabel}));
    // Ship 3 is entry 2, and its second pointer is 0x06070004 + 0x20 = 0x06070024. The destination
    // is the second one because player 1 is choosing.
    EXPECT_EQ(calls_to(se::kStreamRead)[0].r4, 0x06070024u);
    EXPECT_EQ(calls_to(se::kStreamRead)[0].r5, 4u);
    EXPECT_EQ(calls_to(se::kStreamRead)[0].r6, 0x00210000u);
    EXPECT_EQ(calls_to(entry::kSoundRequest)[0].r4, 0x8008u);
    EXPECT_EQ(calls_to(se::kFileGroup)[0].r4, 5u);
    const Call fill = calls_to(se::kFillArea)[0];
    EXPECT_EQ(fill.r4, kPlane + 0x3C);
    EXPECT_EQ(fill.r5, 0xCA00u);
    EXPECT_EQ(fill.r6, 12u);
    EXPECT_EQ(fill.r7, 4u);
    // The choosing bit 0x2000 is cleared and the unrelated bit 0x0040 is kept.
    EXPECT_EQ(ship_word(), 0x0040u);
    EXPECT_TRUE(active(1));
    EXPECT_EQ(activation(1), 0x0303u);
    EXPECT_EQ(get8(kLoadedShipBytes + 1), 3u);
    EXPECT_EQ(input(1), 0x0200u);
}

TEST_F(Choice, a_folder_error_keeps_the_choice_and_moves_the_cursor) {
    ship_word(0x1000);
    put_bytes(kShipChoice, {1});
    flags(kForceChoice);
    put16(kPadState + pad_word::kRepeat, kRight);
    put16(kChoiceCountdown + 2, 30);
    // A negative folder result stops the load before the stream read. The frame then goes on as an
    // ordinary choice frame, so the Right press still moves the cursor from 1 to 2.
    returns_always(se::kShipFolder, 0xFFFFFFF0);
    sequence(0);
    EXPECT_EQ(ship_word(), 0x1000u);
    EXPECT_FALSE(active(0));
    EXPECT_EQ(get8(kShipChoice), 2u);
    EXPECT_TRUE(calls_to(se::kStreamRead).empty());
}

TEST_F(Choice, a_forced_choice_ends_in_its_set_up_frame) {
    ship_word(0x1004);
    flags(kForceChoice);
    put_bytes(kShipChoice + 1, {2}); // player 0 starts on 2, stepped to 3
    returns_always(se::kShipFolder, 0);
    // One call does both the set-up and the confirm. Ship 2 clashes with the partner's and becomes
    // 3, which is then started: 3 in the high byte and 0 + 2 in the low byte give 0x0302.
    sequence(0);
    EXPECT_EQ(ship_word(), 0u);
    EXPECT_TRUE(active(0));
    EXPECT_EQ(activation(0), 0x0302u);
}

} // namespace
