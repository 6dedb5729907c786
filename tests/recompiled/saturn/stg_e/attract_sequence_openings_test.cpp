// The mode-15 screen's two openings, sub-states 2 to 6: the frames each
// lasts, its fades and colour offsets, the list objects, and NBG0's content
// as a message or as two pictures by the text language.
#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

// As a signed word this is -255, enough to take a full 8-bit colour component down to 0.
constexpr u32 kDark = 0xFFFFFF01;

using AttractOpeningsTest = AttractTest;

// The frame adds 1 to the timer before comparing it with the limit, so the limits are 2 for
// sub-state 2, 92 for 3, 161 for 4 and 92 for 6. Sub-state 5 has no wait: it leaves at timer 0 as
// at 55. A hand-over puts the timer back to 0.
TEST_F(AttractOpeningsTest, each_scene_ends_when_its_timer_reaches_its_limit) {
    struct Case {
        u32 sub, timer; // the timer before the frame
        u32 sub_after, timer_after;
    } const cases[] = {
        {2, 0, 2, 1},   {2, 1, 3, 0},
        {3, 90, 3, 91}, {3, 91, 4, 0},
        {3, 200, 4, 0}, {4, 159, 4, 160},
        {4, 160, 7, 0}, {4, 0x7FFFFFFF, 4, 0x80000000}, // signed: past the top is below the limit
        {5, 0, 6, 0},   {5, 55, 6, 0},
        {6, 90, 6, 91}, {6, 91, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub << " " << c.timer);
        at(c.sub, c.timer);
        EXPECT_EQ(get8(kSub), c.sub_after);
        EXPECT_EQ(get32(kSceneTimer), c.timer_after);
        EXPECT_EQ(count(kOpenCommands), 1u); // every frame ends in the drawing pass
    }
}

// The cues inside a scene hit on one count only: 63 + 1 = 64 starts the flash in sub-state 3 and
// 151 + 1 = 152 the darkening in sub-state 4. The fade on leaving belongs to the limit test
// instead, so an overdue timer of 170 starts it just as 160 does.
TEST_F(AttractOpeningsTest, the_fades_start_on_their_frames) {
    struct Case {
        u32 sub, timer;
        std::vector<Call> fades;
    } const cases[] = {
        {2, 0, {}},
        {2, 1, {{kFade, 1, 1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour}}},
        {3, 62, {}},
        {3, 63, {{kFade, 1, 1, 8, p_mnk::kNormalColour, kFadeFlash}}},
        {3, 91, {}}, // the reset timer is 0 at the test for 64
        {4, 150, {}},
        {4, 151, {{kFade, 1, 1, 8, kFadeFlash, p_mnk::kColourOffsetDark}}},
        {4, 160, {{kFade, 0, 1, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark}}},
        {4, 170, {{kFade, 0, 1, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark}}},
        {5, 0, {{kFade, 0, 1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour}}},
        {6, 91, {{kFade, 0, 1, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub << " " << c.timer);
        at(c.sub, c.timer);
        // Whole lists are compared, so an empty one demands that no fade starts on that frame.
        EXPECT_EQ(calls_to(kFade), c.fades);
    }
}

TEST_F(AttractOpeningsTest, sub_state_2_sets_the_offsets_then_spawns_its_objects) {
    at(2, 0);
    // The two masks share no bit and join to 0x19F, the mask that the picture scene of sub-state 7
    // darkens in one call.
    EXPECT_EQ(scene_calls(), (std::vector<Call>{{kColourOffset, 1, 0x100, kDark, kDark, kDark},
                                                {kColourOffset, 0, 0x9F, 0, 0, 0}}));
    // The offset's last argument does not fit in r4 to r7, so the stack pointer must be back where
    // it started after the frame.
    EXPECT_EQ(ctx.r[15], kStack);
    at(2, 1);
    const auto spawns = calls_to(kSpawnList);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].r4, 0x060EBF14u);
    EXPECT_EQ(spawns[0].r5, 208u);
    EXPECT_EQ(spawns[0].r6, 48u);
    // The log holds the latest at() only, so this says that the second frame leaves the offsets
    // alone.
    EXPECT_EQ(count(kColourOffset), 0u);
}

TEST_F(AttractOpeningsTest, nbg0_shows_a_message_with_english_texts_and_pictures_otherwise) {
    struct Case {
        u32 sub, timer, language;
        std::vector<u32> calls;
        // A language of 0 leaves message unchecked and any other leaves first_item unchecked; the
        // message 0 of sub-state 5 is a real, checked number.
        u32 message, first_item, record;
    } const cases[] = {
        {3, 91, 0, {kVdp2Item, kVdp2Item, kScrollScreen, kCyclePatterns}, 0, 184, 0x060EB6CC},
        {3, 91, 1, {kFillWords, kMessage, kScrollScreen, kCyclePatterns}, 2, 0, 0x060EB758},
        {5, 0, 0, {kVdp2Item, kVdp2Item, kScrollScreen, kCyclePatterns, kFade}, 0, 182, 0x060EB6CC},
        {5, 0, 1, {kFillWords, kMessage, kScrollScreen, kCyclePatterns, kFade}, 0, 0, 0x060EB758},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub << " " << c.language);
        put32(kLanguage, c.language);
        at(c.sub, c.timer);
        std::vector<u32> got;
        for (const Call& k : scene_calls())
            got.push_back(k.address);
        EXPECT_EQ(got, c.calls);
        const auto scroll = calls_to(kScrollScreen);
        ASSERT_EQ(scroll.size(), 1u);
        EXPECT_EQ(scroll[0].r4, 4u);
        EXPECT_EQ(scroll[0].r5, c.record);
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EB6BAu);
        if (c.language != 0) {
            const auto fill = calls_to(kFillWords)[0];
            // This is VDP2 video RAM through the cache-through address range.
            EXPECT_EQ(fill.r4, 0x25E62000u);
            EXPECT_EQ(fill.r5, 0x0700u);
            EXPECT_EQ(fill.r6, 0x0A00u);
            EXPECT_EQ(calls_to(kMessage)[0].r4, c.message);
        } else {
            const auto items = calls_to(kVdp2Item);
            EXPECT_EQ(items[0].r4, c.first_item);
            EXPECT_EQ(items[1].r4, c.first_item + 1);
        }
    }
}

TEST_F(AttractOpeningsTest, sequence_a_runs_its_frames_into_sub_state_7) {
    put_bytes(kSub, {2});
    u32 frames = 0;
    // The cap of 400 ends the loop if sub-state 7 is never reached.
    while (get8(kSub) != 7 && frames < 400) {
        frame(get8(kSub));
        frames++;
    }
    // Sub-states 2, 3 and 4 last 2 + 92 + 161 frames. The log is not cleared between these frames,
    // so the count below covers the whole run.
    EXPECT_EQ(frames, 255u);
    EXPECT_EQ(count(kSpawnList), 1u);
}

} // namespace
} // namespace stg_e_test::attract_test
