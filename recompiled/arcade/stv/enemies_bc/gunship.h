// The flame-jet gunship's volley and drawing steps, run inside its handler.
#pragma once
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv::enemies_bc {

void gunship_volley(SH2Context& ctx, const Timing& tm, u32 s);
void gunship_draw_active(SH2Context& ctx, const Timing& tm, u32 s);
// Shadow and body: all the dying gunship shows.
void gunship_draw_hull(SH2Context& ctx, const Timing& tm, u32 s);

} // namespace p_stv::enemies_bc
