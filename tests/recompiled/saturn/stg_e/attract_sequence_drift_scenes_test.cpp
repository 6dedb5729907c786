// The mode-15 screen's drift stretch: the drift set at frame 60, each
// plane's stop line (signed, raw and unsigned tests), the page change with
// its message or pictures and glyphs, the hold, and the next scene's set-up.
#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

using AttractDriftTest = AttractTest;

// The scene counts the frame before it tests the timer, so 59 going in is frame 60 and 58 is one
// too early. The drawing pass follows in the same frame and already subtracts the new steps:
// 0x01200000 becomes 0x011E8000.
TEST_F(AttractDriftTest, the_drift_starts_on_frame_60_and_moves_the_planes_at_once) {
    // A marker in an x step, which shows below that the start of the drift writes only the y
    // steps.
    put32(kViewDrift + 0, 0x111);
    put32(p_mnk::kScrollImage + 4, 0x01200000);
    put16(p_mnk::kScrollImage + 34, 224);
    at(10, 58);
    EXPECT_EQ(get32(kViewDrift + 4), 0u);
    EXPECT_EQ(get8(kSub), 10u);
    at(10, 59);
    EXPECT_EQ(get32(kViewDrift + 4), 0x18000u);
    EXPECT_EQ(get32(kViewDrift + 12), 0x14000u);
    EXPECT_EQ(get32(kViewDrift + 20), 1u);
    EXPECT_EQ(get32(kViewDrift + 0), 0x111u); // the x steps stay
    EXPECT_EQ(get8(kSub), 11u);
    EXPECT_EQ(get32(kSceneTimer), 0u);
    EXPECT_EQ(get32(p_mnk::kScrollImage + 4), 0x01200000u - 0x18000u);
    EXPECT_EQ(get16(p_mnk::kScrollImage + 34), 223u);
}

// NBG0 is compared as a signed 16.16 value with 144.0, and NBG1 as a signed long with the plain
// number 16, so 0x00100000 (16.0) does not stop it. NBG2 is an unsigned halfword compared with 16,
// so 0xFFFF counts as far above the line.
TEST_F(AttractDriftTest, each_plane_stops_below_its_own_line) {
    struct Case {
        u32 nbg0_y, nbg1_y;
        u16 nbg2_y;
        bool stop0, stop1, stop2;
    } const cases[] = {
        {0x00900000, 16, 16, false, false, false},
        {0x008FFFFF, 15, 15, true, true, true},
        {0xFFF00000, 0xFFFFFFF0, 0xFFFF, true, true, false}, // signed, signed, unsigned
        {0x7FFFFFFF, 0x00100000, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nbg0_y << " " << c.nbg1_y << " " << c.nbg2_y);
        // The steps are set again for each case, because a stop in the case before has left zeros
        // in them.
        put32(kViewDrift + 4, 0x18000);
        put32(kViewDrift + 12, 0x14000);
        put32(kViewDrift + 20, 1);
        put32(p_mnk::kScrollImage + 4, c.nbg0_y);
        put32(p_mnk::kScrollImage + 20, c.nbg1_y);
        put16(p_mnk::kScrollImage + 34, c.nbg2_y);
        at(11, 10);
        EXPECT_EQ(get32(kViewDrift + 4), c.stop0 ? 0u : 0x18000u);
        EXPECT_EQ(get32(kViewDrift + 12), c.stop1 ? 0u : 0x14000u);
        EXPECT_EQ(get32(kViewDrift + 20), c.stop2 ? 0u : 1u);
        // The stop test runs before the drawing pass, so a plane that stops does not move in that
        // frame: 0x008FFFFF stays as it is, while 0x00900000 still goes down to 0x008E8000.
        EXPECT_EQ(get32(p_mnk::kScrollImage + 4), c.nbg0_y - (c.stop0 ? 0 : 0x18000));
    }
}

// The timers are the values before the frame, so 179, 211, 91 and 31 are frames 180, 212, 92 and
// 32 of their scenes. The rows one below 179, 91 and 31 show that nothing happens early. A fade to
// dark in one scene is followed by the fade back at the end of the next wait.
TEST_F(AttractDriftTest, the_fades_of_the_stretch_come_on_their_frames) {
    struct Case {
        u32 sub, timer;
        std::vector<Call> fades;
        u32 sub_after;
    } const cases[] = {
        {11, 178, {}, 11},
        {11, 179, {{kFade, 0, 1, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark}}, 11},
        {11, 211, {{kFade, 0, 1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour}}, 12},
        {12, 90, {}, 12},
        {12, 91, {{kFade, 0, 1, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark}}, 13},
        {12, 150, {}, 12}, // an equality: passed once, never again
        {13, 30, {}, 13},
        {13, 31, {{kFade, 0, 1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour}}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub << " " << c.timer);
        at(c.sub, c.timer);
        EXPECT_EQ(calls_to(kFade), c.fades);
        EXPECT_EQ(get8(kSub), c.sub_after);
        // Whatever the scene did, the frame goes through the drawing pass exactly once.
        EXPECT_EQ(count(kOpenCommands), 1u);
    }
}

