// The run-time library's conversions of a 32-bit integer in r0 to a double,
// which both programs' copies of the library share: the result stored
// through the pointer pushed last, the pointer removed on return.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime {

// Where a copy of a conversion lies and what the block tier charges for its
// entry block (the pushes and the zero test), which the programs count
// differently.
struct ConversionCode {
    u32 entry;
    u32 entry_units;
};

void signed_to_double(SH2Context& ctx, const Timing& tm, const ConversionCode& code);
void unsigned_to_double(SH2Context& ctx, const Timing& tm, const ConversionCode& code);

} // namespace c_runtime
