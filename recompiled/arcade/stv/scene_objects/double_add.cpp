// The software double add and subtract: one SH-2 routine with two entries,
// the code both programs' libraries share. Here the first piece of either
// entry charges nothing in the block tier.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/shared/c_runtime/double_add.h"

namespace p_stv {

using scene_objects::runtime_entry;

Routine r_060537F0{module, 0x060537F0, f_060537F0, 348};
Routine r_060538A8{module, 0x060538A8, f_060538A8, 345};

namespace {
constexpr c_runtime::DoubleAddCode kCode{0x060538A8, 0, 0};
} // namespace

void f_060538A8(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060538A8);
    c_runtime::double_add(ctx, tm, kCode);
}

void f_060537F0(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060537F0);
    c_runtime::double_subtract(ctx, tm, kCode);
}

} // namespace p_stv
