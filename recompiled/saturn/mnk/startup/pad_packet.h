// The host routine behind the final button load of the pad input.
#pragma once
#include "runtime/core/types.h"

namespace p_mnk {
// The button word of the peripheral record at address (port 0 or 1 may take
// the live pad word for a digital pad, written back into the record).
u16 read_pad_packet(u32 address, u32 port);
}  // namespace p_mnk
