// The run-time library's software double multiply, shared by both programs'
// copies of the library: operands on the SH-2 stack under a result pointer,
// the product written through it and the 20 argument bytes removed.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime {

// entry: where the program's copy of the routine starts.
void double_multiply(SH2Context& ctx, const Timing& tm, u32 entry);

} // namespace c_runtime
