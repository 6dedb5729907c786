// An Xvfb server of a test's own, for tests that open real windows.
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/default_signals.h"
#include "tests/support/wait.h"

extern char** environ;

// A server on the first free display number, stopped with the object; start()
// points DISPLAY at it. By default the server does not start over when its
// last client leaves: a window opened just after another closed would
// otherwise meet a server in the middle of its reset and find no display. A
// test that types into whole programs from outside (xdotool) keeps the
// resetting server: on one that keeps running, its typed keys miss.
class Xvfb {
  public:
    enum Idle { keeps_running, starts_over };
    explicit Xvfb(Idle idle = keeps_running) : keep_(idle == keeps_running) {}
    bool start() {
        if (parents_server()) return true;
        const char* binary = "/usr/bin/Xvfb";
        if (access(binary, X_OK) != 0) return false;
        for (int n = 91; n < 160; n++) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            std::string display = ":" + std::to_string(n);
            const char* argv[] = {binary,         display.c_str(), "-screen", "0",
                                  "1280x1024x24", "-nolisten",     "tcp",     keep_ ? "-noreset" : nullptr,
                                  nullptr};
            // It is ended by SIGTERM.
            posix_spawnattr_t attributes;
            posix_spawnattr_init(&attributes);
            default_stop_signals(attributes);
            const int spawned =
                posix_spawn(&pid_, binary, nullptr, &attributes, const_cast<char**>(argv), environ);
            posix_spawnattr_destroy(&attributes);
            if (spawned != 0) return false;
            wait_until([&] {
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1; // lost the race for that number
                return pid_ < 0 || std::filesystem::exists(socket);
            });
            if (pid_ < 0) continue;
            if (!std::filesystem::exists(socket)) return false;
            // Another test may have started a server on the same number at
            // the same moment: the lock file names the one that won.
            if (lock_owner(lock) != pid_) {
                kill(pid_, SIGTERM);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
                continue;
            }
            setenv("DISPLAY", display.c_str(), 1);
            setenv(kShared, (std::to_string(getpid()) + " " + display).c_str(), 1);
            return true;
        }
        return false;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            unsetenv(kShared);
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    // The environment's "PID DISPLAY" of the server a process started.
    static constexpr const char* kShared = "OSTREL_TEST_XVFB";
    // A death test's child runs its test again from the start, and takes the
    // server of the process it is a child of rather than start one that no
    // one would stop.
    static bool parents_server() {
        const char* shared = std::getenv(kShared);
        if (!shared) return false;
        std::istringstream in(shared);
        long owner = -1;
        std::string display;
        in >> owner >> display;
        if (owner == long(getpid()) || display.size() < 2) return false;
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + display.substr(1))) return false;
        setenv("DISPLAY", display.c_str(), 1);
        return true;
    }
    static pid_t lock_owner(const std::string& lock) {
        std::ifstream in(lock);
        long pid = -1;
        in >> pid;
        return pid_t(pid);
    }
    bool keep_;
    pid_t pid_ = -1;
};
