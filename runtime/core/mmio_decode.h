// What the two bus decodes (the Saturn's and the arcade board's) share: the
// attached devices, the access logs and the cache data arrays.
#pragma once
#include "runtime/core/mmio.h"
#include "runtime/core/types.h"

namespace mmio_decode {

extern u8 g_backup[0x10000]; // the Saturn's backup RAM image

u32 ones(int size);
// Counts a register access and charges its bus time.
void log_reg(u32 address, int size, char dir);
// Counts an access to a named memory area (and reports it to the watch).
void log_area(const char* name, u32 address, char dir);
void log_modem(u32 address, char dir, u32 value);
// The attached device's handler, or a once-only "not done" note and 0.
u32 device_read(MmioDevice d, const char* range, u32 address, u32 arg, int size);
void device_write(MmioDevice d, const char* range, u32 address, u32 arg, u32 value, int size);
// An attached device's own handler, null when none is attached.
MmioReadFn attached_read(MmioDevice d);
MmioWriteFn attached_write(MmioDevice d);
// The running CPU's 4 KB cache data array.
u8* cache_array();
u32 image_read(const u8* image, u32 mask, u32 index, int size);
void image_write(u8* image, u32 mask, u32 index, u32 value, int size);

// The CPU's own areas, the same in both machines: the on-chip page and the
// cache arrays (the data array, the address array and the purge area). True
// when a is one of them and the access was done (a read's value in *value).
bool cpu_area_read(u32 a, int size, u32* value);
bool cpu_area_write(u32 a, u32 v, int size);

} // namespace mmio_decode
