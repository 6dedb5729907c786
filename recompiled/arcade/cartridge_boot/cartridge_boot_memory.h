// Memory that the boot block uses: the firmware's service slot it hands
// control to and its own load table. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_cartridge_boot {

// The slot of firmware_service_table that holds the load-and-start service.
constexpr u32 kLoadAndStartSlot = 0x06000694;
// The boot block's load table: 16-byte load records (source, destination,
// count of longs, entry) that the firmware reads.
constexpr u32 kLoadTable = 0x06004F10;

} // namespace p_cartridge_boot
