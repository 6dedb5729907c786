// End-of-play entries into the tables, the furthest stage reached, and the
// unlock step of the front end.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Normal game: both records into the top-ten table, their places, the save.
void f_06006DF4(SH2Context& ctx);
// Stage play: player 0's record into the current stage table.
void f_06006CDC(SH2Context& ctx);
// top_score from the current top-ten table.
void f_06006EAA(SH2Context& ctx);
// r4 = index: r0 = the address of that game-state byte.
void f_06006EA2(SH2Context& ctx);
// The stages cleared in this pass into stage_progress.
void f_06006EC6(SH2Context& ctx);
// Releases locks by score total, stages cleared and days since the creation day.
void f_06006F7C(SH2Context& ctx);
} // namespace p_mnk
