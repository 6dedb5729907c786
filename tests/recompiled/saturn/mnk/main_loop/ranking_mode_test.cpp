// The ranking screen of mode 9: its whole timeline without input, the ways it
// closes (time-out, Start, the leave byte, the soft reset) and what each
// closing pass still runs.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/main_loop/ranking_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::entry;

constexpr u16 kStartButton = 0x0800;
constexpr u32 kBlack = 0xFFFFFF01;

// Compares as a whole so that a test can state the expected list of fades in order.
struct Fade {
    u32 steps, from, to;
    bool operator==(const Fade&) const = default;
};

class RankingScreen : public RankingTest {
  protected:
    void SetUp() override {
        RankingTest::SetUp();
        // The camera routine is left out of this list on purpose: it runs for real, and only its
        // callees are replaced by RankingTest.
        stubs<kRankingSetUp, kPlayMusic, kStartFade, kDrawRankingTable, kMusicCommand, kSetColourOffset,
              kCaption, kNbg0Motion, kSoundFrameHook, kPeripheralRead, kSoftResetCheck>();
        // A start z of 256.0 gives the camera an NBG1 increment of 1.0.
        put32(kCameraStart + 8, 0x01000000);
        set_mode(9, 0);
    }
    std::vector<Fade> fades() const {
        std::vector<Fade> out;
        for (const Call& c : calls_to(kStartFade)) {
            EXPECT_EQ(c.r4, 0u);
            EXPECT_EQ(c.r5, 1u);
            // The target colour is the fifth argument and so comes from the stack, not from a
            // register.
            out.push_back({c.r6, c.r7, c.stack[0]});
        }
        return out;
    }
    // Start newly pressed on a pad in the given pass (sampled at the end of the one before).
    void press_start_in(int pass, u32 pad = 0) {
        // The button is held for a single pass: pressed at the end of the pass before, released at
        // the end of this one. That replaces on_pass_, so a test cannot combine this with its own
        // hook.
        on_pass_ = [this, pass, pad](int n) {
            if (n == pass - 1) hold(pad, kStartButton);
            if (n == pass) hold(pad, 0);
        };
    }
    // The window that every close sets in its last pass.
    void expect_window(int pass) {
        ASSERT_EQ(count(kSetColourOffset), 1u);
        const Call w = calls_to(kSetColourOffset)[0];
        EXPECT_EQ(w.r4, 0u);
        EXPECT_EQ(w.r5, 0xFF3Fu);
        EXPECT_EQ(w.r6, kBlack);
        EXPECT_EQ(w.r7, kBlack);
        EXPECT_EQ(w.stack[0], kBlack);
        EXPECT_EQ(pass_of(kSetColourOffset), pass);
    }
};

TEST_F(RankingScreen, returns_without_a_pass_in_another_mode) {
    set_mode(3, 0);
    EXPECT_TRUE(run(f_0600BF06));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(mode(), 3u);
}

