// The in-game mode handler: passes until mode_byte leaves play, the combat
// timing switches and their restore, the capture and resume points, and the
// sub-states from the game start through play, its stage clears, the
// demonstration and the closing sequence.
#include <functional>
#include <stdexcept>

#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/tools/player_state.h"
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The handler reaches these three through pointer longs in memory, which SetUp fills with these
// addresses.
constexpr u32 kReportEntry = 0x00003770, kStatusEntry = 0x00003774, kStartEntry = 0x00003778;
constexpr u32 kStepCounter = 0x060BD9A8;
constexpr u32 kOffsetTable = 0x06012288;
// Offsets of the ten sub-state blocks, counted from 0x06012286 and indexed by the sub-mode. The
// first, 22, lands at 0x0601229C, just past the 20 bytes of the table.
constexpr u32 kEntries[10] = {22, 220, 418, 1260, 1378, 1474, 1544, 1732, 1786, 1980};

// The sub-mode and both timing switches as they stood at one frame wait.
struct Pass {
    u32 sub_mode;
    u8 combat, fast;
    bool operator==(const Pass&) const = default;
};
std::vector<Pass> g_passes;
u32 g_pass_limit = 1;
std::function<void(u32)> g_on_frame;
bool g_throw = false;

// The frame wait: one per pass; ends play after the pass limit.
void frame_wait_stand_in(SH2Context& ctx) {
    g_calls.push_back({de::kFrameWait, 0, 0, 0, 0});
    // g_fifths gets an entry for each one in g_calls, so that one index finds the same call in
    // both.
    g_fifths.push_back(0);
    g_passes.push_back({get8(kSubModeByte), ostrel_timing::combat_active, ostrel_timing::fast_combat});
    // The throw is tested before the callback, so a callback that sets g_throw takes effect at the
    // next frame wait.
    if (g_throw) throw std::runtime_error("stop");
    // The pass is already logged here: callbacks count from 1, and what they write first shows in
    // the following pass.
    if (g_on_frame) g_on_frame(u32(g_passes.size()));
    // Mode 2 is outside play, so the handler's loop stops after this pass.
    if (g_passes.size() >= g_pass_limit) put8(kModeByte, 2);
    rts(ctx);
}
// Counts in kStepCounter, on which the start of combat timing and the end of the demonstration
// depend.
void game_step_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x06012094, 0, 0, 0, 0});
    g_fifths.push_back(0);
    put32(kStepCounter, get32(kStepCounter) + 1);
    rts(ctx);
}
void remainder_stand_in(SH2Context& ctx) {
    // The dividend comes in r1 and the divisor in r0, which also takes the signed result.
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}
std::vector<u32> g_captures;
// Notes the sub-mode at the moment of the capture, which shows whether it came before the start
// changed that byte.
void capture_stand_in() {
    g_captures.push_back(get8(kSubModeByte));
}
std::vector<u32> g_hooks;
void hook_stand_in(SH2Context& ctx, u32 address) {
    g_hooks.push_back(address);
    // At the hooked address r2 must already hold 0x06005C88, one of the routines the game start
    // calls.
    EXPECT_EQ(ctx.r[2], 0x06005C88u);
}

// Carries the addresses as template arguments, because record takes its address at compile time;
// record_all unfolds the list into one record call per address.
template <u32... E> struct Entries {};

