// The event launcher: the script it picks by stage, language and variant,
// the stage-6 clean-up and stage-7 set-up, the hand-over to the event-script
// object, the hook point and the practise tools' boss announcement.
#include "runtime/tools/player_state.h"
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;

constexpr u32 kLauncherSlot = slot_at(9);
constexpr u32 kItemTable = 0x060A8000;
constexpr u32 kItemTablePtr = 0x060B59B8; // graphics_index: the VDP2 item table

// Stand-in for the bulk removal: frees every object of the event kinds.
void remove_event_objects(SH2Context& c) {
    // The call is logged before the slots are cleared, so a test can check both that the removal
    // was asked for and what it did. A launcher already marked 0xE2 would be freed too, so it has
    // to hold its kind after the removal in order to survive.
    call_log().push_back({event_callee::kRemoveEventObjects, c.r[4], 0, 0});
    for (u32 i = 0; i < kObjectSlots; i++) {
        const u32 k = get8(slot_at(i));
        if ((k >= 0xE2 && k <= 0xE5) || k == 0xF3) put_bytes(slot_at(i), {0});
    }
    rts(c);
}

// Filled by the hook from the registers at the hook point: register 0 holds the phase and register
// 14 the object whose script is read.
u32 g_hook_phase, g_hook_script;
void phase_hook(SH2Context& c, u32) {
    g_hook_phase = c.r[0];
    g_hook_script = get32(c.r[14] + event_slot::kScript);
}

class EventLauncherTest : public EventTest {
  protected:
    void SetUp() override {
        EventTest::SetUp();
        stand_in(event_callee::kRemoveEventObjects, remove_event_objects);
        stand_in(event_callee::kPaletteCopy, recorder<event_callee::kPaletteCopy>);
        put32(kItemTablePtr, kItemTable);
        // The table has eight bytes per item, so item 0x80 lies at offset 0x400. Both items that
        // stage 7 may request need an entry here.
        for (u32 item : {0x80u, 0x9Fu})
            put_words(kItemTable + item * 8, {0x5858, 0, 0, 0}); // a tag that moves nothing
        practise::phase = 0;
        practise::boss_announced = false;
    }
    void TearDown() override {
        // The hooks and the practise variables outlive a single test, so they are cleared here as
        // well; otherwise a test after this one would run with them.
        sh2_hooks_clear();
        practise::phase = 0;
        practise::boss_announced = false;
        EventTest::TearDown();
    }
    // Prepares the slot as an object of kind 1, with the phase in byte 2. The script field gets
    // the marker 0x11111111, which shows later whether the launcher wrote there, even when it
    // wrote 0.
    void launcher(u32 stage, bool english, u16 variant, u32 phase = 0) {
        put_bytes(kLauncherSlot, {1, 0, u8(phase), 0});
        put32(kLauncherSlot + slot::kHandler, event_handler::kLauncher);
        put16(kLauncherSlot + 0x70, variant);
        put32(kLauncherSlot + event_slot::kScript, 0x11111111);
        put32(kStagePhase, stage);
        put32(kTextLanguage, english ? 1 : 0);
    }
    void call_launcher() {
        // Registers 8 to 14 belong to the caller under the SH-2 calling convention. They get
        // recognisable values, 0x2000 plus the register number, so that the checks after the call
        // can see whether registers 13 and 14 and the stack pointer were restored.
        for (u32 i = 8; i <= 14; i++)
            ctx.r[i] = 0x2000 + i;
        ctx.r[4] = kLauncherSlot;
        call(ctx, f_060372B4, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[13], 0x200Du);
        EXPECT_EQ(ctx.r[14], 0x200Eu);
    }
};

