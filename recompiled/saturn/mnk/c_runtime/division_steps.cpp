// The compiler's division and remainder routines on DIV1 steps: the library
// code both programs share.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1_memory.h"
#include "recompiled/shared/c_runtime/division_steps.h"

namespace p_mnk {

Routine r_06056594{module, 0x06056594, f_06056594, 85};
Routine r_06056648{module, 0x06056648, f_06056648, 79};
Routine r_060566F0{module, 0x060566F0, f_060566F0, 95};
Routine r_060567B8{module, 0x060567B8, f_060567B8, 87};
Routine r_06056870{module, 0x06056870, f_06056870, 47};

namespace {
// One record serves all five routines: its first address is the entry of f_06056594, the lowest of
// them, and 0x060568C6 lies 0x56 bytes past the entry of f_06056870.
constexpr c_runtime::DivisionCode kCode{0x06056594, kRuntimeErrorWord, 0x060568C6};
} // namespace

void f_06056594(SH2Context& ctx) {
    // The coverage flag and timing tier are taken before the shared body runs, since that body
    // charges its cycles through tm.
    const Timing tm = runtime_entry(ctx, r_06056594);
    c_runtime::signed_divide(ctx, tm, kCode);
}

void f_06056648(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056648);
    c_runtime::unsigned_divide(ctx, tm, kCode);
}

void f_060566F0(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060566F0);
    c_runtime::signed_remainder(ctx, tm, kCode);
}

void f_060567B8(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060567B8);
    // Signedness matters for equal bits: with r1 = 0xFFFFFFF9 and r0 = 3 this gives 0, while
    // f_060566F0 reads -7 and gives -1.
    c_runtime::unsigned_remainder(ctx, tm, kCode);
}

void f_06056870(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056870);
    c_runtime::signed_remainder16(ctx, tm, kCode);
}

} // namespace p_mnk
