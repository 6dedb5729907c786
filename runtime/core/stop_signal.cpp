#include "runtime/core/stop_signal.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

volatile std::sig_atomic_t g_stop_signal;

namespace {
// A child that plays the run in this program's place (0: none).
volatile std::sig_atomic_t g_forward_pid;

void note_signal(int signal) {
    g_stop_signal = signal;
    if (g_forward_pid > 0) ::kill(pid_t(g_forward_pid), signal);
}

int stage_descriptor() {
    const char* text = std::getenv("OSTREL_START_STAGES");
    if (!text || !*text) return -1;
    char* end = nullptr;
    long fd = std::strtol(text, &end, 10);
    return *end || fd < 0 || fd > 1 << 20 ? -1 : int(fd);
}
} // namespace

void stop_signals_catch() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // The next one finds the default action back: a run that does not reach
    // its stop can still be ended by the user.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void stop_signals_forward_to(int pid) {
    g_forward_pid = pid;
}

const char* stop_signal_reason(int signal) {
    if (signal == SIGINT) return "interrupted (SIGINT)";
    if (signal == SIGTERM) return "terminated (SIGTERM)";
    return nullptr;
}

void stop_signals_stage(const char* name) {
    static const int fd = stage_descriptor();
    if (fd < 0) return;
    const std::string line = std::string(name) + "\n";
    if (::write(fd, line.data(), line.size()) != ssize_t(line.size())) return;
    char go;
    while (::read(fd, &go, 1) < 0 && errno == EINTR) {
    }
}
