// The ranking name entry and records screens: the shared set-up, the NBG0
// slide cycle, the name entry's mode handler through its sub-states and
// hand-overs, and the score table's entries.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/select_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::entry;

// Pad words for hold(): the tests press Start to finish a name or cut a wait, and A to show that a
// button has no effect.
constexpr u16 kStart = 0x0800, kA = 0x0400;
// An address in work RAM stands in for the table plane, so that cells drawn by the routines can be
// read back with get16.
constexpr u32 kPlane = 0x060C0000;

// Each test either calls one routine directly with call_routine or sets a mode and lets run()
// drive the handler f_0600B516 pass by pass. The hardware and library calls are stubbed and logged
// in g_calls, so the expectations read the arguments and the order of calls there, and the results
// from emulated memory. A run ends when the mode bytes change, either by the handler's own
// hand-over or by the soft reset stub. Tests that run several cases clear g_calls and passes_
// themselves.
class Ranking : public SelectTest {
  protected:
    void SetUp() override {
        SelectTest::SetUp();
        stubs<kVdp2Init, kTvMode, kColourRamMode, kDisplayOff, kSetColourOffset, kVramConfig, kByteCopy,
              kCyclePatterns, kDirectoryReady, kLoadFile, kStreamItem, kScreenConfig, kPriority, kFillLongs,
              kBackScreen, kSpriteType, kClearTextLayer, kSelectSoundBank, kVdp1Setup, kVdp1TvMode,
              kClearRecordPools, kDisplayOn, kVdp1FrameChange, kScrollOpen, kScrollPosition, kScrollClose>();
        stubs<kMusicStart, kMusicCommand, kPlacePicture, kScoreLarge, kStartFade, kSoundFrameHook, kPadRepeat,
              kPeripheralRead, kScoreDigits, kPrintFormat>();
        // A handler with nothing to finish would loop on, so this stub can write mode 2, sub-mode
        // 0 on a chosen pass. That is how tests look at the state after one or three passes.
        stub<kSoftResetCheck>([this](SH2Context&) {
            if (passes_ == reset_at_) put_bytes(kModeByte, {2, 0});
        });
        // Bit 0x0004 marks player 0 as ranked and 0x0008 marks player 1; the values written to
        // kShipWord in the tests are built from these two.
        put_words(kEntryPlayerMasks, {0x0004, 0x0008});
        // The 42 codes run from A to Z and then from A to P. Place 0 holds 'A', which is why a
        // name finished without moving the cursor is stored beginning with 'A'.
        for (u32 k = 0; k < 42; k++)
            put_bytes(kEntryCharset + k, {u8(65 + k % 26)});
    }
    // NBG0's vertical scroll as the last call set it.
    u32 slide_y() const { return calls_to(kScrollPosition).back().r5; }
    void slide(int calls) {
        for (int k = 0; k < calls; k++)
            call_routine(f_0600B1D6);
    }
    // The pass on which the soft reset stub acts. With -1 it does not act, since passes are
    // counted up from 0.
    int reset_at_ = -1;
};