class PlayMode : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // These are globals that outlive the fixture. Tests also call SetUp again between cases,
        // so it must clear all that an earlier case logged or set.
        g_passes.clear();
        g_pass_limit = 1;
        g_on_frame = nullptr;
        g_throw = false;
        g_captures.clear();
        g_hooks.clear();
        player_state::capture = nullptr;
        player_state::resume_combat = false;
        ostrel_timing::no_slowdown = 0;
        sh2_hooks_clear();
        sh2_hook_add(0x06012362, hook_stand_in);
        record_all(Entries<0x0600D78A, 0x06012B4C, 0x06012B9C, 0x060050A0, 0x06005C88, 0x060110CE, 0x06012C0C,
                           0x06012ABA, 0x06010460, 0x060053E8, 0x06005422, 0x060054C2, 0x06011AF2, 0x06011DD6,
                           0x0600577C, 0x06012BF2, 0x06012E2A, 0x0600DA48, 0x0600DB6A, 0x060120E2, 0x060121C0,
                           0x060194B8, 0x0605840C, 0x060585FA, 0x0605831A, 0x06058608, 0x06058600, 0x0601F498,
                           0x0601FDB8, 0x060193B8, 0x060588AC, 0x06058AF4, 0x06058AB8, 0x0604B8B2, 0x06058954,
                           0x0601FCAA, 0x0605D668, 0x0604BF34, 0x0605B17C, 0x0605878A, 0x0605B820, 0x0605D8BC,
                           0x0605D514, 0x0605DE0C, 0x0601EFDC, 0x0601F086, 0x0601F796, kReportEntry,
                           kStatusEntry, kStartEntry>{});
        stand_in(de::kFrameWait, frame_wait_stand_in);
        stand_in(0x06012094, game_step_stand_in);
        stand_in(de::kSignedRemainder, remainder_stand_in);
        put32(0x06000688, kReportEntry);
        put32(0x0600066C, kStatusEntry);
        put32(0x06000664, kStartEntry);
        for (u32 i = 0; i < 10; i++)
            put16(kOffsetTable + 2 * i, kEntries[i]);
    }
    void TearDown() override {
        // The hooks, the capture function and the slowdown switch belong to the runtime and would
        // otherwise reach into later tests.
        sh2_hooks_clear();
        player_state::capture = nullptr;
        ostrel_timing::no_slowdown = 0;
        DisplayTest::TearDown();
    }
    template <u32... E> void record_all(Entries<E...>) { (record<E>(), ...); }
    // The handler from the main loop's call; checks the saved registers.
    void play(u32 mode, u32 sub_mode, u32 passes) {
        put8(kModeByte, mode);
        put8(kSubModeByte, sub_mode);
        // A limit above the passes a block needs lets the handler's own mode change end the loop.
        g_pass_limit = passes;
        mark_saved();
        run(f_06012206);
        expect_saved();
    }
    static size_t count(u32 entry) { return calls_to(entry).size(); }
    static std::vector<u32> sub_modes() {
        std::vector<u32> out;
        for (const Pass& p : g_passes)
            out.push_back(p.sub_mode);
        return out;
    }
};

// Both switches start on and must still be on: the early return may not touch them.
TEST_F(PlayMode, outside_play_it_returns_at_once) {
    set({1, 1});
    play(2, 2, 1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ostrel_timing::combat_active, 1);
    EXPECT_EQ(ostrel_timing::fast_combat, 1);
}

TEST_F(PlayMode, game_and_first_stage_start_in_one_pass) {
    // The stale values show what the start resets and what it keeps. The game flags are replaced,
    // while the ship word loses just the bits 0x000C.
    put16(kGameFlags, 0xFFFF);
    put16(kShipWord, 0xFFFF);
    put32(kModeTimer, 50);
    put32(kStageFrameCounter, 60);
    put32(kStepCounter, 70);
    put8(kFreezeByte, 1);
    put8(kInputSourceMode, 3);
    put16(dt::kScreenWidth + 2, 352);
    put16(dt::kScreenHeight + 2, 224);
    player_state::capture = capture_stand_in;
    play(6, 0, 1);
    // One frame wait stands in the list, so sub-states 0 and 1 run without a wait between them.
    // The three calls after it belong to the way out, once the wait has changed the mode.
    EXPECT_EQ(entries_of(g_calls),
              (std::vector<u32>{0x0600D78A, 0x06012B4C, 0x06012B9C, 0x06005C88, 0x0605840C, 0x060585FA,
                                0x0605831A, 0x06058608, 0x06058600, 0x060110CE, 0x06012C0C, 0x0601F498,
                                0x0601FDB8, de::kFrameWait, 0x0605DE0C, 0x0601EFDC, 0x0601F796}));
    EXPECT_EQ(g_hooks, std::vector<u32>{0x06012362});
    // The capture still sees sub-mode 0, although the pass ends with 2.
    EXPECT_EQ(g_captures, std::vector<u32>{0});
    EXPECT_EQ(calls_to(0x0605840C)[0].r4, 0x0606EEB8u);
    // The screen size goes in as last coordinates: 352 - 1 = 0x15F here and 224 - 1 = 0xDF in the
    // fifth value below, each with a 1 in the high half.
    EXPECT_EQ(calls_to(0x0605831A)[0], (Call{0x0605831A, 0, 0, 0, 0x1015F}));
    EXPECT_EQ(g_fifths[6], 0x100DFu);
    EXPECT_EQ(calls_to(0x0605DE0C)[0].r4, 0x0608DB2Cu);
    EXPECT_EQ(get8(kSubModeByte), 2u);
    EXPECT_EQ(get16(kGameFlags), 0x0840u);
    EXPECT_EQ(get16(kShipWord), 0xFFF3u);
    EXPECT_EQ(get8(kInputSourceMode), 0u);
    // Both frame counters restart and then count this pass, hence 1. The step counter stays 0
    // because no game step ran yet.
    EXPECT_EQ(get32(kModeTimer), 1u);
    EXPECT_EQ(get32(kStageFrameCounter), 1u);
    EXPECT_EQ(get32(kStepCounter), 0u);
    EXPECT_EQ(get8(kFreezeByte), 0u);
}

