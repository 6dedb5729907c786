// The mode-15 screen's set-up and its background loads: the set-up's calls
// and arguments in order with the English variant, the memory it leaves,
// the run on into the loads in the same frame, the load phases and the
// alternating choice of the sequence that follows.
#include <algorithm>

#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

// The set-up's first calls with the r4 and r5 they are given (0: not set
// for that call, so not checked).
const Call kSetupCalls[] = {
    {kGraphicsIndex, 0, 0, 0, 0, 0},
    {kStopSound, 0, 0, 0, 0, 0},
    {kViewReset, 0, 0, 0, 0, 0},
    {kDisplayOff, 0, 0, 0, 0, 0},
    {kRootDirectory, 0, 0, 0, 0, 0},
    {kSoundBank, 0, 0, 0, 0, 0},
    {kChangeDirectory, 0x060EC5EC, 0, 0, 0, 0},
    {kVdp1Setup, 0x06073640, 0, 0, 0, 0},
    {kVdp1TvMode, 0, 2, 0, 0, 0},
    {kVdp1Erase, 0, 0, 0, 0, 0},
    {kVdp1EraseColour, 0, 0, 0, 0, 0},
    {kVdp1FrameChange, 1, 0, 0, 0, 0},
    {kColourOffset, 0, 0x019F, 0, 0, 0},
    {kVramConfig, 0x060EB60C, 0, 0, 0, 0},
    {kCopyBytes, 0, 0, 0, 0, 0},
    {kCyclePatterns, 0x060EB6AA, 0, 0, 0, 0},
    {kScrollScreen, 4, 0x060EB538, 0, 0, 0},
    {kScrollScreen, 8, 0x060EB538, 0, 0, 0},
    {kScrollScreen, 16, 0x060EB538, 0, 0, 0},
    {kScrollScreen, 32, 0x060EB61C, 0, 0, 0},
};

class AttractSetupTest : public AttractTest {
  protected:
    static std::vector<u32> targets(const std::vector<Call>& calls) {
        std::vector<u32> out;
        for (const Call& c : calls)
            out.push_back(c.address);
        return out;
    }
};

TEST_F(AttractSetupTest, the_set_up_calls_in_order_and_runs_on_into_the_loads) {
    frame(0);
    const auto calls = scene_calls();
    ASSERT_GE(calls.size(), std::size(kSetupCalls));
    for (size_t i = 0; i < std::size(kSetupCalls); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].address, kSetupCalls[i].address);
        if (kSetupCalls[i].r4 != 0) {
            EXPECT_EQ(calls[i].r4, kSetupCalls[i].r4);
        }
        if (kSetupCalls[i].r5 != 0) {
            EXPECT_EQ(calls[i].r5, kSetupCalls[i].r5);
        }
    }
    // The erase window's corner: the size halves plus 0xFFFF, of which the
    // callee takes the low 16 bits (351, 223).
    EXPECT_EQ(calls[9].r4 | calls[9].r5 | calls[9].r6, 0u);
    EXPECT_EQ(calls[9].r7, 352u + 0xFFFF);
    EXPECT_EQ(calls[9].extra, 224u + 0xFFFF);
    EXPECT_EQ(calls[8].r6, 0u);
    EXPECT_EQ(calls[12].r6, 0xFFFFFF01u);
    EXPECT_EQ(calls[12].r7, 0xFFFFFF01u);
    EXPECT_EQ(calls[12].extra, 0xFFFFFF01u);
    const std::vector<u32> rest{kPriority,       kPriority,      kPriority,   kPriority,
                                kPriority,       kPriority,      kPriority,   kLoadFile,
                                kTextFile,       kSpriteControl, kBackScreen, kTextCleared,
                                kObjectsCleared, kShotsCleared,  kStartLoad,  kStepLoad};
    const std::vector<Call> tail(calls.begin() + std::size(kSetupCalls), calls.end());
    EXPECT_EQ(targets(tail), rest);
    const u32 priorities[7][2] = {{256, 5}, {512, 4}, {0x0C00, 3}, {4, 5}, {8, 5}, {16, 5}, {32, 6}};
    for (u32 i = 0; i < 7; i++) {
        EXPECT_EQ(tail[i].r4, priorities[i][0]);
        EXPECT_EQ(tail[i].r5, priorities[i][1]);
    }
    EXPECT_EQ(tail[7].r4, 0x060EC5CAu);
    EXPECT_EQ(tail[7].r5, 0x25F00000u);
    EXPECT_EQ(tail[9].r4, 3u);
    EXPECT_EQ(tail[9].r5, 0u);
    EXPECT_EQ(tail[9].r6, 0u);
    EXPECT_EQ(tail[10].r4, 0x25E71800u);
    EXPECT_EQ(tail[10].r5, 1u);
    EXPECT_EQ(tail[10].r6, 0x060EB6A8u);
    // The caption of the loads' frame, then the tail; no drawing pass.
    EXPECT_EQ(count(kCaption), 1u);
    EXPECT_EQ(count(kOpenCommands), 0u);
    EXPECT_EQ(get8(kSub), 1u);
}