TEST_F(RankingScreen, first_pass_sets_up_and_starts_the_display_back_to_back) {
    // These values are stale on purpose, so that each reset by the set-up or the display start
    // shows. Phase 4 in particular would make the camera pause instead of placing itself.
    put16(kRankingCamera + ranking_camera::kPhase, 4);
    put_bytes(0x06094F3C, {1});
    put_bytes(0x06094F4C, {1});
    put32(kTextPlane, 0x25E72000);
    put32(kTextLanguage, 1);
    put16(kRankingItemTable + 2, 0x0456);
    put32(kRankingCountdown, 99);
    put32(kScreenTimer, 99);
    put_bytes(kSlidePhase, {7});
    put_bytes(kPausePlayer, {1});
    // Ends the run after one pass, which is why run answers false here.
    on_pass_ = [](int) { throw StopRun{}; };
    EXPECT_FALSE(run(f_0600BF06));

    // The camera's calls directly after the fade show that sub-mode 1 does not wait for a second
    // pass.
    const std::vector<u32> order = {kRankingSetUp, kPlayMusic, kStartFade,
                                    kHalfDistance, kFlyToward, kScrollOpen};
    const std::vector<u32> calls = addresses();
    ASSERT_GE(calls.size(), order.size());
    EXPECT_EQ(std::vector<u32>(calls.begin(), calls.begin() + long(order.size())), order);
    EXPECT_EQ(calls_to(kPlayMusic)[0].r4, kRankingMusic);
    EXPECT_EQ(fades(), (std::vector<Fade>{{10, kColourOffsetDark, kNormalColour}}));
    EXPECT_EQ(get8(kSlidePhase), 0u);
    EXPECT_EQ(get8(0x06094F3C), 0u); // the player records' flags, cleared
    EXPECT_EQ(get8(0x06094F4C), 0u);
    // The camera started from its first phase.
    EXPECT_EQ(get16(kRankingCamera + ranking_camera::kPhase), 1u);

    const std::vector<Call> fills = calls_to(kFillCellRows);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].r4, 0x25E72000u);
    EXPECT_EQ(fills[1].r4, 0x25E5C000u);
    for (const Call& f : fills) {
        EXPECT_EQ(f.r5, 0xCA00u);
        EXPECT_EQ(f.r6, 64u);
        EXPECT_EQ(f.r7, 64u);
    }
    const std::vector<Call> copies = calls_to(kItemTransfer);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].r4, 0x0456u);
    EXPECT_EQ(copies[0].r5, 0u);
    EXPECT_EQ(copies[0].r6, 0x32000u);
    EXPECT_EQ(copies[0].r7, 0x300u);
    EXPECT_EQ(copies[1].r4, 0x0456u);
    // Source offset and target are both moved on by 0x380. The 0x300 at target 0x1E000 is not
    // copied here, because the camera brings it at the end of its last pause.
    EXPECT_EQ(copies[1].r5, 0x380u);
    EXPECT_EQ(copies[1].r6, 0x1E380u);
    EXPECT_EQ(copies[1].r7, 0x1880u);
    EXPECT_LT(position(kScrollClose), position(kFillCellRows));
    EXPECT_LT(position(kItemTransfer, 1), position(kDrawRankingTable));
    EXPECT_LT(position(kDrawRankingTable), position(kNbg0Motion));
    EXPECT_LT(position(kNbg0Motion), position(kSoundFrameHook));
    EXPECT_LT(position(kSoundFrameHook), position(kFrameWait));

    EXPECT_EQ(get32(kRankingCountdown), 0u);
    EXPECT_EQ(get32(kScreenTimer), 0u);
    EXPECT_EQ(get8(kPausePlayer), 0u);
    EXPECT_EQ(get16(kShipWord), 0x0070u);
    // Two steps in one pass: 0 to 1 after the set-up, 1 to 2 after the display start.
    EXPECT_EQ(sub_mode(), 2u);
}

// The closing starts in pass 723 and ends 30 passes later, four more than its fade of 26 steps.
// The counters start from non-zero values to show that the screen adds to them and does not reset
// them.
TEST_F(RankingScreen, times_out_into_mode_3_after_753_passes) {
    put32(kFrameCounter, 5000);
    put32(kSecondPassCounter, 7);
    EXPECT_TRUE(run(f_0600BF06));
    EXPECT_EQ(passes_, 753);
    EXPECT_EQ(mode(), 3u);
    EXPECT_EQ(sub_mode(), 0u);
    EXPECT_EQ(fades(), (std::vector<Fade>{{10, kColourOffsetDark, kNormalColour},
                                          {26, kNormalColour, kColourOffsetDark}}));
    EXPECT_EQ(pass_of(kStartFade, 1), 723);
    ASSERT_EQ(count(kMusicCommand), 1u);
    EXPECT_EQ(pass_of(kMusicCommand), 723);
    expect_window(753);
    // The closing pass runs neither the camera nor the caption.
    EXPECT_EQ(camera_steps(), 752u);
    // The caption is missing from the first pass, which only starts the display, and from the
    // last: 753 - 2 = 751.
    EXPECT_EQ(count(kCaption), 751u);
    EXPECT_EQ(count(kNbg0Motion), 753u);
    EXPECT_EQ(count(kSoundFrameHook), 753u);
    EXPECT_EQ(count(kSoftResetCheck), 753u);
    EXPECT_EQ(calls_with(kPeripheralRead, kPeripheralDataPointer).size(), 753u);
    EXPECT_EQ(get32(kFrameCounter), 5753u);
    EXPECT_EQ(get32(kSecondPassCounter), 760u);
    // The timer is cleared in pass 1 and counts passes 2 to 723, which makes 722; it stands still
    // during the closing.
    EXPECT_EQ(get32(kScreenTimer), 722u);
    EXPECT_EQ(count(kRankingSetUp), 1u);
}

