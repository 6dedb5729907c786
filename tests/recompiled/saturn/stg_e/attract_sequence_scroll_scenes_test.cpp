// The mode-15 screen's colour-calculation ramp and object cue, and its two
// scroll-scene set-ups: the ratios of the ramp, the frames of the
// hand-overs, and what each set-up calls and leaves in the view and drift.
#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

using AttractScrollTest = AttractTest;

// The argument is the raised counter plus 166, and its low byte is the ratio: frame 90 gives 256,
// so 0, frame 101 gives 267, so 11, and frame 121 gives 287, so 31. Frame 89 makes no call. The
// hand-over tests for 31 or more, so a late entry at 32 still leaves.
TEST_F(AttractScrollTest, the_ramp_raises_nbg0_s_ratio_from_frame_90_and_hands_over_at_31) {
    struct Case {
        u32 timer; // before the frame
        bool ratio_call;
        u32 ratio; // the low byte the callee takes
        bool hands_over;
    } const cases[] = {
        {0, false, 0, false},   {88, false, 0, false}, {89, true, 0, false},  {100, true, 11, false},
        {119, true, 30, false}, {120, true, 31, true}, {121, true, 32, true}, // entered late: a ratio of 32
                                                                              // turns the calculation off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        put_bytes(kSub, {14});
        at(14, c.timer);
        const auto ratio = calls_to(kColourCalculation);
        // The size is asserted because the checks below index the first call.
        ASSERT_EQ(ratio.size(), c.ratio_call ? 1u : 0u);
        if (c.ratio_call) {
            EXPECT_EQ(ratio[0].r4, 4u);
            EXPECT_EQ(ratio[0].r5 & 0xFF, c.ratio);
            // The full argument is checked too, with the carry above the low byte that the mask
            // drops.
            EXPECT_EQ(ratio[0].r5, c.timer + 1 + 166);
        }
        // The sound belongs to the hand-over alone, not to each step of the ramp.
        EXPECT_EQ(count(kSound), c.hands_over ? 1u : 0u);
        if (c.hands_over) {
            EXPECT_EQ(calls_to(kSound)[0].r4, 0x8036u);
        }
        EXPECT_EQ(get8(kSub), c.hands_over ? 15u : 14u);
        EXPECT_EQ(get32(kSceneTimer), c.hands_over ? 0u : c.timer + 1);
        EXPECT_EQ(count(kOpenCommands), 1u);
    }
}

// Timer 28 gives frame 29, which does nothing; timer 29 gives frame 30, which spawns the objects,
// then plays the sound and moves on with the timer at 0.
TEST_F(AttractScrollTest, the_cue_spawns_its_objects_on_frame_30) {
    at(15, 28);
    EXPECT_TRUE(scene_calls().empty());
    at(15, 29);
    EXPECT_EQ(scene_targets(), (std::vector<u32>{kSpawnList, kSound}));
    EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EBFB0u);
    EXPECT_EQ(calls_to(kSpawnList)[0].r5, 208u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x8037u);
    EXPECT_EQ(get8(kSub), 16u);
    EXPECT_EQ(get32(kSceneTimer), 0u);
}

TEST_F(AttractScrollTest, the_first_scroll_scene_is_built_on_frame_150) {
    struct Case {
        u32 height, nbg0_y;
    } const cases[] = {{224, 0x01100000}, {448, 0x00300000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        put32(0x0608FFC4, c.height);
        // These two start values show which bits the set-up touches: bit 0 of the first is cleared
        // while bit 8 stays, and bit 7 of the second is set.
        put16(0x060D94A8, 0x0101);
        put_bytes(0x060D94DC, {0});
        // The x steps of NBG0 and NBG1 are given values of their own, so that a set-up which
        // cleared them would be noticed below.
        put32(kViewDrift + 0, 0x222);
        put32(kViewDrift + 8, 0x333);
        put32(kViewDrift + 16, 0);
        at(16, 148);
        EXPECT_TRUE(scene_calls().empty());
        put_bytes(kSub, {16});
        at(16, 149);
        const std::vector<u32> expected{kObjectHeadersCleared,
                                        kShotsCleared,
                                        kCyclePatterns,
                                        kScrollScreen,
                                        kScrollScreen,
                                        kScrollScreen,
                                        kColourSet,
                                        kPriority,
                                        kPriority,
                                        kPriority,
                                        kVdp2Item,
                                        kSpawnList};
        EXPECT_EQ(scene_targets(), expected);
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EBAC0u);
        const u32 records[] = {0x060EBAD0, 0x060EBB5C, 0x060EBBE8};
        const u32 levels[] = {2, 3, 4};
        for (u32 i = 0; i < 3; i++) {
            EXPECT_EQ(calls_to(kScrollScreen)[i].r5, records[i]);
            // The shift yields 4, 8 and 16, the numbers of the three screens. Their levels rise in
            // that order, and on VDP2 the higher level lies in front.
            EXPECT_EQ(calls_to(kPriority)[i].r4, 4u << i);
            EXPECT_EQ(calls_to(kPriority)[i].r5, levels[i]);
        }
        EXPECT_EQ(calls_to(kColourSet)[0].r4, 44u);
        EXPECT_EQ(calls_to(kVdp2Item)[0].r4, 174u);
        EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EC010u);
        EXPECT_EQ(calls_to(kToDouble)[0].r4, 496 - c.height);
        EXPECT_EQ(get16(0x060D94A8), 0x0100u);
        EXPECT_EQ(get8(0x060D94DC), 0x80u);
        // The drawing pass of the same frame takes the new drift off once.
        EXPECT_EQ(get32(p_mnk::kScrollImage + 4), c.nbg0_y + 0x1000);
        // NBG1 started at 0, and taking off a drift of -0x4000 leaves +0x4000; NBG2 likewise goes
        // from 0 to 1.
        EXPECT_EQ(get32(p_mnk::kScrollImage + 20), 0x4000u);
        EXPECT_EQ(get16(p_mnk::kScrollImage + 34), 1u);
        // As signed values the y steps are -0x1000, a sixteenth of a line, -0x4000, a quarter of a
        // line, and -1, which is a whole line because NBG2 has no fraction.
        EXPECT_EQ(get32(kViewDrift + 4), 0xFFFFF000u);
        EXPECT_EQ(get32(kViewDrift + 12), 0xFFFFC000u);
        EXPECT_EQ(get32(kViewDrift + 20), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kViewDrift + 0), 0x222u); // the x steps stay
        EXPECT_EQ(get32(kViewDrift + 8), 0x333u);
        EXPECT_EQ(get8(kSub), 17u);
        EXPECT_EQ(get32(kSceneTimer), 0u);
    }
}

