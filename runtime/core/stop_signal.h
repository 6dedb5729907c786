// Ctrl-C, SIGTERM and SIGHUP end a run as the VBlank limit does: the signal
// is only noted, and the next device poll asks for the stop, which waits for a
// safe point when "--state-out" wants a file and then closes the replay, the
// movie and the saves in order. Any number of them make one stop, whichever
// comes first giving its reason; a run that stops coming back to its polls is
// ended by the stall watchdog instead.
#pragma once
#include <atomic>

// The first stop signal caught, 0 while none was. Atomic, not only volatile:
// the handler runs on whichever thread the signal finds.
extern std::atomic<int> g_stop_signal;

// Catches the stop signals from now on (SIGHUP only when it was not ignored
// at the start, as "nohup" asks). The program's entry calls it before
// anything else, so that a signal that comes while the run is still starting
// is kept for its first poll.
void stop_signals_catch();
// Blocks the stop signals on this thread (true) or lets them in again. A
// child started meanwhile starts with them blocked and keeps one that comes
// before it catches them, instead of being killed by it.
void stop_signals_hold(bool held);
// While a child process plays the run in this one's place, a signal caught
// here goes on to it, so that it stops as it would have here (0: no child).
void stop_signals_forward_to(int pid);
// A descriptor that turns readable at the first stop signal and stays so
// (-1 before stop_signals_catch): a blocking wait polls it beside its own.
int stop_signals_descriptor();
// The stop reason for a caught signal, nullptr for none.
const char* stop_signal_reason(int signal);

// For tests that send a signal at a chosen moment of the start: when the
// environment's OSTREL_START_STAGES names a listening local socket, each
// process connects to it once, writes the stage's name and a newline there as
// it reaches it and goes on once it has read one byte back. A '?' instead
// asks it to write "signal" and a newline once it has caught a stop signal
// (from stop_signals_catch on), and it then waits for the next byte. Without
// it, nothing.
void stop_signals_stage(const char* name);
