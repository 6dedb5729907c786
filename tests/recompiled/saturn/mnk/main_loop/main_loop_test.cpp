// The main loop's dispatch by the mode table, the resume entry after a
// player-state load, the start-up's order of work, and the text language.
#include <gtest/gtest.h>

#include <deque>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "runtime/core/mmio.h"
#include "runtime/core/scu.h"
#include "runtime/devices/smpc.h"
#include "runtime/tools/player_state.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;

// The mode table as the game image holds it: entry m - 1 for mode m.
constexpr u16 kDisplacements[17] = {66,  76,  84, 126, 140, 154, 154, 164, 100,
                                    108, 116, 92, 92,  154, 178, 192, 202};

// The routines that the loop's registers hold on a resume entry, stood in
// for so that modes 2, 3 and 10 reach no real screen.
constexpr u32 kHeldMode2 = 0x0600855E, kHeldMode3 = 0x0600827C, kHeldMode10 = 0x060091E0;

class MainLoop : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        for (u32 m = 0; m < 17; m++)
            put16(kModeTable + 2 * m, kDisplacements[m]);
        player_state::resume_scene = false;
        next_modes_.clear();
    }
    void TearDown() override {
        player_state::resume_scene = false;
        ModesTest::TearDown();
    }
    // Each stand-in of a mode routine moves on to the next mode of the list;
    // an empty list ends the run.
    void next_mode(SH2Context&) {
        if (next_modes_.empty()) throw StopRun{};
        put_bytes(kModeByte, {u8(next_modes_.front())});
        next_modes_.pop_front();
    }
    template <u32 A> void mode_stub() {
        stub<A>([this](SH2Context& c) { next_mode(c); });
    }
    void stub_modes() {
        mode_stub<kHeldMode2>();
        mode_stub<kHeldMode3>();
        mode_stub<kHeldMode10>();
        mode_stub<entry::kMode9>();
        mode_stub<entry::kMode11>();
        mode_stub<entry::kMode12And13>();
        mode_stub<entry::kMode16>();
        mode_stub<entry::kMode17>();
        mode_stub<entry::kGameStateDispatcher>();
        stub<entry::kOverlayLoader>();
        mode_stub<entry::kStgMode4>();
        mode_stub<entry::kStgMode5>();
        mode_stub<entry::kStgMode8>();
        mode_stub<entry::kStgMode15>();
    }
    // A resume entry with the loop's registers as a loaded state holds them.
    void resume(u32 first_mode) {
        set_mode(first_mode, 2);
        player_state::resume_scene = true;
        ctx.r[13] = kModeByte;
        ctx.r[8] = kHeldMode10;
        ctx.r[9] = entry::kMode9;
        ctx.r[10] = entry::kMode12And13;
        ctx.r[11] = kHeldMode3;
        ctx.r[12] = kHeldMode2;
        ctx.r[14] = entry::kOverlayLoader;
        EXPECT_THROW(f_06007A84(ctx), StopRun);
    }
    std::deque<u32> next_modes_;
};

