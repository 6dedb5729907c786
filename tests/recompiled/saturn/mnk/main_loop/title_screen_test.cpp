// The title screen: its set-up and picture at their call sites, the demo
// after the idle time, the menu's opening, cursor, back, SPECIAL and
// confirm, the countdown to the next mode, and the system-exit keys.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/screens_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::entry;

// Routines the title reaches by address (beside those of entry::).
constexpr u32 kMusicCommand = 0x06012072, kDisplayOff = 0x060116A8, kChangeDirectory = 0x060124A8;
constexpr u32 kClearRecordPools = 0x060176E0, kVdp1Setup = 0x0605BBB4, kVdp1TvMode = 0x0605BDA2;
constexpr u32 kEraseWindow = 0x0605BAC2, kEraseColour = 0x0605BDB0, kSpriteType = 0x0605E6F0;
constexpr u32 kSpriteShadow = 0x0605E598, kClearLockOn = 0x060211A0, kDoubleMultiply = 0x0605729C;
constexpr u32 kDoubleToInt = 0x06057118, kStreamGraphics = 0x0601190A, kClockUpdate = 0x06006F7C;
constexpr u32 kBgonOff = 0x06044318, kBgonOn = 0x06044304, kOpenModeScreen = 0x060564D0;
constexpr u32 kDmaCopy = 0x0605187A, kClearSequence = 0x06021E34, kTestSequence = 0x06021EC8;
constexpr u32 kColourOffsetOff = 0x0604E0F4, kEmptyParts = 0x0600DF0C, kOpenCommandList = 0x0605C054;
constexpr u32 kSystemClip = 0x0605C29C, kLocalCoordinates = 0x0605C260, kSpawnMessage = 0x06053D04;
constexpr u32 kRenderDisplayList = 0x060107F4, kCloseCommandList = 0x0605C0FC, kPadsPressed = 0x06051D20;
constexpr u32 kLeftRight = 0x06051CB4, kSpecialSettings = 0x0600704A, kSaveSettings = 0x06005A44;
constexpr u32 kStageSetup = 0x06014B24, kJoinPlayer = 0x06014DE6, kLoadPicture = 0x06051880;
constexpr u32 kSystemExit = 0x06031300;

constexpr u16 kUp = 0x1000, kDown = 0x2000, kLeft = 0x4000, kRight = 0x8000, kStart = 0x0800, kA = 0x0400,
              kB = 0x0100;
constexpr u32 kPad1Pressed = kPadState + pad_word::kPressed;
constexpr u32 kPad2Pressed = kPadState + kPadStateSize + pad_word::kPressed;

class Title : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        stubs<kMusicCommand, kDisplayOff, kChangeDirectory, kClearRecordPools, kVdp1Setup, kVdp1TvMode,
              kEraseWindow, kEraseColour, kSpriteType, kSpriteShadow, kClearLockOn, kStreamGraphics,
              kClockUpdate, kBgonOff, kBgonOn, kOpenModeScreen, kDmaCopy, kClearSequence, kColourOffsetOff,
              kEmptyParts, kOpenCommandList, kSystemClip, kLocalCoordinates, kSpawnMessage,
              kRenderDisplayList, kCloseCommandList, kSpecialSettings, kSaveSettings, kStageSetup,
              kJoinPlayer, kLoadPicture, kSystemExit>();
        stubs<kVdp2Init, kTvMode, kColourRamMode, kCyclePatterns, kVramConfig, kByteCopy, kBackScreen,
              kPriority, kScreenConfig, kVdp1FrameChange, kLoadFile, kClearPlayerRecords, kDisplayOn,
              kSoundRequest, kSoundRequestRaw, kSetColourOffset, kStartFade, kFillCells, kCopyCells,
              kStopAllSound, kDrainSoundQueue, kPeripheralRead, kSoundFrameHook, kClearTextLayer,
              kSoundFlush>();
        // The run time pops what it was given.
        stub<kDoubleMultiply>([](SH2Context& c) { c.r[15] += 20; });
        stub<kDoubleToInt>([](SH2Context& c) {
            c.r[15] += 8;
            c.r[0] = 65536;
        });
        stub<kTestSequence>([this](SH2Context& c) { c.r[0] = sequence_result_; });
        stub<kSoftResetCheck>([this](SH2Context& c) { c.r[0] = soft_reset_; });
        stub<kPadsPressed>(
            [](SH2Context& c) { c.r[0] = ((ld16(kPad1Pressed) | ld16(kPad2Pressed)) & c.r[4]) != 0; });
        stub<kLeftRight>([](SH2Context& c) {
            const u32 p = ld16(kPad1Pressed) | ld16(kPad2Pressed);
            c.r[0] = (p & kRight) ? 1 : (p & kLeft) ? 0xFFFFFFFF : 0;
        });
        put32(0x0600026C, kSystemExit);
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
    }
    // Runs the title until pass `until`, or until it leaves.
    bool run_until(int until) {
        auto before = on_pass_;
        on_pass_ = [this, until, before](int n) {
            if (before) before(n);
            if (n >= until) throw StopRun{};
        };
        return run(f_0600855E);
    }
    // A menu already open on `choice`.
    void open_menu(u8 choice, u32 timer = 31) {
        set_mode(2, 3);
        put_bytes(kTitleChoice, {choice});
        put32(kTitleMenuTimer, timer);
        put32(kTitleMenuOpen, 1);
    }
    std::vector<u32> sites() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.pr - 4);
        return out;
    }
    u32 sequence_result_ = 0xFFFFFFFF;
    u32 soft_reset_ = 0;
};

