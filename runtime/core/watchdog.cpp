#include "runtime/core/watchdog.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/time.h"

std::atomic<const char*> g_host_call{""};
std::atomic<int> g_host_paused{0};
std::atomic<unsigned long long> g_watch_vblank{0};

namespace {
template <typename T>
T snapshot(const T& v) {
    return __atomic_load_n(&v, __ATOMIC_RELAXED);
}
}  // namespace

void watch_for_stalls() {
    using clock = std::chrono::steady_clock;
    u64 vblank = g_watch_vblank.load(std::memory_order_relaxed);
    auto since = clock::now();
    bool reported = false;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (g_stopping.load(std::memory_order_acquire)) return;
        if (g_host_paused.load() > 0) {
            since = clock::now();
            continue;
        }
        u64 now_vblank = g_watch_vblank.load(std::memory_order_relaxed);
        double waited = std::chrono::duration<double>(clock::now() - since).count();
        if (now_vblank != vblank) {
            if (reported) sat_note("stall over: VBlank %llu came after %.1f s", (unsigned long long)now_vblank, waited);
            reported = false;
            since = clock::now();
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

void start_stall_watchdog() { std::thread(watch_for_stalls).detach(); }
