// The first boss's handler shares its display block across two files.
#pragma once
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s::first_boss {

// The frame's locals below the saved registers: the projection's vector and
// screen words and the two scale factors.
namespace local {
constexpr u32 kVector = 0;
constexpr u32 kScreen = 12;
constexpr u32 kDepthFactor = 16;
constexpr u32 kMagnification = 20;
constexpr u32 kSize = 24;
} // namespace local

constexpr u32 k65536High = 0x40F00000;

// value x 65536.0 through the library's doubles, truncated back to 32 bits.
u32 to_fixed(const OverlayCode& c, u32 value, bool is_signed, u32 jsr);

// The body and shadow screens and the sprite pieces: the end of every frame
// step, leaving r15 at the locals.
void display(const OverlayCode& c, u32 slot, u32 locals);

} // namespace p_stg_s::first_boss
