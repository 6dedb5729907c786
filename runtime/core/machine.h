// The emulated machine's run: start-up, the dispatch loop on the master and
// the stop sequence.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/types.h"

struct SaturnConfig;

// Runs the machine; returns 2 when it cannot be started, else ends the process itself.
int saturn_main(const SaturnConfig& config);

// The steps of saturn_main that every program shares: the run settings from
// config, then the master, video, sound, CD block and on-chip resets.
void machine_configure(const SaturnConfig& config);
void machine_start_devices();
// With "--agent": false, after saying why, when its descriptor is not a
// connected stream socket.
bool machine_agent_ready();
// Starts the achievements engine on the program's table under title; false,
// after printing the refusal, when it refuses a definition.
bool machine_start_achievements(const char* title);
// Writes the program's battery-backed memory at the stop.
void machine_save_memory();

// The dispatch loop from pc until the run stops (RunStop or the program-start limit).
void machine_loop(u32 pc, bool tasks);
// From the booted program's first PC: the game tasks, the stall watchdog, the
// dispatch loop and the stop sequence, which ends the process.
[[noreturn]] void machine_run(u32 pc);

// Set once the run's one stop has begun, by whichever came first of the
// master's stop sequence, the watchdog's and a fatal error.
extern std::atomic<bool> g_stopping;
// Makes the stop the calling thread begins the run's one stop. Once another
// thread's stop has begun, waits there for good for that stop to end the
// process; a stop that fails inside itself, on its own thread, goes on.
void machine_claim_stop();
// At the stop: writes the replay being recorded ("--record-replay"), once,
// ending at the VBlank the run reached, with the one it was in when its code
// stopped on a fatal error; false, after its line, when it cannot be written.
bool machine_write_replay(bool fatal);
// The stop sequence of a run whose game code no longer comes back to its
// polls, on the master or on the slave (at pc, pr), for the watchdog's thread
// once the master is held out of its devices: the stop line for reason and
// whatever does not depend on the stuck game code; no state.
[[noreturn]] void machine_stop_stuck(const char* reason, bool slave, u32 pc, u32 pr);

// "--write", "--cheat" and "--progress-keep": parsed at the start, applied by the device slice.
struct MemoryWrite {
    u64 vblank;
    u32 address;
    std::vector<u8> bytes;
};
void parse_writes(const std::string& list);
// The refusal of the first bad entry of a "--write", "--cheat",
// "--progress-keep" or "--peek" list, empty when every entry is good.
std::string memory_list_problem(std::string_view option, const std::string& list);
void parse_cheats(const std::string& list);
void reset_write_cursor();
void apply_writes(u64 vblank);
void apply_cheats(u64 vblank);
void peek(const std::string& list);

// How the run ends: the pause menu's session action and the edition switch.
namespace ostrel_session {
extern int action;             // 0 normal end; 80 restart, 81 other edition, 82 arcade/Enhanced
extern int (*relaunch)(int);   // set by the session supervisor
int exit_code();
}  // namespace ostrel_session
