// The ranking screen of mode 9 and the camera that flies over its map.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Mode 9: runs one pass per frame while mode_byte is 9.
void f_0600BF06(SH2Context& ctx);
// r4 = the camera record: one frame of its script, then NBG1's zoom and scroll.
void f_0600BCDC(SH2Context& ctx);
} // namespace p_mnk
