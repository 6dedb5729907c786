// The disc search and the replay layer between the program entry and the
// saturn command.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/types.h"

// The cue sheet of the player's Saturn disc in the base folder, empty when none.
std::filesystem::path find_disc(const std::filesystem::path& base_folder);

// Setup's data folder, where it keeps the game data it imports and from which
// it starts the games (SDL's preference folder, made when missing); empty
// when SDL gives none.
std::filesystem::path ostrel_setup_folder();
// The game programs look for their data in their own folder, not in setup's:
// the sentence that tells a player how to play the data setup imported, with
// the option that names file (a path below setup's data folder) and a space
// in front; empty without a data folder.
std::string ostrel_setup_hint(const char* option, const std::filesystem::path& file);

// Takes the stop signals for the whole process: the game programs' entry
// calls it first. SDL is told to install no handlers of its own, which would
// turn the signals into a window close.
void ostrel_take_stop_signals();
// The status a program ends with when it returns (a run that reached its
// polls ends in its stop sequence instead): a refusal's own status, which its
// line tells, even when a stop signal came meanwhile; 128 + the signal when
// one ended what would have ended with 0 (a window closed for it, a run not
// started for it).
int ostrel_exit_status(int status);

// Runs a game: the ship folder, the replay layer, then the saturn command.
// arguments (element 0 the program) is edited in place; returns the exit status.
int ostrel_run_game(std::vector<char*>& arguments, bool arcade, bool legacy, bool accurate_drive);

namespace ostrel_replay {
// The VBlank limit of a recording without a smaller "--vblanks".
constexpr u64 kRecordingLimit = 1296000;
// The emulated clock's start in every replay run.
constexpr const char* kReplayClock = "1997-01-28T12:00:00";

// Everything of ostrel_run_game before the saturn command: loads the ship
// files, sets the replay state and checks and completes the arguments (a null
// terminator is appended). Throws a std::exception carrying one sentence.
void prepare_run(std::vector<char*>& arguments, bool arcade, bool legacy, bool accurate_drive);

// Reads the run's words (element 0 the program) as the run will, without the
// words of the replay layer, so that a mistake in them is told before any
// game data is looked for: 0, or 2 after the message.
int check_words(const std::vector<char*>& words);
}  // namespace ostrel_replay
