// Player save slots and practise: the flags the machine and the devices read,
// and what the pause menu, the shortcuts and the game's safe points ask of them.
#pragma once
#include <string>
#include <vector>

#include "runtime/core/types.h"

struct SH2Context;

namespace player_state {
extern bool practising;   // a practise session is running
extern bool restoring;    // a player-state load is under way
extern bool serializing;  // a slot or practise-point state is being written
extern bool ilvo_variant; // the Saturn fourth-ship conversion runs
// Set by a player-state load: the main loop resumes the game-state dispatcher
// (resume_scene), which continues at its frame-loop top (resume_combat).
extern bool resume_scene;
extern bool resume_combat;

// Actions of request().
enum Action : int { save = 1, load = 2, practise_here = 3, retry_point = 4, finish_practise = 5 };

// The request being served (an Action, 0 none) and when it was made; a load is
// served by the save-state poll, a capture by the game's own safe point through
// capture (empty when no capture waits).
extern int pending;
extern void (*capture)();
extern i32 served_slot;
extern u64 request_vblank;
// The dumps a load can go back to: a slot file's, the practise point, the run
// that practise interrupted.
extern std::vector<u8> slot_state;
extern std::vector<u8> practise_point;
extern std::vector<u8> run_state;
// At the poll that would serve a slot's load: whether this build reads the
// slot whole, tried on the machine and put back (wait while the slave CPU is
// at work, which keeps the machine from being copied). A refused slot is
// dropped with the ordinary refusal notice and the run goes on.
enum class SlotCheck { wait, refused, loads };
SlotCheck check_slot();
// After a player-state load: the PC at which the game goes on.
u32 resume_game();

// Save slots and practise can be used now: not in online synchronised play,
// host-clock mode or while a replay is recorded or played back.
bool available();
// The game is in play, so a save point can be captured.
bool can_capture();
// Slot 0-99 holds a file.
bool occupied(int slot);
// Scores reached now must not reach the backup memory or cabinet memory file.
bool protect_scores();
// True when accepted; a refusal the player should hear of shows its own notice.
bool request(int action, int slot);

// Where slot's file lives: empty when there is no data folder.
std::string slot_path(int slot);
// The first line of every slot file of this edition and build.
std::string signature();
// Installed in capture for a save or a practise point; waits for a moment in play.
void capture_here();
// The log line and, unless headless, the on-screen notice.
void notice(const std::string& title, const char* text);

// Connects the backup memory and the pads to these functions.
void attach();
} // namespace player_state

namespace practise {
struct Options {
    i32 stage = 1;      // 1-6
    i32 ship = 1;       // 0 keeps the ships, 1-3 the game's, 4 the fourth
    i32 rank = 0;       // starting rank 0-255
    i32 shot_power = 0; // 0-5
    i32 bombs = 3;      // 0-7, or 0-99 with bomb stockpiling
    i32 lives = 3;      // 1-10
    u8 boss = 0;        // start at the boss
};

// 0 idle, 1 walking the front-end screens, 2 waiting for the stage, 3 seeking
// the boss, 4 practising a section.
extern int phase;
// The options of the practise in progress.
extern Options options;
// After a practised section: repeat it (true) or continue the run.
extern bool repeat_section;
// Set by the game's announcement routine while the boss is sought.
extern bool boss_announced;
// New options while practising: the next load goes back to the run's start.
extern bool practise_restart;
// The game's stage number when the practise point was taken.
extern u32 section_stage;
// When the chosen stage was started (phase 2); the waits count from it.
extern u64 stage_started_at;
// The game's stage number word now.
u32 stage_number();

// False when refused (the menu then stays open).
bool start(const Options& options);
void cancel_wait();
// The game shows one of its front-end screens, where a practise can start.
bool front_end();
// The pad buttons the starter presses for player 1 this VBlank.
u16 start_buttons();

// The steps that run in turn as player_state::capture.
void begin_stage();
void stage_ready();
void seek_boss();
void equip_players();
void capture_section();
// Makes the current stage the practised section (nothing calls it yet).
void mark_section();

// On entry of the game's announcement routine (r4: its object).
void announcement(SH2Context& ctx, u32 address);
// The hook points above, in the hook table once per process.
void attach_hooks();
} // namespace practise

namespace player_state_test {
// Lets a test load a slot again as if none had been loaded in this process.
void forget_loaded_slot();
} // namespace player_state_test
