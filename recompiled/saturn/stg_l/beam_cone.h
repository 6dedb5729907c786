// The tracking beam's cone of lines, drawn apart from the beam's aiming so
// that the point-list routines and the enemy routines need not share a unit.
#pragma once
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// The beam in slot drawn as a ring about its tip with spokes from its
// origin, in the caught colours when caught; frame is the beam's own frame.
void draw_beam_cone(const OverlayCode& c, u32 slot, u32 frame, bool caught);

// Fields of the beam's slot that the cone reads.
namespace beam {
constexpr u32 kDirection = 90; // signed halfword: direction byte x 256
constexpr u32 kLength = 124;   // signed halfword, whole units
constexpr u32 kFrameAddress = 0;
} // namespace beam

} // namespace p_stg_l
