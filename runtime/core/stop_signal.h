// Ctrl-C and SIGTERM end a run as the VBlank limit does: the signal is only
// noted, and the next device poll asks for the stop, which waits for a safe
// point when "--state-out" wants a file and then closes the replay, the movie
// and the saves in order. A second signal ends the process at once.
#pragma once
#include <csignal>

// The signal caught (SIGINT or SIGTERM), 0 while none was.
extern volatile std::sig_atomic_t g_stop_signal;

// Catches both signals from now on. The program's entry calls it before
// anything else, so that a signal that comes while the run is still starting
// is kept for its first poll.
void stop_signals_catch();
// While a child process plays the run in this one's place, a signal caught
// here goes on to it, so that it stops as it would have here (0: no child).
void stop_signals_forward_to(int pid);
// The stop reason for a caught signal, nullptr for none.
const char* stop_signal_reason(int signal);

// For tests that send a signal at a chosen moment of the start: when the
// environment's OSTREL_START_STAGES names a descriptor, the start writes the
// stage's name and a newline there as it reaches it and goes on once it has
// read one byte back. Without it, nothing.
void stop_signals_stage(const char* name);
