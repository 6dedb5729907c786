// Game memory of the scene of mode 5 and of the run-time library in the game
// image. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_stv::scene_objects {

// The block copy's jump table: 17 code addresses, the one for a byte count c
// (0-64) at kBlockCopyTable + c.
constexpr u32 kBlockCopyTable = 0x06053438;

// The run-time library's code for a division by zero.
constexpr u32 kZeroDivisorCode = 1102;

} // namespace p_stv::scene_objects
