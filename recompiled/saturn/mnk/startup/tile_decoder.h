// The tile graphics decoder: unpacks a compressed VDP2 graphics stream piece by
// piece into a ring window (tile_decoder_state at 0x0607B22C).
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r4 = window start, r5 = stream, r6 = window length: prepares a decode.
void f_06004D3C(SH2Context& ctx);
// The next piece: r0 = bytes written from the window start (0 once finished).
void decode_tile_graphics_06004D54(SH2Context& ctx);
}  // namespace p_mnk
