// The test menu: its set-up screen, the cursor and value steps on the first
// pad, each item's actions, and what it hands to the game on leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/screens_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::entry;

constexpr u32 kVdp1Setup = 0x0605BBB4, kVdp1TvMode = 0x0605BDA2, kEraseWindow = 0x0605BAC2;
constexpr u32 kEraseColour = 0x0605BDB0, kClutAddress = 0x0605BF80, kClearCharacters = 0x0605BF32;
constexpr u32 kPlayScreens = 0x060110D4, kSpriteType = 0x0605E6F0, kColourRamArea = 0x0605E816;
constexpr u32 kLoadSpriteSet = 0x0600DDDC, kReleaseSpriteSet = 0x0600DDEA, kOutputMode = 0x06050800;
constexpr u32 kCommand81 = 0x06050392, kCommand80 = 0x06050218, kCommand82 = 0x060500D8;
constexpr u32 kCommand05 = 0x060504E4, kCdPlay = 0x06063F4C, kCdSeek = 0x06063FEA, kRepeatWords = 0x060154E6;

constexpr u16 kUp = 0x1000, kDown = 0x2000, kLeft = 0x4000, kRight = 0x8000, kStart = 0x0800, kA = 0x0400,
              kC = 0x0200, kB = 0x0100;

class TestMenu : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        stubs<kVdp1Setup, kVdp1TvMode, kEraseWindow, kEraseColour, kClearCharacters, kPlayScreens, kPriority,
              kSpriteType, kClearTextLayer, kColourRamArea, kLoadGraphicsSet, kBackScreen, kApplyOptions,
              kPrintFormat, kPrintString, kVdp1FrameChange, kLoadGraphicsIndex, kLoadSpriteSet,
              kReleaseSpriteSet, kOutputMode, kCommand81, kCommand80, kCommand82, kSoundRequestRaw,
              kCommand05, kStopAllSound, kSelectSoundBank, kSoundFrameHook, kCdPlay, kCdSeek,
              kPeripheralRead>();
        stub<kClutAddress>([](SH2Context& c) { c.r[0] = 0xFFFF0123; });
        // The repeat word as it is on the first frame of a press.
        stub<kRepeatWords>(
            [](SH2Context&) { put16(kPadState + pad_word::kRepeat, get16(kPadState + pad_word::kPressed)); });
        for (u32 n = 0; n < 8; n++)
            put_bytes(kTestMenuLimits + n, {200});
        on_pass_ = [this](int n) {
            if (size_t(n) > script_.size()) throw StopRun{};
            hold(0, script_[size_t(n - 1)]);
        };
    }
    // Buttons held at the sample of each pass; the run ends after the last.
    std::vector<u16> script_;
    // The script that moves the cursor down to item k and then presses b.
    void press_on(u32 k, u16 b) {
        script_.clear();
        for (u32 i = 0; i < k; i++)
            script_.insert(script_.end(), {kDown, 0});
        script_.insert(script_.end(), {b, 0});
    }
    u32 cursor_cell(u32 item) { return ld16(kTestMenuCursorCell + item * 0x100); }
};

