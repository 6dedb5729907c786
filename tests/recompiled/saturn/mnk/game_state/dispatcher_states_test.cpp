// The dispatcher's stage-play frame with its end-of-frame decisions, the
// play-end states and the game-over sequence.
#include "runtime/devices/sound.h"
#include "tests/recompiled/saturn/mnk/game_state/dispatcher_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
using namespace p_mnk::flow;

// The dispatcher's frame takes 68 bytes: locals in the first 36, the saved PR at 36 and r8 to r14
// from 40 up. The selector is the byte at 28. The return moves the stack pointer but does not wipe
// the memory, so the byte can still be read afterwards.
constexpr u32 kSelectorAfterReturn = kStack - 68 + 28;

class StatesTest : public DispatcherTest {
  protected:
    // Order matters: the base set-up empties the file list, so the game-over file has to be added
    // after it.
    void SetUp() override {
        DispatcherTest::SetUp();
        put_string(kGameOverFile, "OVER");
        file("OVER", 50);
        // 100 is beyond the 61 frames that pausing needs and far below the 1800 at which a
        // demonstration ends, so tests that do not set the counter meet neither limit.
        put32(kSecondPassCounter, 100);
        // The driver takes the last command while the queue is drained.
        std::memset(g_sound_ram, 0, sizeof g_sound_ram);
        // Clears bit 7 of the command byte and keeps the other seven bits.
        stub<via::kDrainSoundQueue>([](SH2Context&) { g_sound_ram[0x4E0] &= 0x7F; });
    }
    // The r4 of each status message call, in call order, so that a comparison checks both the
    // number of messages and their values.
    std::vector<u32> messages() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(via::kStatusMessage))
            out.push_back(c.r4);
        return out;
    }
};

// In the ship word, 0x0010 set means player 1 is out of play and 0x0020 means player 2 is. 0x0020
// thus leaves player 1 alone in play, 0x0000 has both in play and 0x0030 nobody.
TEST_F(StatesTest, pausing_needs_61_stage_frames_a_player_in_play_and_no_block) {
    struct Case {
        u32 mode, frames;
        u16 ships, flags, pressed1, pressed2;
        u8 owner;
    };
    const Case cases[] = {
        {6, 59, 0x0020, 0, 0x0800, 0, 0}, // 60 after the step: not yet
        {6, 60, 0x0020, 0, 0x0800, 0, 1},      {7, 60, 0x0020, 0, 0x0800, 0, 1},
        {6, 60, 0x0000, 0, 0x0800, 0x0800, 2}, // player 2's call comes last
        {6, 60, 0x0030, 0, 0x0800, 0x0800, 0}, // nobody in play
        {6, 60, 0x0010, 0, 0x0800, 0, 0},      {6, 60, 0x0020, 0x8000, 0x0800, 0, 0},
        {14, 60, 0x0020, 0, 0x0800, 0, 0},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh fixture, because the previous run has left its mode, flags
        // and pause owner in memory.
        SetUp();
        put32(kSecondPassCounter, c.frames);
        put16(flow::kShipWord, c.ships);
        put16(kPlayerFlags, c.flags);
        put16(kPressed1, c.pressed1);
        put16(kPressed2, c.pressed2);
        passes(c.mode, 2, 1);
        EXPECT_EQ(get8(kPausePlayer), c.owner) << c.mode << " " << c.frames << " " << c.ships;
        // The play step still runs in the pass that starts the pause, so the counter rises by one
        // in all rows, paused or not.
        EXPECT_EQ(get32(kSecondPassCounter), c.frames + 1);
        // A selector of 1 makes the frame tail step the input sources instead of starting them.
        EXPECT_EQ(get8(kSelectorAfterReturn), 1u);
    }
}