// The stamp flag needs both bits of 0x88 held on pad 1. 0xFF passes, as extra bits do no harm;
// 0x80 alone fails, and 0x88 on pad 2 does not make up for a missing bit on pad 1. Bank 10 counts
// as already selected, so those cases expect no call to kSelectSoundBank.
TEST_F(Ranking, set_up_reads_the_stamp_keys_skips_a_selected_bank_and_ends_in_the_frame_change) {
    struct Case {
        u16 held1, held2;
        u8 bank;
        u32 stamp;
        size_t bank_calls;
    } cases[] = {{0x88, 0, 10, 1, 0}, {0xFF, 0, 0xFF, 1, 1}, {0x80, 0, 3, 0, 1}, {0x08, 0x88, 10, 0, 0}};
    for (const Case& c : cases) {
        g_calls.clear();
        put16(kPadState + pad_word::kHeld, c.held1);
        put16(kPadState + kPadStateSize + pad_word::kHeld, c.held2);
        put_bytes(kCurrentSoundBank, {c.bank});
        // Language 1 takes the second word of this pair, so 66 and not 55 must appear as the third
        // streamed item.
        put32(kTextLanguage, 1);
        put_words(0x0606A4B8, {55, 66});
        // A non-zero byte first, so that the later check for 0 proves that the table was cleared.
        put_bytes(kObjectTable, {1});
        call_routine(f_0600B2CC);
        EXPECT_EQ(get8(kStampDisplay), c.stamp) << c.held1;
        EXPECT_EQ(count(kSelectSoundBank), c.bank_calls);
        std::vector<u32> items;
        for (const Call& k : calls_to(kStreamItem))
            items.push_back(k.r4);
        // The whole list is compared, so the order of the three items counts as well as their
        // numbers.
        EXPECT_EQ(items, (std::vector<u32>{101, 102, 66}));
        EXPECT_EQ(get32(kScreenWidth), 352u);
        EXPECT_EQ(get32(kScreenHeight), 224u);
        EXPECT_EQ(get32(kTextPlane), 0x25E72000u);
        EXPECT_EQ(get32(kTablePlane), 0x25E5E000u);
        // One fill covers the table plane from its start, with 0x0A00 in both halves of the long,
        // since a cell is one word.
        auto fill = calls_to(kFillLongs);
        ASSERT_EQ(fill.size(), 1u);
        EXPECT_EQ(fill[0].r4, 0x25E5E000u);
        EXPECT_EQ(fill[0].r5, 0x800u);
        EXPECT_EQ(fill[0].r6, 0x0A000A00u);
        EXPECT_EQ(get8(kObjectTable), 0u) << "object table cleared";
        EXPECT_LT(position(kTvMode), position(kDisplayOff));
        EXPECT_LT(position(kSetColourOffset), position(kLoadFile));
        EXPECT_LT(position(kFillLongs), position(kBackScreen));
        // The display comes on just before the frame change, and the frame change is last; any
        // call added behind them breaks this check.
        EXPECT_EQ(g_calls.back().address, kVdp1FrameChange);
        EXPECT_EQ(g_calls.back().r4, 1u);
        EXPECT_EQ(g_calls[g_calls.size() - 2].address, kDisplayOn);
    }
}

// Phase 0 resets the position and passes to 1. Phases 1 and 3 move, 2 and 4 rest, and 4 leads back
// to 1. While moving, the speed grows by 0x80 a call up to 0x4000 and is then added to the
// position: two calls give 0x80 + 0x100 = 0x180.
TEST_F(Ranking, slide_glides_down_rests_glides_back_and_rests_again) {
    put_bytes(kSlidePhase, {0});
    put32(kSlidePosition, 0x1234);
    slide(1);
    EXPECT_EQ(get8(kSlidePhase), 1u);
    EXPECT_EQ(slide_y(), 0u);
    slide(2);
    EXPECT_EQ(get32(kSlideSpeed), 0x100u);
    EXPECT_EQ(get32(kSlidePosition), 0x180u);
    // After 128 moving calls the speed is 128 * 0x80 = 0x4000, its cap, and the position is the
    // sum of all the speeds so far, 0x102000.
    slide(126);
    EXPECT_EQ(get32(kSlideSpeed), 0x4000u);
    EXPECT_EQ(get32(kSlidePosition), 0x102000u);
    // The other 447 calls add 0x4000 each: 0x102000 + 447 * 0x4000 = 0x7FE000, one step short of
    // the end.
    slide(575 - 128);
    EXPECT_EQ(get32(kSlidePosition), 0x7FE000u);
    EXPECT_EQ(get8(kSlidePhase), 1u);
    // A full step would reach 0x802000, so the position is clamped to 0x800000. The speed field
    // then serves as the rest counter, starting at 60.
    slide(1);
    EXPECT_EQ(get32(kSlidePosition), 0x800000u);
    EXPECT_EQ(get32(kSlideSpeed), 60u);
    EXPECT_EQ(get8(kSlidePhase), 2u);
    // Counting from 60 down to -1 takes 61 calls. The phase changes on the call after that, which
    // finds the counter negative and clears it.
    slide(61);
    EXPECT_EQ(get32(kSlideSpeed), u32(-1));
    EXPECT_EQ(get8(kSlidePhase), 2u);
    slide(1);
    EXPECT_EQ(get32(kSlideSpeed), 0u);
    EXPECT_EQ(get8(kSlidePhase), 3u);
    // The way back takes the same 576 calls as the way down, and ends exactly on 0 with a longer
    // rest of 90.
    slide(576);
    EXPECT_EQ(get32(kSlidePosition), 0u);
    EXPECT_EQ(get32(kSlideSpeed), 90u);
    EXPECT_EQ(get8(kSlidePhase), 4u);
    // 91 calls take the counter from 90 to -1, and the 92nd changes the phase.
    slide(92);
    EXPECT_EQ(get8(kSlidePhase), 1u) << "back to gliding, not to the restart";
    // A phase outside 0 to 4 moves nothing, but the scroll call is still made with the position as
    // it stands.
    put_bytes(kSlidePhase, {7});
    put32(kSlidePosition, 0x4444);
    g_calls.clear();
    slide(1);
    EXPECT_EQ(get32(kSlidePosition), 0x4444u);
    EXPECT_EQ(slide_y(), 0x4444u) << "the scroll is still written";
    EXPECT_EQ(calls_to(kScrollOpen).at(0).r4, 4u);
    EXPECT_EQ(calls_to(kScrollPosition).at(0).r4, 0u);
    EXPECT_EQ(g_calls.back().address, kScrollClose);
}

