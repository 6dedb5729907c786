// The stage start: the stage loader with its stage programs, objects and view
// switch, and the whole start sequence by mode.
#include <cstring>

#include "tests/recompiled/saturn/mnk/game_state/flow_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
using namespace p_mnk::flow;

struct Program {
    u32 phase, name, at_long, data_name, data_at, set_up, bits;
};
constexpr Program kPrograms[] = {
    {1, 0x0606ADD4, 0x06068DFC, 0x0606AE1A, 0x00200000, 0x060E0308, 0},
    {2, 0x0606ADF2, 0x06068E0C, 0x0606AE41, 0x00200000, 0x060E01A2, 0},
    {3, 0x0606ADDE, 0x06068E0C, 0x0606AE27, 0x00200000, 0x060E0198, 8},
    {4, 0x0606ADE8, 0x06068DFC, 0x0606AE34, 0x00200000, 0x060E098C, 8},
    {5, 0x0606ADFC, 0x06068E0C, 0x0606AE4E, 0x00200000, 0x060E0224, 0},
    {6, 0x0606AE06, 0x06068E0C, 0x0606AE5B, 0x00200000, 0x060E1878, 0},
    {7, 0x0606AE10, 0x06068E0C, 0x0606AE68, 0x0025A800, 0x060E0000, 0},
};
constexpr u32 kOverlay = 0x060E0000;

class StageStartTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        stub<via::kMultiplyDouble>([](SH2Context& c) {
            auto at = [](u32 a) {
                const u64 bits = u64(get32(a)) << 32 | get32(a + 4);
                double d;
                std::memcpy(&d, &bits, 8);
                return d;
            };
            const double product = at(c.r[15] + 4) * at(c.r[15] + 12);
            u64 bits;
            std::memcpy(&bits, &product, 8);
            const u32 result = get32(c.r[15]);
            put32(result, u32(bits >> 32));
            put32(result + 4, u32(bits));
            c.r[15] += 20;
        });
        stub<via::kDoubleToInt>([](SH2Context& c) {
            const u64 bits = u64(get32(c.r[15])) << 32 | get32(c.r[15] + 4);
            double d;
            std::memcpy(&d, &bits, 8);
            c.r[0] = u32(i32(d));
            c.r[15] += 8;
        });
        for (const Program& p : kPrograms) {
            stub_set_up(p.set_up);
            put_string(p.name, "PROG" + std::to_string(p.phase));
            put_string(p.data_name, "DATA" + std::to_string(p.phase));
            file("PROG" + std::to_string(p.phase), 20 + p.phase);
            file("DATA" + std::to_string(p.phase), 30 + p.phase);
        }
        put32(0x06068DFC, kOverlay);
        put32(0x06068E0C, kOverlay);
        put16(flow::kShipWord, 0x0033);
    }
    void stub_set_up(u32 address) {
        switch (address) {
        case 0x060E0308:
            return stub<0x060E0308>();
        case 0x060E01A2:
            return stub<0x060E01A2>();
        case 0x060E0198:
            return stub<0x060E0198>();
        case 0x060E098C:
            return stub<0x060E098C>();
        case 0x060E0224:
            return stub<0x060E0224>();
        case 0x060E1878:
            return stub<0x060E1878>();
        case 0x060E0000:
            return stub<0x060E0000>();
        }
    }
    std::vector<u32> spawned() const {
        std::vector<u32> out;
        for (u32 s = 0; s < 7; s++) {
            const u32 a = kObjectTable + s * kObjectSlotSize;
            if (get8(a) == 1) out.push_back(get32(a + slot::kHandler));
        }
        return out;
    }
};

TEST_F(StageStartTest, loader_brings_each_stage_program_and_its_data) {
    for (const Program& p : kPrograms) {
        SetUp();
        put32(kStagePhase, p.phase);
        run(f_06013A0C);
        EXPECT_EQ(ctx.r[0], p.bits) << p.phase;
        EXPECT_EQ(loads(),
                  (std::vector<std::pair<u32, u32>>{{20 + p.phase, kOverlay}, {30 + p.phase, p.data_at}}));
        EXPECT_EQ(count(p.set_up), 1u);
        EXPECT_GT(position(p.set_up), position(via::kDoubleToInt));
        std::vector<u32> objects = {via::kLinkedEntryRunner, via::kCamera};
        if (p.phase != 7) objects.push_back(via::kKind9Spawner);
        EXPECT_EQ(spawned(), objects);
        EXPECT_EQ((std::vector<u32>{get32(kShadowDirection), get32(kShadowDirection + 4),
                                    get32(kShadowDirection + 8)}),
                  (std::vector<u32>{0x8000, 0x8000, 0x00010000}));
    }
}

TEST_F(StageStartTest, loader_without_a_stage_program_or_free_slots) {
    put32(kStagePhase, 0);
    run(f_06013A0C);
    EXPECT_TRUE(loads().empty());
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(spawned().size(), 3u);
    SetUp();
    put32(kStagePhase, 2);
    for (u32 s = 0; s < 7; s++)
        put_bytes(kObjectTable + s * kObjectSlotSize, {5});
    run(f_06013A0C);
    EXPECT_TRUE(spawned().empty());
}

