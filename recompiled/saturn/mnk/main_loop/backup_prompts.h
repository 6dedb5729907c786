// The start-up prompts for a save file that could not be used as read: they
// load defaults, create the file where there is room, tell the player and
// keep files that must not be written this run write-protected.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r4 = the settings read result: r0 = 0 when the settings file was just
// created where the scores file fits too, else 1.
void f_06007116(SH2Context& ctx);
// r4 = the scores read result: r0 = 0 when the scores file was just created, else 1.
void f_060072B0(SH2Context& ctx);
// r4 = mode: waits for START, then clears save_enable_flags (0 both, 2 settings,
// else scores); r0 = 1.
void f_06007318(SH2Context& ctx);
// r0 = 0 for A, C or B; 1 for X, Y or Z.
void f_060073BC(SH2Context& ctx);
} // namespace p_mnk
