// The mode-15 screen's closing scenes: the camera climb and the picture's
// two layouts, the zoom about the screen's centre, the blend with Japanese
// texts only, the hold and fade-out, the hand-over to mode 14 with the
// recorded input, and the whole sequence from the set-up to that hand-over.
#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

using AttractClosingTest = AttractTest;

// The climb covers frames 420 to 480, both included, which makes 61. Frame 419 must leave the
// height alone. Each climbing frame adds 16.0 to one long and 6.0 to the other, giving 976.0 and
// 366.0 in all.
TEST_F(AttractClosingTest, the_camera_climbs_on_the_last_61_frames_of_the_object_scene) {
    put32(0x060900E4, 0);
    put32(0x060900E8, 0x01000000);
    put_bytes(kSub, {23});
    put32(kSceneTimer, 0);
    u32 frames = 0;
    while (get8(kSub) == 23 && frames < 1000) {
        frame(23);
        frames++;
        if (frames == 419) {
            EXPECT_EQ(get32(0x060900E8), 0x01000000u);
        }
    }
    EXPECT_EQ(frames, 480u);
    EXPECT_EQ(get32(0x060900E8), 0x01000000u + 61 * 0x00100000u);
    EXPECT_EQ(get32(0x060900E4), 61 * 0x00060000u);
    EXPECT_EQ(get8(kSub), 24u);
    EXPECT_EQ(get32(kSceneTimer), 0u);
}

// Both layouts share the clearing calls and the first two screens. Language 0 then loads two more
// items, uses other tables and starts the picture 16.0 to the side, in the longs at 0 and 16.
TEST_F(AttractClosingTest, the_still_picture_is_set_up_in_the_layout_of_the_text_language) {
    struct Case {
        u32 language;
        std::vector<u32> layout;
        u32 nbg0, patterns, x;
    } const cases[] = {
        {1, {kScrollScreen, kCyclePatterns}, 0x060EBDFC, 0x060EBD40, 0},
        {0, {kVdp2Item, kVdp2Item, kScrollScreen, kCyclePatterns}, 0x060EBD70, 0x060EBD30, 0x00100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        put32(kLanguage, c.language);
        // Non-zero markers, so that each scroll long found at 0 afterwards was really written by
        // the set-up.
        for (u32 a : {0u, 4u, 8u, 12u, 16u, 20u})
            put32(p_mnk::kScrollImage + a, 0x00700000);
        put_bytes(kSub, {23});
        at(23, 479);
        std::vector<u32> expected{kObjectHeadersCleared, kShotsCleared, kColourOffset, kScrollScreen,
                                  kScrollScreen};
        expected.insert(expected.end(), c.layout.begin(), c.layout.end());
        EXPECT_EQ(scene_targets(), expected);
        EXPECT_EQ(calls_to(kColourOffset)[0], (Call{kColourOffset, 0, 0x019F, 0, 0, 0}));
        // The screens come in the order 8, 16, 4, and only the last one's table depends on the
        // language.
        const auto screens = calls_to(kScrollScreen);
        EXPECT_EQ(screens[0].r4, 8u);
        EXPECT_EQ(screens[1].r4, 16u);
        EXPECT_EQ(screens[2].r4, 4u);
        EXPECT_EQ(screens[2].r5, c.nbg0);
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, c.patterns);
        if (c.language == 0) {
            EXPECT_EQ(calls_to(kVdp2Item)[0].r4, 180u);
            EXPECT_EQ(calls_to(kVdp2Item)[1].r4, 181u);
        }
        EXPECT_EQ(get32(p_mnk::kScrollImage + 0), c.x);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 16), c.x);
        for (u32 a : {4u, 8u, 12u, 20u})
            EXPECT_EQ(get32(p_mnk::kScrollImage + a), 0u) << a;
        EXPECT_EQ(get8(kSub), 24u);
    }
}

TEST_F(AttractClosingTest, the_zoom_keeps_the_picture_centred_and_ends_at_its_size) {
    struct Case {
        u32 language, t;
        u32 step, y, x;
        bool hands_over;
    } const cases[] = {
        {1, 0, 0x400, 112 * 1024 * 63, 176 * 1024 * 63, false},
        {0, 0, 0x400, 112 * 1024 * 63, 176 * 1024 * 63 + 0x00100000, false},
        {1, 31, 0x8000, 112 * 1024 * 32, 176 * 1024 * 32, false},
        {1, 63, 0x10000, 0, 0, true},
        {0, 63, 0x10000, 0, 0x00100000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.t);
        put32(kLanguage, c.language);
        put_bytes(kSub, {24});
        at(24, c.t);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 8), c.step);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 12), c.step);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 4), c.y);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 0), c.x);
        EXPECT_EQ(get32(kFrameStack), 176u << 16); // the width's half, kept in the routine's spare long
        EXPECT_EQ(get8(kSub), c.hands_over ? 25u : 24u);
        // The last zoom frame prepares the blend's screens with language 0 alone, since language 1
        // has no blend to show.
        EXPECT_EQ(count(kCyclePatterns), c.hands_over && c.language == 0 ? 1u : 0u);
        if (c.hands_over && c.language == 0) {
            const auto screens = calls_to(kScrollScreen);
            ASSERT_EQ(screens.size(), 3u);
            EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EBD50u);
            EXPECT_EQ(screens[0].r5, 0x060EBD70u);
            EXPECT_EQ(screens[1].r5, 0x060EBE88u);
            EXPECT_EQ(screens[2].r4, 32u);
            EXPECT_EQ(screens[2].r5, 0x060EB538u);
        }
    }
}