// Frame 31 must do nothing and frame 32 builds the scene. The language changes one thing in the
// order of calls: with 0, a third item, 190, follows items 176 and 177.
TEST_F(AttractScrollTest, the_second_scroll_scene_is_built_on_frame_32) {
    for (u32 language : {0u, 1u}) {
        SCOPED_TRACE(language);
        put32(kLanguage, language);
        for (u32 i = 0; i < 6; i++)
            put32(kViewDrift + 4 * i, 0x55);
        put_bytes(kSub, {18});
        at(18, 30);
        EXPECT_TRUE(scene_calls().empty());
        // Set only after the waiting frame, whose drawing pass would still have moved it by the
        // junk drift. With the x step at 0, the position can change on the next frame only if the
        // set-up writes it.
        put32(p_mnk::kScrollImage + 16, 0x00400000);
        put32(kViewDrift + 8, 0);
        at(18, 31);
        std::vector<u32> expected{
            kObjectHeadersCleared, kShotsCleared, kScrollScreen, kScrollScreen, kScrollScreen,
            kSpriteSetReleased,    kColourSet,    kVdp2Item,     kVdp2Item};
        if (language == 0) expected.push_back(kVdp2Item);
        // From here on the calls are the same for both languages.
        for (u32 a : {kCyclePatterns, kPriority, kPriority, kPriority, kSpriteSet, kSpawnList, kFade})
            expected.push_back(a);
        EXPECT_EQ(scene_targets(), expected);
        EXPECT_EQ(calls_to(kScrollScreen)[0].r5, 0x060EBC84u);
        // Set 81 is released early in the frame, and set 82 is taken only after the items and
        // priorities.
        EXPECT_EQ(calls_to(kSpriteSetReleased)[0].r4, 81u);
        EXPECT_EQ(calls_to(kColourSet)[0].r4, 45u);
        const auto items = calls_to(kVdp2Item);
        EXPECT_EQ(items[0].r4, 176u);
        EXPECT_EQ(items[1].r4, 177u);
        if (language == 0) {
            EXPECT_EQ(items[2].r4, 190u);
        }
        EXPECT_EQ(calls_to(kCyclePatterns)[0].r4, 0x060EBC74u);
        EXPECT_EQ(calls_to(kSpriteSet)[0].r4, 82u);
        EXPECT_EQ(calls_to(kSpawnList)[0].r4, 0x060EC0E4u);
        EXPECT_EQ(calls_to(kFade)[0],
                  (Call{kFade, 0, 1, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour}));
        // The words are x and y steps for NBG0, NBG1 and NBG2 in turn: half a line, two lines and,
        // in whole lines, eight. They are positive, so the screens move the opposite way to the
        // first scroll scene.
        const u32 drift[6] = {0, 0x8000, 0, 0x20000, 0, 8};
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get32(kViewDrift + 4 * i), drift[i]) << i;
        // NBG0's y started at 0, and the same frame's drawing pass has already taken off one step.
        EXPECT_EQ(get32(p_mnk::kScrollImage + 4), 0u - 0x8000u);
        EXPECT_EQ(get32(p_mnk::kScrollImage + 16), 0x00400000u); // NBG1 goes on from where it was
        EXPECT_EQ(get8(kSub), 19u);
    }
}

} // namespace
} // namespace stg_e_test::attract_test
