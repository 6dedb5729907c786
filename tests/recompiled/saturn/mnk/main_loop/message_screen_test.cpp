// The start-up message screen: the one-time display set-up, each message's
// loads and numbers, and the wait for START that ends the program.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/message_screen.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

constexpr u32 kDisplayOff = 0x060116A8, kDisplayOn = 0x0601168A, kVdp2Init = 0x0605CA7C, kTvMode = 0x0605D4C0,
              kColourRamMode = 0x0605D1A2, kScrollOff = 0x06044318, kCycles = 0x0605F908,
              kVramConfig = 0x0605EB50, kByteCopy = 0x06056998, kBackScreen = 0x06061060,
              kGraphicsIndex = 0x0600DA86, kPriority = 0x0605E920, kScrollScreen = 0x0605EFC4,
              kSoundBank = 0x0604F438, kSound = 0x060505D0, kChangeDir = 0x060124A8, kRootDir = 0x060121E6,
              kFrameMode = 0x0605BDA8, kWaitFrame = 0x0606116E, kFill = 0x0603AC5C, kLoad = 0x060121FC,
              kDma = 0x0605187A, kStreamStart = 0x06012D9C, kStreamStep = 0x06012F2E, kPrint = 0x0603A784;

// Stack arguments and the printer's position, as the callees see them.
std::vector<u32> g_fill_cell, g_stream_mode;
struct Print {
    u32 column_row, style, add, value, count, flags;
};
std::vector<Print> g_prints;
int g_stream_steps;

void fill_stand_in(SH2Context& ctx) {
    log_call(kFill, ctx);
    g_fill_cell.push_back(get32(ctx.r[15]));
    ctx.pc = ctx.pr;
}
void stream_start_stand_in(SH2Context& ctx) {
    log_call(kStreamStart, ctx);
    g_stream_mode.push_back(get32(ctx.r[15]));
    ctx.pc = ctx.pr;
}
void stream_step_stand_in(SH2Context& ctx) {
    log_call(kStreamStep, ctx);
    ctx.r[0] = ++g_stream_steps < 3 ? 0 : 0xFFFFFFFF;
    ctx.pc = ctx.pr;
}
void print_stand_in(SH2Context& ctx) {
    log_call(kPrint, ctx);
    g_prints.push_back(
        {get32(ctx.r[4]), ctx.r[5], ctx.r[6], ctx.r[7], get32(ctx.r[15]), get32(ctx.r[15] + 4)});
    put32(ctx.r[4], 0xFFFFFFFF); // the printer moves the position
    ctx.pc = ctx.pr;
}

class MessageScreen : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        g_fill_cell.clear();
        g_stream_mode.clear();
        g_prints.clear();
        g_stream_steps = 0;
        for (u32 a :
             {kDisplayOff, kDisplayOn, kVdp2Init,   kTvMode,        kColourRamMode, kScrollOff,    kCycles,
              kVramConfig, kByteCopy,  kBackScreen, kGraphicsIndex, kPriority,      kScrollScreen, kSoundBank,
              kSound,      kChangeDir, kRootDir,    kFrameMode,     kWaitFrame,     kLoad,         kDma})
            stand_in(a, recorder_for(a));
        stand_in(kFill, fill_stand_in);
        stand_in(kStreamStart, stream_start_stand_in);
        stand_in(kStreamStep, stream_step_stand_in);
        stand_in(kPrint, print_stand_in);
        for (u32 m = 0; m < 16; m++)
            put32(0x0607354C + 4 * m, 0x06069700 + 16 * m);
        put32(0x060695EC, 0x00030004);
        put32(0x060695F0, 0x00050006);
        put32(0x060695F4, 0x00070008);
    }
    static SH2Fn recorder_for(u32 a);
    std::vector<u32> addresses() {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.address);
        return v;
    }
    void show(u32 m) {
        ctx.r[4] = m;
        run(f_0600742C);
    }
};

template <u32... A> SH2Fn pick(u32 a) {
    SH2Fn fn = nullptr;
    ((a == A ? (fn = recorder<A>, 0) : 0), ...);
    return fn;
}
SH2Fn MessageScreen::recorder_for(u32 a) {
    return pick<kDisplayOff, kDisplayOn, kVdp2Init, kTvMode, kColourRamMode, kScrollOff, kCycles, kVramConfig,
                kByteCopy, kBackScreen, kGraphicsIndex, kPriority, kScrollScreen, kSoundBank, kSound,
                kChangeDir, kRootDir, kFrameMode, kWaitFrame, kLoad, kDma>(a);
}

// The loads and waits every message makes, after the set-up or the display off.
const std::vector<u32> kEveryMessage = {kSound,       kChangeDir,  kFrameMode,  kWaitFrame, kFill,
                                        kLoad,        kLoad,       kDma,        kLoad,      kLoad,
                                        kStreamStart, kStreamStep, kStreamStep, kStreamStep};

