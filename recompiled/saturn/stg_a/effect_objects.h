// The stage 2 overlay's small effect objects and the arms' pose lookup.
#pragma once
#include "recompiled/saturn/stg_a/stg_a.h"

namespace p_stg_a {

void f_060E04AC(SH2Context& ctx); // gathering spark: flies into its parent's gathering point
void f_060E090A(SH2Context& ctx); // r0 = the pose class of slot r4's pattern
void f_060E144A(SH2Context& ctx); // shrinking puff: drifts, slows and shrinks away

} // namespace p_stg_a
