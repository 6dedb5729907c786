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
// it touches what the stop writes (the replay, the movie, the saves) and reads
// its window. A stop that the master does not honour because the game's code
// no longer polls is taken over by the watchdog, which may do so only while
// the master is outside them; a master that would come back to them after
// that waits there for the watchdog to end the process. A master that waits
// on the slave's game code counts as outside them, so that a slave that no
// longer gives the turn back is taken over as the master would be.
class MasterInDevices {
  public:
    MasterInDevices();
    ~MasterInDevices();
    MasterInDevices(const MasterInDevices&) = delete;
    MasterInDevices& operator=(const MasterInDevices&) = delete;
    // Runs the slave's turn with the master outside its devices, when these
    // are the outermost ones (a poll within a poll is in the middle of a
    // device), and comes back into them.
    void outside_for(void (*slave_turn)());

  private:
    bool outer_;
};

// The host's look at its window from the watchdog's thread, set once the
// window is open: reads the window's pending events into SDL's queue, where
// they stay for the main thread, and gives the stop reason of a close among
// them, nullptr while there is none. The watchdog calls it only while it holds
// the master outside its devices, the one place the main thread reads its
// window from, so that never two threads are in the video layer at once.
extern std::atomic<const char* (*)()> g_watch_window;

// The watchdog thread's function: reports a run that makes no VBlank for 5 s
// (when report_stalls), and ends a run whose game code has not polled for a
// second since a stop signal came or the window was closed.
void watch_for_stalls(bool report_stalls);
void start_stall_watchdog(bool report_stalls);