TEST_F(AttractSetupTest, the_set_up_leaves_the_screen_variables_and_the_player_block) {
    for (u32 i = 0; i < 6; i++)
        put32(kViewDrift + 4 * i, 0x11111111);
    for (u32 at : {0u, 4u, 16u, 20u, 32u})
        put32(p_mnk::kScrollImage + at, 0x22222222);
    put32(kSceneTimer, 40);
    put16(0x060C5524, 0x1200);
    put16(0x060C552A, 0x3333);
    put16(0x060D94CA, 0x00FF);
    put16(0x060D94A8, 0xFFFF);
    put_bytes(0x060D94DC, {0x01});
    frame(0);
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get32(kViewDrift + 4 * i), 0u);
    for (u32 at : {0u, 4u, 16u, 20u, 32u})
        EXPECT_EQ(get32(p_mnk::kScrollImage + at), 0u) << at;
    EXPECT_EQ(get32(p_mnk::kScrollImage + 56), 0x25E6FFFCu);
    EXPECT_EQ(get32(p_mnk::kScrollImage + 60), 0x25E6FFFEu);
    EXPECT_EQ(get32(0x060900E0), 0u);
    EXPECT_EQ(get32(0x060900E4), 0u);
    EXPECT_EQ(get32(0x060900E8), 0x01000000u);
    EXPECT_EQ(get32(0x0608FFE0), 0x25E72000u);
    EXPECT_EQ(get16(0x060C5526), 0x0070u);
    EXPECT_EQ(get16(0x060C5524), 0x1280u);
    EXPECT_EQ(get16(0x060C552A), 0u);
    EXPECT_EQ(get16(0x060D94CA), 0x00F7u);
    EXPECT_EQ(get16(0x060D94A8), 0x7AFFu);
    EXPECT_EQ(get8(0x060D94DC), 0x85u);
    EXPECT_EQ(get32(kSceneTimer), 0u);
    EXPECT_EQ(get32(kScenePhase), 1u); // the loads' first phase has run
}

