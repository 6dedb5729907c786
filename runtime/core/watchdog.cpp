#include "runtime/core/watchdog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/time.h"

std::atomic<const char*> g_host_call{""};
std::atomic<int> g_host_paused{0};
std::atomic<unsigned long long> g_watch_vblank{0};

std::atomic<const char* (*)()> g_watch_window{nullptr};

namespace {
using Clock = std::chrono::steady_clock;

// held: the watchdog holds the master out of its devices for a look at the
// window; taken_over: for good, the stop is the watchdog's.
enum Place : int { in_game_code, in_devices, held, taken_over };
std::atomic<int> g_master_place{in_game_code};
// Counts the master's entries into its devices: the watchdog's sign of life.
std::atomic<unsigned long long> g_device_entries{0};

template <typename T>
T snapshot(const T& v) {
    return __atomic_load_n(&v, __ATOMIC_RELAXED);
}

// How long neither a device poll nor a stop signal may come before the
// watchdog looks for a stop that the game's code no longer honours: far above
// any stretch of game code between two polls.
constexpr std::chrono::milliseconds kStopGrace{1000};

// Enters the devices: true for the outermost entry, false for a poll within a
// poll; waits while the watchdog looks at the window, and for good once it has
// taken the stop over.
bool enter_devices() {
    g_device_entries.fetch_add(1, std::memory_order_release);
    for (;;) {
        int expected = in_game_code;
        if (g_master_place.compare_exchange_strong(expected, in_devices, std::memory_order_acq_rel)) return true;
        if (expected == in_devices) return false;
        if (expected == held) {
            g_master_place.wait(held, std::memory_order_acquire);
            continue;
        }
        // The watchdog has the stop: nothing more of the machine runs.
        for (;;)
            ::pause();
    }
}

void leave_devices() { g_master_place.store(in_game_code, std::memory_order_release); }

// Once neither a device poll nor a stop signal has come for kStopGrace, holds
// the master out of its devices and looks for a stop it no longer honours: a
// close of the window, which the main thread no longer reads, then a stop
// signal. Returns the stop's reason with the master held for good, or nullptr
// with the master let go.
const char* take_over_a_held_stop() {
    static unsigned long long entries;
    static int signal;
    static Clock::time_point since;
    static bool watching = false;
    const unsigned long long now_entries = g_device_entries.load(std::memory_order_acquire);
    const int now_signal = g_stop_signal.load();
    if (!watching || now_entries != entries || now_signal != signal) {
        watching = true;
        entries = now_entries;
        signal = now_signal;
        since = Clock::now();
        return nullptr;
    }
    const auto window = g_watch_window.load(std::memory_order_acquire);
    if ((!window && !now_signal) || Clock::now() - since < kStopGrace) return nullptr;
    int expected = in_game_code;
    if (!g_master_place.compare_exchange_strong(expected, held, std::memory_order_acq_rel)) return nullptr;
    const char* reason = window ? window() : nullptr;
    if (!reason) reason = stop_signal_reason(now_signal);
    g_master_place.store(reason ? taken_over : in_game_code, std::memory_order_release);
    g_master_place.notify_all();
    return reason;
}
}  // namespace

MasterInDevices::MasterInDevices() : outer_(enter_devices()) {}

MasterInDevices::~MasterInDevices() {
    if (outer_) leave_devices();
}

void MasterInDevices::outside_for(void (*slave_turn)()) {
    if (!outer_) return slave_turn();
    leave_devices();
    slave_turn();
    // Always the outermost entry again: no other poll of the master's is open.
    enter_devices();
}

void watch_for_stalls(bool report_stalls) {
    u64 vblank = g_watch_vblank.load(std::memory_order_relaxed);
    auto since = Clock::now();
    bool reported = false;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (g_stopping.load(std::memory_order_acquire)) return;
        if (const char* reason = take_over_a_held_stop()) {
            // The CPU that holds the turn is the one whose code stopped polling.
            const bool slave = slave_turn_is_slave();
            const SH2Context& stuck = slave ? g_slave : g_master;
            machine_stop_stuck(reason, slave, snapshot(stuck.pc), snapshot(stuck.pr));
        }
        if (!report_stalls) continue;
        if (g_host_paused.load() > 0) {
            since = Clock::now();
            continue;
        }
        u64 now_vblank = g_watch_vblank.load(std::memory_order_relaxed);
        double waited = std::chrono::duration<double>(Clock::now() - since).count();
        if (now_vblank != vblank) {
            if (reported) sat_note("stall over: VBlank %llu came after %.1f s", (unsigned long long)now_vblank, waited);
            reported = false;
            since = Clock::now();
            vblank = now_vblank;
            continue;
        }
        if (waited >= 5.0 && !reported) {
            bool slave_running = snapshot(g_cpu) == &g_slave;
            std::fprintf(stderr, "STALL: no VBlank for 5 s after VBlank %llu; running %s, host call \"%s\", turn %s\n",
                         (unsigned long long)vblank, slave_running ? "slave" : "master", g_host_call.load(),
                         slave_turn_is_slave() ? "slave" : "master");
            std::fprintf(stderr, "  master pc %08X pr %08X; slave pc %08X pr %08X%s\n", snapshot(g_master.pc),
                         snapshot(g_master.pr), snapshot(g_slave.pc), snapshot(g_slave.pr),
                         snapshot(g_slave_on) ? "" : " (off)");
            hot_spots();
            std::fflush(stderr);
            reported = true;
        }
    }
}

void start_stall_watchdog(bool report_stalls) { std::thread(watch_for_stalls, report_stalls).detach(); }
