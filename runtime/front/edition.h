// The editions a player can start, and the start of the arcade program.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern const char ostrel_game_title[];

namespace ostrel_edition {

struct Edition {
    const char* id;
    const char* label;
};

// In the order of the chooser's rows.
extern const std::vector<Edition> games;
extern const std::vector<Edition> media;
extern const std::vector<Edition> saturn;  // when the arcade cartridge is not installed

// The names "--edition" accepts.
bool known(const char* name);
// Those names for a message: "saturn, ..., enhanced or media".
std::string known_names();

// The editions installed beside the program in base: the three games, or
// only the Saturn one without the arcade cartridge, then the media library
// when its collection lists anything.
std::vector<Edition> packaged(const std::filesystem::path& base);

// Shows the chooser window over editions until one is picked or the window is
// left; chosen views the picked id (empty when none). 0, or 2 when no window
// could be opened.
int choose(const std::vector<Edition>& editions, std::string_view& chosen);

// For a script: the chooser over the editions that argv[2..] name (all games
// without names) and the chosen id on standard output.
int choose_source(int argc, char** argv);

// Starts the arcade program with run_arguments[1..] (a trailing null is
// ignored), waits for it and returns its exit status; 2 when it is missing or
// cannot start.
int arcade(const std::filesystem::path& program_folder, const std::vector<char*>& run_arguments, bool interactive);

}  // namespace ostrel_edition
