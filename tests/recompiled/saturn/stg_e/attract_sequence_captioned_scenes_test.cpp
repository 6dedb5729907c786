// The mode-15 screen's captioned scenes and the set-ups after their fades:
// the caption on one frame only (picture or message by the text language),
// the blanked rows and closing fade at the end, and each set-up's calls,
// drift and view.
#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

using AttractCaptionedTest = AttractTest;

struct Captioned {
    u32 sub, length, caption_frame, picture, message, next;
};
// The captions stay up for the rest of their scene: 540 - 300 = 240 frames for the first, then 120
// for each of the other two.
constexpr Captioned kCaptioned[] = {
    {17, 540, 300, 189, 3, 18},
    {19, 630, 510, 191, 4, 20},
    {21, 390, 270, 193, 5, 22},
};

// The scene timer is counted up before it is compared, so a frame entered at caption_frame - 1 is
// the one that shows the caption. The comparison is for equality: one frame earlier or later makes
// no scene call, and the caption is not requested again while the scene goes on.
TEST_F(AttractCaptionedTest, each_caption_comes_on_its_frame_as_a_picture_or_a_message) {
    for (const Captioned& c : kCaptioned) {
        for (u32 language : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << c.sub << " " << language);
            put32(kLanguage, language);
            at(c.sub, c.caption_frame - 2);
            EXPECT_TRUE(scene_calls().empty());
            at(c.sub, c.caption_frame - 1);
            ASSERT_EQ(scene_calls().size(), 1u);
            EXPECT_EQ(scene_calls()[0].address, language ? kMessage : kVdp2Item);
            EXPECT_EQ(scene_calls()[0].r4, language ? c.message : c.picture);
            at(c.sub, c.caption_frame);
            EXPECT_TRUE(scene_calls().empty());
            EXPECT_EQ(get8(kSub), c.sub);
        }
    }
}

// Unlike the caption, the end is tested as at or past the length: a timer that has overshot by 50
// still closes the scene. The fade goes from normal to dark over 30, and the next scene's set-up
// waits for it.
TEST_F(AttractCaptionedTest, each_scene_ends_with_its_text_rows_blanked_and_the_closing_fade) {
    // The fill's destination is read through this pointer, so the test supplies the address it
    // later expects in r4.
    put32(0x0608FFE0, 0x25E72000);
    for (const Captioned& c : kCaptioned) {
        for (u32 before : {c.length - 1, c.length + 50}) {
            SCOPED_TRACE(testing::Message() << c.sub << " " << before);
            put_bytes(kSub, {u8(c.sub)});
            at(c.sub, before);
            EXPECT_EQ(scene_targets(), (std::vector<u32>{kFillWords, kFade}));
            const Call fill = calls_to(kFillWords)[0];
            EXPECT_EQ(fill.r4, 0x25E72000u);
            EXPECT_EQ(fill.r5, 896u);
            EXPECT_EQ(fill.r6, 0x0A00u);
            EXPECT_EQ(calls_to(kFade)[0],
                      (Call{kFade, 0, 1, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark}));
            EXPECT_EQ(get8(kSub), c.next);
            EXPECT_EQ(get32(kSceneTimer), 0u);
            // The closing frame is still opened for drawing. scene_targets() leaves this call out,
            // which is why it is counted separately.
            EXPECT_EQ(count(kOpenCommands), 1u);
        }
    }
}

TEST_F(AttractCaptionedTest, a_scene_run_from_0_shows_its_caption_once) {
    for (const Captioned& c : kCaptioned) {
        SCOPED_TRACE(c.sub);
        log().clear();
        put_bytes(kSub, {u8(c.sub)});
        put32(kSceneTimer, 0);
        u32 frames = 0;
        // The bound of 1000 is well above the longest scene, 630 frames, and stops the test if a
        // scene fails to advance.
        while (get8(kSub) == c.sub && frames < 1000) {
            frame(c.sub);
            frames++;
        }
        EXPECT_EQ(frames, c.length);
        // A picture, not a message, is counted, so this check depends on the text language being
        // 0.
        EXPECT_EQ(count(kVdp2Item), 1u);
        EXPECT_EQ(count(kFade), 1u);
    }
}