// A language other than 0 fills the plane and prints a message. Language 0 loads two pictures
// instead and draws two glyphs, after the fade has been started.
TEST_F(AttractDriftTest, the_page_shows_a_message_or_two_pictures_and_the_digit_glyphs) {
    constexpr u32 kRecord = 0x060D9C00;
    put32(0x060D9B94, kRecord);
    // The two nibbles differ, so the test can tell which glyph gets which: 0xA7 gives 7 for the
    // first call and 10 for the second.
    put_bytes(kRecord + 5, {0xA7});
    // The value returned is also the address at which the second glyph is expected, 8 bytes after
    // the first.
    returns(kGlyph, 0x25E7E130);
    const std::vector<u32> english{kObjectHeadersCleared, kShotsCleared, kFillWords,    kMessage,
                                   kScrollScreen,         kScrollScreen, kScrollScreen, kScrollScreen,
                                   kCyclePatterns,        kFade};
    const std::vector<u32> pictures{kObjectHeadersCleared, kShotsCleared, kVdp2Item,     kVdp2Item,
                                    kScrollScreen,         kScrollScreen, kScrollScreen, kScrollScreen,
                                    kCyclePatterns,        kFade,         kGlyph,        kGlyph};
    for (u32 language : {1u, 0u}) {
        SCOPED_TRACE(language);
        put32(kLanguage, language);
        // Steps and scroll values start other than 0, so the zeros checked after the frame must be
        // stores by the page change. The scroll values stay 0 through the drawing pass only
        // because the steps are cleared before it.
        for (u32 i = 0; i < 6; i++)
            put32(kViewDrift + 4 * i, 5);
        // The long written at offset 32 covers both NBG2 halfwords, at 32 and 34.
        for (u32 a : {0u, 4u, 16u, 20u, 32u})
            put32(p_mnk::kScrollImage + a, 0x00900000);
        at(11, 211);
        EXPECT_EQ(scene_targets(), language ? english : pictures);
        const auto screens = calls_to(kScrollScreen);
        EXPECT_EQ(screens[0].r5, language ? 0x060EB758u : 0x060EB6CCu);
        EXPECT_EQ(screens[1].r5, 0x060EB538u);
        EXPECT_EQ(screens[2].r5, 0x060EB538u);
        EXPECT_EQ(screens[3].r4, 32u);
        EXPECT_EQ(screens[3].r5, 0x060EB61Cu);
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EB6BAu);
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get32(kViewDrift + 4 * i), 0u);
        for (u32 a : {0u, 4u, 16u, 20u, 32u})
            EXPECT_EQ(get32(p_mnk::kScrollImage + a), 0u);
        EXPECT_EQ(get32(kSceneTimer), 0u);
        if (language) {
            EXPECT_EQ(calls_to(kMessage)[0].r4, 1u);
            EXPECT_EQ(given(calls_to(kFillWords)[0], 3), (Call{kFillWords, 0x25E62000, 1792, 0x0A00, 0, 0}));
        } else {
            const auto glyphs = calls_to(kGlyph);
            EXPECT_EQ(glyphs[0].r4, 0x25E7E128u);
            EXPECT_EQ(glyphs[0].r5, 7u); // the low nibble of the record byte
            EXPECT_EQ(glyphs[1].r4, 0x25E7E130u);
            EXPECT_EQ(glyphs[1].r5, 10u);
            EXPECT_EQ(calls_to(kVdp2Item)[0].r4, 186u);
            EXPECT_EQ(calls_to(kVdp2Item)[1].r4, 187u);
        }
    }
}

