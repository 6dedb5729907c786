// Practise on made-up game memory: which requests start, the buttons that walk
// the front end, and what the steps write into the game as the stage starts,
// the boss is sought and the practise point is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/tools/state_dump.h"
#include "tests/tools/state/player_state_fixture.h"

using namespace statetest;

namespace {

// Saturn addresses of the game's variables.
constexpr u32 kStage = 0x06090114;
// Rank and cleared are 32-bit words, one for each player; the ship, shot, lives and bombs below
// are single bytes, indexed by player from 0.
constexpr u32 kRank1 = 0x0609011C, kRank2 = 0x06090120;
constexpr u32 kCleared1 = 0x06090128, kCleared2 = 0x06090130;
constexpr u32 kBombSetting = 0x06090143;
constexpr u32 kReadiness = 0x060C552C;
constexpr u32 kShip[2] = {0x060C5576, 0x060C5577};
constexpr u32 kShot[2] = {0x060C5572, 0x060C5573};
constexpr u32 kLives[2] = {0x060C55AC, 0x060C55AD};
constexpr u32 kBombs[2] = {0x060C55AE, 0x060C55AF};
// Player 2's flag and word each lie 0xC0 bytes after player 1's.
constexpr u32 kShipFlag[2] = {0x0607EA12, 0x0607EAD2};
constexpr u32 kShipWord[2] = {0x0607E9F6, 0x0607EAB6};
constexpr u32 kTitleChoice = 0x06094F68;
constexpr u32 kObject = 0x06070100;

// The order is stage, ship, rank, shot, bombs, lives, boss. This asks for stage 2 with the ships
// kept, rank 10, shot 1, 3 bombs, 3 lives and no boss seek.
constexpr practise::Options kPlain = {2, 0, 10, 1, 3, 3, 0};

// The steps under test form a chain through player_state::capture: begin_stage hands over to
// stage_ready, which goes on to seek_boss or ends the chain. The tests call the pointer
// themselves, in place of the machine's loop, and play the game's part by writing its variables
// between the calls.
class Practise : public PlayerStateTest {
  protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // The game's variables as a fresh machine has them, whatever an earlier test left.
        std::memset(g_wram_h + 0x70000, 0, 0x60000);
        // The clear covers 0x06070000 to 0x060CFFFF, the mode bytes among them, so play mode has
        // to be set again.
        set_mode(6, 2);
    }
    // Runs the test program to the VBlank given.
    void to_vblank(u64 v) { run(kPlainLoop, v, false); }
    // Runs one step and returns what it wrote to stderr. The pointer is passed by value, so a step
    // given as player_state::capture may replace that global while it runs.
    std::string logged(void (*step)()) {
        testing::internal::CaptureStderr();
        step();
        return testing::internal::GetCapturedStderr();
    }
    // Ship 0 means that the player is not in the game.
    void players(u32 ship1, u32 ship2) {
        st8(kShip[0], ship1);
        st8(kShip[1], ship2);
    }
};

