// The mode-15 screen's timed picture scene and the scroll scene's
// preparation: the frames on which the picture scene is built, filled and
// left; the start lines by the display height; and the streamed load with
// its set-up, its music and the delay of the disc-audio choice.
#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

constexpr u32 kDark = 0xFFFFFF01;

using AttractPreparationTest = AttractTest;

// The counter is raised first, so timer 31 is frame 32, which builds the scene, timer 32 is frame
// 33, which fills it, and the scene is left once the count reaches 212. An overdue timer of 400
// leaves at once with the same fade.
TEST_F(AttractPreparationTest, the_picture_scene_is_built_filled_and_left_on_its_frames) {
    // The offsets go dark before the three screens and the cycle patterns change, and the fade
    // back to normal waits for the next frame, when the objects are spawned.
    const std::vector<u32> build{kObjectHeadersCleared, kShotsCleared, kColourOffset, kScrollScreen,
                                 kScrollScreen,         kScrollScreen, kCyclePatterns};
    const std::vector<u32> fill{kSpawnList, kFade};
    struct Case {
        u32 timer;
        std::vector<u32> calls;
        u32 sub_after, timer_after;
    } const cases[] = {
        {0, {}, 7, 1},
        {30, {}, 7, 31},
        {31, build, 7, 32},
        {32, fill, 7, 33},
        {33, {}, 7, 34},
        {210, {}, 7, 211},
        {211, {kFade}, 8, 0},
        {400, {kFade}, 8, 0},
        {0xFFFFFFF0, {}, 7, 0xFFFFFFF1}, // negative: below every limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        at(7, c.timer);
        // The drawing pass is not part of this list: the frames with an empty list still open the
        // command list once, as checked below.
        EXPECT_EQ(scene_targets(), c.calls);
        EXPECT_EQ(get8(kSub), c.sub_after);
        EXPECT_EQ(get32(kSceneTimer), c.timer_after);
        EXPECT_EQ(count(kOpenCommands), 1u);
    }
    // The loop compares addresses only, so the three busy frames are run again here for their
    // arguments.
    at(7, 31);
    EXPECT_EQ(calls_to(kColourOffset)[0], (Call{kColourOffset, 0, 0x019F, kDark, kDark, kDark}));
    // All three screens get the one record that the set-up also gives to screens 4, 8 and 16.
    for (const Call& k : calls_to(kScrollScreen))
        EXPECT_EQ(k.r5, 0x060EB538u);
    EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EBD20u);
    at(7, 32);
    const Call spawn = calls_to(kSpawnList)[0];
    EXPECT_EQ(spawn.r4, 0x060EC214u);
    EXPECT_EQ(spawn.r5, 208u);
    EXPECT_EQ(spawn.r6, 48u);
    EXPECT_EQ(calls_to(kFade)[0], (Call{kFade, 0, 1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour}));
    at(7, 211);
    EXPECT_EQ(calls_to(kFade)[0], (Call{kFade, 0, 1, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark}));
}

TEST_F(AttractPreparationTest, the_scroll_screens_start_at_lines_set_by_the_display_height) {
    struct Case {
        u32 height;
        u32 nbg01_y;
        u16 nbg2_y;
    } const cases[] = {{224, 0x01200000, 224}, {448, 0x00400000, 0}, {240, 0x01100000, 208}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        put32(0x0608FFC4, c.height);
        // The drift and the positions are filled with junk first, so the zeros expected below must
        // have been written by the frame.
        for (u32 i = 0; i < 6; i++)
            put32(kViewDrift + 4 * i, 0x7777);
        for (u32 at : {0u, 16u, 32u})
            put32(p_mnk::kScrollImage + at, 0x12345678);
        put_bytes(kSub, {8});
        at(8, 31);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 4), c.nbg01_y);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 20), c.nbg01_y);
        EXPECT_EQ(get16(p_mnk::kScrollImage + 34), c.nbg2_y);
        for (u32 at : {0u, 16u})
            EXPECT_EQ(get32(p_mnk::kScrollImage + at), 0u);
        EXPECT_EQ(get16(p_mnk::kScrollImage + 32), 0u);
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get32(kViewDrift + 4 * i), 0u);
        EXPECT_EQ(get8(kSub), 9u);
        // Unlike the picture scene, this hand-over does not reset the timer; it stays at 32 until
        // the load in sub-state 9 has ended.
        EXPECT_EQ(get32(kSceneTimer), 32u);
        EXPECT_EQ(count(kOpenCommands), 0u); // straight to the tail
        EXPECT_EQ(count(kToDouble), 2u);
        EXPECT_EQ(calls_to(kToDouble)[0].r4, 512 - c.height);
    }
    // The log still holds the last case, height 240. Only the start of the list is compared here;
    // the seven priority calls are counted at the end.
    const auto t = scene_targets();
    const std::vector<u32> head{kCyclePatterns, kScrollScreen, kScrollScreen, kScrollScreen, kPriority};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), t.begin()));
    const auto screens = calls_to(kScrollScreen);
    // The last three arguments are copied from the call itself, so only the screen and its record
    // are really checked.
    EXPECT_EQ(screens[0],
              (Call{kScrollScreen, 4, 0x060EB7F4, screens[0].r6, screens[0].r7, screens[0].extra}));
    EXPECT_EQ(screens[1].r5, 0x060EB880u);
    EXPECT_EQ(screens[2].r5, 0x060EB90Cu);
    EXPECT_EQ(count(kPriority), 7u);
}

