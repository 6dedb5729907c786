// What the disc-loading routines share beyond their own calls.
#pragma once
#include "runtime/core/frame.h"

namespace p_mnk {
// Calls the BIOS's exit to the system (the address in its vector word), with
// ret as the return address it sees; in this system it does not come back.
void call_system_exit(SH2Context& ctx, const Timing& tm, u32 ret);
} // namespace p_mnk