// Pins the limits of each option: stage 1 to 6, ship 0 to 3 or 4 when the fourth is offered, rank
// 0 to 255, shot 0 to 5, lives 1 to 10, and at most 7 bombs, or 99 with stockpiling.
TEST_F(Practise, start_takes_only_options_in_range) {
    struct Case {
        const char* name;
        practise::Options options;
        bool fourth_offered, stockpile;
        bool accepted;
    };
    // From the stage 0 row on, a row differs from stage 1, ship 0, rank 0, shot 0, 3 bombs, 3
    // lives in one option, so a refusal points at that option.
    const Case cases[] = {
        {"plain", kPlain, false, false, true},
        {"stage 6, ship 3, rank 255, shot 5, 7 bombs, 10 lives",
         {6, 3, 255, 5, 7, 10, 1},
         false,
         false,
         true},
        {"stage 0", {0, 0, 0, 0, 3, 3, 0}, false, false, false},
        {"stage 7", {7, 0, 0, 0, 3, 3, 0}, false, false, false},
        {"ship 5", {1, 5, 0, 0, 3, 3, 0}, true, false, false},
        {"ship -1", {1, -1, 0, 0, 3, 3, 0}, false, false, false},
        {"ship 4 not offered", {1, 4, 0, 0, 3, 3, 0}, false, false, false},
        {"ship 4 offered", {1, 4, 0, 0, 3, 3, 0}, true, false, true},
        {"rank 256", {1, 0, 256, 0, 3, 3, 0}, false, false, false},
        {"rank -1", {1, 0, -1, 0, 3, 3, 0}, false, false, false},
        {"shot 6", {1, 0, 0, 6, 3, 3, 0}, false, false, false},
        {"lives 0", {1, 0, 0, 0, 3, 0, 0}, false, false, false},
        {"lives 11", {1, 0, 0, 0, 3, 11, 0}, false, false, false},
        {"8 bombs", {1, 0, 0, 0, 8, 3, 0}, false, false, false},
        {"8 bombs stockpiled", {1, 0, 0, 0, 8, 3, 0}, false, true, true},
        {"99 bombs stockpiled", {1, 0, 0, 0, 99, 3, 0}, false, true, true},
        {"100 bombs stockpiled", {1, 0, 0, 0, 100, 3, 0}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted row leaves phase 1 and a waiting capture behind. Without this reset the next
        // refused row could not show that a refusal changes neither.
        practise::phase = 0;
        player_state::capture = nullptr;
        roster::enabled = c.fourth_offered;
        enhanced::extend_stock = c.stockpile;
        EXPECT_EQ(practise::start(c.options), c.accepted);
        EXPECT_EQ(practise::phase, c.accepted ? 1 : 0);
        EXPECT_EQ(player_state::capture, c.accepted ? practise::begin_stage : nullptr);
        if (c.accepted) {
            // The stage stands for the whole set of options here; a refused row makes no demand on
            // what options holds.
            EXPECT_EQ(practise::options.stage, c.options.stage);
        }
    }
}

// The options are valid in each row, so the answer depends on the mode bytes, the phase, a pending
// request and the clock alone.
TEST_F(Practise, start_needs_a_place_and_a_quiet_moment) {
    struct Case {
        const char* name;
        u32 mode, sub;
        // Phase 0 is idle, 1 waits for the stage start, 2 waits for the stage to be set up, 3
        // seeks the boss and 4 is practise under way.
        int phase, pending;
        bool realtime;
        bool accepted;
    };
    // Mode 6 counts as play with sub mode 2 and is refused with sub mode 1. A second start is
    // taken in phase 1, where nothing has been written into the game yet, and refused in phases 2
    // and 3, where the steps are halfway through.
    const Case cases[] = {
        {"in play", 6, 2, 0, 0, false, true},
        {"title screen", 2, 0, 0, 0, false, true},
        {"ship select", 11, 0, 0, 0, false, true},
        {"mode 15", 15, 0, 0, 0, false, true},
        {"between stages", 6, 1, 0, 0, false, false},
        {"game over screen", 9, 0, 0, 0, false, false},
        {"again while starting: new options", 2, 0, 1, 0, false, true},
        {"while the stage loads", 6, 2, 2, 0, false, false},
        {"while the boss is sought", 6, 2, 3, 0, false, false},
        {"a request pending", 6, 2, 0, player_state::save, false, false},
        {"host-clock mode", 6, 2, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_mode(c.mode, c.sub);
        // An accepted start moves the phase to 1, so each row writes its own phase before the
        // call.
        practise::phase = c.phase;
        player_state::pending = c.pending;
        g_cfg.realtime = c.realtime;
        EXPECT_EQ(practise::start(kPlain), c.accepted);
    }
    // TearDown does not touch g_cfg, so the clock mode must be put back here or it would reach
    // later tests.
    g_cfg.realtime = false;
}

// With practise already running, a start does not queue begin_stage. It asks for a state to be
// loaded through pending and leaves practise_restart as the mark that new options are to follow.
TEST_F(Practise, new_options_while_practising_go_back_to_the_run) {
    player_state::practising = true;
    practise::phase = 4;
    // run_state is empty at this point, so the practise point is the only state that can stand for
    // the run. The two bytes are just a recognisable content.
    player_state::practise_point = {7, 7};
    practise::Options o = kPlain;
    o.stage = 5;
    ASSERT_TRUE(practise::start(o));
    EXPECT_EQ(player_state::run_state, (std::vector<u8>{7, 7}))
        << "a point taken from the run stands for the run";
    EXPECT_TRUE(practise::practise_restart);
    EXPECT_EQ(player_state::pending, player_state::retry_point);
    EXPECT_EQ(player_state::capture, nullptr);
    EXPECT_EQ(practise::options.stage, 5);

    // A run kept from the first start stays the one to go back to.
    player_state::pending = 0;
    // A run_state that is not empty must survive: had the point replaced it, the check below would
    // find {7, 7}.
    player_state::run_state = {1};
    ASSERT_TRUE(practise::start(o));
    EXPECT_EQ(player_state::run_state, (std::vector<u8>{1}));
}

// Cancelling applies to phase 1 with practise not yet running. With practising set, even phase 1
// stays as it is, and so does the waiting step.
TEST_F(Practise, cancel_only_stops_a_start_on_the_front_end) {
    struct Case {
        int phase;
        bool practising;
        int after;
    };
    const Case cases[] = {{1, false, 0}, {1, true, 1}, {2, true, 2}, {3, true, 3}, {4, true, 4}};
    for (const Case& c : cases) {
        practise::phase = c.phase;
        player_state::practising = c.practising;
        // Set for every row, whatever the phase would really have there, so that a capture dropped
        // by mistake shows.
        player_state::capture = practise::begin_stage;
        practise::cancel_wait();
        EXPECT_EQ(practise::phase, c.after) << c.phase;
        EXPECT_EQ(player_state::capture, c.after == 0 ? nullptr : practise::begin_stage) << c.phase;
    }
}

// start_buttons returns the pad bits to hold at this moment. It needs phase 1, practising off and
// a pressed part of the VBlank cycle, and gives 0 otherwise.
TEST_F(Practise, the_starter_presses_what_each_screen_needs) {
    // These are the Saturn pad's bits, with a set bit for a pressed button.
    constexpr u16 A = 0x0400, START = 0x0800, RIGHT = 0x8000, X = 0x0040;
    struct Case {
        const char* name;
        bool arcade;
        u32 mode, sub;
        i32 ship;
        u32 ship1, ship2;
        bool fourth1;
        u16 buttons;
    };
    // On ship select the starter steps RIGHT until player 1's ship is the wanted one, then presses
    // A. Ship 4 is ship 2 with the fourth flag, so wanting 2 with the flag on still gives RIGHT.
    // If player 2 holds the wanted ship, A is pressed on whatever player 1 has, and the stage
    // start swaps the two. Ship 0 leaves the choice to the player.
    const Case cases[] = {
        {"title", false, 2, 0, 0, 0, 0, false, START},
        {"title choices", false, 2, 3, 0, 0, 0, false, A},
        {"mode 4", false, 4, 0, 0, 0, 0, false, A},
        {"mode 14", false, 14, 0, 0, 0, 0, false, START},
        {"mode 15", false, 15, 0, 0, 0, 0, false, START},
        {"in play", false, 6, 2, 0, 1, 0, false, 0},
        {"ship select, the player picks", false, 11, 0, 0, 1, 0, false, 0},
        {"ship select, not there yet", false, 11, 0, 3, 1, 0, false, RIGHT},
        {"ship select, there", false, 11, 0, 3, 3, 0, false, A},
        {"ship select, player 2 has it", false, 11, 0, 2, 1, 2, false, A},
        {"ship select, fourth ship on", false, 11, 0, 4, 2, 0, true, A},
        {"ship select, the fourth ship is not ship 2", false, 11, 0, 2, 2, 0, true, RIGHT},
        {"ship select, player 1 not in yet", false, 11, 0, 3, 0, 3, false, 0},
        {"arcade title", true, 2, 0, 0, 0, 0, false, START},
        {"arcade mode 4", true, 4, 0, 0, 0, 0, false, A},
        {"arcade mode 14", true, 14, 0, 0, 0, 0, false, X},
        {"arcade mode 15", true, 15, 0, 0, 0, 0, false, 0},
        {"arcade ship select", true, 10, 0, 3, 1, 0, false, RIGHT},
        {"arcade ship select, there", true, 10, 0, 1, 1, 0, false, A},
    };
    to_vblank(32); // inside the 8 pressed VBlanks of 32
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program has to be chosen before set_mode, which picks its addresses by this flag.
        roster::arcade = c.arcade;
        set_mode(c.mode, c.sub);
        st8(c.arcade ? 0x060BD9F6 : kShip[0], c.ship1);
        st8(c.arcade ? 0x060BD9F7 : kShip[1], c.ship2);
        roster::fourth[0] = c.fourth1;
        // A value other than 0, so that the write to it shows. The starter puts the choice to 0 on
        // the Saturn title choices alone, before A confirms it; on the other screens the 2 must
        // remain.
        st8(kTitleChoice, 2);
        practise::options.ship = c.ship;
        practise::phase = 1;
        player_state::practising = false;
        EXPECT_EQ(practise::start_buttons(), c.buttons);
        EXPECT_EQ(rt::ld8(kTitleChoice), !c.arcade && c.mode == 2 && c.sub == 3 ? 0u : 2u);
        // Clears the mode bytes while roster::arcade still names this row's program.
        set_mode(0, 0);
    }
    roster::arcade = false;
    set_mode(2, 0);
    player_state::practising = true; // practise already runs: the player has the pad
    EXPECT_EQ(practise::start_buttons(), 0);
    player_state::practising = false;
    // With no start waiting, the same screen gives no buttons.
    practise::phase = 0;
    EXPECT_EQ(practise::start_buttons(), 0);
    practise::phase = 1;
    EXPECT_EQ(practise::start_buttons(), START);
    to_vblank(40); // bit 3 of the count: released
    EXPECT_EQ(practise::start_buttons(), 0);
    to_vblank(48); // bit 4
    EXPECT_EQ(practise::start_buttons(), 0);
    // A press lasts while bits 3 and 4 of the count are both clear: 32 to 39 is pressed, 40 to 63
    // released, and 64 begins the next press.
    to_vblank(64);
    EXPECT_EQ(practise::start_buttons(), START);
}

// Runs begin_stage on the ships each player may hold, and checks both how the chosen ship is dealt
// out and what is written for the new stage.
TEST_F(Practise, the_stage_start_rewrites_the_game_for_the_chosen_stage) {
    struct Case {
        const char* name;
        i32 ship;
        u32 ship1, ship2;
        bool fourth1, fourth2;
        u32 after1, after2;
        bool fourth_after1, fourth_after2;
    };
    // The chosen ship goes to player 1, or to player 2 when playing alone. If the other player has
    // it, the two trade: wanting 4 with player 1 on 3 and player 2 on 2 with the fourth flag,
    // player 1 ends on 2 with the flag and player 2 on 3 without it.
    const Case cases[] = {
        {"ships kept", 0, 1, 2, false, false, 1, 2, false, false},
        {"player 2 already on the chosen ship takes player 1's", 2, 1, 2, false, false, 2, 1, false, false},
        {"another ship", 3, 1, 2, false, false, 3, 2, false, false},
        {"the fourth ship is ship 2 to the game", 4, 1, 0, false, false, 2, 0, true, false},
        {"player 2 on the fourth ship swaps it for player 1's", 4, 3, 2, false, true, 2, 3, true, false},
        {"player 2 alone", 1, 0, 3, false, false, 0, 1, false, false},
    };
    // begin_stage does nothing while the slave is busy, so it has to be parked for the whole loop.
    ParkedSlave parked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_mode(6, 2);
        players(c.ship1, c.ship2);
        roster::fourth[0] = c.fourth1;
        roster::fourth[1] = c.fourth2;
        st8(kBombSetting, 3);
        player_state::practising = false;
        player_state::run_state = {1}; // taken at the first start only
        // Stage 4, rank 50, shot 2, 5 bombs and 2 lives, without a boss seek; just the ship
        // changes from row to row.
        practise::options = {4, c.ship, 50, 2, 5, 2, 0};
        practise::phase = 1;
        player_state::capture = practise::begin_stage;
        player_state::capture();
        EXPECT_EQ(rt::ld8(kShip[0]), c.after1);
        EXPECT_EQ(rt::ld8(kShip[1]), c.after2);
        EXPECT_EQ(roster::fourth[0], c.fourth_after1);
        EXPECT_EQ(roster::fourth[1], c.fourth_after2);
        EXPECT_EQ(player_state::run_state, std::vector<u8>{1});
        EXPECT_TRUE(player_state::practising);
        EXPECT_EQ(practise::phase, 2);
        EXPECT_EQ(practise::stage_started_at, sat_vblanks());
        // The step has queued its successor, which waits for the game to finish the set-up.
        EXPECT_EQ(player_state::capture, practise::stage_ready);
        EXPECT_EQ(rt::ld8(0x0608FFB8), 6u);
        // Sub mode 1 takes the game out of play; the tests write 2 again where the game would have
        // set the stage up.
        EXPECT_EQ(rt::ld8(0x0608FFB9), 1u);
        // The game's stage word counts from 0, so stage 4 is stored as 3.
        EXPECT_EQ(rt::ld32(kStage), 3u);
        // The chosen bombs replace the game's own setting of 3 during the set-up; stage_ready puts
        // the old setting back.
        EXPECT_EQ(rt::ld8(kBombSetting), 5u);
        // A player without a ship gets nothing. The lives byte holds one less than the lives asked
        // for, so 2 lives are stored as 1.
        for (int p = 0; p < 2; p++) {
            bool there = rt::ld8(kShip[p]) != 0;
            EXPECT_EQ(rt::ld8(kShot[p]), there ? 2u : 0u) << p;
            EXPECT_EQ(rt::ld8(kBombs[p]), there ? 5u : 0u) << p;
            EXPECT_EQ(rt::ld8(kLives[p]), there ? 1u : 0u) << p;
            // The next row may have this player absent and expects 0 there, so this row's values
            // must not remain.
            st8(kShot[p], 0);
            st8(kBombs[p], 0);
            st8(kLives[p], 0);
        }
    }
}

