// Emulated time. The recompiled code counts a poll budget of 400-ns ticks down;
// when it runs out, sh2_poll moves g_now to the end of the window and runs every
// device once (one device slice). A window is at most 256 ticks long and ends
// no later than the raster line the field clock names.
#include "runtime/core/time.h"

#include <chrono>

#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"

u64 g_now;
const void* g_poll_ring[4096];
u32 g_poll_count;
u32 g_slave_polls;

namespace {
constexpr u64 kTickNs = 400;
constexpr u32 kFullWindow = 256;

bool realtime() { return sat_poll_options().realtime; }

// The window that starts at g_now, in ticks.
u32 window() {
    if (realtime()) return kFullWindow;
    // return poll_window_ticks(g_now, video_next_blanking_line(g_now)); once the field clock exists.
    return kFullWindow;
}

// One slice: time moves to the end of the window, the devices run, and the
// budget of the window that follows is returned.
i32 slice() {
    g_now += kTickNs * window();
    master_poll_devices();
    return i32(window());
}

void slave_sleep(SH2Context& ctx, u32 address) {
    // The slave never runs devices: running them here would hand the turn to
    // the slave from the slave's own thread and wait for ever. It gives the
    // turn back (to_master(), once the slave CPU exists) and checks its own
    // on-chip timers each time the master lets it run again.
    for (int n = 0; n < 100000; n++)
        if (onchip_deliver(ctx)) {
            ctx.poll_budget = kFullWindow;
            return;
        }
    sat_fatal("sleep at %08X: nothing woke it", address);
}
}  // namespace

u32 poll_window_ticks(u64 now, u64 next_line) {
    // A boundary at or before now would give an empty window and stall the clock.
    u64 d = next_line > now ? next_line - now + (kTickNs - 1) : kTickNs;
    return d < kTickNs * kFullWindow ? u32(d / kTickNs) : kFullWindow;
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
    if (g_master.poll_budget < 0 || g_cpu != &g_master) return g_now;
    i64 used = i64(window()) - g_master.poll_budget;
    return used > 0 ? g_now + kTickNs * u64(used) : g_now;
}

__attribute__((noinline)) void sh2_poll(SH2Context& ctx) {
    if (ctx.cpu == 1) {
        ctx.poll_budget = kFullWindow;
        if (g_slave_polls++ >= 63) {
            // to_master(): the slave yields every 64th poll, once the slave CPU exists.
        }
        return;
    }
    g_poll_ring[g_poll_count & 0xFFF] = __builtin_return_address(0);
    g_poll_count++;
    ctx.poll_budget = slice();
    // Unless sh2_issue::retiring() (an instruction between step and commit), once the issue model exists:
    scu_deliver(ctx);
    onchip_deliver(ctx);
}

void master_poll_devices() {
    u64 t = sat_now();
    (void)t;
    // video_tick(t);
    // the "--write" entries that are due, then the cheats on a new VBlank;
    // agent_poll();
    // cd_tick();
    // if (g_modem) scu_external(12, g_modem->interrupting(t));
    // smpc_tick();
    // sound_tick();
    u64 vblank = 0;  // sat_vblanks() once the field clock exists
    poll_checkpoint(vblank);
    poll_progress(vblank);
    // state_poll();
    // online_poll();
    if (g_cpu == &g_master) {
        // The slave's turn while it is on and busy (Part of the slave CPU), then g_cpu = &g_master.
        // Only the master hands it over: from the slave's thread the hand-over would never return.
    }
    const PollOptions& o = sat_poll_options();
    if (o.vblanks && vblank >= o.vblanks) sat_stop("VBlank limit");
}

void saturn_hold_dma_bus(u64 ns, u32& remainder) {
    if (realtime()) return;
    u64 total = ns + remainder;
    remainder = u32(total % kTickNs);
    u64 ticks = total / kTickNs;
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
    sat_fatal("sleep at %08X: nothing woke it", address);
}
