// The ship selection screen: the carousel's set-up, turn and markers, the
// screen set-up by language and players, and the mode handler's first frame,
// confirmation guard, closing window, hand-overs, band and pause.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "runtime/video/roster.h"
#include "tests/recompiled/saturn/mnk/main_loop/select_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::entry;

constexpr u16 kStart = 0x0800;
constexpr u32 kRecords = 0x060A8000;

class ShipSelect : public SelectTest {
  protected:
    void SetUp() override {
        SelectTest::SetUp();
        roster::enabled = false;
        stub<kReserveRecords>([](SH2Context& c) {
            put32(c.r[4] + select_slot::kRecordRun,
                  kRecords + 480 * (c.r[4] == kObjectTable + 15 * kObjectSlotSize));
            c.r[0] = ld32(c.r[4] + select_slot::kRecordRun);
        });
        // The result depends on the word at +76, so a test can tell that the angle was written
        // before this call and that the caller worked on the value at +60 afterwards.
        stub<kPartOffset>([](SH2Context& c) { put32(c.r[4] + 60, 0x1234 + ld16(c.r[4] + 76)); });
        // The test picks the frame of arrival. Until then the angle stays as it is and r0 is -1;
        // on arrival the angle becomes the target in r5 and r0 is 0.
        stub<kEasedTurn>([this](SH2Context& c) {
            if (turn_arrives_) put16(c.r[4], c.r[5]);
            c.r[0] = turn_arrives_ ? 0 : 0xFFFFFFFF;
        });
        stubs<kDrawAttached, kDrawAt, kVdp1Setup, kVdp1TvMode, kEraseWindow, kEraseColour,
              kResetLinkedEntries, kClearRecordPools, kPrintCredits, kSelectSoundBank, kMusicStart,
              kStartFade, kVdp1FrameChange, kOpenCommandList, kSystemClip, kLocalCoordinates, kEmptyParts,
              kRenderDisplayList, kCloseCommandList, kSetColourOffset, kLoadFileGroup, kLoadFixedFiles,
              kPeripheralRead, kPadRepeat, kSoundFrameHook, kSoundFlush>();
        stubs<kVdp2SubReset, kVramConfig, kByteCopy, kCyclePatterns, kRotationSetup, kScreenConfig,
              kDisplayOff, kPriority, kDirectoryReady, kLoadFile, kGraphicsSet, kStreamItem, kSpriteType,
              kSpriteShadow, kClearTextLayer, kDisplayOn, kJoin>();
        // A change of the mode byte ends the handler's loop, so setting reset_at_ to 1 stops a run
        // after one pass.
        stub<kSoftResetCheck>([this](SH2Context&) {
            if (passes_ == reset_at_) put_bytes(kModeByte, {2, 0});
        });
        put32(kPlayerBandStart, 2);
        put32(kPlayerBandStart + 4, 16);
        put32(kPlayerBandCount, 4);
        put32(kPlayerBandCount + 4, 4);
        put32(kScreenWidth, 352);
        put32(kScreenHeight, 224);
        put_words(kPlayerBitTable, {0x1000, 0x2000});
        // These two routines are also named in the plain list above. They are registered again
        // here because the clip and origin words have to be read through r5 at the moment of the
        // call.
        stub<kSystemClip>([this](SH2Context& c) { clip_ = {ld16(c.r[5]), ld16(c.r[5] + 2)}; });
        stub<kLocalCoordinates>([this](SH2Context& c) { origin_ = {ld16(c.r[5]), ld16(c.r[5] + 2)}; });
    }
    std::vector<u32> clip_, origin_;
    // The pad presses Start once on each listed pass (sampled at that pass's end).
    void press_start_on(u32 pad, std::vector<int> passes) {
        // The lambda keeps its own copies of the pad and the pass list, since it is run long after
        // this function has returned. On passes not listed the pad is released, so that two listed
        // passes give two separate presses.
        on_pass_ = [this, pad, passes](int n) {
            // Only the first such pass is kept; the test for a negative value stops later passes
            // from overwriting it.
            if (confirmed_on_ < 0 && (get16(kShipWord) & 0x3000) == 0) confirmed_on_ = n;
            bool down = false;
            for (int p : passes)
                down |= p == n;
            hold(pad, down ? kStart : 0);
        };
    }
    // Picks out the divisions by 60, which turn the countdown into the number shown: 1200 gives
    // 20. Divisions by another number are left out, so the list is the sequence of timer values
    // displayed.
    std::vector<u32> divided() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kDivide))
            if (c.r0 == 60) out.push_back(c.r1);
        return out;
    }
    bool turn_arrives_ = false;
    int confirmed_on_ = -1; // the pass in which no player was left choosing
    // No pass number equals -1, so by default the run has to end through the screen's own logic or
    // the test's pass hook.
    int reset_at_ = -1;
};