TEST_F(MainLoop, each_mode_runs_its_routine_through_the_mode_table) {
    struct Case {
        u32 mode;
        std::vector<u32> calls; // after the resumed dispatcher
    } cases[] = {
        // Mode 1's routine is called straight; in its idle state 2 a pass is its frame end.
        {1, {entry::kFrameWait, entry::kPeripheralRead, entry::kSoftResetCheck, entry::kMode9}},
        {2, {kHeldMode2}},
        {3, {kHeldMode3}},
        {4, {entry::kOverlayLoader, entry::kStgMode4}},
        {5, {entry::kOverlayLoader, entry::kStgMode5}},
        {6, {entry::kGameStateDispatcher}},
        {7, {entry::kGameStateDispatcher}},
        {8, {entry::kOverlayLoader, entry::kStgMode8}},
        {9, {entry::kMode9}},
        {10, {kHeldMode10}},
        {11, {entry::kMode11}},
        {12, {entry::kMode12And13}},
        {13, {entry::kMode12And13}},
        {14, {entry::kGameStateDispatcher}},
        {15, {entry::kOverlayLoader, entry::kStgMode15}},
        {16, {entry::kMode16}},
        {17, {entry::kMode17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        stub_modes();
        mode_stub<entry::kFrameWait>();
        stub<entry::kPeripheralRead>();
        stub<entry::kSoftResetCheck>();
        next_modes_ = {c.mode};
        if (c.mode == 1) next_modes_.push_back(9); // set by its frame wait
        resume(9);                                 // the dispatcher stand-in switches to the mode under test
        std::vector<u32> want{entry::kGameStateDispatcher};
        want.insert(want.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(addresses(), want);
        // Every call but the resumed one returns to its own case body.
        for (size_t i = 1; i < g_calls.size(); i++)
            EXPECT_GE(g_calls[i].address, 0x06000000u);
        TearDown();
    }
}

TEST_F(MainLoop, resume_entry_keeps_the_loaded_mode_and_clears_combat_after_the_dispatcher) {
    stub_modes();
    bool flag_at_dispatch = true;
    stub<entry::kGameStateDispatcher>([&](SH2Context&) {
        flag_at_dispatch = player_state::resume_scene;
        ostrel_timing::combat_active = 1;
    });
    stub<entry::kMode12And13>([&](SH2Context&) {
        EXPECT_EQ(ostrel_timing::combat_active, 0);
        throw StopRun{};
    });
    set_mode(12, 5);
    player_state::resume_scene = true;
    ctx.r[13] = kModeByte;
    ctx.r[10] = entry::kMode12And13;
    EXPECT_THROW(f_06007A84(ctx), StopRun);
    EXPECT_FALSE(flag_at_dispatch);
    EXPECT_EQ(addresses(), (std::vector<u32>{entry::kGameStateDispatcher, entry::kMode12And13}));
    EXPECT_EQ(sub_mode(), 5u);
}

TEST_F(MainLoop, a_displacement_it_does_not_know_goes_wherever_it_points) {
    stub_modes();
    stub<0x06007BB8>();
    put16(kModeTable + 2 * 8, 0x100); // mode 9
    next_modes_ = {9};
    player_state::resume_scene = true;
    set_mode(9, 0);
    ctx.r[13] = kModeByte;
    next_modes_ = {9};
    f_06007A84(ctx);
    EXPECT_EQ(addresses(), (std::vector<u32>{entry::kGameStateDispatcher, 0x06007BB8}));
}

// The SCU and the SMPC as the start-up sees them: the vertical blank out
// arrives after the two IST writes, and the SMPC takes a command at once.
u32 g_ist;
int g_ist_writes;
std::vector<std::pair<u32, u32>> g_smpc_writes;
u32 fake_scu_read(u32 offset, int) {
    return offset == 0xA4 ? g_ist : 0;
}
void fake_scu_write(u32 offset, u32 value, int) {
    if (offset != 0xA4) return;
    g_ist &= value;
    if (++g_ist_writes == 2) g_ist |= 2;
}
u32 fake_smpc_read(u32, int) {
    return 0;
}
void fake_smpc_write(u32 offset, u32 value, int) {
    g_smpc_writes.push_back({offset, value});
}
u32 real_smpc_read(u32 offset, int) {
    return smpc_read(offset);
}
void real_smpc_write(u32 offset, u32 value, int) {
    smpc_write(offset, value);
}

constexpr u32 kClockService = 0x06031100;
constexpr u32 kMaskService = 0x06031200;

class StartUp : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        mmio_attach(MmioDevice::Scu, fake_scu_read, fake_scu_write);
        mmio_attach(MmioDevice::Smpc, fake_smpc_read, fake_smpc_write);
        g_ist = 3;
        g_ist_writes = 0;
        g_smpc_writes.clear();
        put32(kBiosChangeClockCell, kClockService);
        put32(kBiosChangeMask, kMaskService);
        for (u32 a = kPeripheralData; a < kPeripheralData + kPeripheralDataSize + 1; a++)
            put_bytes(a, {0x11});
        stub<kClockService>();
        stub<kMaskService>();
        stub<0x06011BA8>();
        stub<0x060122CA>();
        stub<0x060120F8>();
        stub<entry::kSelectSoundBank>();
        stub<0x06062408>();
        stub<0x0606136C>([](SH2Context& c) {
            if (c.r[4] == 0) put_bytes(kSmpcStatusReady, {0});
        });
        stub<entry::kFrameWait>([this](SH2Context&) {
            // The status arrives within the frame after the library starts.
            if (status_arrives_ && count(0x0606136C) == 1 && count(entry::kFrameWait) == 2) {
                put_bytes(kSmpcStatusRecord, {0x00, 0x04});
                put_bytes(kSmpcStatusReady, {1});
            }
        });
        stub<entry::kLoadGraphicsIndex>();
        stub<entry::kPeripheralRead>();
        stub<0x06021F4E>();
        stub<0x06063E02>();
        stub<entry::kLoadFile>();
        stub<0x060061C8>();
        stub<entry::kVdp2Init>();
        stub<entry::kTvMode>();
        stub<entry::kColourRamMode>();
        stub<entry::kApplyOptions>([](SH2Context&) {
            EXPECT_EQ(get32(kScreenWidth), 352u);
            EXPECT_EQ(get32(kScreenHeight), 224u);
        });
    }
    void TearDown() override {
        mmio_attach(MmioDevice::Scu, scu_read, scu_write);
        mmio_attach(MmioDevice::Smpc, real_smpc_read, real_smpc_write);
        ModesTest::TearDown();
    }
    void run() {
        ctx.pr = 0x06007A88;
        ctx.i = 15;
        for (int i = 11; i <= 14; i++)
            ctx.r[i] = 0x900 + i;
        const u32 sp = ctx.r[15];
        f_0600784C(ctx);
        EXPECT_EQ(ctx.pc, 0x06007A88u);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 11; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x900u + i);
    }
    bool status_arrives_ = true;
};

