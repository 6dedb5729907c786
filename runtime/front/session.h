// Sessions: the command line this process runs and the other edition's, so a
// restart or an edition switch can replace the process with the new program,
// carrying the way back behind "--return-game".
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/machine.h"

namespace ostrel_session {

enum Action : int {
    none = 0,
    restart = 80,
    other_edition = 81,
    toggle_enhanced = 82,
};

extern std::vector<std::string> current;
extern std::vector<std::string> other;
extern bool current_arcade;
extern bool other_installed;
extern bool other_enhanced;
// The running executable, resolved once at start; a restart runs this file
// rather than whatever argv[0] names.
extern std::string self_program;

// Resolves self_program from /proc/self/exe (argv0 made absolute when that fails).
void resolve_self(const char* argv0);

void supervise(int argc, char** argv, bool current_arcade, const std::filesystem::path& base_folder,
               const std::string& edition_name);
std::vector<std::string> other_game(const std::vector<std::string>& command_line, bool current_arcade,
                                    const std::filesystem::path& base_folder);
// Replaces the process; returns 2 only when that fails.
int replace_game(int action);
void change_game(int action, bool current_arcade);
// Removes the options that must not survive a restart, with their values.
void fresh_boot(std::vector<std::string>& command_line);
std::string utf8(const std::filesystem::path& path);
std::filesystem::path program_directory(const std::filesystem::path& path);

// Marks every descriptor from 3 up close-on-exec except keep (negative: none).
void close_on_exec_from_3(int keep);
// The descriptor the "--agent" of a command line (program first) names, -1 for none.
int agent_descriptor(const std::vector<std::string>& command_line);

}  // namespace ostrel_session