TEST_F(ShipSelect, carousel_first_frame_places_the_ship_and_queues_models_then_markers) {
    // Object 14 carries the first player's carousel and object 15 the second player's.
    const u32 slot = kObjectTable + 14 * kObjectSlotSize;
    put32(0x0606A044, 0x10000);
    put32(0x0606A048, 0x20000);
    put32(0x0606A04C, 0x30000);
    // The three models stand a third of a turn apart, 0x5555 in 16-bit angles.
    put_words(0x0606A0BC, {0x0000, 0x5555, 0xAAAA});
    // One resting angle for each ship. Ships are numbered from 1, so ship 3 takes the third word,
    // 0xB000.
    put_words(0x0606A0C2, {0x1000, 0x6000, 0xB000});
    // Three words for each player. The values differ throughout, so a wrong player or model index
    // shows up in the checks on m + 4.
    put_words(0x0606A0C8, {11, 12, 13, 21, 22, 23});
    put_words(0x0606A0D4, {31, 32});
    put_words(0x0606A0D8, {0, 1});
    put_words(0x0606A0DC, {0x4000, 0xC000});
    put_words(kPlayerBitTable, {0x1000, 0x2000});
    put32(0x0606A0AC, 0x700000);
    put32(0x0606A0B0, 0x800000);
    put32(0x0606A0B4, 0x900000);
    put16(kShipWord, 0x1000);
    put_bytes(kShipChoice, {3});
    put_bytes(slot, {1, 0, 0});
    put16(slot + select_slot::kPlayer, 0x0100); // only bit 0 is the player
    // The frame raises the counter before testing it: 7 becomes 8, bit 3 is set, and only marker 1
    // is drawn, from the record at index 4.
    put16(slot + select_slot::kBlinkCounter, 7);
    call_routine(f_0600A7F6, slot);
    EXPECT_EQ(get32(slot + 0x34), 0x10000u);
    EXPECT_EQ(get32(slot + 0x3C), 0x30000u);
    EXPECT_EQ(get16(slot + select_slot::kAngle), 0xB000u);
    EXPECT_EQ(get16(slot + select_slot::kShownShip), 3u);
    EXPECT_EQ(get8(slot + select_slot::kPhase), 1u);
    for (u32 i = 0; i < 3; i++) {
        const u32 m = kRecords + 96 * i;
        EXPECT_EQ(get16(m + 4), 11 + i);
        EXPECT_EQ(get16(m + 72), 0x7800u);
        EXPECT_EQ(get16(m + 78), 0x4000u);
        EXPECT_EQ(get32(m + 92), 0x060735E0u);
        // Angles wrap at 16 bits: for i = 2, 0xB000 + 0xAAAA is 0x15AAA, which is stored as
        // 0x5AAA.
        const u32 pitch = (0xB000 + 0x5555 * i) & 0xFFFF;
        EXPECT_EQ(get16(m + 76), pitch);
        EXPECT_EQ(get32(m + 60), 2 * (0x1234 + pitch)) << "x stretched";
    }
    EXPECT_EQ(get32(kRecords + 96 * 4 + 36), 0x800000u);
    EXPECT_EQ(get32(kRecords + 96 * 4 + 40), 0x900000u);
    auto draws = calls_to(kDrawAttached);
    ASSERT_EQ(draws.size(), 3u);
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(draws[i].r4, slot + 0x10);
        EXPECT_EQ(draws[i].r5, kRecords + 96 * i);
    }
    EXPECT_EQ(get16(slot + select_slot::kBlinkCounter), 8u);
    auto markers = calls_to(kDrawAt);
    ASSERT_EQ(markers.size(), 1u) << "counter 8: bit 3 set, marker 1";
    EXPECT_EQ(markers[0].r4, kRecords + 96 * 4);
}

