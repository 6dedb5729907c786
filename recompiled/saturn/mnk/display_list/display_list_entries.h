// The per-frame display list: its appends and the renderer that draws it.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_0601075E(SH2Context& ctx); // r4 queued at full size in front (draw state 0)
void f_06010790(SH2Context& ctx); // r4 queued at full size at the back (draw state 0)
void f_060107C2(SH2Context& ctx); // r4 queued in front with draw state 9
void f_060107F4(SH2Context& ctx); // every queued record to its draw state's routine
void f_06010F04(SH2Context& ctx); // r4 queued as the model r5 (draw state 13)
} // namespace p_mnk
