// The run-time library's block copy by long words, shared by both programs'
// copies of the library: r0 bytes from r2 to r1, r3 saved and restored.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime {

struct LongCopyCode {
    u32 entry; // the block copy's entry; its run of moves follows at + 0x16
    u32 table; // the jump table, one long word per byte count 0-64
};

void long_block_copy(SH2Context& ctx, const Timing& tm, const LongCopyCode& code);
// An entry into the run: the moves from offset `first` down to 0, and the return.
void long_copy_run_entry(SH2Context& ctx, const Timing& tm, const LongCopyCode& code, u32 first);

} // namespace c_runtime