// With neither ranked bit set there is no name to enter, so modes 12 and 13 both do their set-up
// and one pass and then go to mode 9, sub-mode 1, without placing a picture.
TEST_F(Ranking, no_ranked_player_goes_to_the_records_screen_after_one_pass) {
    for (u32 mode : {12u, 13u}) {
        g_calls.clear();
        passes_ = 0;
        set_mode(mode, 0);
        // Other bits are set, but neither 0x0004 nor 0x0008; they must not count as a ranked
        // player, and the word ends as 0.
        put16(kShipWord, 0x3000);
        ASSERT_TRUE(run(f_0600B516));
        EXPECT_EQ(passes_, 1);
        EXPECT_EQ(get8(kModeByte), 9u);
        EXPECT_EQ(get8(kSubModeByte), 1u);
        EXPECT_EQ(get16(kShipWord), 0u);
        EXPECT_EQ(count(kPlacePicture), 0u);
        EXPECT_EQ(calls_to(kMusicStart).at(0).r4, 0x806Bu);
        EXPECT_EQ(get32(kScreenTimer), 1740u);
        EXPECT_EQ(count(kStartFade), 1u);
        EXPECT_EQ(count(kScrollOpen), 1u) << "one slide step";
    }
    // Mode 11 does not belong to this handler: it returns at once, with no call made and the frame
    // counter untouched.
    g_calls.clear();
    set_mode(11, 0);
    put32(kFrameCounter, 5);
    ASSERT_TRUE(run(f_0600B516));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kFrameCounter), 5u);
}

// A single ranked player gets the same cells whichever player it is, while two ranked players get
// a separate set each. The expected values are byte offsets from the text plane, and a 0 in fields
// means that this player's field address is left alone.
TEST_F(Ranking, layouts_put_each_players_items_at_their_cells) {
    constexpr u32 kRankingText = 0x25E72000; // where the set-up puts the text layer
    // The place bytes are passed on sign-extended: 0xFE must arrive as 0xFFFFFFFE, and 4 stays 4.
    put_bytes(0x06094F5D, {0xFE, 4});
    put32(0x060C55B4, 1111);
    put32(0x060C55B8, 2222);
    struct Case {
        u16 ranked;
        std::vector<u32> places, scores, fields;
        std::vector<u32> place_bytes;
    } cases[] = {
        {0x1004, {0x784}, {0xB1C}, {0x994, 0}, {0xFFFFFFFE}},
        {0x0008, {0x784}, {0xB1C}, {0, 0x994}, {4}},
        {0x000C, {0x184, 0x73C}, {0x19C, 0xA82}, {0x394, 0x910}, {0xFFFFFFFE, 4}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        passes_ = 0;
        // The soft reset ends the run early, as the entry would otherwise go on waiting for the
        // pads.
        reset_at_ = 1;
        set_mode(12, 0);
        put16(kShipWord, c.ranked);
        // Cleared for each case, so that an address left by the case before cannot pass for one
        // written now.
        put32(kEntryFieldAddress, 0);
        put32(kEntryFieldAddress + 4, 0);
        ASSERT_TRUE(run(f_0600B516));
        auto places = calls_to(kPlacePicture);
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t k = 0; k < places.size(); k++) {
            EXPECT_EQ(places[k].r4, kRankingText + c.places[k]) << c.ranked;
            EXPECT_EQ(places[k].r5, c.place_bytes[k]);
        }
        auto scores = calls_to(kScoreLarge);
        ASSERT_EQ(scores.size(), c.scores.size());
        EXPECT_EQ(scores[0].r4, kRankingText + c.scores[0]);
        // Player 1's score comes first only when that player alone is ranked.
        EXPECT_EQ(scores[0].r5, c.ranked == 8 ? 2222u : 1111u);
        for (u32 p = 0; p < 2; p++)
            EXPECT_EQ(get32(kEntryFieldAddress + 4 * p), c.fields[p] ? kRankingText + c.fields[p] : 0)
                << c.ranked;
        EXPECT_EQ(get8(kSubModeByte), 0u) << "the soft reset in the tail";
        // The set-up keeps just the two ranked bits, so 0x1004 becomes 4.
        EXPECT_EQ(get16(kShipWord), c.ranked & 0xCu);
    }
}

