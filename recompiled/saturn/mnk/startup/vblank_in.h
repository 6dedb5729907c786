// The SCU vertical-blank-in handler (vector 0x40) with the video transfer
// queue service it ends in.
#pragma once
#include "runtime/core/frame.h"

namespace p_mnk {
void f_06005430(SH2Context& ctx);
// The queue service's body from 0x06011BEC on, shared by the handler and the
// service's own routine.
void serve_vram_transfer_queue(SH2Context& ctx, const Timing& tm);
} // namespace p_mnk