// Timer 30 makes frame 31, one short of the set-up. Such a waiting frame ends in the drawing pass,
// which the set-up frame skips.
TEST_F(AttractPreparationTest, the_scroll_positions_wait_32_frames_in_the_drawing_pass) {
    at(8, 30);
    EXPECT_TRUE(scene_calls().empty());
    EXPECT_EQ(count(kOpenCommands), 1u);
    EXPECT_EQ(get8(kSub), 8u);
}

// Phase 0 opens the load and steps it in the same frame, phase 1 only steps it, and other values
// do neither. Any non-zero step result ends the load, 0xFF as well as 1, and then the phase
// returns to 0 and sub-state 10 follows.
TEST_F(AttractPreparationTest, the_stream_is_stepped_until_it_ends_then_the_scene_is_loaded) {
    struct Case {
        u32 phase, step;
        u8 disc_audio;
        u32 opens, steps;
        bool loaded;
        u32 phase_after;
    } const cases[] = {
        {0, 0, 0, 1, 1, false, 1},   {1, 0, 0, 0, 1, false, 1}, {1, 1, 0, 0, 1, true, 0},
        {0, 0xFF, 0, 1, 1, true, 0}, {2, 1, 0, 0, 0, false, 2}, {0xFFFFFFFF, 1, 0, 0, 0, false, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.step);
        put32(kScenePhase, c.phase);
        put_bytes(0x060901A4, {c.disc_audio});
        returns(kStepLoad, c.step);
        at(9, 5);
        EXPECT_EQ(count(kStartLoad), c.opens);
        EXPECT_EQ(count(kStepLoad), c.steps);
        EXPECT_EQ(count(kCaption), 1u);
        // While the load runs, the caption takes the place of the drawing pass.
        EXPECT_EQ(count(kOpenCommands), 0u);
        EXPECT_EQ(get32(kScenePhase), c.phase_after);
        EXPECT_EQ(get8(kSub), c.loaded ? 10u : 9u);
        // The timer does not count during the load: it keeps its 5 until the end clears it.
        EXPECT_EQ(get32(kSceneTimer), c.loaded ? 0u : 5u);
        if (c.opens != 0) {
            // The destination is the one the set-up's first background load uses, so the new data
            // lands on top of that load's.
            EXPECT_EQ(calls_to(kStartLoad)[0], (Call{kStartLoad, 0x060EC5BD, 3, 360, 0x00200000, 0x10}));
        }
    }
}

TEST_F(AttractPreparationTest, the_loaded_scene_is_set_up_in_order_with_its_music) {
    returns(kStepLoad, 1);
    // Starting in phase 1 keeps the opening call out of the expected list.
    put32(kScenePhase, 1);
    at(9, 0);
    const std::vector<u32> expected{kStepLoad,          kPicture,   kPicture,   kPicture,
                                    kSpriteSetReleased, kSpriteSet, kColourSet, kVdp2Item,
                                    kVdp2Item,          kVdp2Item,  kFade,      kObjectHeadersCleared,
                                    kShotsCleared,      kSpawnList, kMusic};
    EXPECT_EQ(scene_targets(), expected);
    const auto pictures = calls_to(kPicture);
    const u32 items[] = {0xA8, 0xA6, 0xA7};
    // The items are not in rising order, 0xA8 comes first; r7 and the extra argument are copied
    // from the call and so not checked.
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(pictures[i],
                  (Call{kPicture, items[i], 0x8000, 0x80000000, pictures[i].r7, pictures[i].extra}));
    // Set 85 is the one chosen when the background loads finish; it is released before set 80 is
    // taken.
    EXPECT_EQ(calls_to(kSpriteSetReleased)[0].r4, 85u);
    EXPECT_EQ(calls_to(kSpriteSet)[0].r4, 80u);
    EXPECT_EQ(calls_to(kColourSet)[0].r4, 42u);
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(calls_to(kVdp2Item)[i].r4, 0xA9u + i);
    EXPECT_EQ(calls_to(kFade)[0], (Call{kFade, 0, 1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour}));
    EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EBF34u);
    EXPECT_EQ(calls_to(kMusic)[0].r4, 0x805Au);
}

TEST_F(AttractPreparationTest, disc_audio_plays_its_track_and_spends_the_delay_in_branch_polls) {
    returns(kStepLoad, 1);
    i32 ticks_by_option[2];
    for (u8 option : {0, 1}) {
        SCOPED_TRACE(int(option));
        // Both runs must start from the same budget, or their tick counts could not be compared.
        ctx.poll_budget = kBudget;
        put32(kScenePhase, 1);
        put_bytes(0x060901A4, {option});
        at(9, 0);
        ticks_by_option[option] = ticks();
        EXPECT_EQ(get32(kSceneTimer), 0u);
        // The option picks one of the two: either the sound driver's music call or the disc track,
        // not both.
        EXPECT_EQ(count(kMusic), option ? 0u : 1u);
        EXPECT_EQ(count(kDiscAudio), option ? 1u : 0u);
    }
    // The log is that of the last run, the one with option 1.
    const Call audio = calls_to(kDiscAudio)[0];
    EXPECT_EQ(audio.r4, 2u);
    EXPECT_EQ(audio.r5, 255u);
    EXPECT_EQ(audio.r6, 0u);
    // Taking the difference cancels the polls common to both runs and leaves the delay alone,
    // 98304 ticks.
    EXPECT_EQ(ticks_by_option[1] - ticks_by_option[0], 0x18000);
}

} // namespace
} // namespace stg_e_test::attract_test