TEST_F(EventLauncherTest, the_script_follows_stage_language_and_variant) {
    // A variant without a script of its own falls back to one for its stage and language: in stage
    // 1, variant 5 takes the fallback. In stage 6, variants 2 and 3 share a script in English but
    // not otherwise. Stages 0, 8 and 18 have none, and 0 is stored over the marker.
    struct Case {
        u32 stage;
        bool english;
        u16 variant;
        u32 script;
    } const cases[] = {
        {1, true, 1, 0x060EA48C},
        {1, true, 0, 0x060EA420},
        {1, false, 1, 0x060EA390},
        {1, false, 5, 0x060EA324},
        {2, true, 1, 0x06071CB0},
        {2, false, 2, 0x06071BA0},
        {3, true, 3, 0x060ED764},
        {3, false, 1, 0x060ED6D4},
        {4, true, 1, 0x060E7E50},
        {4, false, 0, 0x060E7D40},
        {5, true, 0, 0x060EE038},
        {5, false, 1, 0x060EDFA8},
        {6, true, 1, 0x06076BB4},
        {6, true, 2, 0x06076C44},
        {6, true, 3, 0x06076C44},
        {6, true, 0, 0x06076B74},
        {6, false, 2, 0x06076A98},
        {6, false, 3, 0x06076AF0},
        {6, false, 0xFFFF, 0x060769C8},
        {7, true, 1, 0x06076E04},
        {7, false, 3, 0x06076DC8},
        {16, true, 1, 0x06076D50},
        {16, false, 2, 0x06076CF4},
        {17, true, 1, 0x060E9350},
        {17, true, 2, 0x060E93D0},
        {17, true, 3, 0x060E9450},
        {17, true, 4, 0x060E910C},
        {17, false, 1, 0x06076FA0},
        {17, false, 2, 0x06077020},
        {17, false, 3, 0x060770A0},
        {17, false, 0, 0x06076E40},
        {0, true, 1, 0},
        {8, false, 1, 0},
        {18, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        SCOPED_TRACE(c.variant);
        SCOPED_TRACE(c.english);
        launcher(c.stage, c.english, c.variant);
        call_launcher();
        EXPECT_EQ(get32(kLauncherSlot + event_slot::kScript), c.script);
        EXPECT_EQ(get8(kLauncherSlot), 0xE2u);
        // The phase moves on to 2 even where no script was found; the missing script is not
        // treated as a failure at this point.
        EXPECT_EQ(get8(kLauncherSlot + slot::kPhase), 2u);
        EXPECT_EQ(get32(kLauncherSlot + slot::kHandler), event_handler::kLauncher);
    }
}

TEST_F(EventLauncherTest, variant_4_in_stage_6_clears_the_other_event_objects_and_keeps_itself) {
    for (u32 k : {0xE2u, 0xE3u, 0xE4u, 0xE5u, 0xF3u})
        put_bytes(slot_at(320 + k - 0xE2), {u8(k)});
    // Kind 0xE6 lies just above the range 0xE2 to 0xE5, so this slot has to come through the
    // removal untouched.
    put_bytes(slot_at(330), {0xE6});
    launcher(6, true, 4);
    call_launcher();
    EXPECT_EQ(calls_to(event_callee::kRemoveEventObjects).size(), 1u);
    // The launcher is itself an event object by now, yet it must outlast the removal it asked for
    // and still receive its script.
    EXPECT_EQ(get8(kLauncherSlot), 0xE2u);
    EXPECT_EQ(get32(kLauncherSlot + event_slot::kScript), 0x06076CA0u);
    for (u32 i = 320; i < 320 + 5; i++)
        EXPECT_EQ(get8(slot_at(i)), 0u);
    EXPECT_EQ(get8(slot_at(330)), 0xE6u);
}

TEST_F(EventLauncherTest, stage_7_loads_its_graphics_and_palettes_and_spawns_its_enemy) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        // Both languages run in one test, so the log and the enemy's slot are emptied first;
        // otherwise the second pass could succeed on what the first left behind.
        call_log().clear();
        // The mask turns the address of the slot into an offset within the 1 MB of high work RAM.
        std::memset(g_wram_h + (slot_at(208) & 0xFFFFF), 0, kObjectSlotSize);
        launcher(7, english, 2);
        call_launcher();
        // The language decides the graphics item, 0x80 or 0x9F, and the two palette copies are
        // made for English alone. The enemy in slot 208 is spawned for both.
        EXPECT_EQ(get16(kCurrentVdp2Item), english ? 0x80u : 0x9Fu);
        const auto palettes = calls_to(event_callee::kPaletteCopy);
        if (english) {
            ASSERT_EQ(palettes.size(), 2u);
            EXPECT_EQ(palettes[0].r4, 0x6E0u);
            EXPECT_EQ(palettes[0].r5, 0u);
            EXPECT_EQ(palettes[1].r4, 0x640u);
            EXPECT_EQ(palettes[1].r5, 3u);
        } else {
            EXPECT_TRUE(palettes.empty());
        }
        EXPECT_EQ(get8(slot_at(208)), 1u);
        EXPECT_EQ(get32(slot_at(208) + slot::kHandler), event_handler::kStageSevenEnemy);
    }
}

TEST_F(EventLauncherTest, the_hook_point_sees_the_phase_about_to_be_stored_and_the_chosen_script) {
    sh2_hook_add(kLauncherHookPoint, phase_hook);
    launcher(3, false, 1);
    call_launcher();
    // At the hook point the script is already in the object, while the new phase is still in
    // register 0 on its way there.
    EXPECT_EQ(g_hook_phase, 2u);
    EXPECT_EQ(g_hook_script, 0x060ED6D4u);
    // Replacing register 0 with 5 at that point changes the phase that is stored, so a hook there
    // can redirect the launcher.
    sh2_hook_set(kLauncherHookPoint, 0, 5);
    launcher(3, false, 1);
    call_launcher();
    EXPECT_EQ(get8(kLauncherSlot + slot::kPhase), 5u);
}

