// The run-time library's division and remainder routines on DIV1 steps,
// shared by both programs' copies of the library. The five routines lie at
// fixed offsets from the signed division's entry: unsigned division + 0xB4,
// signed remainder + 0x15C, unsigned remainder + 0x224, signed 16-bit
// remainder + 0x2DC.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime {

// The code a zero divisor leaves in the run-time error word.
constexpr u32 kZeroDivisorError = 1102;

struct DivisionCode {
    u32 entry;      // the signed division's entry
    u32 error_word; // the program's run-time error word
    // Where the 16-bit remainder's zero-divisor path is charged from: the two
    // programs count it 2 bytes apart.
    u32 remainder16_zero_path;
};

void signed_divide(SH2Context& ctx, const Timing& tm, const DivisionCode& code);
void unsigned_divide(SH2Context& ctx, const Timing& tm, const DivisionCode& code);
void signed_remainder(SH2Context& ctx, const Timing& tm, const DivisionCode& code);
void unsigned_remainder(SH2Context& ctx, const Timing& tm, const DivisionCode& code);
void signed_remainder16(SH2Context& ctx, const Timing& tm, const DivisionCode& code);

} // namespace c_runtime