// The game's variables by program: the Saturn column and the arcade one.
struct Column {
    const char* name;
    bool arcade;
    u32 mode, stage, bomb_setting, readiness;
    u32 ship[2], shot[2], lives[2], bombs[2], rank[2], cleared[2], ship_flag[2], ship_word[2];
    // The arcade list has four modes and ends in 0; the Saturn list fills all five places and has
    // no end mark.
    u32 front_end_modes[5]; // 0 ends the list
};
const Column kColumns[] = {
    {"saturn", false, 0x0608FFB8, kStage, kBombSetting, kReadiness, {kShip[0], kShip[1]}, {kShot[0], kShot[1]},
     {kLives[0], kLives[1]}, {kBombs[0], kBombs[1]}, {kRank1, kRank2}, {kCleared1, kCleared2},
     {kShipFlag[0], kShipFlag[1]}, {kShipWord[0], kShipWord[1]}, {2, 4, 11, 14, 15}},
    {"arcade", true, 0x0608DA80, 0x0608DB98, 0x0608DBDF, 0x060BD9A8, {0x060BD9F6, 0x060BD9F7},
     {0x060BD9F2, 0x060BD9F3}, {0x060BDA28, 0x060BDA29}, {0x060BDA2A, 0x060BDA2B}, {0x0608DBA0, 0x0608DBA4},
     {0x0608DBAC, 0x0608DBB4}, {0x0607C4DA, 0x0607C59A}, {0x0607C4BE, 0x0607C57E}, {2, 4, 10, 14, 0}},
};

