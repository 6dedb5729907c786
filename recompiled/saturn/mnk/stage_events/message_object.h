// The message object's parts: its drawing step, run inside its one routine
// with r14 the slot and r13 the drawing entry.
#pragma once
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk::message_parts {

// The sound request through r10, which holds the known routine's address.
void request_sound(SH2Context& ctx, const Timing& tm, u32 code, u32 ret);
// One block of the source cell map copied to the cursor, the cursor moved on
// with its wraps, the countdown reloaded and the step sound requested.
void draw_step(SH2Context& ctx, const Timing& tm);

} // namespace p_mnk::message_parts
