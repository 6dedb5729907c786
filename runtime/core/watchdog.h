// The stall watchdog and the host's busy markers that it reads.
#pragma once
#include <atomic>

// The SDL call the host is blocked in (published around every blocking call), or "".
extern std::atomic<const char*> g_host_call;
// Above 0 while the pause menu runs or the application is in the background.
extern std::atomic<int> g_host_paused;

// The VBlank count as the master last saw it, for the watchdog's thread.
extern std::atomic<unsigned long long> g_watch_vblank;

// The watchdog thread's function: reports a run that makes no VBlank for 5 s.
void watch_for_stalls();
void start_stall_watchdog();