TEST_F(ShipSelect, carousel_turns_to_a_new_ship_and_hides_markers_while_turning) {
    const u32 slot = kObjectTable + 14 * kObjectSlotSize;
    put_words(0x0606A0C2, {0x1000, 0x6000, 0xB000});
    put_words(kPlayerBitTable, {0x1000, 0x2000});
    put_words(0x0606A0D8, {0, 1});
    put16(kShipWord, 0x1000);
    put_bytes(kShipChoice, {1});
    put_bytes(slot, {1, 0, 0});
    // The first call does the set-up and settles on ship 1, which leaves the object in phase 1 for
    // the change below.
    call_routine(f_0600A7F6, slot);
    put_bytes(kShipChoice, {3});
    const u32 counter = get16(slot + select_slot::kBlinkCounter);
    g_calls.clear();
    // This frame only notices the new choice: it stores the next ship and enters phase 2, but
    // still draws the models at the old angle.
    call_routine(f_0600A7F6, slot);
    EXPECT_EQ(get8(slot + select_slot::kPhase), 2u);
    EXPECT_EQ(get16(slot + select_slot::kNextShip), 3u);
    EXPECT_EQ(count(kEasedTurn), 0u) << "the turn starts on the next frame";
    EXPECT_EQ(count(kDrawAttached), 3u);
    EXPECT_EQ(get16(slot + select_slot::kBlinkCounter), counter) << "markers not counted";
    put_bytes(kShipChoice, {2}); // not looked at during the turn
    call_routine(f_0600A7F6, slot);
    auto turns = calls_to(kEasedTurn);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].r4, slot + select_slot::kAngle);
    EXPECT_EQ(turns[0].r5, 0xB000u);
    EXPECT_EQ(turns[0].r6, 0x400u);
    EXPECT_EQ(get8(slot + select_slot::kPhase), 2u);
    // With the turn arriving, a single frame has to finish it, return to phase 1, take ship 3 as
    // the shown one and count the markers again.
    turn_arrives_ = true;
    g_calls.clear();
    call_routine(f_0600A7F6, slot);
    EXPECT_EQ(get8(slot + select_slot::kPhase), 1u);
    EXPECT_EQ(get16(slot + select_slot::kShownShip), 3u);
    EXPECT_EQ(get16(slot + select_slot::kBlinkCounter), (counter + 1) & 0xFFFF) << "markers back that frame";
    // The choice of ship 2 made during the turn was not lost; it is compared with the shown ship
    // only now, back in phase 1.
    call_routine(f_0600A7F6, slot);
    EXPECT_EQ(get16(slot + select_slot::kNextShip), 2u) << "then the turn to the newer ship";
}

TEST_F(ShipSelect, screen_set_up_picks_language_files_and_resets_the_playing_sides) {
    put32(0x060735D8, 0x06070100);
    put32(0x060735DC, 0x06070200);
    // The table holds pairs, one word for each language. Language 0 takes the first of a pair and
    // language 1 the second; the pair 7, 8 is not streamed by this screen.
    put_words(kSelectItemTable, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    put32(kNbg3FirstPlane, 0x25E64000);
    put32(0x0606A05C, 0x111);
    put32(0x0606A060, 0x222);
    put32(0x0606A064, 0x333);
    // In the ship word a clear bit 4 or bit 5 means that the first or second player is in play. So
    // 0x0050 resets only the area at record 16, and 0x0060 only the one at record 2.
    struct Case {
        u32 language;
        u16 ship_word;
        std::vector<u32> resets; // first records of the player areas reset after the whole table
    } cases[] = {{0, 0x0070, {}}, {1, 0x0000, {2, 16}}, {0, 0x0050, {16}}, {1, 0x0060, {2}}};
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kTextLanguage, c.language);
        put16(kShipWord, c.ship_word);
        call_routine(f_06009CCC);
        auto files = calls_to(kLoadFile);
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0].r4, c.language ? 0x06070200u : 0x06070100u);
        EXPECT_EQ(files[0].r5, 0x25F00000u);
        std::vector<u32> items;
        for (const Call& k : calls_to(kStreamItem))
            items.push_back(k.r4);
        const std::vector<u32> want =
            c.language ? std::vector<u32>{2, 4, 6, 10} : std::vector<u32>{1, 3, 5, 9};
        EXPECT_EQ(items, want);
        // The whole table takes 28 conversions and each reset area five more, so call 28 + 5k
        // opens the k-th area. Its argument is 8 times the record number, for example 128 for
        // record 16.
        auto fixes = calls_to(kIntToFixed);
        ASSERT_EQ(fixes.size(), 28 + 5 * c.resets.size()) << c.ship_word;
        for (size_t k = 0; k < c.resets.size(); k++)
            EXPECT_EQ(fixes[28 + 5 * k].r4, 8 * c.resets[k]);
        // Line positions are 16.16 fixed point, eight lines apart: record 27 holds 216.
        for (u32 i = 0; i < 28; i++)
            EXPECT_EQ(get32(kLineScrollTable + 12 * i + 4), 0x80000 * i);
        EXPECT_EQ(get32(kTextPlane), 0x25E64000u);
        EXPECT_EQ(get32(kCameraPosition + 8), 0x333u);
        // The display has to be off before the first file is loaded, and it comes back on only
        // when everything else is done.
        EXPECT_LT(position(kDisplayOff), position(kLoadFile));
        EXPECT_EQ(g_calls.back().address, kDisplayOn) << "display on last";
        auto offset = calls_to(kSetColourOffset);
        ASSERT_EQ(offset.size(), 1u);
        EXPECT_EQ(offset[0].r5, 0x13Du);
        // The fifth argument travels on the stack; read as a signed number it is -255.
        EXPECT_EQ(offset[0].stack[0], 0xFFFFFF01u);
    }
}