TEST_F(PlayMode, a_demonstration_takes_its_ships_from_the_table) {
    for (u32 p2 : {0u, 3u}) {
        SetUp();
        put32(kStageCounter, 2);
        // The table has two bytes per stage, one for each player's ship, so stage 2 starts at byte
        // 4. A 0 for player 2 leaves that player out: one setup call instead of two.
        put_bytes(dt::kDemoShipTable + 4, {2, u8(p2)});
        put16(kShipWord, 0x0C00);
        put16(dt::kStartRequestWord, 5);
        play(12, 0, 1);
        EXPECT_EQ(get16(kGameFlags) & 0x80, 0x80u);
        EXPECT_EQ(get16(dt::kStartRequestWord), 0u);
        EXPECT_EQ(get16(kShipWord), p2 == 0 ? 0x60u : 0u);
        EXPECT_EQ(count(0x060050A0), 1u);
        std::vector<Call> setups = calls_to(0x060194B8);
        ASSERT_EQ(setups.size(), p2 == 0 ? 1u : 2u);
        // r7 is compared with itself, so its value is left open; the player in r4 and the ship in
        // r6 are what counts.
        EXPECT_EQ(setups[0], (Call{0x060194B8, 0, 0, 2, setups[0].r7}));
        if (p2) { EXPECT_EQ(setups[1], (Call{0x060194B8, 1, 0, 3, setups[1].r7})); }
    }
}