// Both languages spend 33 frames here, so the timing does not depend on the text. With language 0,
// 32 of them send the ratios 0 to 31; with language 1 the scene makes no calls and leaves the
// register image unchanged.
TEST_F(AttractClosingTest, the_blend_ramps_nbg0_with_japanese_texts_and_hands_over_with_the_timer_at_1) {
    for (u32 language : {0u, 1u}) {
        SCOPED_TRACE(language);
        put32(kLanguage, language);
        put16(0x060D94A8, 0x0003);
        put_bytes(0x060D94DC, {0x01});
        log().clear();
        put_bytes(kSub, {25});
        put32(kSceneTimer, 0);
        u32 frames = 0;
        while (get8(kSub) == 25 && frames < 100) {
            frame(25);
            frames++;
        }
        EXPECT_EQ(frames, 33u);
        // The other scenes start the next one at 0, this one at 1. The hold fires on a frame
        // entered at 299, so it lasts 299 frames instead of 300.
        EXPECT_EQ(get32(kSceneTimer), 1u);
        const auto ratios = calls_to(kColourCalculation);
        if (language != 0) {
            EXPECT_TRUE(scene_calls().empty());
            EXPECT_EQ(get16(0x060D94A8), 0x0003u);
            continue;
        }
        ASSERT_EQ(ratios.size(), 32u);
        for (u32 i = 0; i < 32; i++)
            EXPECT_EQ(ratios[i].r5, i);
        // Bit 0 is cleared here, 3 becoming 2, and bit 7 is set in the byte below, 0x01 becoming
        // 0x81; the other bits must be kept.
        EXPECT_EQ(get16(0x060D94A8), 0x0002u);
        EXPECT_EQ(get8(0x060D94DC), 0x81u);
        const auto screens = calls_to(kScrollScreen);
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EBD60u);
        EXPECT_EQ(screens[0].r5, 0x060EBE88u);
        EXPECT_EQ(screens[1].r5, 0x060EB538u);
        EXPECT_EQ(screens[2].r5, 0x060EB61Cu);
    }
}

// The hold's fade starts on the frame entered at 299, and the last scene gives it 30 frames before
// leaving.
TEST_F(AttractClosingTest, the_hold_fades_out_and_the_last_scene_hands_over_to_mode_14) {
    at(26, 298);
    EXPECT_TRUE(scene_calls().empty());
    at(26, 299);
    EXPECT_EQ(calls_to(kFade),
              (std::vector<Call>{{kFade, 0, 1, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark}}));
    EXPECT_EQ(get8(kSub), 27u);
    at(27, 28);
    EXPECT_EQ(get8(kMode), 9u); // ended by the test's frame count
    put_bytes(0x060C9678, {0});
    at(27, 29);
    EXPECT_EQ(scene_targets(), std::vector<u32>{kTextCleared});
    EXPECT_EQ(get8(kMode), 14u);
    EXPECT_EQ(get8(kSub), 0u);
    EXPECT_EQ(get8(0x060C9678), 2u);
    // The hand-over does not reset the timer: 29 was counted up to 30 and stays there.
    EXPECT_EQ(get32(kSceneTimer), 30u);
    EXPECT_EQ(count(kOpenCommands), 1u); // the last frame is still drawn
}

// The skip is honoured even on the frame that hands over, and its mode replaces 14. The byte at
// 0x060C9678 is set to 2 all the same.
TEST_F(AttractClosingTest, a_skip_on_the_last_frame_turns_mode_14_into_mode_2) {
    put16(0x06073540, 0x0800);
    put16(0x060C5526, 0x0020);
    at(27, 29);
    EXPECT_EQ(get8(kMode), 2u);
    EXPECT_EQ(get8(0x060C9678), 2u);
}

TEST_F(AttractClosingTest, the_whole_sequence_runs_from_the_set_up_to_mode_14_in_one_call) {
    returns(kStepLoad, 1);
    static std::vector<u32> subs;
    subs.clear();
    stand_in(
        kFrameWait, +[](SH2Context& c) {
            // Only changes are stored, so a scene that lasts hundreds of frames adds one entry.
            if (subs.empty() || subs.back() != get8(kSub)) subs.push_back(get8(kSub));
            rts(c);
        });
    // The toggle picks the branch after scene 1: 0 plays 5 and 6, 1 plays 2, 3 and 4. Both join at
    // 7 and run to 27. The run then flips the toggle, so the next one takes the other branch.
    for (u8 toggle : {0, 1}) {
        SCOPED_TRACE(int(toggle));
        subs.clear();
        ctx.poll_budget = kBudget;
        put_bytes(kSequenceToggle, {toggle});
        screen(p_stg_e::f_060E3B38, 0, 100000);
        std::vector<u32> expected{1};
        if (toggle == 0) {
            expected.insert(expected.end(), {5, 6});
        } else {
            expected.insert(expected.end(), {2, 3, 4});
        }
        for (u32 sub = 7; sub <= 27; sub++)
            expected.push_back(sub);
        // The hand-over sets the scene to 0 and a frame wait still follows it, so 0 is the last
        // value recorded.
        expected.push_back(0);
        EXPECT_EQ(subs, expected);
        EXPECT_EQ(get8(kMode), 14u);
        EXPECT_EQ(get8(kSequenceToggle), toggle ? 0u : 1u);
    }
}

} // namespace
} // namespace stg_e_test::attract_test
