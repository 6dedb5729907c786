// Memory of the stage 4 overlay that its own routines name: the fields of
// the large object's slot. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_3 {

// The large object's slot fields (decimal offsets).
namespace large {
constexpr u32 kX = 52, kY = 56;
constexpr u32 kAccelX = 76, kAccelY = 80;   // 16.16 longs of a leg
constexpr u32 kSpeedLimit = 88;
constexpr u32 kTargetX = 90, kTargetY = 92; // whole-unit words
constexpr u32 kMoveMode = 114, kLegTimer = 120;
} // namespace large

} // namespace p_arcade_3
