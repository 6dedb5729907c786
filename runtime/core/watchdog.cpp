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

namespace {
using Clock = std::chrono::steady_clock;

enum Place : int { in_game_code, in_devices, taken_over };
std::atomic<int> g_master_place{in_game_code};
// Counts the master's entries into its devices: the watchdog's sign of life.
std::atomic<unsigned long long> g_device_entries{0};

template <typename T>
T snapshot(const T& v) {
    return __atomic_load_n(&v, __ATOMIC_RELAXED);
}

// How long a stop signal may go without a device poll before the watchdog
// takes the stop over: far above any stretch of game code between two polls.
constexpr std::chrono::milliseconds kStopGrace{1000};

// Enters the devices: true for the outermost entry, false for a poll within a
// poll; waits for good once the watchdog has taken the stop over.
bool enter_devices() {
    g_device_entries.fetch_add(1, std::memory_order_release);
    int expected = in_game_code;
    if (g_master_place.compare_exchange_strong(expected, in_devices, std::memory_order_acq_rel)) return true;
    if (expected == in_devices) return false;
    // The watchdog has the stop: nothing more of the machine runs.
    for (;;)
        ::pause();
}

void leave_devices() { g_master_place.store(in_game_code, std::memory_order_release); }

// Takes the stop over when a stop signal has waited kStopGrace with the
// master outside its devices and no poll since: its reason, nullptr while the
// watchdog need not.
const char* take_over_a_held_stop() {
    static unsigned long long entries;
    static Clock::time_point since;
    static bool watching = false;
    const int signal = g_stop_signal.load();
    if (!signal) return nullptr;
    const unsigned long long now_entries = g_device_entries.load(std::memory_order_acquire);
    if (!watching || now_entries != entries) {
        watching = true;
        entries = now_entries;
        since = Clock::now();
        return nullptr;
    }
    if (Clock::now() - since < kStopGrace) return nullptr;
    int expected = in_game_code;
    if (!g_master_place.compare_exchange_strong(expected, taken_over, std::memory_order_acq_rel)) return nullptr;
    return stop_signal_reason(signal);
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
