// The run-time library's absolute value, byte move and byte fill, which both
// programs' copies of the library share: r4-r6 in, r0 out, no stack.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime {

// Where a copy lies (the absolute value's entry; the move follows at + 0x10,
// the fill at + 0x54) and how its block tier differs between the programs:
// whether the blocks before the loops charge their units, and what a pass of
// the move costs beyond its 11 units, charged before its byte is read.
struct ByteRoutineCode {
    u32 abs_entry;
    bool charges_set_up;
    void (*move_pass)(SH2Context& ctx, const Timing& tm, u32 destination, u32 source);
};

void absolute_value(SH2Context& ctx, const Timing& tm, const ByteRoutineCode& code);
void move_bytes(SH2Context& ctx, const Timing& tm, const ByteRoutineCode& code);
void fill_bytes(SH2Context& ctx, const Timing& tm, const ByteRoutineCode& code);

} // namespace c_runtime