TEST_F(Title, returns_at_once_in_another_mode) {
    set_mode(3, 0);
    EXPECT_TRUE(run(f_0600855E));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Title, set_up_and_picture_pass_calls_from_their_sites) {
    set_mode(2, 0);
    put32(kScreenWidth, 0x160);
    run_until(1);
    const std::vector<u32> want{// Set-up.
                                0x060085E6, 0x060085EC, 0x060085F6, 0x06008608, 0x0600860E, 0x06008616,
                                0x0600861E, 0x06008626, 0x06008630, 0x06008648, 0x06008654, 0x0600865C,
                                0x06008666, 0x06008680, 0x06008688, 0x0600868E, 0x06008696, 0x0600869C,
                                0x060086A2, 0x060086A8, 0x060086B0, 0x060086B6, 0x060086BC, 0x060086D6,
                                0x060086DC, 0x060086E2, 0x060087DA, 0x060087E0, 0x060087EC, 0x060087F6,
                                0x06008800, 0x0600880A, 0x06008814, 0x0600881E, 0x06008832,
                                // The title picture.
                                0x06008838, 0x06008842, 0x06008850, 0x06008858, 0x06008864, 0x06008878,
                                0x0600887E, 0x06008884, 0x06008894, 0x0600889E, 0x060088A4,
                                // The frame end up to the wait that stopped the run.
                                0x06008FBE, 0x06008FC4};
    EXPECT_EQ(sites(), want);
    EXPECT_EQ(sub_mode(), 2u);
    EXPECT_EQ(get32(kScreenWidth), 352u);
    EXPECT_EQ(get32(kScreenHeight), 448u);
    EXPECT_EQ(get32(kTextPlane), kTextMap);
    EXPECT_EQ(get32(kShadowDirection), 0x8000u);
    EXPECT_EQ(get32(kShadowDirection + 4), 0x8000u);
    EXPECT_EQ(get32(kShadowDirection + 8), 65536u);
    EXPECT_EQ(get32(kCameraPosition + 8), 0x01000000u);
    EXPECT_EQ(get32(kCameraPosition + 20), 0x01000000u);
    EXPECT_EQ(get16(kShipWord), 0x0070u);
    EXPECT_EQ(get32(kTitleMenuOpen), 0u);
    const Call multiply = calls_to(kDoubleMultiply).at(0);
    EXPECT_EQ(multiply.stack[0], multiply.sp + 20); // the result slot above the operands
    EXPECT_EQ(multiply.stack[1], 0x40F00000u);
    EXPECT_EQ(multiply.stack[3], 0x3FF00000u);
    const Call erase = calls_to(kEraseWindow).at(0);
    EXPECT_EQ(erase.r7 & 0xFFFF, 351u);
    EXPECT_EQ(erase.stack[0] & 0xFFFF, 447u);
}

