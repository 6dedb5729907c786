// The game-state dispatcher: its loop, the runtime's actions at its loop
// head, the frame tail, and its states from the start of a game to the
// hand-off to the next mode.
#include "tests/recompiled/saturn/mnk/game_state/dispatcher_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
using namespace p_mnk::flow;

// The mode is checked before anything else happens. State 2 would switch the combat timing, and
// both timing flags start at 1, so a change to either would show.
TEST_F(DispatcherTest, another_mode_on_entry_returns_at_once) {
    // Static, because the capture hook takes a lambda without captures.
    static int captures;
    captures = 0;
    player_state::capture = [] { captures++; };
    ostrel_timing::combat_active = 1;
    ostrel_timing::fast_combat = 1;
    set_mode(2, 2);
    run(dispatch_game_state_06013FC8);
    EXPECT_EQ(captures, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ostrel_timing::combat_active, 1);
    EXPECT_EQ(ostrel_timing::fast_combat, 1);
}

// In state 2 one of the two flags is on: combat_active normally, fast_combat when no_slowdown is
// set. In other states both are off. On return both get back their values from before the call.
TEST_F(DispatcherTest, combat_timing_is_on_exactly_for_state_2_and_given_back) {
    struct Case {
        u8 no_slowdown;
        u32 state;
        u8 combat, fast;
    };
    const Case cases[] = {{0, 2, 1, 0}, {1, 2, 0, 1}, {0, 12, 0, 0}, {1, 3, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        // Set after SetUp, which puts no_slowdown back to 0.
        ostrel_timing::no_slowdown = c.no_slowdown;
        // The two flags start with different values, so restoring them wrongly, to a fixed value
        // or swapped, would fail.
        ostrel_timing::combat_active = 0;
        ostrel_timing::fast_combat = 1;
        put_bytes(kPausePlayer, {1}); // a paused frame: no objects
        // Neither flag takes the value 9, so a 9 at the end would mean that the frame wait was not
        // reached.
        u8 combat = 9, fast = 9;
        // The frame wait is inside the pass, the place to see the values in force before they are
        // given back.
        stub<via::kFrameWait>([&](SH2Context&) {
            combat = ostrel_timing::combat_active;
            fast = ostrel_timing::fast_combat;
        });
        passes(6, c.state, 1);
        EXPECT_EQ(combat, c.combat) << c.state;
        EXPECT_EQ(fast, c.fast);
        EXPECT_EQ(ostrel_timing::combat_active, 0);
        EXPECT_EQ(ostrel_timing::fast_combat, 1);
    }
}

TEST_F(DispatcherTest, frame_tail_runs_in_order_and_counts_every_pass) {
    put32(kFrameCounter, 10);
    put32(kScreenTimer, 20);
    put_bytes(kPausePlayer, {1});
    // State 12 is past the ten entries of the jump table, so these passes consist of the frame
    // tail alone.
    passes(6, 12, 3);
    EXPECT_EQ(get32(kFrameCounter), 13u);
    EXPECT_EQ(get32(kScreenTimer), 23u);
    EXPECT_EQ(count(via::kFrameWait), 3u);
    EXPECT_LT(position(via::kFrameWait), position(via::kPeripheralRead));
    EXPECT_LT(position(via::kPeripheralRead), position(via::kSoftResetCheck));
    EXPECT_LT(position(via::kSoftResetCheck), position(via::kInputSourcesStart));
    EXPECT_LT(position(via::kInputSourcesStart), position(via::kStatusUpdate));
    const Call read = calls_to(via::kPeripheralRead)[0];
    EXPECT_EQ((std::vector<u32>{read.r4, read.r5}), (std::vector<u32>{0x060900AC, 0x060900B0}));
    EXPECT_EQ(count(via::kInputSourcesStep), 0u); // the prologue's selector is 0
}

// The tail's choice depends on the selector, which the stage start leaves at start and stage play
// sets to step. The third pass, in a state without code of its own, still steps: the selector
// keeps its value until a state changes it.
TEST_F(DispatcherTest, input_sources_start_after_a_stage_start_and_step_after_stage_play) {
    put_bytes(kPausePlayer, {1});
    std::vector<std::pair<u32, u32>> tail; // (state after the pass, input call)
    int seen = 0;
    // Runs in the status update, after the tail's input call. A start adds 10 and a step adds 1,
    // and the earlier total is taken off, so 10 or 1 names the one call of this pass.
    auto note = [&](SH2Context&) {
        tail.push_back(
            {sub_mode(), u32(count(via::kInputSourcesStart) * 10 + count(via::kInputSourcesStep) - seen)});
        seen = int(count(via::kInputSourcesStart) * 10 + count(via::kInputSourcesStep));
        if (passes_ == 2) put_bytes(kSubModeByte, {12});
    };
    stub<via::kPrepareShip>();
    passes(6, 1, 3, note);
    // The stage start, a paused stage-play pass, then a pass of another state.
    EXPECT_EQ(tail, (std::vector<std::pair<u32, u32>>{{2, 10}, {2, 1}, {12, 1}}));
}

TEST_F(DispatcherTest, soft_reset_ends_the_game_after_the_pass) {
    answer<via::kSoftResetCheck>({1}, [](SH2Context&) { put_bytes(kModeByte, {2, 0}); });
    // High enough that the changed mode ends the loop and not the fixture.
    stop_after_ = 100;
    set_mode(6, 12);
    run(dispatch_game_state_06013FC8);
    // The status update comes after the reset check in the tail, so the pass is finished before
    // the loop ends.
    EXPECT_EQ(passes_, 1);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(sub_mode(), 0u);
}

TEST_F(DispatcherTest, capture_runs_at_the_loop_head_of_every_pass) {
    static std::vector<u32> at;
    at.clear();
    // Notes how many library calls were made before each capture: none before the first, and the
    // tail's five between two captures.
    player_state::capture = [] { at.push_back(u32(g_calls.size())); };
    passes(6, 12, 3);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 0u);
    EXPECT_EQ(at[1], at[0] + 5); // after one frame tail
}