// Takes the whole chain, from begin_stage through the boss seek, once for each program. A step
// that used the other program's address would leave the expected variable at its old value.
TEST_F(Practise, each_program_s_steps_read_and_write_its_own_game_variables) {
    ParkedSlave parked;
    for (const Column& c : kColumns) {
        SCOPED_TRACE(c.name);
        // Memory is cleared between the programs, so that nothing written in the first pass can
        // satisfy a check in the second.
        std::memset(g_wram_h + 0x70000, 0, 0x60000);
        roster::arcade = c.arcade;
        for (u32 mode = 0; mode < 20; mode++) {
            set_mode(mode, 0);
            // The search also finds mode 0 in the arcade list, where 0 is the end mark, so the
            // check below rules out mode 0 itself.
            bool listed = std::find(std::begin(c.front_end_modes), std::end(c.front_end_modes), mode) !=
                          std::end(c.front_end_modes);
            EXPECT_EQ(practise::front_end(), mode != 0 && listed) << mode;
        }
        set_mode(6, 2);
        st8(c.ship[0], 1);
        st8(c.ship[1], 3);
        st8(c.bomb_setting, 4);
        player_state::practising = false;
        player_state::run_state = {1};
        // Stage 3, ships kept, rank 60, shot 2, 5 bombs, 3 lives, and the boss seek on.
        practise::options = {3, 0, 60, 2, 5, 3, 1};
        practise::phase = 1;
        practise::begin_stage();
        EXPECT_EQ(rt::ld8(c.mode), 6u);
        EXPECT_EQ(rt::ld8(c.mode + 1), 1u);
        EXPECT_EQ(rt::ld32(c.stage), 2u);
        EXPECT_EQ(rt::ld8(c.bomb_setting), 5u);
        for (int p = 0; p < 2; p++) {
            EXPECT_EQ(rt::ld8(c.shot[p]), 2u) << p;
            EXPECT_EQ(rt::ld8(c.bombs[p]), 5u) << p;
            EXPECT_EQ(rt::ld8(c.lives[p]), 2u) << p;
        }

        // The game sets the stage up; the boss seek starts from the ready stage.
        set_mode(6, 2);
        // capture is now stage_ready. Play mode and the right stage are not enough while the
        // readiness word is still 0.
        player_state::capture();
        EXPECT_EQ(practise::phase, 2) << "the stage is not set up yet";
        st32(c.readiness, 2);
        player_state::capture();
        // The setting saved by begin_stage is back, though the stage was set up with 5.
        EXPECT_EQ(rt::ld8(c.bomb_setting), 4u);
        EXPECT_EQ(practise::phase, 3);
        for (int p = 0; p < 2; p++) {
            // Values other than 0, so that the end of the boss seek has something to clear.
            st16(c.ship_word[p], 7);
            st32(c.cleared[p], 9);
            EXPECT_EQ(rt::ld8(c.ship_flag[p]), 2u) << p;
        }
        // Stands in for the announcement hook, which has its own test; the next call is seek_boss.
        practise::boss_announced = true;
        testing::internal::CaptureStderr();
        player_state::capture();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(practise::phase, 4);
        // The end of the seek removes the flag of 2 that it had put on the ships, then starts the
        // section: rank as chosen, the cleared words at 0.
        for (int p = 0; p < 2; p++) {
            EXPECT_EQ(rt::ld8(c.ship_flag[p]), 0u) << p;
            EXPECT_EQ(rt::ld16(c.ship_word[p]), 0u) << p;
            EXPECT_EQ(rt::ld32(c.rank[p]), 60u) << p;
            EXPECT_EQ(rt::ld32(c.cleared[p]), 0u) << p;
        }
        EXPECT_EQ(practise::section_stage, 2u);
        player_state::practising = false;
        practise::phase = 0;
    }
}

