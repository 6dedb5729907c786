// Save states during a run: "--state-in" at the start, "--state-out" files
// (timed, at a VBlank, and at the stop) written on a background thread one at
// a time, and the loads that the pause menu, practise and the kept frames ask for.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/types.h"

// Safe points exist (the game's task switching is hooked): a stop may wait for one.
void state_enable();
// Reads the state options of g_cfg; a malformed "--rewind" or "--state-at" is fatal.
void state_init();
// A "--state-at" or "--rewind" value as the command line gives it: empty when
// the run can use it, else the one line that says why not.
std::string state_option_problem(std::string_view option, const std::string& value);
// The same for a "--state-in" file, read whole into the devices before they
// start, and they are put back; host_clock: the run goes by the host's clock
// ("--realtime").
std::string state_in_problem(const std::string& path, bool host_clock);
// Loads a state file into the machine; every fault is fatal and names the file.
void state_load(const std::string& path);
// Once per device slice: player-state requests, practise waits, timed files, a waiting stop.
void state_poll();
// Asks the run to stop, after writing the "--state-out" file when one is wanted;
// returns when the stop waits for the next safe point, or, on the slave, for
// the master's next poll.
void state_stop(const char* reason);
// Loads the dump that the StateRewind just caught chose.
void state_rewind();
// At the stop: waits for a writer that is still running, and says why no
// "--state-out" file was written at the stop when none was (stuck: the game's
// code stopped coming back to its polls, where the safe moments are).
void state_finish(bool stuck = false);
// At a fatal stop, which writes no state: one line saying so when
// "--state-out" wanted a file at the stop.
void state_fatal_note();
// The writer thread's body: data to path through a temporary file.
void write_file(std::vector<u8> data, std::string path, u64 vblank);
