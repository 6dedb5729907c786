// The two ways the save routines reach the console: the BIOS backup library
// through its function table, looked up afresh at each call, and the SMPC's
// reset-button commands behind the status-flag handshake.
#pragma once
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk::saves {

// Calls the library service in the given slot of the table at bup_table_cell;
// its answer is left in r0.
inline void bup_service(SH2Context& ctx, const Timing& tm, u32 slot, u32 ret) {
    const u32 target = ld32(ld32(kBupTableCell) + slot);
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
}

// Waits while the SMPC is busy, gives it the command, and waits for it to end.
// The waits have no limit: the SMPC clears its flag as emulated time passes in
// the loops' poll ticks.
inline void smpc_reset_button(SH2Context& ctx, const Timing& tm, u32 command) {
    block(ctx, tm, 6);
    while (ld8(kSmpcSf) & 1) {
        block(ctx, tm, 5);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 8);
    st8(kSmpcSf, 1);
    st8(kSmpcComreg, command);
    while (ld8(kSmpcSf) & 1) {
        block(ctx, tm, 5);
        branch_poll(ctx, tm);
    }
}

// The record of player r4 (its low 16 bits).
inline u32 record_of(u32 player) {
    return kPlayRecords + kRecordSize * (player & 0xFFFF);
}

} // namespace p_mnk::saves
