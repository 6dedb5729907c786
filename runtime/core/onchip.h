// The SH-2 on-chip peripherals of both CPUs (free-running timer, watchdog
// timer, division unit, DMA controller, interrupt priorities and vectors) and
// the peripheral ("phi") clock that every device converts its costs through.
#pragma once
#include "runtime/core/types.h"

struct SH2Context;
class State;

// One CPU's block, kept in its save-state layout (576 bytes).
struct OnChip {
    u8 regs[512];       // SH-2 0xFFFFFE00 + n, big-endian registers
    u64 frt_time;       // FRT base time (ns)
    u16 frt_base;       // FRC at the base time
    u16 ocrb;           // the second compare register (stored, never used)
    u64 frt_seen;       // compare-match A count already seen
    u32 frt_period;     // OCRA + 1 that the count was taken with
    u8 frt_pending;     // output-compare interrupt pending
    u64 wdt_time;       // WDT base time (ns)
    u8 wdt_base;        // WTCNT at the base time
    u64 wdt_seen;       // overflow count already seen
    u8 wdt_pending;     // interval interrupt pending
};

extern OnChip g_oc[2];  // CPU 0 (master), CPU 1 (slave)
extern u32 g_phi_div;   // 65 (320-dot clock) or 61 (352-dot clock), both CPUs

// Exact conversions between phi clocks and emulated nanoseconds, rounding down.
u64 onchip_phi_ns(u64 clocks);
u64 onchip_phi_clocks(u64 ns);

void onchip_reset(int cpu);
bool onchip_deliver(SH2Context& ctx);
void onchip_input_capture(int cpu);
// The register page 0xFFFFFE00-0xFFFFFFFF of the CPU of ctx.
u32 onchip_read(SH2Context& ctx, u32 address, int size);
void onchip_write(SH2Context& ctx, u32 address, u32 value, int size);
void onchip_set_clock(bool clock_352);

void onchip_state(State& s);  // save-state part "onchip"
void clock_state(State& s);   // save-state part "clock"

// The arcade board's timing of the master's divider: a division started in
// combat records when its result is ready; the issue model is then the
// board's to reset and to save, and the "clock" part carries the ready time
// in its place. Off in the Saturn program.
extern bool onchip_board_timing;
extern u64 divider_ready_ns; // 0: none recorded
// The ns a division takes on the master, rounded down.
u64 onchip_divide_ns(bool wide, bool overflow);
