// The compiler run time's shifts by a count held in a register: a range test,
// then a jump through a table of 32 byte offsets into a ladder of single-bit
// shifts that ends in the byte and halfword shifts and rts. Counts of 28-31
// mask and rotate instead; the arithmetic shift's runs for 24-31 are right
// for negative values only, so non-negative values with counts above 8 are
// routed to the logical shift's table jump.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/shared/c_runtime/shift_runs.h"

namespace p_mnk {

Routine r_06056AA4{module, 0x06056AA4, f_06056AA4, 77};
Routine r_06056ACE{module, 0x06056ACE, f_06056ACE, 9};
Routine r_06056B64{module, 0x06056B64, f_06056B64, 123};
Routine r_06056BE2{module, 0x06056BE2, f_06056BE2, 6};
Routine r_06056C7C{module, 0x06056C7C, f_06056C7C, 80};
Routine r_06056C88{module, 0x06056C88, f_06056C88, 74};
Routine r_06056CA6{module, 0x06056CA6, f_06056CA6, 9};

namespace {

using c_runtime::RunCharge;
using c_runtime::Shift;

constexpr u32 kLeftEntry = 0x06056AA4;
// Every block charges, the entry's on every path.
constexpr c_runtime::ShiftCharges kCharges{7, true, 3, 6, 3, 10, 3, 3, 6, 3, 4};

void run(SH2Context& ctx, const Timing& tm, Shift s, u32 a, RunCharge charge) {
    c_runtime::shift_run(ctx, tm, kLeftEntry, s, a, charge);
}

} // namespace

void f_06056AA4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056AA4);
    c_runtime::left_or_logical_shift(ctx, tm, kLeftEntry, Shift::left, kCharges);
}

void f_06056C7C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056C7C);
    c_runtime::left_or_logical_shift(ctx, tm, kLeftEntry, Shift::logical, kCharges);
}

void f_06056B64(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056B64);
    c_runtime::arithmetic_shift(ctx, tm, kLeftEntry, kCharges);
}

void f_06056ACE(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056ACE);
    run(ctx, tm, Shift::left, 0x06056ACE, RunCharge::whole);
}

void f_06056BE2(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056BE2);
    run(ctx, tm, Shift::arithmetic, 0x06056BE2, RunCharge::whole);
}

void f_06056C88(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056C88);
    block(ctx, tm, 10);
    c_runtime::shift_table_jump(ctx, tm, kLeftEntry, Shift::logical, 0x06056C88);
}

void f_06056CA6(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056CA6);
    run(ctx, tm, Shift::logical, 0x06056CA6, RunCharge::whole);
}

} // namespace p_mnk