// Resuming skips the prologue, so the test itself builds what the prologue would have left: the
// stack frame, and r9 and r12 pointing at the mode and state bytes.
TEST_F(DispatcherTest, resume_continues_at_the_loop_head_with_the_loaded_frame) {
    // A loaded state's stack: the frame, then PR and r8-r14 as the prologue pushed them.
    const u32 sp = kStack - 68;
    put32(sp + 36, 0x06001234); // PR
    for (u32 i = 0; i < 7; i++)
        put32(sp + 40 + 4 * i, 0x800 + i); // r8 .. r14
    put_bytes(sp + 28, {1});               // the selector: step the input sources
    ctx.r[15] = sp;
    ctx.r[9] = kModeByte;
    ctx.r[12] = kSubModeByte;
    player_state::resume_combat = true;
    static int captures;
    captures = 0;
    // The sum is 1 only if the hook ran once and before the first library call; a later run would
    // add 100.
    player_state::capture = [] { captures += g_calls.empty() ? 1 : 100; };
    set_mode(6, 12);
    stop_after_ = 1;
    // Called directly, because run() would overwrite r9 and r12 and expect the stack pointer back
    // where it was on entry. Here the epilogue pops the 68 bytes and ends at kStack with the saved
    // PR in pc.
    dispatch_game_state_06013FC8(ctx);
    EXPECT_FALSE(player_state::resume_combat);
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(count(via::kInputSourcesStep), 1u);
    EXPECT_EQ(ctx.pc, 0x06001234u);
    EXPECT_EQ(ctx.r[15], kStack);
    for (int i = 8; i <= 14; i++)
        EXPECT_EQ(ctx.r[i], 0x800u + u32(i - 8)) << i;
}

// Distances count from two bytes before the table: 0x06014086 + 0x0100 = 0x06014186. By the same
// rule the first entry, 22, leads to 0x0601409C, right behind the ten entries.
TEST_F(DispatcherTest, a_table_value_that_leads_nowhere_calls_its_target_and_returns) {
    put16(kJumpTable + 2 * 3, 0x0100);
    stub<0x06014186>();
    ostrel_timing::combat_active = 1;
    passes(6, 3, 5);
    EXPECT_EQ(count(0x06014186), 1u);
    // Five passes were allowed, but the dispatcher returns without reaching a frame tail, and
    // still gives back the timing flag.
    EXPECT_EQ(count(via::kFrameWait), 0u);
    EXPECT_EQ(ostrel_timing::combat_active, 1);
}

