// The flight step's parts shared by its two files: the loop manoeuvre's
// start and per-frame step, run from the flight step's own frame.
#pragma once
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk::flight {

// The loop's first frame: target and midpoint depths, stage and direction.
void loop_start(const HandlerCode& c, u32 slot);
// One frame of a loop under way.
void loop_step(const HandlerCode& c, u32 slot);

} // namespace p_mnk::flight
