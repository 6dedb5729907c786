// The run-time library's software double add and subtract, which both
// programs' copies of the library share: operands on the SH-2 stack under a
// result pointer, the result written through it and the 20 argument bytes
// removed.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime {

// Where a copy of the routine lies (the add's entry; the subtract's lies 0xB8
// before it) and what the block tier charges for the first piece of each
// entry, which the two programs count differently.
struct DoubleAddCode {
    u32 add_entry;
    u32 add_entry_units, subtract_entry_units;
};

// The shift multipliers lie this far after the add's entry: entry n (1-32)
// at + 4n, read from emulated memory, is 2^(32 - n).
constexpr u32 kDoubleAddMultipliers = 0x23C;

void double_add(SH2Context& ctx, const Timing& tm, const DoubleAddCode& code);
void double_subtract(SH2Context& ctx, const Timing& tm, const DoubleAddCode& code);

} // namespace c_runtime
