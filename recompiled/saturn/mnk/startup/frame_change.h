// The SCU vertical-blank-out handler (vector 0x41): the VDP1 frame-change step.
#pragma once
#include "runtime/core/frame_timing.h"
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_06005458(SH2Context& ctx);
// The step at 0x0606121A that the handler jumps to, in the caller's tier.
void frame_change_step(SH2Context& ctx, const Timing& tm);
}
