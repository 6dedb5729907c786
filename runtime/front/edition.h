// The editions a player can start, and the start of the arcade program.
#pragma once
#include <filesystem>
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

// Starts the arcade program with run_arguments[1..] (a trailing null is
// ignored), waits for it and returns its exit status; 2 when it is missing or
// cannot start.
int arcade(const std::filesystem::path& program_folder, const std::vector<char*>& run_arguments, bool interactive);

}  // namespace ostrel_edition