// run_state starts empty here, so the first begin_stage has to save the machine. A step that finds
// the moment unfit leaves capture in place, and the same pointer is simply called again.
TEST_F(Practise, the_first_stage_start_keeps_the_run_and_waits_for_a_safe_moment) {
    practise::options = kPlain;
    practise::phase = 1;
    player_state::capture = practise::begin_stage;
    player_state::capture(); // the slave CPU is busy
    EXPECT_EQ(practise::phase, 1);
    ParkedSlave parked;
    set_mode(2, 0);
    player_state::capture(); // not in play yet
    EXPECT_EQ(practise::phase, 1);
    set_mode(6, 2);
    // Marks the machine just before the save. The counter is zeroed afterwards, so 4321 can come
    // back only from the saved state.
    st32(kCounter, 4321);
    player_state::capture();
    EXPECT_EQ(practise::phase, 2);
    ASSERT_FALSE(player_state::run_state.empty());
    EXPECT_FALSE(player_state::serializing);
    st32(kCounter, 0);
    load(player_state::run_state);
    EXPECT_EQ(rt::ld32(kCounter), 4321u) << "the run is the machine before the stage start";
    // begin_stage writes sub mode 1; finding 2 after the load shows that the state was saved
    // before that write.
    EXPECT_EQ(rt::ld8(0x0608FFB9), 2u);
}

