// The sprite graphics decoder: expands one compressed stream (r5) into a
// buffer (r4) and returns the bytes written in r0.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void decode_sprite_graphics_06004704(SH2Context& ctx);
}