TEST_F(Title, idle_prompt_starts_the_demo_in_its_602nd_pass) {
    set_mode(2, 2);
    put32(kCodeSoundOption, 1);
    on_pass_ = [this](int n) { sequence_result_ = n == 601 ? 0 : 0xFFFFFFFF; };
    EXPECT_TRUE(run(f_0600855E));
    EXPECT_EQ(passes_, 602);
    EXPECT_EQ(mode(), 14u);
    EXPECT_EQ(sub_mode(), 0u);
    EXPECT_EQ(get8(kInputSourceMode), 2u);
    EXPECT_EQ(get32(kScreenHeight), 224u);
    ASSERT_EQ(calls_with(kSoundRequestRaw, 0x8019).size(), 1u);
    EXPECT_LT(position(kSoundRequestRaw), position(kSetColourOffset));
    const Call black = calls_to(kSetColourOffset).back();
    EXPECT_EQ(black.r4, 1u);
    EXPECT_EQ(black.r5, 0xFF3Fu);
    EXPECT_EQ(black.stack[0], 0xFFFFFF01u);
    // Prompt message every 64 frames, blanked at phase 31.
    EXPECT_EQ(count(kSpawnMessage), 10u);
}

TEST_F(Title, start_opens_the_menu_on_item_0_with_its_sound) {
    set_mode(2, 2);
    put_bytes(kTitleChoice, {2});
    on_pass_ = [this](int n) {
        if (n == 1) hold(1, kStart);
        if (n == 2) {
            EXPECT_EQ(sub_mode(), 4u); // the prompt frame still ran
        }
    };
    run_until(3);
    EXPECT_EQ(sub_mode(), 3u);
    EXPECT_EQ(get8(kTitleChoice), 0u);
    EXPECT_EQ(get32(kTitleMenuOpen), 1u);
    EXPECT_EQ(calls_with(kSoundRequest, 0x8002).size(), 1u);
    EXPECT_EQ(calls_with(kStartFade, 1).size(), 1u);
    EXPECT_EQ(calls_with(kStartFade, 1)[0].stack[0], kColourOffsetDimmed);
    EXPECT_GT(count(kCopyCells), 0u); // the label drawn in the same pass
}

TEST_F(Title, menu_cursor_wraps_by_the_number_of_items) {
    struct Case {
        u8 choice;
        u16 pad1, pad2;
        bool three_items;
        u8 after;
    } cases[] = {
        {0, kUp, 0, false, 3},     {0, kUp, 0, true, 2},          {3, kDown, 0, false, 0},
        {3, kDown, 0, true, 0},    {3, kUp, 0, true, 2},          {2, kDown, 0, true, 0},
        {1, kUp, kDown, false, 1}, {1, kUp | kDown, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.choice) << " " << c.pad1 << " " << c.pad2 << " " << c.three_items);
        SetUp();
        open_menu(c.choice);
        put_bytes(kLockByte, {u8(c.three_items ? 0x80 : 0)});
        put16(kPad1Pressed, c.pad1);
        put16(kPad2Pressed, c.pad2);
        run_until(1);
        EXPECT_EQ(get8(kTitleChoice), c.after);
        EXPECT_EQ(calls_with(kSoundRequest, 7).size(), 1u);
        const auto band = calls_with(kFillCells, 15);
        ASSERT_EQ(band.size(), 1u);
        EXPECT_EQ(band[0].r6, 21u);
        TearDown();
    }
}