// Asks for 30 bombs: the game's byte takes 9 and the reserve the other 21, for each player.
TEST_F(Practise, stockpiled_bombs_go_beyond_the_game_counter_and_the_setting_comes_back) {
    ParkedSlave parked;
    // Both flags are set, so that the bombs beyond the byte have a reserve to go to.
    enhanced::active = enhanced::extend_stock = true;
    players(1, 2);
    st8(kBombSetting, 4);
    player_state::run_state = {1};
    practise::options = {3, 0, 9, 1, 30, 3, 0};
    practise::phase = 1;
    practise::begin_stage();
    EXPECT_EQ(rt::ld8(kBombSetting), 9u) << "at most what the game's byte holds";
    for (int p = 0; p < 2; p++) {
        EXPECT_EQ(rt::ld8(kBombs[p]), 9u);
        EXPECT_EQ(enhanced::reserve[p], 21);
    }
    // The game sets the stage up, then the stage is ready.
    set_mode(6, 2);
    // begin_stage has already written the right stage, so the readiness word is what holds this
    // call back.
    player_state::capture();
    EXPECT_EQ(practise::phase, 2) << "not ready yet";
    st32(kReadiness, 2);
    // Now the readiness word is right and the stage is not: options ask for stage 3, stored as 2.
    // Both must fit before the chain goes on.
    st32(kStage, 1);
    player_state::capture();
    EXPECT_EQ(practise::phase, 2) << "another stage";
    st32(kStage, 2);
    std::string log = logged(player_state::capture);
    EXPECT_EQ(rt::ld8(kBombSetting), 4u);
    // Without a boss seek the chain goes from phase 2 straight to 4.
    EXPECT_EQ(practise::phase, 4);
    // The reserve must survive the step that puts the game's bomb setting back.
    EXPECT_EQ(enhanced::reserve[0], 21);
    // The space before the line end is part of the message; the boss seek's text has its word
    // before it.
    EXPECT_NE(log.find("Practising stage 3 \n"), std::string::npos) << log;
}

