// The perspective draw family's shared pieces: the depth bands that turn a
// 16.16 depth into a draw-priority level, and the routines they call.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/frame_timing.h"

namespace p_mnk {

constexpr u32 kIntegerPart = 0x0605B2FC;
constexpr u32 kFixedDivide = 0x0605B2E0;
// A record no further than this in front of the camera is not drawn.
constexpr u32 kNearCut = 0x00100000;

// The depth bands on v, stored as the record's priority word; each band's
// block sits at its own place after at, the routine's copy of the rule.
// r4 carries v into the integer part.
void depth_bands(SH2Context& ctx, const Timing& tm, u32 at, u32 v, u32 rec);

} // namespace p_mnk
