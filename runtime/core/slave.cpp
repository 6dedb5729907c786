#include "runtime/core/slave.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/cpu_relax.h"
#include "runtime/core/data_stop.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/tools/player_state.h"


bool g_slave_on;
bool g_slave_running;
u32 g_parked_sp;

namespace {
bool g_slave_thread_started;
bool g_slave_reset;
std::atomic<bool> g_slave_turn;
// How many threads sleep on the condition variable for their turn.
std::atomic<int> g_sleepers;
// The slave thread waits on these until the process ends, so they are never
// destroyed: exit's destructors would otherwise wait for it for ever.
std::mutex& g_turn_mutex = *new std::mutex;
std::condition_variable& g_turn_cv = *new std::condition_variable;

constexpr size_t kSlaveStack = 8u << 20;  // recompiled code nests deeply on the host stack

// The turn usually comes back within microseconds, so a waiter watches the
// flag briefly before it sleeps on the condition variable; a wake-up through
// the scheduler costs tens of microseconds on a busy machine. A waiter that
// sees the flag also sees everything the other side wrote before it; the flag
// and the count of sleepers are sequentially consistent, so that of a
// hand-over and a waiter going to sleep at once, either the waiter sees the
// flag or the hand-over sees the sleeper.
bool spin_until(bool slave_turn) {
    for (int i = 0; i < 4000; i++) {
        if (g_slave_turn.load(std::memory_order_acquire) == slave_turn) return true;
        cpu_relax();
    }
    return false;
}

// Kept out of line, as is wake_sleeper: the benchmark of the hand-over leaves
// out what a thread does in them, for how long it waits is the scheduler's doing.
[[gnu::noinline]] void wait_for(bool slave_turn) {
    if (spin_until(slave_turn)) return;
    std::unique_lock lock(g_turn_mutex);
    g_sleepers.fetch_add(1);
    g_turn_cv.wait(lock, [&] { return g_slave_turn.load() == slave_turn; });
    g_sleepers.fetch_sub(1, std::memory_order_relaxed);
}

// A sleeper is counted under the mutex and holds it until its wait lets go of
// it, so once the mutex is ours it waits and cannot miss the notification.
[[gnu::noinline]] void wake_sleeper() {
    { std::lock_guard lock(g_turn_mutex); }
    g_turn_cv.notify_all();
}

// Only a waiter that has gone to sleep needs the mutex and a notification:
// the one that watches the flag sees it change.
void hand_over(bool to_slave) {
    g_slave_turn.store(to_slave);
    if (g_sleepers.load()) wake_sleeper();
    wait_for(!to_slave);
}

void after_wake() {
    g_cpu = &g_slave;
    g_slave_polls = 0;
    if (g_slave_reset) throw SlaveReset{};
}

void boot() {
    std::memset(&g_slave, 0, sizeof g_slave);
    g_slave.poll_budget = 256;
    g_slave.cpu = 1;
    g_slave.vbr = 0x06000400;
    g_slave.i = 15;
    u32 entry = slave_start_up(g_slave);
    g_parked_sp = g_slave.r[15];
    sat_trace("slave boots at %08X", entry);
    g_slave_running = true;
    sh2_call(g_slave, entry);
    sat_data_fatal(nullptr, "the slave's entry %08X returned", entry);
}

void* slave_thread(void*) {
    wait_for(true);
    g_cpu = &g_slave;
    for (;;) {
        try {
            g_slave_reset = false;
            for (;;) {
                if (g_slave_on) {
                    boot();
                } else {
                    g_slave_running = false;
                    hand_over(false);
                }
                after_wake();
            }
        } catch (const SlaveReset&) {
            sat_trace("slave reset");
        }
    }
    return nullptr;
}

void kick_write(u32, u32, int) { slave_kick(); }
const MmioRegistration slave_kick_bus{MmioDevice::SlaveKick, nullptr, kick_write};

void start_thread() {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kSlaveStack);
    pthread_t thread;
    if (pthread_create(&thread, &attr, slave_thread, nullptr) != 0) sat_fatal("cannot start the slave CPU's thread");
    pthread_attr_destroy(&attr);
    pthread_detach(thread);
    g_slave_thread_started = true;
}
}  // namespace

bool slave_turn_is_slave() { return g_slave_turn.load(std::memory_order_relaxed); }

void slave_turn() {
    // Only the master hands the turn over; on the slave's thread this would wait for ever.
    if (g_cpu == &g_slave) return;
    hand_over(true);
    g_cpu = &g_master;
}

void to_master() {
    if (g_cpu != &g_slave) return;
    hand_over(false);
    after_wake();
}

void slave_on() {
    if (g_cpu == &g_slave) return;
    if (!g_slave_thread_started) start_thread();
    if (g_slave_on) return;
    g_slave_on = true;
    onchip_reset(1);
    sat_trace("SSHON");
    slave_turn();
}

void slave_off() {
    if (g_cpu == &g_slave) return;
    sat_trace("SSHOFF");
    if (!g_slave_on) return;
    g_slave_on = false;
    g_slave_reset = true;
    slave_turn();
}

void slave_kick() {
    if (g_cpu == &g_slave) return;
    onchip_input_capture(1);
    if (g_slave_on) {
        g_slave_running = true;
        slave_turn();
    }
}

void slave_idle_check(u32 ftcsr) {
    if (!(ftcsr & 0x80) && g_cpu == &g_slave) {
        g_slave_running = false;
        to_master();
    }
}

bool state_slave_busy() { return g_slave_on; }

bool player_slave_parked() {
    return g_slave_on && !g_slave_running && g_slave.r[14] == 0xFFFFFE11 && g_slave.r[15] == g_parked_sp;
}

void restore_parked_slave_stack() { g_parked_sp = g_slave.r[15]; }

u8* machine_disc() {
    return g_wram_h + 0x2020;
}

void machine_state(State& s) {
    u8 disc[kMachineDiscBytes];
    std::memcpy(disc, machine_disc(), sizeof disc);
    s.bytes(disc, sizeof disc);
    if (s.loading()) {
        if (!player_state::restoring && std::memcmp(disc, machine_disc(), sizeof disc) != 0)
            state_fail("a dump of another disc");
    } else if (g_slave_on && !(player_state::serializing && player_slave_parked())) {
        state_fail("taken with the slave on");
    }
    s(g_now);
    u32 starts = u32(g_program_starts);
    s(starts);
    g_program_starts = int(starts);
    s(g_int_counts);
    s(g_cfg.clock);
    s(g_cfg.multitap);
    s(g_master);
}