// Enters the chain at stage_ready without begin_stage, so the shot and lives found below come from
// this step itself.
TEST_F(Practise, a_section_start_sets_rank_and_keeps_the_practise_point) {
    ParkedSlave parked;
    players(1, 0);
    practise::options = {2, 0, 77, 3, 2, 4, 0};
    practise::phase = 2;
    st32(kStage, 1);
    // The step accepts 5 here as it accepts 2 in the other tests, so readiness is not tied to one
    // exact value.
    st32(kReadiness, 5);
    st32(kCleared1, 111);
    st32(kCleared2, 222);
    player_state::capture = practise::stage_ready;
    std::string log = logged(player_state::capture);
    EXPECT_EQ(rt::ld32(kRank1), 77u);
    // Player 2 has no ship in this test, yet both rank words and both cleared words are written.
    EXPECT_EQ(rt::ld32(kRank2), 77u);
    EXPECT_EQ(rt::ld32(kCleared1), 0u);
    EXPECT_EQ(rt::ld32(kCleared2), 0u);
    EXPECT_EQ(rt::ld8(kShot[0]), 3u);
    EXPECT_EQ(rt::ld8(kLives[0]), 3u);
    EXPECT_EQ(practise::section_stage, 1u);
    EXPECT_EQ(practise::phase, 4);
    // No step follows, since the section has begun; the practise point kept now is the state a
    // retry goes back to.
    EXPECT_EQ(player_state::capture, nullptr);
    EXPECT_FALSE(player_state::practise_point.empty());
    EXPECT_NE(log.find("Practising stage 2 \n"), std::string::npos) << log;
}

