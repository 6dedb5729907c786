// The run-time library's double-to-integer conversion, shared by both
// programs' copies of the library: the double on the SH-2 stack, the integer
// in r0, the 8 argument bytes removed.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime {

void double_to_integer(SH2Context& ctx, const Timing& tm, u32 entry);

} // namespace c_runtime