TEST_F(StageStartTest, view_switch_needs_a_player_in_play_who_can_choose) {
    struct Case {
        u16 ships;
        u8 options;
        u16 p1_button, p2_button, p1_device, p1_control;
        u32 enabled;
    };
    const Case cases[] = {
        {0x0020, 0, 0x0200, 0, 0, 0, 0}, // player 1 needs the options byte
        {0x0020, 1, 0x0200, 0, 0, 0, 0xFFFFFFFF},
        {0x0010, 0, 0, 0x0200, 0, 0, 0xFFFFFFFF}, // player 2 does not
        {0x0030, 1, 0x0200, 0x0200, 0, 0, 0},
        {0x0020, 1, 0, 0, 2, 4, 0xFFFFFFFF}, // the analog view control
        {0x0020, 1, 0, 0, 2, 3, 0},
        {0x0020, 0, 0, 0, 2, 4, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kStagePhase, 0);
        put16(flow::kShipWord, c.ships);
        put_bytes(kOptionsByte, {c.options});
        put16(kControlSettings + control::kViewSecond, c.p1_button);
        put16(kControlSettings + kControlSettingsSize + control::kViewFirst, c.p2_button);
        put16(kPadDeviceKind, c.p1_device);
        put16(kControlSettings + control::kViewControl, c.p1_control);
        put32(kViewSelect, 0x55);
        run(f_06013A0C);
        EXPECT_EQ(get32(kViewSelect), c.enabled) << std::hex << c.ships << " " << int(c.options);
    }
}

class SequenceTest : public StageStartTest {
  protected:
    void SetUp() override {
        StageStartTest::SetUp();
        stubs<via::kClearShots, via::kResetHitLists, via::kSelectBank, via::kClearLockLists,
              via::kEnemyCounts, via::kClearFlashWords, via::kRecordedInput, 0x06022CA8, 0x0601AF32>();
        answer<entry::kSoundRequestRaw>({5});
        put_bytes(kStagePhaseTable, {2, 1, 6, 3, 4, 5});
        put_bytes(kStageBankTable, {0, 11, 12, 13, 14, 15, 16, 17});
        put_string(0x0606ADC0, "/DEMO");
        put_string(0x0606ADC7, "DEMOFILE");
        file("DEMOFILE", 40);
        put_string(0x0606AD35, "EXTRA1");
        file("EXTRA1", 41);
    }
    void start(u32 mode, u32 stage, u32 bank, u32 language = 0) {
        put16(kModeByte, mode << 8);
        put32(kStageIndex, stage);
        put_bytes(kCurrentSoundBank, {u8(bank)});
        put32(kLanguage, language);
        run(f_06014B3E);
    }
    std::vector<u32> dests() const {
        std::vector<u32> out;
        for (const auto& l : loads())
            out.push_back(l.second);
        return out;
    }
};

TEST_F(SequenceTest, full_game_stage_start_in_order) {
    start(6, 1, 3);
    EXPECT_EQ(get32(kStagePhase), 1u);
    // The extra file before the stage program and data.
    EXPECT_EQ(loads().front(), (std::pair<u32, u32>{41, 0x002F9060}));
    ASSERT_EQ(count(via::kSelectBank), 1u);
    EXPECT_EQ(calls_to(via::kSelectBank)[0].r4, 11u);
    EXPECT_EQ(get8(kMusicHandle), 5u);
    std::vector<u32> order;
    for (u32 a : {u32(via::kClearShots), u32(via::kResetHitLists), 0x060E0308u, u32(via::kSelectBank),
                  u32(entry::kSoundRequestRaw), u32(via::kClearLockLists), u32(via::kEnemyCounts),
                  u32(via::kClearFlashWords), u32(via::kRecordedInput), u32(via::kColourFade)})
        order.push_back(u32(position(a)));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(get32(kCh1Request), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kRank), get32(kRankBase)); // recomputed for the stage
}

TEST_F(SequenceTest, bank_music_and_files_by_mode) {
    struct Case {
        u32 mode, bank, language;
        u32 selected; // 0 none
        bool demo_file, extra_file, music;
    };
    const Case cases[] = {
        {6, 11, 0, 0, false, true, true},  // the bank is current already
        {7, 3, 1, 11, false, false, true}, // English texts: no extra file
        {14, 1, 0, 0, true, false, false},
        {14, 11, 0, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        start(c.mode, 1, c.bank, c.language);
        EXPECT_EQ(count(via::kSelectBank), c.selected ? 1u : 0u) << c.mode;
        if (c.selected) EXPECT_EQ(calls_to(via::kSelectBank)[0].r4, c.selected);
        const auto d = dests();
        EXPECT_EQ(std::count(d.begin(), d.end(), 0x25E7E000u), c.demo_file ? 1 : 0);
        EXPECT_EQ(std::count(d.begin(), d.end(), 0x002F9060u), c.extra_file ? 1 : 0);
        EXPECT_EQ(get8(kMusicHandle), c.music ? 5u : 0xFFu);
    }
}

} // namespace
