#include "runtime/core/stop_signal.h"

#include <signal.h>

volatile std::sig_atomic_t g_stop_signal;

namespace {
void note_signal(int signal) {
    g_stop_signal = signal;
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

const char* stop_signal_reason(int signal) {
    if (signal == SIGINT) return "interrupted (SIGINT)";
    if (signal == SIGTERM) return "terminated (SIGTERM)";
    return nullptr;
}
