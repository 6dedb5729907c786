// Emulated time and the device slices that advance it.
#pragma once
#include "runtime/core/types.h"

struct SH2Context;

extern u64 g_now;  // emulated nanoseconds since the machine started

u64 sat_now();
u64 sat_vblanks();
u64 master_bus_time();
void sh2_poll(SH2Context& ctx);
void master_poll_devices();
void saturn_hold_dma_bus(u64 ns, u32& remainder);
void sh2_sleep(SH2Context& ctx, u32 address);