// Follows a whole entry from set-up to hand-over. In mode 12 the names go into the top-ten table
// and the screen changes to mode 9 on the pass that stores them; mode 13 takes 12 passes more and
// ends in mode 8.
TEST_F(Ranking, closing_wait_then_names_written_into_the_ranking_and_the_hand_over_by_mode) {
    constexpr u32 kTopTen = 0x06090228;
    struct Case {
        u32 mode;
        u16 ranked;
        int last_pass;
    } cases[] = {{12, 0x000C, 63}, {13, 0x0004, 63 + 12}};
    for (const Case& c : cases) {
        g_calls.clear();
        passes_ = 0;
        set_mode(c.mode, 0);
        put16(kShipWord, c.ranked);
        // Difficulty 0 selects the first of the top-ten tables, the one at kTopTen itself.
        put32(kDifficultySetting, 0);
        put_bytes(0x06090161, {0, 0}); // saving switched off
        put16(kPlayerFlagWord, 0x5555);
        // Both records stand in the top-ten table, at places 2 and 5.
        for (u32 p = 0; p < 2; p++) {
            // Each play record is given a twin in the table with the same first four bytes and
            // score, so that the entry belongs to a place there. Player 0's twin is at 2 + 3 * 0 =
            // 2 and player 1's at 2 + 3 * 1 = 5. The initials at bytes 10 to 12 start as zero,
            // which makes the write visible.
            const u32 rec = kPlayRecords + 16 * p;
            put_bytes(rec, {u8(0x01 + p), 3, 10, 20});
            put32(rec + 4, 5000 - 1000 * p);
            put_bytes(kTopTen + 16 * (2 + 3 * p), {u8(0x01 + p), 3, 10, 20});
            put32(kTopTen + 16 * (2 + 3 * p) + 4, 5000 - 1000 * p);
            put_bytes(kTopTen + 16 * (2 + 3 * p) + 10, {0, 0, 0});
        }
        // The first pass at which the callback sees the letter, or -1 if it is not stored in this
        // table at all.
        int stored_on = -1;
        // Both entries finish on the third pass: Start, sampled after pass 2.
        on_pass_ = [&](int n) {
            hold(0, n == 2 ? kStart : 0);
            hold(1, n == 2 ? kStart : 0);
            if (n == 40) hold(0, kA); // a button in the wait changes nothing
            if (stored_on < 0 && get8(kTopTen + 16 * 2 + 10) == 'A') stored_on = n;
        };
        ASSERT_TRUE(run(f_0600B516));
        if (c.mode == 12) {
            EXPECT_EQ(stored_on, 63) << "timer -1 on pass 3, -60 on pass 62, stored on the next";
            // Start came while the first letter was being chosen, and the byte after it is stored
            // as '@'.
            EXPECT_EQ(get8(kTopTen + 16 * 2 + 11), '@');
        } else {
            EXPECT_EQ(stored_on, -1) << "mode 13 writes the stage's ranking, not the top ten";
        }
        if (c.mode == 12) {
            // Player 1's name must land in player 1's own entry, not beside player 0's.
            EXPECT_EQ(get8(kTopTen + 16 * 5 + 10), 'A');
        }
        EXPECT_EQ(get16(kPlayerFlagWord), 0u) << "play records cleared";
        EXPECT_EQ(passes_, c.last_pass);
        if (c.mode == 12) {
            EXPECT_EQ(mode(), 9u);
            EXPECT_EQ(sub_mode(), 1u);
        } else {
            EXPECT_EQ(mode(), 8u);
            EXPECT_EQ(sub_mode(), 0u);
            EXPECT_EQ(count(kMusicCommand), 1u);
            auto fades = calls_to(kStartFade);
            // The first fade belongs to the set-up and the second to leaving. Its fifth argument
            // travels on the stack, since r4 to r7 carry the first four.
            ASSERT_EQ(fades.size(), 2u);
            EXPECT_EQ(fades[1].r7, 0x060757F8u);
            EXPECT_EQ(fades[1].stack[0], 0x060757FEu);
        }
    }
}