TEST_F(Title, back_closes_the_menu_only_after_its_first_31_passes) {
    for (u32 timer : {30u, 31u}) {
        SCOPED_TRACE(timer);
        SetUp();
        open_menu(1, timer);
        put16(kPad2Pressed, kB);
        run_until(1);
        if (timer == 30) {
            EXPECT_EQ(sub_mode(), 3u);
            EXPECT_EQ(get32(kTitleMenuTimer), 31u);
        } else {
            EXPECT_EQ(sub_mode(), 5u);
            EXPECT_EQ(get32(kTitleMenuTimer), 16u);
            EXPECT_EQ(get32(kTitleMenuOpen), 0u);
            EXPECT_EQ(calls_with(kStartFade, 1).at(0).r7, kColourOffsetDimmed);
        }
        TearDown();
    }
    // Closing: 16 passes counting down, the 17th rebuilds the picture.
    SetUp();
    set_mode(2, 5);
    put32(kTitleMenuTimer, 16);
    run_until(17);
    EXPECT_EQ(sub_mode(), 2u);
    EXPECT_EQ(pass_of(kDmaCopy), 17);
    EXPECT_EQ(calls_to(kDmaCopy).size(), 2u); // with the picture without the menu
}

TEST_F(Title, confirming_item_0_joins_the_pad_and_leaves_for_mode_11_ten_passes_later) {
    open_menu(0);
    put_bytes(kGameVariant, {0});
    put16(kPad1Pressed, kA);
    put16(kPad2Pressed, kStart);
    EXPECT_TRUE(run(f_0600855E));
    EXPECT_EQ(passes_, 11);
    EXPECT_EQ(mode(), 11u);
    EXPECT_EQ(sub_mode(), 0u);
    ASSERT_EQ(count(kJoinPlayer), 1u);
    EXPECT_EQ(calls_to(kJoinPlayer)[0].r4, 0u);
    EXPECT_EQ(count(kStopAllSound), 1u);
    EXPECT_EQ(get8(kCreditCount), 5u);
    EXPECT_EQ(get32(kScreenHeight), 224u);
    EXPECT_EQ(calls_with(kStartFade, 1).at(0).stack[0], kColourOffsetDark);
}

TEST_F(Title, choices_lead_to_their_modes_and_load_their_data_once) {
    struct Case {
        u8 choice;
        u32 mode;
        u32 loads;
    } cases[] = {{1, 8, 0}, {2, 16, 1}, {3, 17, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.choice));
        SetUp();
        open_menu(c.choice);
        put16(kPad1Pressed, kStart);
        EXPECT_TRUE(run(f_0600855E));
        EXPECT_EQ(mode(), c.mode);
        EXPECT_EQ(count(kLoadFile), c.loads);
        EXPECT_EQ(calls_with(kSoundRequest, 0x8033).size(), 1u);
        EXPECT_EQ(get32(kTitleMenuOpen), 1u);
        TearDown();
    }
}

TEST_F(Title, second_pad_confirming_item_1_is_refused_with_a_sound) {
    open_menu(1);
    put16(kPad2Pressed, kA);
    run_until(3);
    EXPECT_EQ(calls_with(kSoundRequest, 0x8031).size(), 1u);
    EXPECT_EQ(count(kStopAllSound), 1u);
    EXPECT_EQ(get32(kTitleCountdown), 0u);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(sub_mode(), 3u);
}

TEST_F(Title, special_item_switches_on_left_and_off_on_right) {
    struct Case {
        u8 before;
        u16 pad;
        u8 after;
        bool saved;
    } cases[] = {{0, kLeft, 1, true},   {1, kRight, 0, true}, {1, kLeft, 1, false},
                 {0, kRight, 0, false}, {2, kLeft, 2, false}, {2, kRight, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.before) << " " << c.pad);
        SetUp();
        open_menu(3);
        put_bytes(kGameVariant, {c.before});
        put16(kPad2Pressed, c.pad);
        run_until(1);
        EXPECT_EQ(get8(kGameVariant), c.after);
        EXPECT_EQ(count(kSaveSettings), c.saved ? 1u : 0u);
        EXPECT_EQ(calls_with(kSoundRequest, 0x8001).size(), c.saved ? 1u : 0u);
        TearDown();
    }
}

TEST_F(Title, soft_reset_keys_call_the_system_exit) {
    set_mode(2, 6);
    soft_reset_ = 1;
    run_until(2);
    EXPECT_EQ(count(kSystemExit), 1u);
    EXPECT_EQ(calls_to(kSystemExit)[0].pr, 0x06008FF0u);
}

} // namespace
