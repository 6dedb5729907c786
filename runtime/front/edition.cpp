#include "runtime/front/edition.h"

#include <SDL3/SDL_messagebox.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

#include "runtime/core/stop_signal.h"
#include "runtime/front/command_line.h"
#include "runtime/front/session.h"

extern char** environ;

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
    const std::filesystem::path fallback = program_folder.parent_path() / "stv" / "OstrelQuindleSTV";
    if (!std::filesystem::is_regular_file(program, ec)) program = fallback;
    if (!std::filesystem::is_regular_file(program, ec)) {
        // The program itself is missing, not the player's data, which it
        // would name once started.
        const std::string text = "The arcade editions run the arcade program, and there is none at " +
                                 (program_folder / "OstrelQuindleSTV").string() + " or " + fallback.string() +
                                 "; build or install it there and select ST-V again.";
        command_line_refuse(text);
        if (interactive)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ostrel Quindle", text.c_str(), nullptr);
        return 2;
    }
    std::string path = program.string();
    std::vector<char*> argv = {path.data()};
    std::vector<std::string> line = {path};
    for (size_t i = 1; i < run_arguments.size() && run_arguments[i]; ++i) {
        argv.push_back(run_arguments[i]);
        line.emplace_back(run_arguments[i]);
    }
    argv.push_back(nullptr);
    // Stopped before the run began: no run is started for it, and the status
    // is the signal's.
    if (g_stop_signal) return 0;
    // Started by hand rather than by SDL, which closes every descriptor above
    // standard error in the child: the agent's goes on under its own number,
    // the others stay here. Standard input is the null device, as SDL gives.
    const int agent = ostrel_session::agent_descriptor(line);
    // One of this program's own (its stop signals' pipe) would reach the child
    // as one it was given. A closed one is the child's to refuse, in its words.
    if (agent >= 0 && ::fcntl(agent, F_GETFD) >= 0)
        if (std::string problem = agent_descriptor_problem(agent, std::to_string(agent)); !problem.empty())
            return command_line_refuse(problem);
    ostrel_session::close_on_exec_from_3(agent);
    if (agent >= 0) {
        const int flags = ::fcntl(agent, F_GETFD);
        if (flags >= 0) ::fcntl(agent, F_SETFD, flags & ~FD_CLOEXEC);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (agent != 0) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The child starts with the stop signals blocked until it catches them
    // itself: one that reaches it before (a group's) is kept, not its death.
    stop_signals_hold(true);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) pid = 0;
    stop_signals_forward_to(int(pid));
    // The child plays the run: a stop signal sent to this program alone (a
    // supervisor's) must stop it too, with its state and replay. One that
    // came while it was being started goes on to it now.
    stop_signals_hold(false);
    if (failed) {
        std::fprintf(stderr, "saturn: cannot start %s: %s\n", path.c_str(), std::strerror(failed));
        return 2;
    }
    // One caught before the child's number was known; a second is the same stop to it.
    if (g_stop_signal) ::kill(pid, int(g_stop_signal));
    int status = 0;
    pid_t ended;
    while ((ended = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    stop_signals_forward_to(0);
    if (ended != pid) return 2;
    // How the child ended: its own status, or 128 + the signal that killed it.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace ostrel_edition

