// The stop signals at their default handling in the process a test sends one
// to. A suite started under "nohup" inherits SIGHUP ignored, one started as a
// script's background job SIGINT ignored, and a job runner may ignore more;
// the programs keep an ignored hang-up ignored, as nohup asks, and SDL takes
// only a signal it finds at its default. A signal the test sends would then
// be lost and the test would wait for ever, so the test sets the handling
// itself, in that process, whatever it inherited.
#pragma once
#include <signal.h>
#include <spawn.h>

inline constexpr int kTestStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// In this process, or in a child between fork and exec (sigaction alone).
inline void default_stop_signals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kTestStopSignals)
        sigaction(s, &action, nullptr);
}

// For a child started by posix_spawn, beside the flags the attributes hold.
inline void default_stop_signals(posix_spawnattr_t& attributes) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kTestStopSignals)
        sigaddset(&set, s);
    posix_spawnattr_setsigdefault(&attributes, &set);
    short flags = 0;
    posix_spawnattr_getflags(&attributes, &flags);
    posix_spawnattr_setflags(&attributes, short(flags | POSIX_SPAWN_SETSIGDEF));
}

// In the test's own process for a scope: the defaults, and at its end the
// handling it had before, so that the tests after it find what the suite
// inherited.
class DefaultStopSignals {
  public:
    DefaultStopSignals() {
        for (int i = 0; i < kCount; i++)
            sigaction(kTestStopSignals[i], nullptr, &before_[i]);
        default_stop_signals();
    }
    ~DefaultStopSignals() {
        for (int i = 0; i < kCount; i++)
            sigaction(kTestStopSignals[i], &before_[i], nullptr);
    }
    DefaultStopSignals(const DefaultStopSignals&) = delete;
    DefaultStopSignals& operator=(const DefaultStopSignals&) = delete;

  private:
    static constexpr int kCount = int(sizeof kTestStopSignals / sizeof kTestStopSignals[0]);
    struct sigaction before_[kCount] {};
};