// State 0 runs on into the stage start in the same pass, so the state is already 2 and the flags
// have been through the stage start's mask. In mode 7 the ship is the choice plus one, except that
// 3 gives 2 instead of 4.
TEST_F(DispatcherTest, game_start_by_mode) {
    struct Case {
        u32 mode;
        u8 choice, demo1, demo2;
        u16 flags_before, ships_before;
        u16 flags, ships;
        std::vector<std::pair<u32, u32>> prepared; // (player, ship)
    };
    const Case cases[] = {
        {6, 0, 0, 0, 0xFFFF, 0x003F, 0x0840, 0x0033, {}},
        {7, 0, 0, 0, 0x1234, 0x1234, 0x4040, 0x0060, {{0, 1}}},
        {7, 2, 0, 0, 0, 0, 0x4040, 0x0060, {{0, 3}}},
        {7, 3, 0, 0, 0, 0, 0x4040, 0x0060, {{0, 2}}},       // 4 has both low bits clear
        {14, 0, 2, 0, 0, 0x0030, 0x00C0, 0x0060, {{0, 2}}}, // the stage start drops 0x0020,
        {14, 0, 3, 1, 0, 0x0030, 0x00C0, 0x0000, {{0, 3}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kPlayerFlags, c.flags_before);
        put16(flow::kShipWord, c.ships_before);
        put_bytes(kSingleStageChoice, {c.choice, 1, 3});
        // Two bytes for each stage, one for each player; a 0 for player 2 means that just player 1
        // is prepared.
        for (u32 stage = 0; stage < 6; stage++) // the demonstration picks its own stage
            put_bytes(kDemoShips + 2 * stage, {c.demo1, c.demo2});
        put_bytes(kStagePhaseTable, {2, 1, 6, 3, 4, 5});
        put_bytes(flow::kInputSourceMode, {5});
        stub<via::kPrepareShip>();
        put32(kStageNumber, 1);
        put32(kTestMenuStart, 0xFFFFFFFF);
        put_bytes(kTestMenuValues, {1});
        passes(c.mode, 0, 1);
        EXPECT_EQ(sub_mode(), 2u) << c.mode;
        EXPECT_EQ(get16(kPlayerFlags), c.flags) << c.mode << " " << int(c.choice);
        EXPECT_EQ(get16(flow::kShipWord) & 0x00FF, c.ships & 0x00FF);
        std::vector<std::pair<u32, u32>> prepared;
        for (const Call& p : calls_to(via::kPrepareShip))
            prepared.push_back({p.r4, p.r6});
        EXPECT_EQ(prepared, c.prepared);
        EXPECT_EQ(count(via::kTvMode), c.mode == 7 ? 1u : 0u);
        if (c.mode != 14) { EXPECT_EQ(get8(flow::kInputSourceMode), 0u); }
        const Call erase = calls_to(via::kEraseWindow)[0];
        const bool small = c.mode == 7;
        // Mode 7 sets the screen to 352 by 224 before the erase window is computed, hence 351 and
        // 223 as its last column and line.
        if (small) { EXPECT_EQ((std::vector<u32>{erase.r7, erase.stack[0]}), (std::vector<u32>{351, 223})); }
        EXPECT_EQ(count(via::kPrintCredits), c.mode == 6 ? 1u : 0u);
        EXPECT_EQ(count(via::kPrintRecord), 1u);
        EXPECT_EQ(get8(kPausePlayer), 0u);
    }
}

// With all bits set beforehand, the result is the mask itself: 0x4000, 0x0800, 0x0080 and 0x0040
// survive a new stage. Play flags such as 0x0001, 0x0002 and the fast-forward latch 0x1000 are
// dropped.
TEST_F(DispatcherTest, stage_start_keeps_only_the_lasting_play_flags) {
    put16(kPlayerFlags, 0xFFFF);
    put32(kSecondPassCounter, 99);
    put_bytes(kPausePlayer, {2});
    passes(6, 1, 1);
    EXPECT_EQ(get16(kPlayerFlags), 0x48C0u);
    // Still 0 after the pass, so the stage start resets the counter and the first play step waits
    // for the next pass.
    EXPECT_EQ(get32(kSecondPassCounter), 0u);
    EXPECT_EQ(get8(kPausePlayer), 0u);
    EXPECT_EQ(sub_mode(), 2u);
    const Call erase = calls_to(via::kEraseWindow)[0];
    EXPECT_EQ((std::vector<u32>{erase.r7, erase.stack[0]}), (std::vector<u32>{0xFFFF, 0xFFFF})); // 0 - 1
}

} // namespace
