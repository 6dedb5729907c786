// The stall watchdog and the host's busy markers that it reads.
#pragma once
#include <atomic>

// The SDL call the host is blocked in (published around every blocking call), or "".
extern std::atomic<const char*> g_host_call;
// Above 0 while the pause menu runs or the application is in the background.
extern std::atomic<int> g_host_paused;

// The VBlank count as the master last saw it, for the watchdog's thread.
extern std::atomic<unsigned long long> g_watch_vblank;

// Marks the master's device poll, and its stop sequence, as the places where
// it touches what the stop writes (the replay, the movie, the saves). A stop
// signal that the master does not honour because its game code no longer
// polls is taken over by the watchdog, which may do so only while the master
// is outside them; a master that would come back to them after that waits
// there for the watchdog to end the process.
class MasterInDevices {
  public:
    MasterInDevices();
    ~MasterInDevices();
    MasterInDevices(const MasterInDevices&) = delete;
    MasterInDevices& operator=(const MasterInDevices&) = delete;

  private:
    bool outer_;
};

// The watchdog thread's function: reports a run that makes no VBlank for 5 s
// (when report_stalls), and ends a run whose master has not polled for a
// second since a stop signal came.
void watch_for_stalls(bool report_stalls);
void start_stall_watchdog(bool report_stalls);