TEST_F(TestMenu, returns_at_once_in_another_mode) {
    set_mode(2, 0);
    EXPECT_TRUE(run(f_060091E0));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(TestMenu, set_up_builds_the_screen_and_a_standing_start_leaves_after_one_frame) {
    set_mode(10, 0);
    put16(kPadState + pad_word::kPressed, kStart);
    put_bytes(kRecordIndexByte, {6});
    put_bytes(kTestMenuValues, {3, 0, 2});
    put32(kScreenWidth, 320);
    put32(kScreenHeight, 448);
    script_ = {0, 0};
    EXPECT_TRUE(run(f_060091E0));
    EXPECT_EQ(passes_, 2);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(sub_mode(), 0u);
    EXPECT_EQ(get32(kTestMenuStart), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kDifficultySetting), 6u);
    EXPECT_EQ(get8(kInputSourceMode), 2u);
    EXPECT_EQ(get8(kTestMenuValues), 3u);
    // The screen: heading, one value line, nine labels, the colour table line.
    std::vector<u32> cells;
    for (const Call& c : calls_to(kPrintFormat))
        cells.push_back(c.r4);
    std::vector<u32> want{0x25E5E188, 0x25E5E288};
    for (u32 n = 0; n <= 8; n++)
        want.push_back(kTestMenuLabelCell + n * 0x100);
    want.push_back(0x25E5EC94);
    for (u32 n = 4; n < 8; n++)
        want.push_back(kTestMenuValueCell + n * 0x100);
    std::sort(cells.begin(), cells.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(cells, want);
    EXPECT_EQ(calls_with(kPrintFormat, 0x25E5EC94).at(0).stack[1], 0x0123u * 8);
    EXPECT_EQ(count(kPrintString), 4u);
    EXPECT_EQ(cursor_cell(0), 0xCA3Eu);
    const Call erase = calls_to(kEraseWindow).at(0);
    EXPECT_EQ(erase.r7 & 0xFFFF, 319u);
    EXPECT_EQ(erase.stack[0] & 0xFFFF, 447u);
}

TEST_F(TestMenu, cursor_wraps_over_the_nine_items_and_moves_its_mark) {
    set_mode(10, 0);
    for (u32 n = 0; n <= 8; n++)
        st16(kTestMenuCursorCell + n * 0x100, 0x1111);
    script_ = {0, kUp, 0, kDown, 0, kUp | kDown, 0};
    run(f_060091E0);
    EXPECT_EQ(cursor_cell(0), 0xCA3Eu);
    EXPECT_EQ(cursor_cell(8), 0xCA00u);
    for (u32 n = 1; n < 8; n++)
        EXPECT_EQ(cursor_cell(n), 0x1111u) << n;
    EXPECT_EQ(sub_mode(), 1u);
}

TEST_F(TestMenu, left_and_right_step_the_cursor_item_by_the_repeat_word) {
    set_mode(10, 0);
    put_bytes(kTestMenuValues + 5, {10});
    script_ = {0,     kDown, 0,      kDown, 0,      kDown, 0,     kDown, 0,
               kDown, 0,     kRight, 0,     kRight, 0,     kLeft, 0,     kLeft | kRight};
    run(f_060091E0);
    EXPECT_EQ(get8(kTestMenuValues + 5), 11u);
}

TEST_F(TestMenu, item_actions_by_button) {
    struct Expect {
        u32 address, r4, r5;
    };
    struct Case {
        const char* name;
        u32 item;
        u8 value, item6;
        u16 buttons;
        std::vector<Expect> calls;
    } cases[] = {
        {"output mode on", 3, 0, 0, kB, {{kOutputMode, 1, 0}, {kCommand81, 0, 0}}},
        {"output mode off", 3, 1, 0, kA | kC, {{kOutputMode, 0, 0}, {kCommand81, 31, 15}}},
        {"play a track",
         4,
         2,
         0,
         kA,
         {{kCommand80, 15, 15}, {kCommand82, 15, 0}, {kCdPlay, kCdPlayRecord, 0}}},
        {"no play of track value 0", 4, 0, 0, kA, {}},
        {"seek to a track", 4, 2, 0, kC, {{kCdSeek, kCdSeekRecord, 0}}},
        {"pause", 4, 0, 0, kB, {{kCdSeek, kCdSeekRecord, 0}}},
        {"two buttons do nothing", 4, 2, 0, kA | kB, {}},
        {"sound request", 5, 0x85, 0, kA, {{kSoundRequestRaw, 0x85, 0}}},
        {"stop all sound", 5, 0x85, 0, kC, {{kStopAllSound, 0, 0}}},
        {"command 5 with item 6", 5, 0x85, 0xF0, kB, {{kCommand05, 0xFFFFFFF0, 0}}},
        {"sound bank", 6, 3, 3, kC, {{kSelectSoundBank, 3, 0}}},
        {"load a sprite set",
         7,
         4,
         0,
         kB,
         {{kLoadGraphicsIndex, 0, 0},
          {kLoadSpriteSet, 4, 0},
          {kPrintFormat, 0x25E5ED14, 0},
          {kPrintFormat, 0x25E5ED94, 0}}},
        {"release a sprite set",
         7,
         4,
         0,
         kC,
         {{kLoadGraphicsIndex, 0, 0},
          {kReleaseSpriteSet, 4, 0},
          {kPrintFormat, 0x25E5ED14, 0},
          {kPrintFormat, 0x25E5ED94, 0}}},
        {"clear all characters",
         7,
         4,
         0,
         kA,
         {{kClearCharacters, 0, 0}, {kPrintFormat, 0x25E5ED14, 0}, {kPrintFormat, 0x25E5ED94, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set_mode(10, 0);
        put_bytes(kTestMenuValues + c.item, {c.value});
        if (c.item != 6) put_bytes(kTestMenuValues + 6, {c.item6});
        put16(kLastCharacterAddress, 0x1000);
        press_on(c.item, c.buttons);
        on_pass_ = [&, inner = on_pass_](int n) {
            if (n == int(2 * c.item + 1)) g_calls.clear(); // from the pass before the press
            inner(n);
        };
        run(f_060091E0);
        std::vector<std::tuple<u32, u32, u32>> got, want;
        for (const Call& k : g_calls) {
            if (k.address == kFrameWait || k.address == kPeripheralRead || k.address == kSoundFrameHook ||
                k.address == kRepeatWords)
                continue;
            const bool two = k.address == kCommand80 || k.address == kCommand81;
            // These take no argument: r4 is whatever the menu left there.
            const bool none = k.address == kStopAllSound || k.address == kLoadGraphicsIndex ||
                              k.address == kClearCharacters;
            got.push_back({k.address, none ? 0 : k.r4, two ? k.r5 : 0});
        }
        for (const Expect& e : c.calls)
            want.push_back({e.address, e.r4, e.r5});
        EXPECT_EQ(got, want);
        if (c.buttons == kA && c.item == 4 && c.value) {
            EXPECT_EQ(get32(kCdPlayRecord), 2u);
            EXPECT_EQ(get8(kCdPlayRecord + 4), 3u);
            EXPECT_EQ(get8(kCdPlayRecord + 5), 1u);
            EXPECT_EQ(get32(kCdPlayRecord + 8), 2u);
            EXPECT_EQ(get8(kCdPlayRecord + 12), 3u);
            EXPECT_EQ(get8(kCdPlayRecord + 13), 99u);
            EXPECT_EQ(get8(kCdPlayRecord + 16), 1u);
        }
        if (c.buttons == kB && c.item == 4) {
            EXPECT_EQ(get32(kCdSeekRecord), 3u);
        }
        if (c.buttons == kB && c.item == 7) {
            EXPECT_EQ(calls_with(kPrintFormat, 0x25E5ED14).back().stack[1], 0x8000u);
            EXPECT_EQ(calls_with(kPrintFormat, 0x25E5ED94).back().stack[1], 0x78000u);
        }
        TearDown();
    }
}

TEST_F(TestMenu, start_with_a_button_on_item_8_raises_the_state_by_two) {
    set_mode(10, 0);
    script_ = {kUp, 0, kStart | kB, 0, 0, 0};
    run(f_060091E0);
    EXPECT_EQ(sub_mode(), 3u);
    EXPECT_EQ(mode(), 10u);
    EXPECT_EQ(passes_, 7); // stopped by the end of the script, never left
}

} // namespace