TEST_F(ShipSelect, first_frame_sets_up_and_runs_one_pass_with_the_countdown_started) {
    set_mode(11, 0);
    put16(kShipWord, 0xFFE0); // player 1 in play and choosing, player 2 out
    put_bytes(kCurrentSoundBank, {1});
    reset_at_ = 1;
    ASSERT_TRUE(run(f_0600A2B2));
    EXPECT_EQ(passes_, 1);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(divided(), (std::vector<u32>{1200, 1199}))
        << "shown at set-up, then after the pass's decrement";
    EXPECT_EQ(get16(kShipWord), 0x3060u);
    EXPECT_EQ(get8(kShipChoice), 1u);
    EXPECT_EQ(get32(kObjectTable + 14 * kObjectSlotSize + 4), 0x0600A7F6u);
    EXPECT_EQ(get8(kObjectTable + 15 * kObjectSlotSize), 0u) << "player 2 out of play";
    EXPECT_EQ(count(kSelectSoundBank), 0u) << "bank 1 already selected";
    ASSERT_EQ(count(kMusicStart), 1u);
    EXPECT_EQ(calls_to(kMusicStart)[0].r4, 0x805Bu);
    auto fade = calls_to(kStartFade);
    ASSERT_EQ(fade.size(), 1u);
    EXPECT_EQ(fade[0].r7, 0x060757FEu);
    EXPECT_EQ(fade[0].stack[0], 0x060757F8u);
    EXPECT_LT(position(kStartFade), position(kOpenCommandList));
    // The clip corner is inclusive, so 352 by 224 gives 351 and 223, while the origin is half of
    // each size.
    EXPECT_EQ(clip_, (std::vector<u32>{351, 223}));
    EXPECT_EQ(origin_, (std::vector<u32>{176, 112}));
    EXPECT_EQ(get32(kBandSpeed), 0x4000u);
    EXPECT_EQ(get32(kSecondPassCounter), 1u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
}

TEST_F(ShipSelect, start_confirms_only_after_twelve_frames_then_the_window_starts_the_game) {
    set_mode(11, 0);
    put16(kShipWord, 0x1060);
    // With bank 0 current, the set-up has to select the bank, unlike the first-frame test, which
    // starts with bank 1.
    put_bytes(kCurrentSoundBank, {0});
    // The last press, at pass 22, is never reached, because the press sampled after pass 20
    // already ends the screen in pass 21.
    press_start_on(0, {3, 13, 20, 22});
    ASSERT_TRUE(run(f_0600A2B2));
    EXPECT_EQ(count(kSelectSoundBank), 1u);
    // Presses sampled after passes 3 and 13 are seen in passes 4 and 14 (frame counts 3 and 13).
    EXPECT_EQ(confirmed_on_, 14) << "the press at frame count 3 is ignored";
    EXPECT_EQ(passes_, 21) << "the press in the window ends the screen";
    EXPECT_EQ(mode(), 6u);
    EXPECT_EQ(sub_mode(), 0u);
    EXPECT_EQ(get32(kStagePhase), 16u);
    EXPECT_EQ(calls_to(kLoadFileGroup).at(0).r4, 16u);
    EXPECT_LT(position(kLoadFileGroup), position(kLoadFixedFiles));
    EXPECT_EQ(get16(kPlayerFlags) & 0x0800, 0x0800u);
    EXPECT_EQ(calls_to(kSetColourOffset).back().r5, 0xFF3Fu) << "after the set-up's own";
    EXPECT_EQ(count(kCloseCommandList), 20u) << "the ending pass closes no list";
}

TEST_F(ShipSelect, window_without_start_hands_over_to_mode_four_with_the_band_slowed) {
    set_mode(11, 0);
    put16(kShipWord, 0x1060);
    press_start_on(0, {19});
    ASSERT_TRUE(run(f_0600A2B2));
    EXPECT_EQ(confirmed_on_, 20);
    // Confirming in pass 20 cuts the timer to 0. Each later pass takes one off, and the hand-over
    // comes at -61, so 61 more passes run.
    EXPECT_EQ(passes_, 20 + 61);
    EXPECT_EQ(mode(), 4u);
    EXPECT_EQ(get32(kScreenTimer), u32(-61));
    EXPECT_EQ(get32(kBandSpeed), 0x4000u);
    auto ticks = calls_to(kSoundRequest);
    size_t fives = 0;
    for (const Call& c : ticks)
        fives += c.r4 == 5;
    EXPECT_EQ(fives, 0u)
        << "1199 down to 1181 holds no multiple of 60, and the cut to 0 comes after the test";
}

TEST_F(ShipSelect, start_in_the_window_by_a_player_out_of_play_joins_instead) {
    set_mode(11, 0);
    put16(kShipWord, 0x1060);
    stub<kJoin>([](SH2Context&) { put16(kShipWord, 0x3000); });
    std::function<void(int)> presses = [this](int n) {
        hold(0, n == 5 ? kStart : 0);
        hold(1, n == 30 ? kStart : 0);
        if (n == 31) put_bytes(kModeByte, {2, 0});
    };
    on_pass_ = presses;
    ASSERT_TRUE(run(f_0600A2B2));
    ASSERT_EQ(count(kJoin), 1u);
    EXPECT_EQ(pass_of(kJoin), 31);
    // The timer goes back to 1200 and the decrement of the same pass makes it 1199.
    EXPECT_EQ(get32(kScreenTimer), 1199u) << "joining restarts the countdown in the same pass";
    EXPECT_EQ(get8(kShipChoice + 1), 2u);
}

TEST_F(ShipSelect, band_wraps_by_language_and_pause_skips_the_players_and_band) {
    // The scroll wraps at 0x240 in language 0 and at 0x400 in language 1, counted in the high
    // word. For instance, 0x023F + 2 = 0x0241 wraps to 1 in language 0, while 0x0240 + 2 = 0x0242
    // stays in language 1.
    struct Case {
        u32 language, scroll, speed, expected;
    } cases[] = {{0, 0x023F0000, 0x20000, 0x00010000},
                 {0, 0x023D0000, 0x20000, 0x023F0000},
                 {1, 0x03FF0000, 0x20000, 0x00010000},
                 {1, 0x02400000, 0x20000, 0x02420000}};
    for (const Case& c : cases) {
        g_calls.clear();
        // Sub-mode 1 enters the running screen without the set-up, which would otherwise replace
        // the scroll, speed and timer written below.
        set_mode(11, 1);
        passes_ = 0;
        reset_at_ = 1;
        put32(kTextLanguage, c.language);
        put32(kBandScroll, c.scroll);
        // The pass first raises the speed by 0x4000 and then scrolls, so the case's speed is the
        // one actually added.
        put32(kBandSpeed, c.speed - 0x4000);
        put32(kScreenTimer, 500);
        put16(kShipWord, 0x1020);
        ASSERT_TRUE(run(f_0600A2B2));
        EXPECT_EQ(get32(kBandScroll), c.expected) << c.language << " " << c.scroll;
        EXPECT_EQ(get32(kLineScrollTable + 12 * 12), c.expected);
        EXPECT_EQ(get32(kLineScrollTable + 12 * 15 + 4), 0x03F80000u);
        auto copy = calls_to(kWordCopy);
        ASSERT_EQ(copy.size(), 1u);
        EXPECT_EQ(copy[0].r4, 0x25E6FC00u);
        EXPECT_EQ(copy[0].r6, 0x150u);
    }
    g_calls.clear();
    set_mode(11, 1);
    // reset_at_ is still 1 from the loop, so the pass count must restart at 0 for the paused run
    // to stop after one pass.
    passes_ = 0;
    put_bytes(kPausePlayer, {1});
    put32(kBandScroll, 0x100);
    put32(kScreenTimer, 500);
    put32(kSecondPassCounter, 0);
    ASSERT_TRUE(run(f_0600A2B2));
    EXPECT_EQ(get32(kBandScroll), 0x100u);
    EXPECT_EQ(get32(kScreenTimer), 500u);
    // While paused no new list is opened and the timer stands still, yet the frame is still
    // rendered and closed.
    EXPECT_EQ(count(kOpenCommandList), 0u);
    EXPECT_EQ(count(kRenderDisplayList), 1u);
    EXPECT_EQ(count(kCloseCommandList), 1u);
    EXPECT_EQ(get32(kSecondPassCounter), 1u) << "the tail still counts";
}

TEST_F(ShipSelect, other_modes_return_at_once) {
    set_mode(12, 0);
    ASSERT_TRUE(run(f_0600A2B2));
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