TEST_F(AttractCaptionedTest, the_scene_after_the_second_caption_scrolls_sideways) {
    for (u32 language : {0u, 1u}) {
        SCOPED_TRACE(language);
        put32(kLanguage, language);
        put_bytes(kSub, {20});
        // The set-up is held back until a frame entered with the timer at 31, by which time the
        // previous scene's 30-step fade has run out.
        at(20, 30);
        EXPECT_TRUE(scene_calls().empty());
        // Markers in the drift and scroll longs tell what the set-up writes from what it leaves:
        // 0x77 must be gone from all six drifts, and 0x00500000 must survive beneath the scroll
        // values that are not reset.
        for (u32 i = 0; i < 6; i++)
            put32(kViewDrift + 4 * i, 0x77);
        for (u32 a : {0u, 4u, 16u, 20u, 32u})
            put32(p_mnk::kScrollImage + a, 0x00500000);
        at(20, 31);
        std::vector<u32> expected{
            kObjectHeadersCleared, kShotsCleared, kFade,     kCyclePatterns, kScrollScreen,
            kSpriteSetReleased,    kColourSet,    kPriority, kPriority};
        // With language 0 the next picture is loaded between the priorities and the sprite set.
        // With language 1 that one call is missing and the rest keep their order.
        if (language == 0) expected.push_back(kVdp2Item);
        expected.push_back(kSpriteSet);
        expected.push_back(kSpawnList);
        EXPECT_EQ(scene_targets(), expected);
        EXPECT_EQ(calls_to(kFade)[0],
                  (Call{kFade, 0, 1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour}));
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EBD10u);
        EXPECT_EQ(calls_to(kScrollScreen)[0].r4, 4u);
        EXPECT_EQ(calls_to(kScrollScreen)[0].r5, 0x060EBAD0u);
        // Set 82 is released before 83 is loaded; the next set-up releases 83 in turn, so the
        // numbers in the two tests have to stay in step.
        EXPECT_EQ(calls_to(kSpriteSetReleased)[0].r4, 82u);
        EXPECT_EQ(calls_to(kColourSet)[0].r4, 46u);
        EXPECT_EQ(calls_to(kSpriteSet)[0].r4, 83u);
        if (language == 0) {
            EXPECT_EQ(calls_to(kVdp2Item)[0].r4, 192u);
        }
        EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EC184u);
        const u32 drift[6] = {0xC000, 0, 0x30000, 0, 12, 0};
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get32(kViewDrift + 4 * i), drift[i]) << i;
        // Only NBG0's longs are set; the pass then takes the drift off.
        EXPECT_EQ(get32(p_mnk::kScrollImage + 0), 0u - 0xC000u);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 4), 0u);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 16), 0x00500000u - 0x30000u);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 20), 0x00500000u);
        // This scroll value is 16 bits wide and sits in the upper half of the long stored above,
        // so it starts at 0x0050 and ends at 80 - 12 = 68.
        EXPECT_EQ(get16(p_mnk::kScrollImage + 32), 0x0050u - 12);
        EXPECT_EQ(get8(kSub), 21u);
        EXPECT_EQ(get32(kSceneTimer), 0u);
    }
}

// All six drifts must be 0 after this set-up, which is what keeps the view still. Left as they
// were, the sideways drift of the earlier scene would carry on.
TEST_F(AttractCaptionedTest, the_scene_after_the_third_caption_is_still) {
    for (u32 language : {0u, 1u}) {
        SCOPED_TRACE(language);
        put32(kLanguage, language);
        for (u32 i = 0; i < 6; i++)
            put32(kViewDrift + 4 * i, 0x77);
        put_bytes(kSub, {22});
        at(22, 31);
        std::vector<u32> expected{kObjectHeadersCleared, kShotsCleared, kFade,
                                  kScrollScreen,         kScrollScreen, kScrollScreen,
                                  kSpriteSetReleased};
        // Language 0 loads two pictures after the old sprite set is released and before the
        // colours are set. Language 1 skips them and shares all later calls.
        if (language == 0) {
            expected.push_back(kPicture);
            expected.push_back(kPicture);
        }
        for (u32 a :
             {kColourSet, kCyclePatterns, kPriority, kPriority, kPriority, kPriority, kSpriteSet, kSpawnList})
            expected.push_back(a);
        EXPECT_EQ(scene_targets(), expected);
        for (const Call& k : calls_to(kScrollScreen))
            EXPECT_EQ(k.r5, 0x060EB538u);
        EXPECT_EQ(calls_to(kSpriteSetReleased)[0].r4, 83u);
        if (language == 0) {
            const auto pictures = calls_to(kPicture);
            // r7 and the extra long are taken from the call itself, so the comparison covers the
            // address and the first three arguments.
            EXPECT_EQ(pictures[0],
                      (Call{kPicture, 178, 0x4800, 0x80000000, pictures[0].r7, pictures[0].extra}));
            EXPECT_EQ(pictures[1].r4, 179u);
        }
        EXPECT_EQ(calls_to(kColourSet)[0].r4, 47u);
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EBD20u);
        // Each pair is a screen selector and its priority. The calls are matched by index, so
        // their order counts as well.
        const u32 priorities[4][2] = {{256, 2}, {4, 3}, {8, 3}, {16, 4}};
        for (u32 i = 0; i < 4; i++) {
            EXPECT_EQ(calls_to(kPriority)[i].r4, priorities[i][0]);
            EXPECT_EQ(calls_to(kPriority)[i].r5, priorities[i][1]);
        }
        EXPECT_EQ(calls_to(kSpriteSet)[0].r4, 84u);
        EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EC1C4u);
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get32(kViewDrift + 4 * i), 0u);
        EXPECT_EQ(get8(kSub), 23u);
    }
}

} // namespace
} // namespace stg_e_test::attract_test