TEST_F(RankingScreen, start_closes_into_mode_2_ten_passes_later_unless_already_closing) {
    struct Case {
        const char* name;
        int pass; // the pass that sees the press
        u32 pad;
        int passes;
        u32 mode;
        size_t music_commands;
        Fade closing;
    } cases[] = {
        {"early, first pad", 5, 0, 15, 2, 0, {10, kNormalColour, kColourOffsetDark}},
        {"early, second pad", 5, 1, 15, 2, 0, {10, kNormalColour, kColourOffsetDark}},
        {"the pass before the time-out", 722, 0, 732, 2, 0, {10, kNormalColour, kColourOffsetDark}},
        {"the time-out's own pass", 723, 0, 753, 3, 1, {26, kNormalColour, kColourOffsetDark}},
        {"while closing", 740, 1, 753, 3, 1, {26, kNormalColour, kColourOffsetDark}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        press_start_in(c.pass, c.pad);
        EXPECT_TRUE(run(f_0600BF06));
        EXPECT_EQ(passes_, c.passes);
        EXPECT_EQ(mode(), c.mode);
        EXPECT_EQ(sub_mode(), 0u);
        EXPECT_EQ(count(kMusicCommand), c.music_commands);
        const std::vector<Fade> f = fades();
        // The opening fade and one closing fade; a press during the closing must not start a
        // third.
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[1], c.closing);
        expect_window(c.passes);
        EXPECT_EQ(camera_steps(), size_t(c.passes - 1));
        EXPECT_EQ(count(kCaption), size_t(c.passes - 2));
    }
}

TEST_F(RankingScreen, leave_byte_ends_into_mode_2_in_the_same_pass_after_the_camera) {
    struct Case {
        int set_in; // the pass whose end sets the byte; 0: before entry
        int passes;
    } cases[] = {{0, 2}, {100, 101}, {730, 731}};
    // A byte set before entry survives the set-up but is first looked at in sub-mode 2, so the
    // screen ends in pass 2. At 730 the time-out's closing is already running, and the byte cuts
    // it short in pass 731 instead of waiting for 753.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set_in);
        SetUp();
        if (c.set_in == 0) put_bytes(kDemoEndRequest, {1});
        on_pass_ = [&](int n) {
            if (n == c.set_in) put_bytes(kDemoEndRequest, {1});
        };
        EXPECT_TRUE(run(f_0600BF06));
        EXPECT_EQ(passes_, c.passes);
        EXPECT_EQ(mode(), 2u);
        EXPECT_EQ(sub_mode(), 0u);
        EXPECT_EQ(count(kSetColourOffset), 0u);
        // The last pass includes the camera here, unlike the last pass of a close, but it leaves
        // out the caption.
        EXPECT_EQ(camera_steps(), size_t(c.passes));
        EXPECT_EQ(count(kCaption), size_t(c.passes - 2));
        EXPECT_EQ(count(kNbg0Motion), size_t(c.passes));
        EXPECT_EQ(fades().size(), c.passes > 723 ? 2u : 1u);
    }
}

// Sub-modes that the screen does not know fall through to the frame service, so the loop ends only
// when something else changes the mode. A non-zero kPausePlayer turns off the NBG0 motion alone;
// the sound hook and both counters go on.
TEST_F(RankingScreen, other_sub_modes_run_only_the_per_pass_service_until_the_soft_reset) {
    struct Case {
        u32 sub;
        u8 motion_off;
        size_t motions;
    } cases[] = {{3, 0, 3}, {3, 1, 0}, {0xFF, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        SetUp();
        set_mode(9, c.sub);
        put_bytes(kPausePlayer, {c.motion_off});
        put32(kFrameCounter, 10);
        stub<kSoftResetCheck>([this](SH2Context&) {
            if (passes_ == 3) set_mode(2, 0);
        });
        EXPECT_TRUE(run(f_0600BF06));
        EXPECT_EQ(passes_, 3);
        EXPECT_EQ(mode(), 2u);
        EXPECT_EQ(count(kNbg0Motion), c.motions);
        EXPECT_EQ(count(kSoundFrameHook), 3u);
        EXPECT_EQ(camera_steps(), 0u);
        EXPECT_EQ(count(kCaption) + count(kStartFade) + count(kRankingSetUp), 0u);
        EXPECT_EQ(get32(kFrameCounter), 13u);
        EXPECT_EQ(get32(kSecondPassCounter), 3u);
    }
}

// Sub-mode 1 must start the camera by itself: from phase 5 it would only fly, so the half-distance
// call proves that the phase went back to 0.
TEST_F(RankingScreen, entered_at_sub_mode_1_skips_the_set_up) {
    set_mode(9, 1);
    put16(kRankingCamera + ranking_camera::kPhase, 5);
    on_pass_ = [](int) { throw StopRun{}; };
    EXPECT_FALSE(run(f_0600BF06));
    EXPECT_EQ(count(kRankingSetUp) + count(kPlayMusic) + count(kStartFade), 0u);
    EXPECT_EQ(calls_with(kHalfDistance, kRankingCamera).size(), 1u); // the camera's placing
    EXPECT_EQ(count(kDrawRankingTable), 1u);
    EXPECT_EQ(sub_mode(), 2u);
}

} // namespace