// The set-up comes on the frame that starts with the timer at 31. Both languages make the same
// calls in the same order, except that language 0 loads one more picture between the three common
// ones and the sprite set.
TEST_F(AttractDriftTest, the_next_scene_is_built_on_frame_32_and_hands_over_to_14) {
    for (u32 language : {0u, 1u}) {
        SCOPED_TRACE(language);
        put32(kLanguage, language);
        // Steps of 3 everywhere tell the cleared ones from those left alone: the y steps at 4 and
        // 20 end at 0, the x steps at 0 and 16 keep their 3.
        for (u32 i = 0; i < 6; i++)
            put32(kViewDrift + 4 * i, 3);
        // At offset 32 the long 0x40 puts 0 in the first halfword and 0x40 in the second. The pass
        // then takes the surviving step of 3 off the first, giving 0xFFFD, and the cleared step of
        // 0 off the second.
        for (u32 a : {0u, 4u, 16u, 20u, 32u})
            put32(p_mnk::kScrollImage + a, 0x40);
        at(13, 31);
        std::vector<u32> expected{kObjectHeadersCleared,
                                  kShotsCleared,
                                  kVdp1CharactersCleared,
                                  kCyclePatterns,
                                  kScrollScreen,
                                  kScrollScreen,
                                  kScrollScreen,
                                  kScrollScreen,
                                  kColourSet,
                                  kPriority,
                                  kPriority,
                                  kPriority,
                                  kPriority,
                                  kPicture,
                                  kPicture,
                                  kPicture};
        if (language == 0) expected.push_back(kVdp2Item);
        for (u32 a : {kSpriteSet, kFade, kSound})
            expected.push_back(a);
        EXPECT_EQ(scene_targets(), expected);
        const auto screens = calls_to(kScrollScreen);
        const u32 records[] = {0x060EB9A8, 0x060EBA34, 0x060EB538, 0x060EB61C};
        for (u32 i = 0; i < 4; i++)
            EXPECT_EQ(screens[i].r5, records[i]);
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EB998u);
        EXPECT_EQ(calls_to(kColourSet)[0].r4, 43u);
        const u32 priorities[4][2] = {{256, 5}, {4, 4}, {8, 4}, {32, 6}};
        const auto p = calls_to(kPriority);
        for (u32 i = 0; i < 4; i++) {
            EXPECT_EQ(p[i].r4, priorities[i][0]);
            EXPECT_EQ(p[i].r5, priorities[i][1]);
        }
        const auto pictures = calls_to(kPicture);
        const u32 items[] = {172, 173, 175};
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(pictures[i].r4, items[i]);
        EXPECT_EQ(calls_to(kSpriteSet)[0].r4, 81u);
        EXPECT_EQ(calls_to(kSound)[0].r4, 0x8035u);
        if (language == 0) {
            EXPECT_EQ(calls_to(kVdp2Item)[0].r4, 188u);
        }
        // The x steps and the NBG2 scroll words are not written.
        EXPECT_EQ(get32(kViewDrift + 0), 3u);
        EXPECT_EQ(get32(kViewDrift + 4), 0u);
        EXPECT_EQ(get32(kViewDrift + 16), 3u);
        EXPECT_EQ(get32(kViewDrift + 20), 0u);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 4), 0u);
        EXPECT_EQ(get16(p_mnk::kScrollImage + 32), 0xFFFDu); // 0, less the drift of the pass
        EXPECT_EQ(get16(p_mnk::kScrollImage + 34), 0x40u);
        EXPECT_EQ(get8(kSub), 14u);
        EXPECT_EQ(get32(kSceneTimer), 0u);
    }
}

// At timer 0 neither scene makes a call of its own, so the two frames differ only in how they
// reach the drawing pass. The backward branch of scene 12 costs one poll tick more.
TEST_F(AttractDriftTest, a_scene_behind_the_drawing_pass_polls_at_its_branch_back_to_it) {
    at(6, 0); // before the pass: a forward branch
    const i32 before = ticks();
    // The budget is filled up again so that the second count starts where the first did.
    ctx.poll_budget = kBudget;
    at(12, 0);
    EXPECT_EQ(ticks(), before + 1);
}

// The scenes last 60, 212, 92 and 32 frames, which makes 396. The four fades are two in scene 11
// and one each in scenes 12 and 13.
TEST_F(AttractDriftTest, the_stretch_runs_396_frames_from_the_drift_to_the_next_scene) {
    put_bytes(kSub, {10});
    u32 frames = 0;
    // The limit of 1000 turns a stretch that never reaches scene 14 into a failed count and not an
    // endless loop.
    while (get8(kSub) != 14 && frames < 1000) {
        // frame() is used here and not at(), which would set the timer and empty the log each
        // time. The sub-state is read back and passed in because screen() writes mode and
        // sub-state before every run.
        frame(get8(kSub));
        frames++;
    }
    EXPECT_EQ(frames, 396u);
    EXPECT_EQ(count(kFade), 4u);
}

} // namespace
} // namespace stg_e_test::attract_test
