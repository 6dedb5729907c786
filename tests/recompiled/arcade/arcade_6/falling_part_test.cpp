// The detachable falling part: attached, released by its parent, falling and
// exploding.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// The parent sits in a slot of its own, so a test can signal the release by writing to the
// parent's memory.
constexpr u32 kSlot = slot_at(260), kParent = slot_at(220);
constexpr u32 kHitPoints = 0x06027B5C, kAttach = 0x06013AA2, kScript = 0x060141CC, kSound = 0x06011B44;
constexpr u32 kRankStep = 0x06027C14, kApproach = 0x0602772A, kMove = 0x06014412, kHitStep = 0x060247B4;
constexpr u32 kOffScreen = 0x06014634, kBiasDraw = 0x0600E8B8, kSlowSteps = 0x06014E84, kSlow = 0x060150BA;
constexpr u32 kStep = 0x0601417A, kDraw = 0x0600E352;

// The part's byte +2 is its phase: 0 set-up, 1 riding on the parent, 2 falling, 3 exploding. Tests
// write it directly to enter a phase without playing the earlier ones.
class FallingPart : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kHitPoints, kAttach, kScript, kSound, kRankStep, kApproach, kMove, kHitStep, kOffScreen,
               kBiasDraw, kSlowSteps, kSlow, kStep, kDraw>();
        put8(kSlot, 1);
        put32(kSlot + 8, kParent);
    }
    void frame() { handler(p_arcade_6::f_060E283A, kSlot); }
};

// Set-up falls through into riding in the same call, so the part is attached, moved, hit-tested
// and drawn at once. The depth bias 0xFFF40000 is -12.0.
TEST_F(FallingPart, its_first_call_sets_up_rides_and_draws_with_the_depth_bias) {
    frame();
    EXPECT_EQ(get8(kSlot), 0x7Cu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x10), 16u);
    EXPECT_EQ(get16(kSlot + 0x14), 9u);
    EXPECT_EQ(get8(kSlot + 0x91), 0xC5u);
    EXPECT_EQ(get8(kSlot + 0x98), 10u);
    EXPECT_EQ(order(), (std::vector<u32>{kPrepare, kHitPoints, kAttach, kApproach, kMove, kHitStep,
                                         kOffScreen, kBiasDraw}));
    EXPECT_EQ(first(kApproach)->r5, 0x10000u);
    EXPECT_EQ(g_calls.back().r5, 0xFFF40000u);
}

// A negative answer from the attach call ends the frame right there, unlike leaving the screen,
// where the draw still happens.
TEST_F(FallingPart, a_gone_parent_frees_it_without_a_draw) {
    g_answers[kAttach] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kBiasDraw), 0u);
}

// The parent's word +0x72 at 0x8000 is the release signal. The rank-dependent step is worked out
// once, at release, and kept at +0x50; each falling frame adds it to the y velocity.
TEST_F(FallingPart, release_then_fall_accelerates_it_down_the_screen) {
    put8(kSlot + 2, 1);
    put16(kParent + 0x72, 0x8000);
    g_answers[kRankStep] = 0x5000;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get32(kSlot + 0x50), 0x5000u);
    EXPECT_EQ(given(*first(kRankStep), 2), (Call{kRankStep, 0x4000, 0x8000, 0, 0}));
    EXPECT_EQ(first(kSound)->r4, 0x2Bu);
    g_calls.clear();
    // A known velocity makes the sum independent of the release frame: 0x1000 + 0x5000 is 0x6000.
    put32(kSlot + 0x44, 0x1000);
    frame();
    EXPECT_EQ(get32(kSlot + 0x44), 0x6000u);
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kApproach, kMove, kHitStep, kOffScreen, kBiasDraw}));
}

// Both negative hit results, -1 and -2, have the same effect. The frame that starts the explosion
// does not draw.
TEST_F(FallingPart, a_destroying_hit_becomes_the_slowing_explosion) {
    for (u32 result : {0xFFFFFFFFu, 0xFFFFFFFEu}) {
        SCOPED_TRACE(result);
        SetUp();
        put8(kSlot + 2, 2);
        g_answers[kHitStep] = result;
        frame();
        EXPECT_EQ(get8(kSlot + 2), 3u);
        EXPECT_EQ(get32(kSlot + 0x6C), 0x0607114Cu);
        EXPECT_EQ(get16(kSlot + 0x14), 1u);
        EXPECT_EQ(get16(kSlot + 0x18), 0x680u);
        EXPECT_EQ(first(kScript)->r5, 0x060654F2u);
        EXPECT_EQ(first(kSlowSteps)->r5, 20u);
        EXPECT_EQ(count(kBiasDraw), 0u);
        TearDown();
    }
    SetUp();
    put8(kSlot + 2, 3);
    frame();
    // The explosion runs no hit or off-screen test and uses the plain draw without the depth bias.
    EXPECT_EQ(order(), (std::vector<u32>{kSlow, kStep, kMove, kDraw}));
    g_calls.clear();
    // A negative script answer means the animation has ended; the slot is freed before the draw.
    g_answers[kStep] = 0x80000000;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kDraw), 0u);
}

// The off-screen test comes before the draw but does not cut the frame short, so the slot is
// already free and still drawn once.
TEST_F(FallingPart, leaving_the_screen_frees_it_after_one_more_draw) {
    put8(kSlot + 2, 2);
    g_answers[kOffScreen] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kBiasDraw), 1u);
}

} // namespace