// The unpausing press must come from the owner of the pause, who must also be in play. Hiding the
// text is looser: either pad will do if it holds all three bits of 0x0070, even the pad of a
// player who is out, as the row with held2 at 0x0070 shows.
TEST_F(StatesTest, only_the_pausing_player_unpauses_and_xyz_hides_the_text) {
    struct Case {
        u8 owner;
        u16 ships, pressed1, pressed2, held1, held2;
        u8 owner_after;
        std::vector<u32> messages;
        size_t resumes;
    };
    const Case cases[] = {
        {1, 0x0020, 0x0800, 0, 0, 0, 0, {0}, 1}, {1, 0x0020, 0, 0x0800, 0, 0, 1, {}, 0},
        {2, 0x0000, 0x0800, 0, 0, 0, 2, {}, 0},  {2, 0x0000, 0, 0x0800, 0, 0, 0, {0}, 1},
        {2, 0x0020, 0, 0x0800, 0, 0, 2, {}, 0}, // player 2 is not in play
        {1, 0x0020, 0, 0, 0x0070, 0, 1, {0}, 0}, {1, 0x0020, 0, 0, 0x0030, 0x0070, 1, {0}, 0},
        {1, 0x0020, 0, 0, 0x0030, 0, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put_bytes(kPausePlayer, {c.owner});
        put16(flow::kShipWord, c.ships);
        put16(kPressed1, c.pressed1);
        put16(kPressed2, c.pressed2);
        put16(kPadState, c.held1);
        put16(kHeld2, c.held2);
        passes(6, 2, 1);
        EXPECT_EQ(get8(kPausePlayer), c.owner_after) << int(c.owner) << " " << c.pressed1 << " " << c.pressed2;
        // Message 0 is sent both when the pause ends and when the text is hidden. The pause owner
        // and the call to 0x06050594 tell the two apart.
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(count(0x06050594), c.resumes);
        EXPECT_EQ(get32(kSecondPassCounter), 100u); // no play step while paused
        EXPECT_EQ(count(via::kOpenList), 0u);
        // A paused frame closes the drawing list although it has not opened one in that pass.
        EXPECT_EQ(count(via::kCloseList), 1u);
    }
}

// Fast forward needs flag 0x0040, a mode other than 14, and a masked button held by a player in
// play. Once latched by 0x1000 it goes on with no button held, even with both players out.
TEST_F(StatesTest, fast_forward_runs_three_steps_and_latches) {
    struct Case {
        u32 mode;
        u16 ships, flags, held1, held2;
        u32 steps;
        bool latched;
    };
    const Case cases[] = {
        {6, 0x0020, 0x0040, 0x0004, 0, 3, true},  {6, 0x0010, 0x0040, 0, 0x0004, 3, true},
        {6, 0x0010, 0x0040, 0x0004, 0, 1, false}, // player 1 not in play
        {6, 0x0020, 0x0000, 0x0004, 0, 1, false}, {14, 0x0020, 0x0040, 0x0004, 0, 1, false},
        {7, 0x0030, 0x1040, 0, 0, 3, true}, // latched already
    };
    for (const Case& c : cases) {
        SetUp();
        // The mask has two bits and the rows hold just 0x0004, so one matching button is enough.
        put16(kFastForwardMask, 0x0006);
        put16(flow::kShipWord, c.ships);
        put16(kPlayerFlags, c.flags);
        put16(kPadState, c.held1);
        put16(kHeld2, c.held2);
        passes(c.mode, 2, 1);
        // The counter moves with each play step and not with each pass: one fast pass takes it
        // from 100 to 103.
        EXPECT_EQ(get32(kSecondPassCounter), 100 + c.steps) << c.mode << " " << c.ships << " " << c.flags;
        EXPECT_EQ((get16(kPlayerFlags) & play_flag::kFastLatched) != 0, c.latched);
        EXPECT_EQ(count(via::kSwapHitLists), c.steps);
        // The three steps of a fast pass share one drawing list.
        EXPECT_EQ(count(via::kOpenList), 1u);
    }
}

// The clipping corner is the last visible pixel, 352 - 1 and 224 - 1, while the origin is half the
// size, 176 and 112.
TEST_F(StatesTest, running_frame_clips_to_the_screen_and_centres_the_origin) {
    put32(kScreenWidth, 0x160);
    put32(kScreenHeight, 0xE0);
    std::vector<std::vector<u16>> points;
    // Both routines take a pointer in r5 to an x, y pair of words. The pair is read during the
    // call, while the pointer is sure to refer to it. One shared vector also checks that clipping
    // is set before the origin.
    auto point = [&](SH2Context& c) { points.push_back(words_at(c.r[5], 2)); };
    stub<via::kClipping>(point);
    stub<via::kLocalOrigin>(point);
    passes(6, 2, 1);
    EXPECT_EQ(points, (std::vector<std::vector<u16>>{{351, 223}, {176, 112}}));
    EXPECT_EQ(calls_to(via::kOpenList)[0].r4, 1u);
}

// 0x0420 is player 1 in play plus 0x0400, which freezes the frame. 0x00B0 is both players out plus
// 0x0080, which also starts the game over: state 6 and the load of file 50. With 0x0030 alone the
// play step still runs.
TEST_F(StatesTest, frozen_frames_run_no_objects_and_the_game_over_begins) {
    struct Case {
        u16 ships;
        u32 state;
        bool file;
    };
    const Case cases[] = {{0x0420, 2, false}, {0x00B0, 6, true}};
    for (const Case& c : cases) {
        SetUp();
        put16(flow::kShipWord, c.ships);
        passes(6, 2, 1);
        EXPECT_EQ(sub_mode(), c.state);
        EXPECT_EQ(get32(kSecondPassCounter), 100u);
        EXPECT_EQ(count(via::kOpenList), 0u);
        // The sound hook runs in a frozen frame too, although the objects stand still.
        EXPECT_EQ(count(via::kSoundFrameHook), 1u);
        EXPECT_EQ(count(via::kCloseList), 1u);
        const std::vector<std::pair<u32, u32>> file = {{50, 0x00200000}};
        const std::vector<std::pair<u32, u32>> none;
        EXPECT_EQ(loads(), c.file ? file : none);
    }
}

// Flag bit 0 ends the play and wins over bit 1, the cleared stage. In mode 6 a cleared stage leads
// to the next one: 4 becomes 5 in state 1. After stage 5 the game restarts at stage 0 with loop 1,
// if the options allow it and loop is still 0; otherwise stage 6 goes with state 4. Modes 7 and 14
// go to state 3 on a cleared stage.
TEST_F(StatesTest, end_of_frame_decisions_by_mode) {
    struct Case {
        u32 mode;
        u16 flags, ships, option_flags;
        u8 loop_option, options, input_mode, end_request;
        u32 frames, stage, loop;
        u32 mode_after, state, stage_after, loop_after;
    };
    const Case cases[] = {
        {6, 0x0003, 0x20, 0, 0, 0, 0, 0, 100, 2, 0, 6, 3, 2, 0},
        {6, 0x0002, 0x20, 0, 0, 0, 0, 0, 100, 4, 0, 6, 1, 5, 0},
        {6, 0x0002, 0x20, 0, 1, 1, 0, 0, 100, 5, 0, 6, 1, 0, 1},
        {6, 0x0002, 0x20, 0x0010, 0, 1, 0, 0, 100, 5, 0, 6, 1, 0, 1},
        {6, 0x0002, 0x20, 0, 1, 1, 0, 0, 100, 5, 1, 6, 4, 6, 1},
        {6, 0x0002, 0x20, 0x0030, 1, 0, 0, 0, 100, 5, 0, 6, 4, 6, 0}, // options byte 0
        {6, 0x0000, 0x20, 0, 0, 0, 0, 0, 100, 2, 0, 6, 2, 2, 0},
        {7, 0x0002, 0x30, 0, 0, 0, 0, 0, 100, 2, 0, 7, 3, 2, 0},
        {7, 0x0001, 0x20, 0, 0, 0, 0, 0, 100, 2, 0, 7, 3, 2, 0},
        {7, 0x0000, 0x20, 0, 0, 0, 0, 0, 100, 2, 0, 7, 2, 2, 0},
        {14, 0x0000, 0x20, 0, 0, 0, 0, 0, 1799, 2, 0, 14, 2, 2, 0}, // 1800 after the step
        {14, 0x0000, 0x20, 0, 0, 0, 0, 0, 1800, 2, 0, 14, 3, 2, 0},
        {14, 0x0000, 0x20, 0, 0, 0, 3, 0, 100, 2, 0, 14, 3, 2, 0},
        {14, 0x0002, 0x20, 0, 0, 0, 0, 0, 100, 2, 0, 14, 3, 2, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kPlayerFlags, c.flags);
        put16(flow::kShipWord, c.ships);
        put16(kPlayerFlagWord, c.option_flags);
        put_bytes(kPackedSettings, {c.loop_option});
        put_bytes(kGameVariant, {c.options});
        put_bytes(flow::kInputSourceMode, {c.input_mode});
        put_bytes(kDemoEndRequest, {c.end_request});
        // The step comes before the limit is checked: 1799 becomes 1800 and the demonstration goes
        // on, 1800 becomes 1801 and it ends.
        put32(kSecondPassCounter, c.frames);
        put32(kStageNumber, c.stage);
        put32(kLoopNumber, c.loop);
        passes(c.mode, 2, 1);
        const auto label = std::to_string(c.mode) + " flags " + std::to_string(c.flags) + " stage " +
                           std::to_string(c.stage) + " loop " + std::to_string(c.loop);
        EXPECT_EQ(sub_mode(), c.state) << label;
        EXPECT_EQ(get32(kStageNumber), c.stage_after) << label;
        EXPECT_EQ(get32(kLoopNumber), c.loop_after) << label;
        EXPECT_EQ(get8(kSelectorAfterReturn), 1u);
    }
}

// A request moves the demonstration to its end state with join bit 0x0004 and no caption. A start
// press goes straight to mode 2, and player 2's press counts although 0x0020 marks that player as
// out.
TEST_F(StatesTest, demonstration_ends_on_request_or_start) {
    struct Case {
        u8 request;
        u16 pressed1, pressed2;
        u32 mode, state;
        u16 join;
        size_t dark;
    };
    const Case cases[] = {
        {1, 0, 0, 14, 3, 0x0004, 0},
        {0, 0x0800, 0, 2, 0, 0, 1},
        {0, 0, 0x0800, 2, 0, 0, 0},
        {0, 0x0800, 0x0800, 2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(flow::kShipWord, 0x0020);
        put_bytes(kDemoEndRequest, {c.request});
        put16(kPressed1, c.pressed1);
        put16(kPressed2, c.pressed2);
        stop_after_ = 1;
        set_mode(14, 2);
        run(dispatch_game_state_06013FC8);
        EXPECT_EQ(passes_, 1);
        EXPECT_EQ(sub_mode(), c.state);
        if (c.mode == 2) { EXPECT_EQ(mode(), 0u); } // the fixture's stop came after the mode 2
        EXPECT_EQ(get16(kJoinBits), c.join);
        // Counts exact matches of the half-dark offset, -127 in all three colours. A press by
        // player 1 sets it, with or without player 2's, but one by player 2 alone does not.
        size_t dark = 0;
        for (const ColourCall& cc : colour_calls())
            dark += cc == offset(0, 0x13D, u32(-127), u32(-127), u32(-127));
        EXPECT_EQ(dark, c.dark);
        EXPECT_EQ(count(via::kDemoCaption), c.request ? 0u : 1u);
    }
}

TEST_F(StatesTest, play_end_states_choose_the_next_mode) {
    struct Case {
        u32 mode, state;
        u16 ships, join;
        u32 next;
    };
    const Case cases[] = {
        {6, 3, 0x0030, 0, 2},  {7, 3, 0x0028, 0, 8}, // no ranking places in the records {14, 3, 0x0030,
                                                     // 0x0004, 2},
        {14, 3, 0x0030, 0, 9}, {6, 4, 0x0020, 0, 5}, {6, 5, 0x0000, 0, 11},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(flow::kShipWord, c.ships);
        put16(kJoinBits, c.join);
        // The limit of 100 is far above the one pass expected, so the fixture does not overwrite
        // the mode byte and the mode read below is the one the state chose.
        stop_after_ = 100;
        set_mode(c.mode, c.state);
        run(dispatch_game_state_06013FC8);
        EXPECT_EQ(mode(), c.next) << c.mode << " " << c.state;
        EXPECT_EQ(sub_mode(), 0u);
        // The frame tail still runs once after the state has changed the mode; the loop ends after
        // that.
        EXPECT_EQ(passes_, 1);
        EXPECT_EQ(colour_calls().back(), offset(0, 0x13D, u32(-255), u32(-255), u32(-255)));
    }
}

// Join bits 0 and 1 bring in players 1 and 2, which the prepare routine receives as 0 and 1 in r4.
// Each join also makes one sound request, and the sound is stopped before the first of them.
TEST_F(StatesTest, hand_off_joins_the_flagged_players_in_order) {
    put16(flow::kShipWord, 0x0000);
    put16(kJoinBits, 0x0003);
    stub<via::kPrepareShip>();
    stop_after_ = 100;
    set_mode(6, 5);
    run(dispatch_game_state_06013FC8);
    EXPECT_EQ(mode(), 11u);
    EXPECT_EQ(get8(kCreditsStale), 1u);
    EXPECT_EQ(get16(flow::kShipWord), 0x3000u);
    EXPECT_EQ(count(via::kSoundRequest), 2u);
    const auto prepared = calls_to(via::kPrepareShip);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[0].r4, 0u);
    EXPECT_EQ(prepared[1].r4, 1u);
    EXPECT_LT(position(via::kStopAllSound), position(via::kSoundRequest));
}

// The game over from the frame that finds the ship word's game-over bit.
class GameOverTest : public StatesTest {
  protected:
    // Static, because the capture hook is a lambda without captures and cannot reach a member of
    // the fixture object.
    static inline std::vector<u32> states;
    void SetUp() override {
        StatesTest::SetUp();
        states.clear();
        // The hook runs at the loop head, so it notes the state each pass begins with. It must be
        // set after the base set-up, which clears it.
        player_state::capture = [] { states.push_back(get8(kSubModeByte)); };
        // The first four arguments travel in r4 to r7, so the word at the stack pointer is the
        // fifth, here the animation step.
        stub<via::kNormalSprite>([this](SH2Context& c) { pictures.push_back(get32(c.r[15])); });
        put16(flow::kShipWord, 0x00B0);
        pictures.clear();
        // Graphics sets 73 and 39 without items.
        constexpr u32 kSets = 0x06012000, kEmpty = 0x06012400;
        // Both tables may share one address because the sets differ: entry 73 lies at 0x06012124
        // and entry 39 at 0x0601209C, clear of each other and of the list at 0x06012400.
        put32(kGraphicsIndex + graphics_index::kSpriteSetTable, kSets);
        put32(kGraphicsIndex + graphics_index::kPaletteSetTable, kSets);
        put32(kSets + 4 * 73, kEmpty);
        put32(kSets + 4 * 39, kEmpty);
        // 0xFFFF as the first word ends the list before it has an item.
        put16(kEmpty, 0xFFFF);
    }
    std::vector<u32> pictures;
    // The states 2, 6, 6, 6 give 2, 1, 6, 3. The last pair's state is the second element from the
    // end, which exists once the vector is not empty; a state that returns later gets a new pair.
    std::vector<u32> runs() const { // (state, passes) pairs flattened
        std::vector<u32> out;
        for (u32 s : states) {
            if (out.empty() || out[out.size() - 2] != s) {
                out.push_back(s);
                out.push_back(0);
            }
            out.back()++;
        }
        return out;
    }
};

// States 6, 7 and 8 take 37 + 51 + 634 = 722 passes together, so a count of 720 outlasts the first
// two and cuts the third short. State 3 then hands over to mode 2.
TEST_F(GameOverTest, the_sequence_runs_its_states_and_ends_on_the_count) {
    put16(kContinueCount, 720);
    std::vector<i32> fade_out;
    stub<via::kColourOffset>([&](SH2Context& c) {
        // The low half of r6 is sign-extended, so that a darkening offset compares as a negative
        // number.
        if (c.r[4] == 1 && c.r[5] == 0x0008011D) fade_out.push_back(i32(exts16(c.r[6])));
    });
    stop_after_ = 2000;
    set_mode(6, 2);
    run(dispatch_game_state_06013FC8);
    EXPECT_EQ(runs(), (std::vector<u32>{2, 1, 6, 37, 7, 51, 8, 634, 3, 1}));
    ASSERT_EQ(fade_out.size(), 37u);
    EXPECT_EQ(fade_out[0], -7);
    EXPECT_EQ(fade_out[35], -252);
    // The fade falls by 7 a pass in state 6: 36 steps reach -252, and the 37th would be -259 but
    // is held at -255.
    EXPECT_EQ(fade_out[36], -255);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(get16(kPlayerFlags) & 1, 1u);
    EXPECT_EQ(get16(kColourOffsetEnable) & kNbg3Offset, 0u);
    // State 7 draws step 0; state 8 raises the step every fourth frame to 33.
    ASSERT_EQ(pictures.size(), 51u + 634u);
    EXPECT_EQ(std::count(pictures.begin(), pictures.begin() + 51, 0u), 51);
    EXPECT_EQ(pictures[51], 1u);
    EXPECT_EQ(pictures[51 + 4], 2u);
    // State 8 starts at step 1 and adds one after four passes, so pass n from 0 has step 1 + n /
    // 4: 127 gives 32, 128 gives 33, and it stays there.
    EXPECT_EQ(pictures[51 + 128], 33u);
    EXPECT_EQ(pictures[51 + 127], 32u);
    EXPECT_EQ(pictures.back(), 33u);
}

TEST_F(GameOverTest, white_background_at_step_33_and_the_last_fade_after_720_frames) {
    // A count of 2000 outlasts the run, so state 8 ends by its own length of 722 passes and goes
    // to state 9.
    put16(kContinueCount, 2000);
    stop_after_ = 1 + 37 + 51 + 722 + 3;
    set_mode(6, 2);
    run(dispatch_game_state_06013FC8);
    EXPECT_EQ(runs(), (std::vector<u32>{2, 1, 6, 37, 7, 51, 8, 722, 9, 3}));
    const std::vector<ColourCall> calls = colour_calls();
    std::vector<ColourCall> fades;
    for (const ColourCall& c : calls)
        if (c.address == via::kColourFade) fades.push_back(c);
    EXPECT_EQ(fades, (std::vector<ColourCall>{{via::kColourFade, 1, 1, 30, kWhiteColour, kNormalColour},
                                              {via::kColourFade, 0, 1, 60, kNormalColour, kColourOffsetDark}}));
    const auto white = offset(1, 0x0008001D, 0xFF, 0xFF, 0xFF);
    // Step 33 comes at pass 128 of state 8 and lasts for the other 594, yet the white is set once,
    // as the start of the 30-frame fade back to normal.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), white), 1);
}

TEST_F(GameOverTest, a_press_ends_the_sequence_in_that_pass) {
    put16(kContinueCount, 720);
    stop_after_ = 2000;
    on_pass_ = [this](SH2Context&) {
        // Sampled in the next pass's tail, so newly pressed in pass 52.
        if (passes_ == 50) hold(1, 0x0100);
    };
    set_mode(6, 2);
    run(dispatch_game_state_06013FC8);
    // 1 + 37 + 14 = 52: state 7 sees the press in its 14th pass instead of lasting 51, state 8 is
    // skipped, and state 3 follows at once.
    EXPECT_EQ(runs(), (std::vector<u32>{2, 1, 6, 37, 7, 14, 3, 1}));
}

} // namespace
