// The board's memory map beside sh2_mmio_read/sh2_mmio_write (memory.h).
#pragma once
#include "runtime/core/types.h"

// Big-endian bytes of the firmware image from 0, the cartridge image from
// 0x02000000, 0xFF elsewhere; size <= 0 gives 0.
u32 stv_rom_read(u32 address, int size);
// The access log's name for the area an address lies in, or null.
const char* area_of(u32 address);
// Waits while an SCU DMA from the cartridge holds the graphics bus.
void stv_request_graphics_bus(u32 address);