TEST_F(StartUp, prepares_the_machine_in_order_and_returns_through_the_language_reset) {
    put_bytes(kCurrentSoundBank, {0});
    run();
    const std::vector<u32> want{kClockService,
                                0x06011BA8,
                                0x060122CA,
                                0x060120F8,
                                entry::kSelectSoundBank,
                                kMaskService,
                                0x06062408,
                                0x06062408,
                                kMaskService,
                                entry::kFrameWait,
                                0x0606136C,
                                entry::kFrameWait,
                                entry::kLoadGraphicsIndex,
                                0x0606136C,
                                entry::kFrameWait,
                                entry::kPeripheralRead,
                                entry::kFrameWait,
                                entry::kPeripheralRead,
                                0x06021F4E,
                                0x06063E02,
                                entry::kLoadFile,
                                0x060061C8,
                                entry::kVdp2Init,
                                entry::kTvMode,
                                entry::kColourRamMode,
                                entry::kApplyOptions};
    EXPECT_EQ(addresses(), want);
    auto at = [&](size_t i) { return g_calls[i]; };
    EXPECT_EQ(at(0).r4, 1u);
    EXPECT_EQ(at(4).r4, 1u);
    EXPECT_EQ(at(5).r4, 0xFFFFFFFFu);
    EXPECT_EQ(at(5).r5, 3u);
    EXPECT_EQ(at(6).r4, 64u);
    EXPECT_EQ(at(6).r5, 0x06005430u);
    EXPECT_EQ(at(7).r4, 65u);
    EXPECT_EQ(at(7).r5, 0x06005458u);
    EXPECT_EQ(at(8).r4, 0xFFFFFFFCu);
    EXPECT_EQ(at(8).r5, 0u);
    EXPECT_EQ(at(10).r4, 0u);
    EXPECT_EQ(at(10).r7, kPeripheralData);
    EXPECT_EQ(at(10).stack[0], 0u);
    EXPECT_EQ(at(13).r4, 2u);
    EXPECT_EQ(at(13).r5, 12u);
    EXPECT_EQ(at(13).r6, 6u);
    EXPECT_EQ(at(15).r4, kPeripheralDataPointer);
    EXPECT_EQ(at(15).r5, kPortStatusPointer);
    EXPECT_EQ(at(19).r6, 5u);
    EXPECT_EQ(at(19).r7, 15u);
    EXPECT_EQ(at(20).r4, 0x060696F0u);
    EXPECT_EQ(at(20).r5, 0x25E74000u);
    EXPECT_EQ(at(23).r4, 0u);
    EXPECT_EQ(at(23).r5, 0u);
    EXPECT_EQ(at(23).r6, 1u);
    EXPECT_EQ(at(24).r4, 1u);
    // The hardware: both IST writes, then the reset enable with its handshake.
    EXPECT_EQ(g_ist_writes, 2);
    EXPECT_EQ(g_smpc_writes, (std::vector<std::pair<u32, u32>>{{0x63, 1}, {0x1F, 0x19}}));
    EXPECT_EQ(ctx.i, 0u);
    // The pads' area and the area code.
    for (u32 k = 0; k < kPeripheralDataSize; k++)
        EXPECT_EQ(get8(kPeripheralData + k), 0xFFu) << k;
    EXPECT_EQ(get8(kPeripheralData + kPeripheralDataSize), 0x11u);
    EXPECT_EQ(get32(kPeripheralDataPointer), kPeripheralData);
    EXPECT_EQ(get32(kSmpcStatusPointer), kSmpcStatusRecord);
    EXPECT_EQ(get32(kAreaCode), 4u);
    EXPECT_EQ(get8(kSmpcStatusReady), 0u);
}

