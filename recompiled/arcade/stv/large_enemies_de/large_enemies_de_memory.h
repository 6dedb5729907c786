// Game memory that only the large-enemy kit's routines name. SH-2 addresses;
// big-endian.
#pragma once
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "runtime/core/types.h"

namespace p_stv::large_enemies_de {

constexpr u32 kTextPlane = display_text::kTextPlane;
constexpr u32 kRowPitch = 0x80;
constexpr u32 kHexDigitCells = 0x06068262; // 16 words, the cell of each hexadecimal digit

} // namespace p_stv::large_enemies_de
