// The pad read against real key state: keys held through xdotool on a private
// Xvfb server, read by SDL's keyboard state as a player's keys are.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/host/events.h"
#include "runtime/host/pads.h"
#include "runtime/host/window.h"
#include "tests/support/default_signals.h"
#include "tests/support/wait.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the program without waiting for it and returns its pid, or -1 when it could not be
// started. posix_spawn does not search PATH, so args[0] has to be a full path. The caller must
// reap the child with waitpid, as run does at once and start_xvfb does when a server ends.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    // The server is ended by SIGTERM.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    default_stop_signals(attributes);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return spawned == 0 ? pid : -1;
}

int run(const std::vector<std::string>& args) {
    pid_t pid = spawn(args);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status and counts as -1, so xdotool() reports it as
    // failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t g_server = -1;
std::string g_window; // X11 window number, for xdotool
bool g_ready = false;

// A display number nobody uses, and a server that is really ours on it.
bool start_xvfb() {
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xdotool", X_OK) != 0) return false;
    for (int n = 171; n < 230; n++) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (fs::exists(socket) || fs::exists(lock)) continue;
        std::string display = ":" + std::to_string(n);
        g_server = spawn({"/usr/bin/Xvfb", display, "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        if (g_server < 0) return false;
        bool ended = false;
        // The wait ends on whichever comes first, the server's exit or its socket. The waitpid
        // here also reaps an exited server, so its pid must not be signalled or waited for
        // afterwards.
        wait_until([&] {
            ended = waitpid(g_server, nullptr, WNOHANG) == g_server;
            return ended || fs::exists(socket);
        });
        if (ended) { // lost the race for that number
            g_server = -1;
            continue;
        }
        // The lock file holds the pid of the server that owns the display. A socket alone could
        // belong to another server that took the number in the meantime, so both are checked.
        long owner = -1;
        std::ifstream(lock) >> owner;
        if (fs::exists(socket) && owner == g_server) {
            // Set before SDL opens its x11 window; the xdotool children inherit it through
            // environ.
            setenv("DISPLAY", display.c_str(), 1);
            return true;
        }
        kill(g_server, SIGTERM);
        waitpid(g_server, nullptr, 0);
        g_server = -1;
    }
    return false;
}

// Key events come from another process through the X server, so one poll could be too early.
// Thirty rounds with 2 ms pauses give them at least 60 ms to arrive.
void pump() {
    for (int i = 0; i < 30; i++) {
        events();
        SDL_Delay(2);
    }
}

bool xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"/usr/bin/xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    return run(all) == 0;
}

class KeyboardState : public testing::Test {
  protected:
    // One server and window for the program, the server stopped at its end:
    // the host keeps its window between runs of the suite.
    static void SetUpTestSuite() {
        // Set before the first attempt, so a failed setup is not tried again: g_ready stays false
        // and each test skips.
        static bool tried = false;
        if (tried) return;
        tried = true;
        if (!start_xvfb()) return;
        std::atexit([] {
            kill(g_server, SIGTERM);
            waitpid(g_server, nullptr, 0);
        });
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        SaturnConfig config;
        config.settings = "-";
        config.scale = 1;
        if (!host_window(config)) return;
        g_window = std::to_string(SDL_GetNumberProperty(SDL_GetWindowProperties(host_sdl_window()),
                                                        SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
        pump();
        // SDL keeps key state for the window with the focus, so the tests are ready only once
        // xdotool reports the focus change done.
        g_ready = xdotool({"windowfocus", "--sync", g_window});
        pump();
    }
    void SetUp() override {
        if (!g_ready) GTEST_SKIP() << "no Xvfb server, xdotool or window";
        g_cfg = SaturnConfig{};
        std::fill(std::begin(release_mask), std::end(release_mask), u16(0));
    }
    // Holds the keys, reads the pads, lets go.
    static u16 read_holding(const std::vector<std::string>& keys) {
        for (const std::string& k : keys)
            xdotool({"keydown", "--window", g_window, k});
        pump();
        read_pads();
        u16 word = host_pad(0);
        // Released in reverse order, so that with Alt_L and Return the modifier outlasts the key
        // and Return is never down alone.
        for (auto k = keys.rbegin(); k != keys.rend(); ++k)
            xdotool({"keyup", "--window", g_window, *k});
        pump();
        return word;
    }
};

TEST_F(KeyboardState, return_presses_start_but_alt_return_does_not) {
    EXPECT_EQ(read_holding({"Return"}), 0x0800);
    EXPECT_EQ(read_holding({"Alt_L", "Return"}) & 0x0800, 0);
    // With everything released, a fresh read must leave no button behind.
    read_pads();
    EXPECT_EQ(host_pad(0), 0);
}

TEST_F(KeyboardState, opposite_keys_cancel) {
    EXPECT_EQ(read_holding({"Right"}), 0x8000);
    // Right (0x8000) and Left drop out together, which leaves only Up, 0x1000.
    EXPECT_EQ(read_holding({"Right", "Left", "Up"}), 0x1000);
}

} // namespace