TEST_F(MessageScreen, first_message_sets_up_the_display_and_later_ones_do_not) {
    put32(kMessageScreenFirstUse, 1);
    show(0);
    std::vector<u32> want = {kVdp2Init,     kTvMode,       kColourRamMode, kScrollOff, kCycles,   kVramConfig,
                             kByteCopy,     kBackScreen,   kGraphicsIndex, kPriority,  kPriority, kPriority,
                             kScrollScreen, kScrollScreen, kDisplayOff,    kSoundBank};
    want.insert(want.end(), kEveryMessage.begin(), kEveryMessage.end());
    want.insert(want.end(), {kDisplayOn, kRootDir});
    EXPECT_EQ(addresses(), want);
    EXPECT_EQ(get32(kMessageScreenFirstUse), 0u);
    EXPECT_EQ(get32(0x0608FFC0), 352u);
    EXPECT_EQ(get32(0x0608FFC4), 448u);
    EXPECT_EQ(get32(0x060D8674), 0x25E6FFFCu);
    EXPECT_EQ(get16(0x0607ADAC), 1u);
    const auto tv = calls_to(kTvMode).at(0);
    EXPECT_EQ(tv.r4, 3u);
    EXPECT_EQ(tv.r5, 0u);
    EXPECT_EQ(tv.r6, 1u);
    const auto prio = calls_to(kPriority);
    EXPECT_EQ(prio[0].r4, 0x0900u);
    EXPECT_EQ(prio[0].r5, 4u);
    EXPECT_EQ(prio[2].r4, 32u);
    EXPECT_EQ(prio[2].r5, 7u);
    EXPECT_EQ(calls_to(kSound).at(0).r4, 0x8032u);
    EXPECT_EQ(get32(0x0608FFE0), 0x25E72000u);
    ASSERT_EQ(g_fill_cell.size(), 1u);
    EXPECT_EQ(g_fill_cell[0], 0x0A00u);
    const auto fill = calls_to(kFill).at(0);
    EXPECT_EQ(fill.r6, 44u);
    EXPECT_EQ(fill.r7, 56u);
    ASSERT_EQ(g_stream_mode.size(), 1u);
    EXPECT_EQ(g_stream_mode[0], 0x100u);
    const auto stream = calls_to(kStreamStart).at(0);
    EXPECT_EQ(stream.r5, 4u);
    EXPECT_EQ(stream.r6, 4u);
    EXPECT_EQ(stream.r7, 0x002FAF74u);

    g_calls.clear();
    g_stream_steps = 0;
    show(1);
    want = {kDisplayOff};
    want.insert(want.end(), kEveryMessage.begin(), kEveryMessage.end());
    want.insert(want.end(), {kDisplayOn, kRootDir});
    EXPECT_EQ(addresses(), want);
}

TEST_F(MessageScreen, each_message_loads_its_file_and_page) {
    struct Case {
        u32 number, page;
    };
    const Case cases[] = {{0, 0}, {4, 4}, {6, 6}, {20, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        SetUp();
        show(c.number);
        const auto loads = calls_to(kLoad);
        ASSERT_EQ(loads.size(), 4u);
        EXPECT_EQ(loads[0].r4, 0x06069700 + 16 * c.page);
        EXPECT_EQ(loads[0].r5, 0x25E00000u);
        EXPECT_EQ(loads[1].r4, 0x060695BCu);
        EXPECT_EQ(loads[1].r5, 0x00200000u);
        EXPECT_EQ(loads[2].r5, 0x25F00C00u);
        EXPECT_EQ(loads[3].r5, 0x25E78000u);
        const auto dma = calls_to(kDma).at(0);
        EXPECT_EQ(dma.r4, 0x25E70000u);
        EXPECT_EQ(dma.r5, 0x00200000 + 0x800 * c.page);
        EXPECT_EQ(dma.r6, 0x800u);
    }
}

TEST_F(MessageScreen, numbers_drawn_by_message) {
    struct Case {
        u32 number;
        std::vector<std::pair<u32, u32>> prints; // (value, position)
    };
    const Case cases[] = {
        {2, {{26, 0x00030004}, {61, 0x00050006}}},
        {5, {{61, 0x00070008}}},
        {6, {{26, 0x00070008}}},
        {0, {}},
        {1, {}},
        {3, {}},
        {4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        SetUp();
        show(c.number);
        ASSERT_EQ(g_prints.size(), c.prints.size());
        for (size_t i = 0; i < g_prints.size(); i++) {
            EXPECT_EQ(g_prints[i].value, c.prints[i].first);
            EXPECT_EQ(g_prints[i].column_row, c.prints[i].second);
            EXPECT_EQ(g_prints[i].style, 0x81u);
            EXPECT_EQ(g_prints[i].add, 0x5C00u);
            EXPECT_EQ(g_prints[i].count, u32(-2));
            EXPECT_EQ(g_prints[i].flags, 1u);
        }
    }
}

TEST_F(MessageScreen, the_wait_ends_on_a_new_start_press_from_the_sixtieth_frame) {
    struct Case {
        const char* name;
        std::map<int, u16> presses;
        int exit_frame;
    };
    const Case cases[] = {
        {"a press before the 60th frame is lost", {{30, 0x0800}, {59, 0x0800}, {75, 0x0800}}, 75},
        {"a press in the 60th frame counts", {{60, 0x0800}}, 60},
        {"other buttons do not count", {{61, 0x0700}, {62, 0x0800}}, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_presses = c.presses;
        EXPECT_THROW(f_060070C4(ctx), Exited);
        EXPECT_EQ(g_frames, c.exit_frame);
    }
}

TEST_F(MessageScreen, message_four_then_the_wait) {
    g_presses = {{60, 0x0800}};
    EXPECT_THROW(f_06007084(ctx), Exited);
    EXPECT_EQ(calls_to(kLoad).at(0).r4, 0x06069700u + 16 * 4);
    EXPECT_EQ(g_frames, 60);
}

} // namespace
