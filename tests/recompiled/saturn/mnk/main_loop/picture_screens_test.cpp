// The picture screens of modes 1 and 3 and the Start-press test: their
// timelines, the Start exits, the bank choice and the alternation between
// modes 15 and 1.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/screens_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::entry;

// Runs the screens of modes 1 and 3 from set-up to exit with their callees stubbed, and checks in
// which pass things happen. The fixture counts the passes and calls on_pass_ with the number,
// which lets a test press Start at a chosen moment; a press sampled at the end of pass n is seen
// in pass n + 1. A screen ends once another mode is written, so results are read from the mode
// bytes, the pass count and the call log. Tests with several cases call SetUp and TearDown
// themselves to start each case afresh.
constexpr u16 kStartButton = 0x0800;

class PictureScreens : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        stubs<kLoadGraphicsIndex, kVdp2Init, kTvMode, kColourRamMode, kSetColourOffset, kVramConfig,
              kByteCopy, kCyclePatterns, kLoadGraphicsSet, kScreenConfig, kPriority, kBackScreen,
              kClearTextLayer, kSelectSoundBank, kVdp1FrameChange, kClearPlayerRecords, kFillCellRun,
              kStartFade, kSoundRequest, kPeripheralRead, kSoftResetCheck, kVdp2SubReset, kRotationSetup,
              kLoadFile, kStreamItem, kDisplayOn>();
        // This stub has to answer, because the screen uses r0 as the address of a count byte.
        // There is one byte per value of r4, and the mode 3 tests set and read the one at + 3.
        stub<kScreenPassCount>([](SH2Context& c) { c.r[0] = kScreenPassCounts + c.r[4]; });
    }
    // The fades started, as (from, to) pairs of triples.
    std::vector<std::pair<u32, u32>> fades() const {
        std::vector<std::pair<u32, u32>> out;
        // The start triple comes in r7 and the end triple as the first stack argument.
        for (const Call& c : calls_to(kStartFade))
            out.push_back({c.r7, c.stack[0]});
        return out;
    }
    size_t black_outs() const { return calls_with(kSetColourOffset, 0).size(); }
};

// The answer reads backwards: 0 means that Start was pressed, 0xFFFFFFFF that it was not. 0xF7FF
// has every bit except 0x0800, so other buttons don't count.
TEST_F(PictureScreens, start_test_answers_0_for_start_on_either_pad) {
    struct Case {
        u16 pad1, pad2;
        u32 r0;
    } cases[] = {{0, 0, 0xFFFFFFFF},
                 {0x0800, 0, 0},
                 {0, 0x0800, 0},
                 {0x0800, 0x0800, 0},
                 {0xF7FF, 0xF7FF, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pad1 << " " << c.pad2);
        put16(kPadState + pad_word::kPressed, c.pad1);
        put16(kPadState + kPadStateSize + pad_word::kPressed, c.pad2);
        ctx.pr = kReturn;
        f_06007F6C(ctx);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[4], 0x0800u);
    }
}

TEST_F(PictureScreens, screens_return_at_once_in_another_mode) {
    for (SH2Fn fn : {f_06007F8C, f_0600827C}) {
        // Neither screen owns mode 2, and the mode is tested before any work: not even a frame
        // wait is logged.
        set_mode(2, 0);
        EXPECT_TRUE(run(fn));
        EXPECT_TRUE(g_calls.empty());
    }
}