TEST_F(AttractSetupTest, the_english_variant_streams_its_item_and_patches_the_sprite_colours) {
    struct Case {
        u32 language;
        bool variant;
    } const cases[] = {{0, false}, {1, true}, {0x80000000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        log().clear();
        put32(kLanguage, c.language);
        put_bytes(kSub, {0});
        frame(0);
        const auto t = targets(scene_calls());
        const auto text = std::find(t.begin(), t.end(), kTextFile);
        ASSERT_NE(text, t.end());
        if (c.variant) {
            EXPECT_EQ(*(text + 1), kVdp2Item);
            EXPECT_EQ(*(text + 2), kMessageColours);
            EXPECT_EQ(calls_to(kVdp2Item)[0].r4, 128u);
            EXPECT_EQ(calls_to(kMessageColours)[0].r4, 1760u);
            EXPECT_EQ(calls_to(kMessageColours)[0].r5, 0u);
        } else {
            EXPECT_EQ(*(text + 1), kSpriteControl);
        }
    }
}

TEST_F(AttractSetupTest, the_sub_state_is_incremented_from_whatever_selected_the_set_up) {
    put16(kSceneTable + 2 * 9, 84);
    put32(kScenePhase, 7); // the loads' phase comes from the set-up: 0
    frame(9);
    EXPECT_EQ(get8(kSub), 10u);
    EXPECT_EQ(count(kStartLoad), 1u);
}

TEST_F(AttractSetupTest, the_loads_run_their_phases_and_choose_the_next_sequence) {
    struct Case {
        u32 phase, step_result;
        i8 toggle;
        u32 starts, steps;
        u32 phase_after, sub_after;
        i8 toggle_after;
    } const cases[] = {
        {0, 0, 0, 1, 1, 1, 1, 0},          // opened, first step under way
        {0, 1, 0, 1, 1, 2, 1, 0},          // the first load ends at its first step
        {1, 0, 0, 0, 1, 1, 1, 0},          // still loading
        {1, 0xFF, 0, 0, 1, 2, 1, 0},       // any non-zero result ends it
        {2, 0, 0, 1, 1, 3, 1, 0},          // second load opened
        {3, 0, 0, 0, 1, 3, 1, 0},          // still loading
        {3, 1, 0, 0, 1, 0, 5, 1},          // done: sequence B, the toggle set
        {3, 0xFFFFFFFF, 1, 0, 1, 0, 2, 0}, // done: sequence A, the toggle cleared
        {2, 1, -1, 1, 1, 0, 2, 0},         // opened and done in one frame
        {4, 1, 0, 0, 0, 4, 1, 0},          // an unknown phase only prints the caption
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.step_result << " " << int(c.toggle));
        log().clear();
        put32(kScenePhase, c.phase);
        put_bytes(kSequenceToggle, {u8(c.toggle)});
        returns(kStepLoad, c.step_result);
        frame(1);
        EXPECT_EQ(count(kStartLoad), c.starts);
        EXPECT_EQ(count(kStepLoad), c.steps);
        EXPECT_EQ(count(kCaption), 1u);
        EXPECT_EQ(count(kOpenCommands), 0u);
        EXPECT_EQ(get32(kScenePhase), c.phase_after);
        EXPECT_EQ(get8(kSub), c.sub_after);
        EXPECT_EQ(i8(get8(kSequenceToggle)), c.toggle_after);
        EXPECT_EQ(get32(kSceneTimer), 0u);
        const bool finished = c.sub_after != 1;
        EXPECT_EQ(count(kDisplayOn), finished ? 1u : 0u);
        if (finished) {
            const auto t = targets(scene_calls());
            const std::vector<u32> finish{kVdp1CharactersCleared, kSpriteSet, kSceneFile, kDisplayOn};
            EXPECT_TRUE(std::search(t.begin(), t.end(), finish.begin(), finish.end()) != t.end());
            EXPECT_EQ(calls_to(kSpriteSet)[0].r4, 85u);
        }
        put_bytes(kSub, {1});
    }
}

TEST_F(AttractSetupTest, each_load_is_opened_with_its_name_destination_and_flags) {
    returns(kStepLoad, 1);
    put32(kScenePhase, 0);
    frame(1);
    put32(kScenePhase, 2);
    frame(1);
    const auto opens = calls_to(kStartLoad);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0], (Call{kStartLoad, 0x060EC5B3, 4, 100, 0x00200000, 0x100}));
    EXPECT_EQ(opens[1], (Call{kStartLoad, 0x060EC5A6, 4, 100, 0x002B0FA0, 0x100}));
}

} // namespace
} // namespace stg_e_test::attract_test
