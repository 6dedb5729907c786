// The lock-on controller's phases after its own flow: the launch of the held
// locks, the web's figure and the lock markers (the game's separate routine
// that the controller ends in).
#pragma once
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

// The controller's frame at the drawing: range at +0, cone at +8.
void draw_web(SH2Context& ctx, const Timing& tm, u32 ship, u32 frame, u32 style);
void launch_web_locks(SH2Context& ctx, const Timing& tm, u32 ship);
// Entered with the controller's registers restored; returns to its caller.
// Reached by a branch, not an entry, it charges on the controller's timing.
void mark_web_locks(SH2Context& ctx, const Timing& tm);
// The sound pan of a point against the camera, 0-127.
u32 sound_pan(SH2Context& ctx, const Timing& tm, u32 x, u32 z, u32 ret);

} // namespace p_mnk
