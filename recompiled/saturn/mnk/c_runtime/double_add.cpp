// The software double add and subtract: one SH-2 routine with two entries,
// the code the arcade program's library shares.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/shared/c_runtime/double_add.h"

namespace p_mnk {

Routine r_06056DA0{module, 0x06056DA0, f_06056DA0, 348};
Routine r_06056E58{module, 0x06056E58, f_06056E58, 345};

namespace {
constexpr c_runtime::DoubleAddCode kCode{0x06056E58, 36, 31};
static_assert(kCode.add_entry + c_runtime::kDoubleAddMultipliers == kShiftMultipliers);
} // namespace

void f_06056E58(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056E58);
    c_runtime::double_add(ctx, tm, kCode);
}

void f_06056DA0(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056DA0);
    c_runtime::double_subtract(ctx, tm, kCode);
}

} // namespace p_mnk
