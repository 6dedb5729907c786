// Beams built from part-pool records and queued through the sprite quads.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r4 caller record, r5 base point, r6 far point, r7 beam style (nine words):
// a first segment, a strip of body segments and an end cap.
void f_06010848(SH2Context& ctx);
// r4 owner record, r5 start point, r6 segment list: segments laid end to end
// along the owner's heading, until the list ends or a far end leaves the screen.
void f_06010BE8(SH2Context& ctx); // flat, at the start's depth; the list may jump back
void f_06010D24(SH2Context& ctx); // along heading and pitch
} // namespace p_mnk