// Two separate runs: sub-mode 1 while a player has paused, then sub-mode 3, the wait before the
// hand-over.
TEST_F(Ranking, pause_holds_the_entry_and_start_cuts_the_final_wait) {
    set_mode(12, 1);
    put16(kShipWord, 4);
    put32(kScreenTimer, 100);
    put_bytes(kPausePlayer, {1});
    reset_at_ = 3;
    ASSERT_TRUE(run(f_0600B516));
    // The pause stops the timer and the slide, yet the second pass counter still advances once for
    // each of the three passes.
    EXPECT_EQ(get32(kScreenTimer), 100u);
    EXPECT_EQ(count(kScrollOpen), 0u);
    EXPECT_EQ(get32(kSecondPassCounter), 3u);

    g_calls.clear();
    passes_ = 0;
    reset_at_ = -1;
    set_mode(13, 3);
    // Ten are left on the timer, so ending on pass 5 has to come from the button and not from the
    // wait running out.
    put32(kScreenTimer, 10);
    on_pass_ = [this](int n) { hold(1, n == 4 ? kStart : 0); };
    ASSERT_TRUE(run(f_0600B516));
    EXPECT_EQ(passes_, 5) << "Start on pad 2 counts whoever was ranked";
    EXPECT_EQ(mode(), 8u);
}

// The upper cell is 0x428C + 2 * n and the lower one, 0x80 bytes further on, is the next number: 7
// gives 0x428C + 14 = 0x429A. For 0x106 the bit above the low byte is dropped, and 6 gives 0x4298.
TEST_F(Ranking, stage_characters_are_two_cells_from_the_digit_base) {
    struct Case {
        u32 n, upper;
    } cases[] = {{0, 0x428C}, {7, 0x429A}, {0x106, 0x4298}};
    for (const Case& c : cases) {
        call_routine(f_0600BAB8, kPlane + 0x100, c.n);
        EXPECT_EQ(get16(kPlane + 0x100), c.upper);
        EXPECT_EQ(get16(kPlane + 0x180), c.upper + 1);
    }
}

