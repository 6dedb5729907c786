// The compiler's division and remainder routines on DIV1 steps: the library
// code both programs share.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/shared/c_runtime/division_steps.h"

namespace p_stv {

using scene_objects::runtime_entry;

// Gives the SH-2 division and remainder routines their entry points. Each one opens its own timing
// through runtime_entry and passes the registers, as the caller left them, to the matching
// c_runtime routine. They share one kCode, so a change there reaches all five.
Routine r_06053098{module, 0x06053098, f_06053098, 85};
Routine r_0605314C{module, 0x0605314C, f_0605314C, 79};
Routine r_060531F4{module, 0x060531F4, f_060531F4, 95};
Routine r_060532BC{module, 0x060532BC, f_060532BC, 87};
Routine r_06053374{module, 0x06053374, f_06053374, 47};

namespace {
constexpr c_runtime::DivisionCode kCode{0x06053098, kRuntimeErrorWord, 0x060533C8};
} // namespace

void f_06053098(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053098);
    c_runtime::signed_divide(ctx, tm, kCode);
}

void f_0605314C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605314C);
    c_runtime::unsigned_divide(ctx, tm, kCode);
}

// The mother object's release shows the convention: dividend in r1, divisor in r0. With 40 and 20
// the result is 0, with 41 and 20 it is 1.
void f_060531F4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060531F4);
    c_runtime::signed_remainder(ctx, tm, kCode);
}

void f_060532BC(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060532BC);
    c_runtime::unsigned_remainder(ctx, tm, kCode);
}

void f_06053374(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053374);
    c_runtime::signed_remainder16(ctx, tm, kCode);
}

} // namespace p_stv
