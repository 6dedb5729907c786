// The run-time library's variable shifts, as far as both programs' copies of
// the library share them: the three runs of fixed shifts that a table jump
// enters and the table jump itself. Every address is given from the left
// shift's entry, so one description serves the library wherever it lies.
#pragma once
#include "runtime/core/frame.h"

namespace c_runtime {

enum class Shift : u8 { left, arithmetic, logical };

// How a run charges in the block tier: each single-place shift a block of its
// own (it is a jump entry) and the rest of its group one block, the whole run
// from the entry one block, or nothing at all.
enum class RunCharge : u8 { per_entry, whole, none };

// What the block tier charges on the variable shifts' paths, where the
// programs cut the blocks differently. Each path charges its first units at
// the count compare (cmp/ge, bt) and the rest at the places named.
struct ShiftCharges {
    u32 entry;              // push, cmp/pz, bf/s and its slot
    bool entry_if_negative; // whether a negative count charges the entry too
    u32 wide_compare, wide_return;     // left and logical, 32 or more: mov #0, rts, pop
    u32 range_compare, range_dispatch; // left and logical, 0-31: the table dispatch
    u32 sign_compare, sign_test, sign_return; // arithmetic, 32 or more: shll, bt; mov, rts, pop
    u32 value_compare, value_test;            // arithmetic, 0-31: mov r0,r2, rotl r2, bf
};

// The three shifts from their entries: r0 value, r1 count.
void left_or_logical_shift(SH2Context& ctx, const Timing& tm, u32 left_entry, Shift s, const ShiftCharges& c);
void arithmetic_shift(SH2Context& ctx, const Timing& tm, u32 left_entry, const ShiftCharges& c);

// The address of the table of 32 offset bytes, of the code base that they
// count from, and of the logical shift's table dispatch.
u32 shift_table(u32 left_entry, Shift s);
u32 shift_run_base(u32 left_entry, Shift s);
u32 logical_dispatch(u32 left_entry);

// Runs the group that starts at entry a to its rts, whose slot pops r2. An
// entry that is none of the run's goes to the address lookup as a tail jump.
void shift_run(SH2Context& ctx, const Timing& tm, u32 left_entry, Shift s, u32 a, RunCharge charge);

// The table jump of the left and the logical shift from its first word on
// (the literal load of the table address): the offset byte for r1, r1 set to
// the entry, the jump and the group. Nothing is charged here.
void shift_table_jump(SH2Context& ctx, const Timing& tm, u32 left_entry, Shift s, u32 first);

} // namespace c_runtime