TEST_F(PlayMode, combat_timing_follows_play_and_is_given_back_on_every_exit) {
    struct Case {
        const char* what;
        u32 mode;
        u8 no_slowdown;
        std::vector<Pass> passes;
    };
    // Nothing presets the step counter here, so the first pass runs untimed and the switch comes
    // on from the second. no_slowdown selects the fast switch instead, and a demonstration gets
    // neither. The fast switch set beforehand is off during the handler and on again afterwards.
    const Case cases[] = {
        {"play", 6, 0, {{2, 0, 0}, {2, 1, 0}, {2, 1, 0}}},
        {"no slowdown", 6, 1, {{2, 0, 0}, {2, 0, 1}, {2, 0, 1}}},
        {"demonstration", 12, 0, {{2, 0, 0}, {2, 0, 0}, {2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SetUp();
        set({0, 1});
        ostrel_timing::no_slowdown = c.no_slowdown;
        play(c.mode, 2, 3);
        EXPECT_EQ(g_passes, c.passes) << c.what;
        EXPECT_EQ(ostrel_timing::combat_active, 0) << c.what;
        EXPECT_EQ(ostrel_timing::fast_combat, 1) << c.what;
    }
    // Frozen or paused play keeps it on; leaving sub-state 2 switches it off.
    SetUp();
    // With steps already counted, the very first pass is timed.
    put32(kStepCounter, 5);
    g_on_frame = [](u32 pass) {
        if (pass == 1) put8(kFreezeByte, 1);
        // 12 lies beyond the ten table entries. Written after pass 2 is logged, it shows in pass 3
        // with the switch off.
        if (pass == 2) put8(kSubModeByte, 12);
    };
    play(6, 2, 3);
    EXPECT_EQ(g_passes, (std::vector<Pass>{{2, 1, 0}, {2, 1, 0}, {12, 0, 0}}));
    // An exception through the handler gives them back too.
    SetUp();
    set({0, 0});
    put32(kStepCounter, 5);
    // The limit is above the pass that throws, so the exception and not the mode ends the run:
    // g_throw is set in pass 2 and acts in pass 3.
    g_pass_limit = 5;
    g_on_frame = [](u32 pass) {
        if (pass == 2) g_throw = true;
    };
    put8(kModeByte, 6);
    put8(kSubModeByte, 2);
    // Called directly, since the exception leaves the registers unrestored and the checks in play
    // would not apply.
    EXPECT_THROW(f_06012206(ctx), std::runtime_error);
    EXPECT_EQ(ostrel_timing::combat_active, 0);
}

TEST_F(PlayMode, a_resumed_run_goes_on_at_the_loop_head_with_the_loaded_frame) {
    // The stack as the prologue left it: the frame, then PR and r8-r14.
    const u32 sp = kStack - 64;
    for (u32 i = 0; i < 32; i += 4)
        put32(sp + i, 0);
    put8(sp + 24, 1); // input_selector
    put32(sp + 32, 0x06006100);
    for (u32 i = 0; i < 7; i++)
        put32(sp + 36 + 4 * i, 0xB0B00008 + i);
    // The registers are set as the loop expects them, because a resumed run skips the prologue
    // that would load them.
    ctx.r[15] = sp;
    ctx.r[9] = 1;
    ctx.r[10] = kShipWord;
    ctx.r[11] = kGameFlags;
    ctx.r[12] = 0xFFFFFF01;
    ctx.r[13] = kSubModeByte;
    ctx.r[14] = 0;
    player_state::resume_combat = true;
    put8(kModeByte, 6);
    // A sub-mode past the table runs no sub-state block, so the pass shows just the loop and the
    // way out.
    put8(kSubModeByte, 12);
    f_06012206(ctx);
    // The request is used up, so that a later call starts normally.
    EXPECT_FALSE(player_state::resume_combat);
    EXPECT_EQ(ctx.pc, 0x06006100u);
    EXPECT_EQ(ctx.r[15], kStack);
    for (u32 i = 0; i < 7; i++)
        EXPECT_EQ(ctx.r[8 + i], 0xB0B00008 + i);
    // Selector 1 leads to 0x0601F086, while the ordinary start with selector 0 ends in 0x0601EFDC.
    EXPECT_EQ(count(0x0601F086), 1u); // the loaded selector
    EXPECT_EQ(count(0x0601EFDC), 0u);
}

TEST_F(PlayMode, the_game_steps_and_the_fast_forward) {
    struct Case {
        const char* what;
        u32 mode, flags, ship, held1, held2;
        size_t steps;
        bool latched;
    };
    // Flag 0x0040 opens the window, button bit 8 held by a player in play latches 0x1000, and the
    // latch makes three steps of one. Ship bits 0x10 and 0x20 put player 1 and player 2 out. 0xF7
    // is each button but that one. A latched game needs no holder, and a demonstration keeps the
    // latch but takes one step.
    const Case cases[] = {
        {"window closed", 6, 0x0000, 0, 8, 8, 1, false},
        {"player 1 holds", 6, 0x0040, 0, 8, 0, 3, true},
        {"player 2 holds", 6, 0x0040, 0x10, 0, 8, 3, true},
        {"holder out of play", 6, 0x0040, 0x10, 8, 0, 1, false},
        {"other buttons", 6, 0x0040, 0, 0xF7, 0xF7, 1, false},
        {"latched", 6, 0x1040, 0x30, 0, 0, 3, true},
        {"demonstration", 12, 0x1040, 0, 8, 8, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kGameFlags, c.flags);
        put16(kShipWord, c.ship);
        put8(dt::kPlayer1Held, c.held1);
        put8(kPlayer2Held, c.held2);
        play(c.mode, 2, 1);
        EXPECT_EQ(count(0x06012094), c.steps) << c.what;
        EXPECT_EQ((get16(kGameFlags) & 0x1000) != 0, c.latched) << c.what;
        // These two run once per pass, however many game steps were taken.
        EXPECT_EQ(count(0x060588AC), 1u) << c.what;
        EXPECT_EQ(count(0x060193B8), 1u) << c.what;
    }
}

TEST_F(PlayMode, freeze_holds_the_steps_but_not_the_render) {
    struct Case {
        const char* what;
        u32 setting, frozen, edge;
        u32 frozen_after;
        size_t steps, player_steps;
    };
    // The freeze byte is read before the steps and the button after them. Freezing therefore still
    // lets this frame step, and unfreezing helps from the next frame on. The setting is needed to
    // freeze but not to unfreeze.
    const Case cases[] = {
        {"setting off: no freeze", 0, 0, 0x80, 0, 1, 1},
        {"setting on: freezes after the frame", 1, 0, 0x80, 1, 1, 1},
        {"frozen stays", 0, 1, 0, 1, 0, 0},
        {"unfrozen whatever the setting", 0, 1, 0x80, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(dt::kFreezeSetting, c.setting);
        put8(kFreezeByte, c.frozen);
        put8(p_stv::kSystemPressed, c.edge);
        put16(dt::kDisplayListCount, 9);
        play(6, 2, 1);
        EXPECT_EQ(get8(kFreezeByte), c.frozen_after) << c.what;
        EXPECT_EQ(count(0x06012094), c.steps) << c.what;
        EXPECT_EQ(count(0x060588AC), c.steps) << c.what;
        EXPECT_EQ(count(0x060193B8), c.player_steps) << c.what;
        // The display side runs and the list count is emptied even when frozen, so the picture
        // stays up.
        EXPECT_EQ(count(0x06010460), 1u) << c.what;
        EXPECT_EQ(count(0x06058954), 1u) << c.what;
        EXPECT_EQ(get16(dt::kDisplayListCount), 0u);
    }
}

TEST_F(PlayMode, stage_clears_lead_to_the_next_stage_the_second_loop_or_the_end) {
    struct Case {
        const char* what;
        u32 stage, loop, second_loop, options;
        u32 sub_after, stage_after, loop_after;
    };
    // Stages count from 0, so the sixth is 5. The second loop needs the setting, loop 0 and an
    // option bit of 0x30; 0x10 alone is enough and 0xC0 is not. It restarts at stage 0 with loop
    // 1. Otherwise the stage goes on to 6 and sub-state 4 follows.
    const Case cases[] = {
        {"next stage", 2, 0, 1, 0x30, 1, 3, 0},          {"sixth, second loop", 5, 0, 1, 0x10, 1, 0, 1},
        {"sixth, setting off", 5, 0, 0, 0x30, 4, 6, 0},  {"sixth, no option", 5, 0, 1, 0xC0, 4, 6, 0},
        {"second loop's sixth", 5, 1, 1, 0x30, 4, 6, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        // Flag 0x0002 marks the stage as finished.
        put16(kGameFlags, 0x0002);
        put32(kStageCounter, c.stage);
        put32(kLoopCounter, c.loop);
        put32(dt::kSecondLoopEnable, c.second_loop);
        put16(kPlayOptionFlags, c.options);
        play(6, 2, 1);
        EXPECT_EQ(get8(kSubModeByte), c.sub_after) << c.what;
        EXPECT_EQ(get32(kStageCounter), c.stage_after) << c.what;
        EXPECT_EQ(get32(kLoopCounter), c.loop_after) << c.what;
        EXPECT_EQ(count(0x06011DD6), 1u);
    }
    // Frozen, player 1 abandons and finishes in one frame: the clear wins in
    // play, both players' records are closed first.
    SetUp();
    put8(kFreezeByte, 1);
    put8(kPlayer1Pressed, 0x03);
    put16(kShipWord, 0x0000);
    play(6, 2, 1);
    EXPECT_EQ(get8(kSubModeByte), 1u);
    EXPECT_EQ(entries_of(calls_to(kReportEntry)),
              (std::vector<u32>{kReportEntry, kReportEntry, kReportEntry}));
    std::vector<u32> codes;
    for (const Call& c : calls_to(kReportEntry))
        codes.push_back(c.r4);
    // One report for each player still in play, 0x20 and 0x21, comes before the closing report 1.
    EXPECT_EQ(codes, (std::vector<u32>{0x20, 0x21, 1}));
    EXPECT_EQ(count(0x060053E8), 2u);
    EXPECT_EQ(count(0x06011AF2), 1u);
    // The end-of-game bit ends play at once, the selector left at 0.
    SetUp();
    // Both bits are set, and the end of the game wins: the stage clear's routine 0x06011DD6 is not
    // called.
    put16(kGameFlags, 0x0003);
    play(6, 2, 1);
    EXPECT_EQ(get8(kSubModeByte), 3u);
    EXPECT_EQ(count(0x0601F086), 0u);
    EXPECT_EQ(count(0x06011DD6), 0u);
}

TEST_F(PlayMode, the_demonstration_ends_or_hands_over_to_a_game) {
    struct Case {
        const char* what;
        u32 steps, source, stop, flags;
        u32 sub_after, request_after;
    };
    // The step of this pass counts first: 1799 becomes 1800 and goes on, 1800 becomes 1801 and
    // ends. The stop byte also leaves request 4, which later chooses the next mode. A finished
    // stage ends the demonstration instead of starting the next stage.
    const Case cases[] = {
        {"1800 steps go on", 1799, 0, 0, 0, 2, 0}, {"1801 end it", 1800, 0, 0, 0, 3, 0},
        {"recorded input ends", 5, 3, 0, 0, 3, 0}, {"stop byte", 5, 0, 1, 0, 3, 4},
        {"stage finished", 5, 0, 0, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kStepCounter, c.steps);
        put8(kInputSourceMode, c.source);
        put8(kStartEventByte, c.stop);
        put16(kGameFlags, 0x0080 | c.flags);
        play(12, 2, 1);
        EXPECT_EQ(get8(kSubModeByte), c.sub_after) << c.what;
        EXPECT_EQ(get16(dt::kStartRequestWord), c.request_after) << c.what;
        EXPECT_EQ(count(0x0601FCAA), c.sub_after == 2 ? 1u : 0u) << c.what;
    }
    // Both players granted in one frame: player 2's request stands.
    SetUp();
    put8(kPlayer1Pressed, 0x08);
    put8(kPlayer2Pressed, 0x08);
    put8(kFirmwareStatusBuffer, 7);
    put8(kFirmwareStatusBuffer + 1, 7);
    // Two answers of 1, one for each player's start call.
    answer(kStartEntry, {1, 1});
    play(12, 2, 1);
    EXPECT_EQ(get8(kSubModeByte), 5u);
    EXPECT_EQ(get16(dt::kStartRequestWord), 2u);
    EXPECT_EQ(get16(kFirmwareStatusBuffer), 0u);
    std::vector<Call> starts = calls_to(kStartEntry);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].r4, 0u);
    EXPECT_EQ(starts[1].r4, 1u);
    std::vector<Call> offsets = calls_to(0x0605D668);
    // Two grants still lead to a single call here.
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0], (Call{0x0605D668, 0, 0x13D, 0xFFFFFF81, 0xFFFFFF81}));
    // Refused starts change nothing.
    SetUp();
    put8(kPlayer2Pressed, 0x08);
    play(12, 2, 1);
    EXPECT_EQ(get8(kSubModeByte), 2u);
    // No answer is prepared for the start, and the sub-mode must stay in play after the status was
    // asked once.
    EXPECT_EQ(count(kStatusEntry), 1u);
}

TEST_F(PlayMode, the_end_sub_states_choose_the_next_mode) {
    struct Case {
        const char* what;
        u32 mode, sub, ship, request;
        u32 mode_after;
    };
    const Case cases[] = {
        {"ranked", 6, 3, 0x0004, 0, 11},     {"not ranked", 6, 3, 0x0000, 0, 2},
        {"demo stopped", 12, 3, 0, 4, 2},    {"demo ran out", 12, 3, 0, 3, 7},
        {"all cleared", 6, 4, 0x0020, 0, 5}, {"from the demonstration", 12, 5, 0, 3, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kShipWord, c.ship);
        put16(dt::kStartRequestWord, c.request);
        // With a limit of 1 the frame wait would overwrite the mode with 2 and hide the handler's
        // choice.
        play(c.mode, c.sub, 100); // the mode written ends the loop
        EXPECT_EQ(get8(kModeByte), c.mode_after) << c.what;
        EXPECT_EQ(get8(kSubModeByte), 0u) << c.what;
        EXPECT_EQ(g_passes.size(), 1u) << c.what;
    }
    // All cleared with player 2 out: only player 1's records and report.
    SetUp();
    put16(kShipWord, 0x0020);
    play(6, 4, 1);
    std::vector<u32> codes;
    for (const Call& c : calls_to(kReportEntry))
        codes.push_back(c.r4);
    // The report 0x21 for player 2 is missing, since ship bit 0x20 takes that player out.
    EXPECT_EQ(codes, (std::vector<u32>{0x20, 1}));
    EXPECT_EQ(calls_to(0x06005422).size(), 1u);
    // From the demonstration both players join after the new game's stage.
    SetUp();
    put16(dt::kStartRequestWord, 3);
    play(12, 5, 1);
    EXPECT_EQ(get16(kShipWord), 0x30u);
    EXPECT_EQ(get8(kCounterRedraw), 1u);
    std::vector<u32> order;
    for (u32 e : entries_of(g_calls))
        if (e == 0x06012BF2 || e == 0x06012E2A || e == 0x0604BF34) order.push_back(e);
    // The stage routine 0x0604BF34 must come first; 0x06012E2A then runs twice, once for each
    // joining player.
    EXPECT_EQ(order, (std::vector<u32>{0x0604BF34, 0x06012BF2, 0x06012E2A, 0x06012E2A}));
}

TEST_F(PlayMode, the_closing_sequence_fades_animates_and_holds) {
    put16(kShipWord, 0x0080);
    put16(p_stv::kColourOffsetEnable, 0xFFFF);
    // One pass of play, 37 of fade-out, 51 of fade-in, 722 of picture animation and hold, then 2
    // in the last sub-state.
    play(6, 2, 1 + 37 + 51 + 722 + 2);
    std::vector<u32> expected = {2};
    expected.insert(expected.end(), 37, 6);
    expected.insert(expected.end(), 51, 7);
    expected.insert(expected.end(), 722, 8);
    expected.insert(expected.end(), {9, 9});
    // The pass log reads the sub-state at the frame wait, after the block.
    std::vector<u32> seen = sub_modes();
    // The expected list holds the sub-state at the start of each pass, so the log is the same list
    // moved on by one: the first entry drops out and a 9 follows at the end.
    std::vector<u32> after(expected.begin() + 1, expected.end());
    after.push_back(9);
    EXPECT_EQ(seen, after);
    EXPECT_EQ(get16(p_stv::kColourOffsetEnable), 0xFFF7u);
    EXPECT_EQ(count(0x0604B8B2), 1u);
    // Called in each closing pass, but not in the one pass of play before them.
    EXPECT_EQ(count(0x060121C0), 37u + 51 + 722 + 2);
    EXPECT_EQ(count(0x0600DB6A), 1u);
    EXPECT_EQ(calls_to(0x0600DB6A)[0].r4, 39u);
    EXPECT_EQ(calls_to(0x0600DA48)[0].r4, 73u);
    std::vector<u32> screens;
    for (const Call& c : calls_to(0x0605B820))
        screens.push_back(c.r4);
    EXPECT_EQ(screens, (std::vector<u32>{4, 8, 16, 1}));
    // Pictures: 51 of the fade-in at 0, then every fourth frame one more up to
    // 33 (reached when the level was 128), then 33 for the rest of the hold.
    std::vector<Call> pictures = calls_to(0x060120E2);
    // In the hold the picture is 1 + level / 4 up to its limit: level 127 gives 1 + 31 = 32 and
    // level 128 gives 33.
    ASSERT_EQ(pictures.size(), 51u + 722);
    EXPECT_EQ(pictures[50].r4, 0u);
    EXPECT_EQ(pictures[51].r4, 1u); // level 0
    EXPECT_EQ(pictures[54].r4, 1u); // level 3
    EXPECT_EQ(pictures[55].r4, 2u); // level 4
    EXPECT_EQ(pictures[51 + 127].r4, 32u);
    EXPECT_EQ(pictures[51 + 128].r4, 33u);
    EXPECT_EQ(pictures.back().r4, 33u);
    // The fades: the offsets' last fade-out value -255, the two library fades.
    std::vector<Call> fades = calls_to(0x0605D514);
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_EQ(fades[0], (Call{0x0605D514, 1, 1, 30, dt::kClosingColour}));
    EXPECT_EQ(fades[1], (Call{0x0605D514, 0, 1, 60, kOffsetsZero}));
}

TEST_F(PlayMode, an_unknown_table_entry_is_followed_and_ends_the_handler) {
    record<0x06012286 + 100>();
    // Byte 4 of the table is the entry of sub-mode 2. The target is 0x06012286 + 100, where a
    // recorder waits.
    put16(kOffsetTable + 4, 100);
    set({0, 1});
    play(6, 2, 5);
    // No frame wait is in the log, so the limit of 5 passes plays no part; the followed routine's
    // return ends the handler, and the timing switches are still given back.
    EXPECT_EQ(entries_of(g_calls), std::vector<u32>{0x06012286 + 100});
    EXPECT_EQ(ostrel_timing::fast_combat, 1);
}

} // namespace
} // namespace stv_test