TEST_F(Practise, marking_a_section_takes_the_stage_word_of_each_program) {
    struct Case {
        bool arcade;
        u32 stage;
    } const cases[] = {{false, kStage}, {true, 0x0608DB98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arcade ? "arcade" : "Saturn");
        roster::arcade = c.arcade;
        // Both programs' stage words get 1 and then this case's word gets 4, so reading the wrong
        // one would give 1.
        st32(kStage, 1);
        st32(0x0608DB98, 1);
        st32(c.stage, 4);
        practise::phase = 0;
        practise::mark_section();
        EXPECT_EQ(practise::section_stage, 4u);
        EXPECT_EQ(practise::phase, 4);
    }
    roster::arcade = false;
}

// Covers the seek from its start to its end, with the announcement arriving through the hook on
// the game's routine.
TEST_F(Practise, the_boss_seek_runs_until_the_announcement) {
    ParkedSlave parked;
    players(1, 2);
    practise::options = {5, 0, 0, 0, 3, 3, 1};
    practise::phase = 2;
    st32(kStage, 4);
    st32(kReadiness, 2);
    player_state::capture = practise::stage_ready;
    player_state::capture();
    EXPECT_EQ(practise::phase, 3);
    EXPECT_EQ(player_state::capture, practise::seek_boss);
    // While the seek runs, both ships carry flag 2 and their word stays at 0.
    for (int p = 0; p < 2; p++) {
        EXPECT_EQ(rt::ld8(kShipFlag[p]), 2u);
        EXPECT_EQ(rt::ld16(kShipWord[p]), 0u);
    }

    struct Announcement {
        int phase;
        u32 kind;  // byte +2
        u32 which; // halfword +0x70
        bool boss;
    };
    // The last row alone counts as the boss: phase 3, kind 1 and which 1. The rows before it miss
    // by kind, by which, or by coming in phase 2, and must leave boss_announced false.
    const Announcement seen[] = {{3, 2, 1, false}, {3, 1, 2, false}, {2, 0, 1, false}, {3, 1, 1, true}};
    // The hooks have to be in place before sh2_hook is called, or no row could set boss_announced.
    practise::attach_hooks();
    for (const Announcement& a : seen) {
        practise::boss_announced = false;
        practise::phase = a.phase;
        st8(kObject + 2, a.kind);
        st16(kObject + 0x70, a.which);
        SH2Context ctx{};
        // The hook finds the announced object through r4, the register for a routine's first
        // argument in the SH calling convention.
        ctx.r[4] = kObject;
        sh2_hook(ctx, 0x060372B4); // the announcement routine's entry
        EXPECT_EQ(practise::boss_announced, a.boss) << a.kind << " " << a.which;
    }
    practise::phase = 3;
    st16(kShipWord[0], 9);
    // boss_announced is still true from the last row, so this call of seek_boss ends the search.
    std::string log = logged(player_state::capture);
    EXPECT_EQ(rt::ld8(kShipFlag[0]), 0u);
    EXPECT_EQ(rt::ld8(kShipFlag[1]), 0u);
    EXPECT_EQ(rt::ld16(kShipWord[0]), 0u);
    EXPECT_EQ(practise::phase, 4);
    EXPECT_NE(log.find("Practising stage 5 boss \n"), std::string::npos) << log;
}

// Protection begins with the accepted start, in phase 1, before a single game variable has
// changed. Cancelling that start lifts it again, since the run was never touched.
TEST_F(Practise, scores_are_protected_from_the_first_practise_step) {
    EXPECT_FALSE(player_state::protect_scores());
    ASSERT_TRUE(practise::start(kPlain));
    EXPECT_TRUE(player_state::protect_scores());
    practise::cancel_wait();
    EXPECT_FALSE(player_state::protect_scores());
}

} // namespace
