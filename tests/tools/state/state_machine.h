// A small machine for the save-state tests: the devices started as the run
// starts them, and a test program whose one task switches to itself once per
// VBlank, so that every VBlank has a safe point.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/types.h"

namespace statetest {

inline constexpr u32 kEntry = 0x06004000;     // sets up the task, then the frame loop
inline constexpr u32 kFrame = 0x06004100;     // one VBlank of work, then a task switch
inline constexpr u32 kPlainLoop = 0x06004200; // the same work without task switches
inline constexpr u32 kSlaveIdle = 0x06004300; // the slave's entry: waits on its FRT flag
inline constexpr u32 kGameMain = 0x06007A84;  // where a player-state load goes on
inline constexpr u32 kCounter = 0x06070000;   // frames the program has run, in work RAM

// Called by the program at each VBlank it sees, with the VBlank count.
extern std::function<void(u64)> each_frame;
// Set when a player-state load went on at kGameMain.
extern bool resumed_at_game_main;
// The program stops when it sees this VBlank (run sets it).
extern u64 stop_vblank;

// Starts the devices (headless, no backup file, no disc unless cue is given)
// and activates the test program; tasks hooked when asked for.
void start(const std::string& cue = "", bool tasks = true);
// Runs the machine loop from pc until the program sees VBlank stop_at.
void run(u32 pc, u64 stop_at, bool tasks = true);
// The parts of a dump, in file order, and a dump made of such parts.
struct Part {
    std::string name;
    std::vector<u8> payload;
};
std::vector<Part> parts_of(const std::vector<u8>& dump);
std::vector<u8> dump_of(const std::vector<Part>& parts);
// One save-state poll, its log kept: true when it threw the rewind that
// serves a load.
bool poll_rewinds(std::string& log);

} // namespace statetest
