#include "runtime/front/edition.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_messagebox.h>
#include <SDL3/SDL_process.h>
#include <SDL3/SDL_properties.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

#include "runtime/core/stop_signal.h"

const char ostrel_game_title[] = "Ostrel Quindle Enhanced Edition";

namespace ostrel_edition {

const std::vector<Edition> games = {
    {"enhanced", "Enhanced Edition"},
    {"stv", "ST-V Arcade"},
    {"saturn", "Sega Saturn"},
};
const std::vector<Edition> media = {{"media", "Saturn disc audio"}};
const std::vector<Edition> saturn = {{"saturn", "Sega Saturn"}};

namespace {
const char* const kNames[] = {"saturn", "saturn-ilvo", "stv", "stv-ilvo", "enhanced", "media"};
} // namespace

bool known(const char* name) {
    for (const char* n : kNames)
        if (std::strcmp(name, n) == 0) return true;
    return false;
}

std::string known_names() {
    std::string text;
    for (const char* n : kNames)
        text += std::string(text.empty() ? "" : n == kNames[std::size(kNames) - 1] ? " or " : ", ") + n;
    return text;
}

int arcade(const std::filesystem::path& program_folder, const std::vector<char*>& run_arguments, bool interactive) {
    std::error_code ec;
    std::filesystem::path program = program_folder / "OstrelQuindleSTV";
    if (!std::filesystem::is_regular_file(program, ec))
        program = program_folder.parent_path() / "stv" / "OstrelQuindleSTV";
    if (!std::filesystem::is_regular_file(program, ec)) {
        const char* text = "Import the arcade cartridge and BIOS with setup and select ST-V again.";
        std::fprintf(stderr, "%s\n", text);
        if (interactive) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ostrel Quindle", text, nullptr);
        return 2;
    }
    std::string path = program.string();
    std::vector<const char*> argv = {path.c_str()};
    for (size_t i = 1; i < run_arguments.size() && run_arguments[i]; ++i) argv.push_back(run_arguments[i]);
    argv.push_back(nullptr);
    // Stopped before the run began: no run is started for it, and the status
    // is the signal's.
    if (g_stop_signal) return 0;
    // The child starts with the stop signals blocked until it catches them
    // itself: one that reaches it before (a group's) is kept, not its death.
    stop_signals_hold(true);
    SDL_Process* child = SDL_CreateProcess(argv.data(), false);
    const pid_t pid =
        child ? pid_t(SDL_GetNumberProperty(SDL_GetProcessProperties(child), SDL_PROP_PROCESS_PID_NUMBER, 0)) : 0;
    stop_signals_forward_to(int(pid));
    // The child plays the run: a stop signal sent to this program alone (a
    // supervisor's) must stop it too, with its state and replay. One that
    // came while it was being started goes on to it now.
    stop_signals_hold(false);
    if (!child) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 2;
    }
    // One caught before the child's number was known; a second is the same stop to it.
    if (g_stop_signal && pid > 0) ::kill(pid, int(g_stop_signal));
    int status = 2;
    if (!SDL_WaitProcess(child, true, &status)) status = 2;
    stop_signals_forward_to(0);
    SDL_DestroyProcess(child);
    // The status says how the child ended: its own, or 128 + the signal that killed it.
    return status < 0 && status != -255 ? 128 - status : status;
}

}  // namespace ostrel_edition

