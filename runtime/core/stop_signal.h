// Ctrl-C and SIGTERM end a run as the VBlank limit does: the signal is only
// noted, and the next device poll asks for the stop, which waits for a safe
// point when "--state-out" wants a file and then closes the replay, the movie
// and the saves in order. A second signal ends the process at once.
#pragma once
#include <csignal>

// The signal caught (SIGINT or SIGTERM), 0 while none was.
extern volatile std::sig_atomic_t g_stop_signal;

// Catches both signals from now on; the machine's start calls it once the
// host (which may install handlers of its own) is up.
void stop_signals_catch();
// The stop reason for a caught signal, nullptr for none.
const char* stop_signal_reason(int signal);