TEST_F(EventLauncherTest, the_hand_over_waits_for_a_background_stream_only_for_variants_in_stages_1_to_6) {
    // The wait needs both a stage from 1 to 6 and a variant other than 0: stage 3 waits with
    // variant 2 but not with variant 0, and stages 7, 16 and 17 do not wait although their
    // variants are set.
    struct Case {
        u32 stage;
        u16 variant;
        bool waits;
    } const cases[] = {{3, 0, false}, {3, 2, true},   {6, 1, true},
                       {7, 1, false}, {16, 2, false}, {17, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        SCOPED_TRACE(c.variant);
        // Starting in phase 2 skips the choice of script, so the script is put in place by hand.
        launcher(c.stage, true, c.variant, 2);
        put32(kLauncherSlot + event_slot::kScript, 0x06076000);
        put32(kCh1Busy, 1);
        call_launcher();
        EXPECT_EQ(get32(kLauncherSlot + slot::kHandler),
                  c.waits ? event_handler::kLauncher : event_handler::kScript);
        if (c.waits) {
            // A second call with the channel still busy must change nothing; the hand-over comes
            // with the first call after the channel is free.
            call_launcher();
            EXPECT_EQ(get32(kLauncherSlot + slot::kHandler), event_handler::kLauncher);
            put32(kCh1Busy, 0);
            call_launcher();
        }
        EXPECT_EQ(get32(kLauncherSlot + slot::kHandler), event_handler::kScript);
        // The same slot becomes the script object. Kind and phase return to 1 so that the new
        // handler begins with its own start, while script and variant stay for it to read.
        EXPECT_EQ(get8(kLauncherSlot), 1u);
        EXPECT_EQ(get8(kLauncherSlot + slot::kPhase), 1u);
        EXPECT_EQ(get32(kLauncherSlot + event_slot::kScript), 0x06076000u);
        EXPECT_EQ(get16(kLauncherSlot + 0x70), c.variant);
    }
}

TEST_F(EventLauncherTest, mode_14_frees_the_launcher_outside_stage_7) {
    // In stage 7 the launcher carries on in mode 14 and takes its kind 0xE2; in stage 3 the slot
    // is freed.
    struct Case {
        u32 stage, kind;
    } const cases[] = {{3, 0}, {7, 0xE2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        launcher(c.stage, false, 1);
        put_bytes(kModeByte, {14});
        call_launcher();
        EXPECT_EQ(get8(kLauncherSlot), c.kind);
    }
}

TEST_F(EventLauncherTest, phase_3_frees_the_slot_and_other_phases_do_nothing) {
    // Phases 4 and 0x80 leave even the kind byte at 1, and the marker in the script field shows
    // that no script was chosen.
    struct Case {
        u32 phase, kind;
    } const cases[] = {{3, 0}, {4, 1}, {0x80, 1}};
    for (const Case& c : cases) {
        launcher(3, false, 1, c.phase);
        call_launcher();
        EXPECT_EQ(get8(kLauncherSlot), c.kind);
        EXPECT_EQ(get32(kLauncherSlot + event_slot::kScript), 0x11111111u);
    }
}

TEST_F(EventLauncherTest, the_first_call_of_a_variant_1_launcher_announces_the_boss_while_practising) {
    // The hook sits on the launcher's entry address, so it runs before the launcher itself. That
    // is why the case with mode 14 still announces, although the launcher then frees its slot.
    sh2_hook_add(event_handler::kLauncher, practise::announcement);
    // The announcement needs practise phase 3, variant 1 and a launcher still in phase 0 or 1. The
    // last three cases break one of these conditions each.
    struct Case {
        int phase;
        u16 variant;
        u32 launcher_phase, mode;
        bool announced;
    } const cases[] = {
        {3, 1, 1, 0, true},  {3, 1, 0, 14, true}, {3, 1, 2, 0, false},
        {3, 2, 1, 0, false}, {2, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        practise::phase = c.phase;
        // The flag stays set once raised, so it is lowered before each case.
        practise::boss_announced = false;
        launcher(3, false, c.variant, c.launcher_phase);
        put_bytes(kModeByte, {u8(c.mode)});
        call_launcher();
        EXPECT_EQ(practise::boss_announced, c.announced);
    }
}

} // namespace