TEST_F(StartUp, bank_one_in_place_is_not_selected_and_a_late_status_leaves_the_pointer_0) {
    put_bytes(kCurrentSoundBank, {1});
    status_arrives_ = false;
    run();
    EXPECT_EQ(count(entry::kSelectSoundBank), 0u);
    EXPECT_EQ(get32(kSmpcStatusPointer), 0u);
    EXPECT_EQ(get8(kSmpcStatusReady), 0u);
}

TEST_F(StartUp, power_on_runs_the_start_up_then_mode_3_from_its_set_up) {
    set_mode(9, 9);
    for (u32 m = 0; m < 17; m++)
        put16(kModeTable + 2 * m, kDisplacements[m]);
    stub<entry::kVdp2SubReset>([this](SH2Context&) {
        EXPECT_EQ(mode(), 3u);
        EXPECT_EQ(sub_mode(), 0u);
        throw StopRun{};
    });
    EXPECT_THROW(f_06007A84(ctx), StopRun);
    EXPECT_EQ(count(entry::kApplyOptions), 1u);
    EXPECT_EQ(g_calls.back().address, entry::kVdp2SubReset);
}

class Language : public ModesTest {};

TEST_F(Language, text_language_follows_the_area_code_unless_the_english_hook_is_set) {
    struct Case {
        u32 area;
        bool english;
        u32 language;
    } cases[] = {{1, false, 0}, {1, true, 1}, {4, false, 1}, {12, false, 1}, {0, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << (c.english ? " english" : ""));
        sh2_hooks_clear();
        if (c.english) sh2_hook_set(0x06007834, 3, 1);
        put32(kAreaCode, c.area);
        put32(kTextLanguage, 7);
        put32(kPlayFlag, 5);
        put32(kTestMenuStart, 0xFFFFFFFF);
        g_calls.clear();
        stub<entry::kApplyOptions>([](SH2Context&) {
            EXPECT_EQ(get32(kPlayFlag), 0u);
            EXPECT_EQ(get32(kTestMenuStart), 0xFFFFFFFFu);
        });
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        f_06007824(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(get32(kTextLanguage), c.language);
        EXPECT_EQ(get32(kTestMenuStart), 0u);
        EXPECT_EQ(count(entry::kApplyOptions), 1u);
    }
}

} // namespace