// The frame counter takes one step per pass, from 1000 to 1154. The fade-out starts in pass 122
// and has 33 passes, 122 to 154, before the mode changes.
TEST_F(PictureScreens, mode1_timeline_without_buttons) {
    set_mode(1, 0);
    put32(kFrameCounter, 1000);
    EXPECT_TRUE(run(f_06007F8C));
    EXPECT_EQ(passes_, 154);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(sub_mode(), 0u);
    EXPECT_EQ(get32(kFrameCounter), 1154u);
    ASSERT_EQ(calls_with(kSoundRequest, 0x8034).size(), 1u);
    EXPECT_EQ(pass_of(kSoundRequest), 30);
    EXPECT_EQ(fades(), (std::vector<std::pair<u32, u32>>{{kColourOffsetDark, kNormalColour},
                                                         {kNormalColour, kColourOffsetDark}}));
    EXPECT_EQ(pass_of(kStartFade, 1), 122);
    EXPECT_EQ(black_outs(), 1u); // the set-up's only
    EXPECT_EQ(get32(kTextPlane), kTextMap);
    EXPECT_EQ(get32(kScreenWidth), 352u);
    EXPECT_EQ(get32(kScreenHeight), 224u);
    EXPECT_EQ(get16(kPlayerFlags) & 0x0080u, 0x0080u);
    const Call picture = calls_to(kFillCellRun).at(0);
    EXPECT_EQ(picture.r4, kTextMap + 0x522);
    EXPECT_EQ(picture.r5, 0x6A80u);
    EXPECT_EQ(picture.r6, 10u);
    EXPECT_EQ(picture.r7, 3u);
}

// A new press shows for one pass only, even while the button is held. Sampled at the end of pass
// 121 it is visible in pass 122, where the fade-out starts, and after 153 in pass 154, the last.
// Neither of these tests Start, so all 154 passes run. A press from pass 130 is seen in 131 and
// cuts the fade short.
TEST_F(PictureScreens, mode1_start_exits_black_except_where_no_test_is_made) {
    struct Case {
        const char* name;
        int press_at; // Start held from the sample of this pass on; 0: before entry
        int passes;
        size_t black_outs;
        size_t sounds;
    } cases[] = {
        {"standing from the previous mode", 0, 1, 2, 0},
        {"seen in the pass that requests the sound", 29, 30, 2, 1},
        {"sampled at the end of pass 121", 121, 154, 1, 1},
        {"sampled at the end of pass 153", 153, 154, 1, 1},
        {"during the fade-out", 130, 131, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once for this test, so the fixture must stand being set up
        // and torn down repeatedly.
        SetUp();
        set_mode(1, 0);
        if (c.press_at == 0) put16(kPadState + pad_word::kPressed, kStartButton);
        on_pass_ = [&](int n) {
            if (n == c.press_at) hold(0, kStartButton);
        };
        EXPECT_TRUE(run(f_06007F8C));
        EXPECT_EQ(passes_, c.passes);
        EXPECT_EQ(mode(), 2u);
        EXPECT_EQ(sub_mode(), 0u);
        EXPECT_EQ(black_outs(), c.black_outs);
        EXPECT_EQ(calls_with(kSoundRequest, 0x8034).size(), c.sounds);
        // An early exit blacks the screen a second time, after the set-up. 0xFFFFFF01 is -255; r5
        // arrives as a zero-extended half-word while the other two are sign-extended.
        if (c.black_outs == 2) {
            const Call b = calls_with(kSetColourOffset, 0).back();
            EXPECT_EQ(b.r5, 0xFF3Fu);
            EXPECT_EQ(b.r6, 0xFFFFFF01u);
            EXPECT_EQ(b.stack[0], 0xFFFFFF01u);
        }
        TearDown();
    }
}

TEST_F(PictureScreens, mode1_idle_states_run_only_the_frame_end) {
    for (u8 state : {2, 4, 255}) {
        SCOPED_TRACE(int(state));
        SetUp();
        set_mode(1, state);
        put16(kPadState + pad_word::kPressed, kStartButton);
        // Start is pressed but these states ignore it, so the stub ends the loop by changing the
        // mode in pass 3. The log then holds three rounds of the same three calls.
        stub<kSoftResetCheck>([this](SH2Context&) {
            if (passes_ == 3) set_mode(2, 0);
        });
        EXPECT_TRUE(run(f_06007F8C));
        EXPECT_EQ(passes_, 3);
        EXPECT_EQ(addresses(),
                  (std::vector<u32>{kFrameWait, kPeripheralRead, kSoftResetCheck, kFrameWait, kPeripheralRead,
                                    kSoftResetCheck, kFrameWait, kPeripheralRead, kSoftResetCheck}));
        TearDown();
    }
}

TEST_F(PictureScreens, mode1_selects_the_bank_the_play_flag_asks_for_unless_in_place) {
    struct Case {
        u32 flag;
        u8 bank;
        std::vector<u32> selected;
    } cases[] = {{0, 1, {0}}, {0, 0, {}}, {1, 0, {1}}, {1, 1, {}}, {7, 2, {1}}};
    // Flag 0 asks for bank 0 and any other value for bank 1, so flag 7 with bank 2 in place
    // selects bank 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << int(c.bank));
        SetUp();
        set_mode(1, 0);
        put32(kPlayFlag, c.flag);
        put_bytes(kCurrentSoundBank, {c.bank});
        // Start ends the screen in its first pass, and the bank has been chosen by then.
        put16(kPadState + pad_word::kPressed, kStartButton);
        run(f_06007F8C);
        std::vector<u32> selected;
        for (const Call& k : calls_to(kSelectSoundBank))
            selected.push_back(k.r4);
        EXPECT_EQ(selected, c.selected);
        TearDown();
    }
}

