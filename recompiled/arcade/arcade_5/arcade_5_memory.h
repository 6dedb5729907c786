// Memory of the stage 5 overlay that its own routines name: tables of the
// loaded image. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_5 {

// The sprite palette: 128 colours of 16 bits, the lower 64 first.
constexpr u32 kSpriteColoursLow = 0x060F10A4, kSpriteColoursHigh = 0x060F1124;
} // namespace p_arcade_5
