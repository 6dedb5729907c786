// Emulated time. The recompiled code counts a poll budget of 400-ns ticks down;
// when it runs out, sh2_poll moves g_now to the end of the window and runs every
// device once (one device slice). A window is at most 256 ticks long and ends
// no later than the raster line the field clock names.
#include "runtime/core/time.h"

#include <chrono>

#include "runtime/core/data_stop.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/onchip.h"
#include "runtime/core/poll_window.h"
#include "runtime/core/progress.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/slave.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/watchdog.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/sound.h"
#include "runtime/online/modem.h"
#include "runtime/online/online.h"
#include "runtime/tools/agent.h"
#include "runtime/tools/state_control.h"
#include "runtime/video/video.h"

u64 g_now;
const void* g_poll_ring[4096];
u32 g_poll_count;
u32 g_slave_polls;

namespace {
bool realtime() { return sat_poll_options().realtime; }

// The window that starts at g_now, in ticks.
u32 window() {
    if (realtime()) return kFullPollWindow;
    return poll_window_ticks(g_now, video_next_blanking_line(g_now));
}

// One slice: time moves to the end of the window, the devices run, and the
// budget of the window that follows is returned.
i32 slice() {
    g_now += kPollTickNs * window();
    master_poll_devices();
    return i32(window());
}

void slave_sleep(SH2Context& ctx, u32 address) {
    // The slave never runs devices: running them here would hand the turn to
    // the slave from the slave's own thread and wait for ever. It gives the
    // turn back and checks its own on-chip timers each time the master lets it
    // run again.
    for (int n = 0; n < 100000; n++) {
        if (onchip_deliver(ctx)) {
            ctx.poll_budget = kFullPollWindow;
            return;
        }
        to_master();
    }
    sat_data_fatal(nullptr, "sleep at %08X: nothing woke it", address);
}
}  // namespace

u32 poll_window_ticks(u64 now, u64 next_line) {
    // A boundary at or before now would give an empty window and stall the clock.
    u64 d = next_line > now ? next_line - now + (kPollTickNs - 1) : kPollTickNs;
    return d < kPollTickNs * kFullPollWindow ? u32(d / kPollTickNs) : kFullPollWindow;
}

u64 sat_now() {
    if (realtime()) {
        using namespace std::chrono;
        return u64(duration_cast<nanoseconds>(steady_clock::now() - sat_poll_options().host_start).count());
    }
    return g_now;
}

u64 master_bus_time() {
    if (realtime()) return sat_now();
    // No window is longer than a full one: a budget that large has used none of it.
    if (g_master.poll_budget < 0 || g_master.poll_budget >= i32(kFullPollWindow) || g_cpu != &g_master)
        return g_now;
    i64 used = i64(window()) - g_master.poll_budget;
    return used > 0 ? g_now + kPollTickNs * u64(used) : g_now;
}

__attribute__((noinline)) void sh2_poll(SH2Context& ctx) {
    if (ctx.cpu == 1) {
        ctx.poll_budget = kFullPollWindow;
        if (g_slave_polls++ >= 63) to_master();
        return;
    }
    g_poll_ring[g_poll_count & 0xFFF] = __builtin_return_address(0);
    g_poll_count++;
    ctx.poll_budget = slice();
    // An instruction between step and commit takes its SCU interrupts at the next boundary.
    if (!sh2_issue::retiring()) scu_poll_deliver(ctx);
    onchip_deliver(ctx);
}

void master_poll_devices() {
    // The order is fixed: the video clock first, so everything after it sees
    // this slice's VBlank. The agent channel comes after the cheats, the modem
    // line after the CD block, the SMPC and sound after that, and the save
    // states and then online play before the slave's turn.
    MasterInDevices here;
    u64 t = sat_now();
    video_tick(t);
    u64 vblank = sat_vblanks();
    g_watch_vblank.store(vblank, std::memory_order_relaxed);
    apply_writes(vblank);
    apply_cheats(vblank);
    agent_poll();
    cd_tick();
    modem_tick(t);
    sound_tick();
    smpc_tick();
    poll_checkpoint(vblank);
    poll_progress(vblank);
    state_poll();
    online_poll();
    // Only the master hands the turn over: from the slave's own thread it would never come back.
    if (g_cpu == &g_master && g_slave_on && g_slave_running) {
        here.outside_for(slave_turn);
        g_cpu = &g_master;
    }
    const PollOptions& o = sat_poll_options();
    // Like a quit, the limit may wait for a safe point so that "--state-out" gets its file.
    if (o.vblanks && vblank >= o.vblanks) state_stop("VBlank limit");
    if (g_stop_signal) state_stop(stop_signal_reason(g_stop_signal));
}

void saturn_hold_dma_bus(u64 ns, u32& remainder) {
    if (realtime()) return;
    u64 total = ns + remainder;
    remainder = u32(total % kPollTickNs);
    u64 ticks = total / kPollTickNs;
    while (ticks) {
        u64 available = g_master.poll_budget < 0 ? 0 : u64(g_master.poll_budget);
        if (ticks < available) {
            g_master.poll_budget = i32(available - ticks);
            return;
        }
        ticks -= available;
        // The budget marks the hold while the devices run on the master's behalf.
        g_master.poll_budget = -1;
        g_master.poll_budget = slice();
    }
}

void sh2_sleep(SH2Context& ctx, u32 address) {
    if (ctx.cpu != 0) return slave_sleep(ctx, address);
    for (int n = 0; n < 100000; n++) {
        slice();
        bool scu = scu_deliver(ctx);
        bool onchip = onchip_deliver(ctx);
        if (scu || onchip) {
            ctx.poll_budget = i32(window());
            return;
        }
    }
    sat_data_fatal(nullptr, "sleep at %08X: nothing woke it", address);
}
