// The saturn command: an argument vector becomes a running machine.
#pragma once
#include "runtime/core/config.h"

// The process exit code: 2 after a command-line error, else what saturn_main
// returns (it ends the process itself once a run has started). The words have
// passed ostrel_replay::check_words, which checks the "--state-in" file; it is
// checked again only after the launcher's window, which can change the words.
int ostrel_saturn_main(int argc, char** argv);

// Writes out + "/launch.txt" with the launcher's choices, one command-line
// word a line; nothing when out is "." or the file cannot be written.
void write_launch_file(const SaturnConfig& config);

// The rules of online synchronisation; false after printing the refusal.
// When they pass, fixes the clock and, for every run but the room's creator,
// keeps the backup memory for this run alone.
bool apply_sync_rules(SaturnConfig& config);
