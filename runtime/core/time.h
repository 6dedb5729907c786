// Emulated time and the device slices that advance it.
#pragma once
#include "runtime/core/types.h"

struct SH2Context;

extern u64 g_now;  // emulated nanoseconds since the machine started

// The host return addresses of the last 4096 master polls; the index is g_poll_count & 0xFFF.
extern const void* g_poll_ring[4096];
extern u32 g_poll_count;

u64 sat_now();
u64 sat_vblanks();
u64 master_bus_time();
void sh2_poll(SH2Context& ctx);
void master_poll_devices();
void saturn_hold_dma_bus(u64 ns, u32& remainder);
void sh2_sleep(SH2Context& ctx, u32 address);

extern u32 g_slave_polls;  // slave polls since the slave last got the turn

// The window arithmetic: the ticks of the window that starts at now and ends
// no later than next_line (at most 256; a slice advances by 400 ns per tick).
u32 poll_window_ticks(u64 now, u64 next_line);
