// The stage start: the stage loader with its stage programs, objects and view
// switch, and the whole start sequence by mode.
#include "tests/recompiled/saturn/mnk/game_state/stage_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
using namespace p_mnk::flow;

// Runs the stage loader and the whole stage start on prepared memory and checks what they leave
// behind. The loader tests set a stage phase, run the routine and look at the file reads, the
// spawned objects, the returned bits and the view switch. The sequence tests go through start()
// and check the order of the calls and which bank, music and files each mode brings. Tables of
// cases call SetUp() again for each row, because the call log and the object slots must not carry
// over from the row before.
TEST_F(StageStartTest, loader_brings_each_stage_program_and_its_data) {
    for (const Program& p : kPrograms) {
        SetUp();
        put32(kStagePhase, p.phase);
        run(f_06013A0C);
        // Phases 3 and 4 answer 8, the other rows 0.
        EXPECT_EQ(ctx.r[0], p.bits) << p.phase;
        // The program must come before its data. For phase 7 this is file 27 to the overlay, then
        // file 37 to 0x0025A800.
        EXPECT_EQ(loads(),
                  (std::vector<std::pair<u32, u32>>{{20 + p.phase, kOverlay}, {30 + p.phase, p.data_at}}));
        EXPECT_EQ(count(p.set_up), 1u);
        // The set-up routine belongs to the program just loaded, and it has to run after the
        // double-precision work.
        EXPECT_GT(position(p.set_up), position(via::kDoubleToInt));
        std::vector<u32> objects = {via::kLinkedEntryRunner, via::kCamera};
        // Phase 7 goes without the third object; the order of the list is slot order.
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
    // Without a program the three objects are still spawned, so the two parts of the loader do not
    // depend on each other.
    EXPECT_EQ(spawned().size(), 3u);
    SetUp();
    put32(kStagePhase, 2);
    // Kind 5 makes a slot taken without being the kind that spawned() collects, so an empty list
    // means that no slot was overwritten.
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
    // Bit 0x20 of the ship word is player 1 and 0x10 player 2. With both set the switch stays off,
    // even though both have a button for it. The analog way needs device 2 together with control
    // 4, and for player 1 the options byte as well.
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
        // Phase 0 has no stage program, which keeps file loading out of these cases.
        put32(kStagePhase, 0);
        put16(flow::kShipWord, c.ships);
        put_bytes(kGameVariant, {c.options});
        put16(kControlSettings + control::kViewSecond, c.p1_button);
        // Player 2's settings follow player 1's, one record size further on.
        put16(kControlSettings + kControlSettingsSize + control::kViewFirst, c.p2_button);
        put16(kPadDeviceKind, c.p1_device);
        put16(kControlSettings + control::kViewControl, c.p1_control);
        // 0x55 is neither of the two results, so the loader has to write the switch both when it
        // is on and when it is off.
        put32(kViewSelect, 0x55);
        run(f_06013A0C);
        EXPECT_EQ(get32(kViewSelect), c.enabled) << std::hex << c.ships << " " << int(c.options);
    }
}

TEST_F(SequenceTest, full_game_stage_start_in_order) {
    start(6, 1, 3);
    EXPECT_EQ(get32(kStagePhase), 1u);
    // The extra file before the stage program and data.
    EXPECT_EQ(loads().front(), (std::pair<u32, u32>{41, 0x002F9060}));
    ASSERT_EQ(count(via::kSelectBank), 1u);
    EXPECT_EQ(calls_to(via::kSelectBank)[0].r4, 11u);
    EXPECT_EQ(get8(kMusicHandle), 5u);
    std::vector<u32> order;
    // 0x060E0308 is the set-up routine of phase 1 and marks where the loader runs within the
    // sequence. Other calls may fall between the listed ones; just their relative order is fixed.
    for (u32 a : {u32(via::kClearShots), u32(via::kResetHitLists), 0x060E0308u, u32(via::kSelectBank),
                  u32(entry::kSoundRequestRaw), u32(via::kClearLockLists), u32(via::kEnemyCounts),
                  u32(via::kClearFlashWords), u32(via::kRecordedInput), u32(via::kColourFade)})
        order.push_back(u32(position(a)));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // All ones means that no background load is requested.
    EXPECT_EQ(get32(kCh1Request), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kGameProgress), get32(kRankBase)); // recomputed for the stage
}

TEST_F(SequenceTest, bank_music_and_files_by_mode) {
    struct Case {
        u32 mode, bank, language;
        u32 selected; // 0 none
        bool demo_file, extra_file, music;
    };
    // Stage 1 wants bank 11, but mode 14 wants bank 1 whatever the stage table says. A bank is
    // selected only when it differs from the current one: mode 14 with bank 1 selects nothing,
    // with bank 11 it selects 1.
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
        if (c.selected) { EXPECT_EQ(calls_to(via::kSelectBank)[0].r4, c.selected); }
        const auto d = dests();
        EXPECT_EQ(std::count(d.begin(), d.end(), 0x25E7E000u), c.demo_file ? 1 : 0);
        EXPECT_EQ(std::count(d.begin(), d.end(), 0x002F9060u), c.extra_file ? 1 : 0);
        // 5 is the stubbed sound request's answer; 0xFF is what the handle holds when no music was
        // started.
        EXPECT_EQ(get8(kMusicHandle), c.music ? 5u : 0xFFu);
    }
}

} // namespace