// One record is drawn as three letters, the score, the stage and an icon word, with the date and
// time above. Of the three cases, just the one with both kGameVariant and kStampDisplay set prints
// the stamp; the other two have one of them each.
TEST_F(Ranking, score_entry_draws_name_score_stage_icon_and_stamp_when_asked) {
    constexpr u32 kRecord = 0x060A0200, kAnchor = kPlane + 0x414;
    put_words(0x0606A4C0, {0x3000, 0x3100});
    // The icon is picked by the low two bits of the flags. Flags 1 pick the zero word, so that
    // case expects an empty cell.
    put_words(0x0606A50C, {0x2000, 0, 0x2200, 0x2300});
    struct Case {
        u8 flags, stage;
        u8 special, stamp;
        std::vector<u32> stage_cells; // upper words of the three characters, or the block's first word
        bool icon;
        bool printed;
    } cases[] = {
        {0x01, 0x2B, 1, 0, {0x428E, 0x4298, 0x4292}, false, false},
        {0x03, 0x07, 0, 1, {0x428C, 0x4298, 0x429A}, true, false},
        {0x00, 0xFF, 1, 1, {0x3100}, true, true},
    };
    put32(kTextLanguage, 1);
    for (const Case& c : cases) {
        g_calls.clear();
        // The plane is wiped for each case, because the icon check reads 0 where nothing was
        // drawn.
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        put_bytes(kRecord, {c.flags, c.stage, 13, 45});
        put32(kRecord + 4, 123456789);
        put_bytes(kRecord + 10, {'A', 'B', 'C', 15, 0x1C, 31});
        put_bytes(kGameVariant, {c.special});
        put_bytes(kStampDisplay, {c.stamp});
        call_routine(f_0600BACC, kAnchor, kRecord, 0x20);
        auto runs = calls_to(kFillCellRun);
        ASSERT_GE(runs.size(), 3u);
        for (u32 k = 0; k < 3; k++) {
            EXPECT_EQ(runs[k].r4, kAnchor + 6 * k);
            // A letter takes nine cell numbers counted from code 47, on top of the base passed in:
            // 'A' gives 0x20 + 9 * 18 = 0xC2. Letters stand 6 bytes, or three cells, apart.
            EXPECT_EQ(runs[k].r5, 0x20 + 9 * (65 + k - 47));
        }
        auto score = calls_to(kScoreDigits);
        ASSERT_EQ(score.size(), 1u);
        EXPECT_EQ(score[0].r4, kAnchor + 18);
        EXPECT_EQ(score[0].r5, 123456789u) << "passed on uncapped";
        // The stage starts one row of 0x80 bytes and 0x22 bytes more beyond the start of the
        // score.
        const u32 stage_at = kAnchor + 18 + 0xA2;
        // Stage 0xFF draws a block in place of the characters. One row and two cells on, the
        // number is 5 higher, as in a block three cells wide that is numbered row by row.
        if (c.stage == 0xFF) {
            EXPECT_EQ(get16(stage_at), 0x3100u);
            EXPECT_EQ(get16(stage_at + 0x84), 0x3105u);
        } else {
            for (u32 k = 0; k < 3; k++) {
                EXPECT_EQ(get16(stage_at + 2 * k), c.stage_cells[k]) << int(c.stage);
                EXPECT_EQ(get16(stage_at + 2 * k + 0x80), c.stage_cells[k] + 1);
            }
        }
        EXPECT_EQ(get16(stage_at + 6), c.icon ? ld16(0x0606A50C + 2 * (c.flags & 3)) : 0u) << int(c.flags);
        auto prints = calls_to(kPrintFormat);
        ASSERT_EQ(prints.size(), c.printed ? 1u : 0u);
        if (c.printed) {
            // The stamp goes one row above the score. Year byte 15 becomes 1980 + 15 = 1995, and
            // month byte 0x1C gives 12 from its low nibble; the hour and minute come from bytes 2
            // and 3 of the record.
            EXPECT_EQ(prints[0].r4, kAnchor + 18 - 0x80);
            EXPECT_EQ(prints[0].stack[0], 0x0606A514u);
            EXPECT_EQ(prints[0].stack[1], 1995u);
            EXPECT_EQ(prints[0].stack[2], 12u);
            EXPECT_EQ(prints[0].stack[3], 31u);
            EXPECT_EQ(prints[0].stack[4], 13u);
            // The sixth stack argument, the minute, is read straight from memory at sp + 5 * 4.
            EXPECT_EQ(get32(prints[0].sp + 20), 45u);
        }
    }
}

// The places stand 0x280 bytes, or five rows, apart: 0x414 + 9 * 0x280 = 0x1A94 for the tenth.
TEST_F(Ranking, score_table_draws_ten_places_of_the_selected_table) {
    put32(kTablePlane, kPlane);
    put32(kDifficultySetting, 1);
    call_routine(f_0600BC36);
    auto scores = calls_to(kScoreDigits);
    ASSERT_EQ(scores.size(), 10u);
    EXPECT_EQ(scores[0].r4, kPlane + 0x414 + 18);
    EXPECT_EQ(scores[9].r4, kPlane + 0x1A94 + 18);
    auto names = calls_to(kFillCellRun);
    // The table is still zero here, and 9 * (0 - 47) = -423 is passed on as the 16-bit value
    // 0xFE59.
    EXPECT_EQ(names[0].r5, 0xFFFFu & (9 * (0 - 47))) << "attribute 0 and a zero code";
    // Difficulty 1 selects the second table, 160 bytes on. Changing the score of its tenth entry
    // and drawing again proves that this is the table being read.
    put32(0x06090228 + 160 + 16 * 9 + 4, 777);
    g_calls.clear();
    call_routine(f_0600BC36);
    EXPECT_EQ(calls_to(kScoreDigits)[9].r5, 777u);
}

} // namespace
