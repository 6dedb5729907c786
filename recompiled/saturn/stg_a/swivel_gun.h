// The swivel gun's handler split by concern: its frame, set-up, break-off
// and fall beside the cases of its command modes.
#pragma once
#include "recompiled/saturn/stg_a/stg_a.h"

namespace p_stg_a::swivel {

// The gun's slot fields beyond the common ones.
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityZ = 72;
constexpr u32 kSwivelGoal = 90;
constexpr u32 kSwivelAngle = 92;
constexpr u32 kPlayerDistance = 116;
constexpr u32 kPlayerBearing = 118;
constexpr u32 kSwivelRate = 120;
constexpr u32 kSwivelCounter = 122;
constexpr u32 kFireTimer = 124;
constexpr u32 kSpinRate = 128;
constexpr u32 kFallTimer = 130;

// The scratch long below the saved r8-r14 and PR.
constexpr u32 kScratchBytes = 4;

// The command mode cases; r14 = s, the scratch long at r15.
void command_dispatch(u32 s);
void sweep_next_goal(const OverlayCode& c, u32 s);
void sweep_hold(u32 s);
void scatter_next_goal(const OverlayCode& c, u32 s);
void scatter_fire(const OverlayCode& c, u32 s);
void scatter_pause(u32 s);
void track_and_fire(const OverlayCode& c, u32 s);
void track(const OverlayCode& c, u32 s);

} // namespace p_stg_a::swivel