// The count before its increment decides: even leads to mode 15, odd to mode 1. 254 gives 15 and
// becomes 255; 255 gives 1 and wraps to 0, so the alternation continues across the wrap.
TEST_F(PictureScreens, mode3_alternates_between_modes_15_and_1_after_333_passes) {
    struct Case {
        u8 count;
        u32 next;
        u8 after;
    } cases[] = {{0, 15, 1}, {1, 1, 2}, {254, 15, 255}, {255, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.count));
        SetUp();
        set_mode(3, 0);
        put_bytes(kScreenPassCounts + 3, {c.count});
        EXPECT_TRUE(run(f_0600827C));
        EXPECT_EQ(passes_, 333);
        EXPECT_EQ(mode(), c.next);
        EXPECT_EQ(sub_mode(), 0u);
        EXPECT_EQ(get8(kScreenPassCounts + 3), c.after);
        EXPECT_EQ(pass_of(kStartFade, 1), 302);
        EXPECT_EQ(count(kDisplayOn), 1u);
        // 0x00200000 is the start of low work RAM.
        EXPECT_EQ(calls_to(kLoadFile).at(0).r5, 0x00200000u);
        TearDown();
    }
}

// Start outranks the alternation: in pass 333 the count still goes from 6 to 7, but mode 2 follows
// where the even 6 would have led to 15. Leaving earlier keeps the count. State 3 still reacts to
// Start, unlike the idle states of mode 1.
TEST_F(PictureScreens, mode3_start_goes_to_the_title_in_any_pass) {
    struct Case {
        const char* name;
        int press_at;
        u32 state;
        int passes;
        u8 count_after;
    } cases[] = {
        {"standing at the set-up", 0, 0, 1, 6},
        {"seen in the completion pass", 332, 0, 333, 7},
        {"in a state without a handler", 0, 3, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set_mode(3, c.state);
        put_bytes(kScreenPassCounts + 3, {6});
        if (c.press_at == 0) put16(kPadState + pad_word::kPressed, kStartButton);
        on_pass_ = [&](int n) {
            if (n == c.press_at) hold(1, kStartButton);
        };
        EXPECT_TRUE(run(f_0600827C));
        EXPECT_EQ(passes_, c.passes);
        EXPECT_EQ(mode(), 2u);
        EXPECT_EQ(sub_mode(), 0u);
        EXPECT_EQ(get8(kScreenPassCounts + 3), c.count_after);
        // The set-up in state 0 loads the file even when Start is already pressed.
        EXPECT_EQ(count(kLoadFile), c.state == 0 ? 1u : 0u);
        TearDown();
    }
}

} // namespace
