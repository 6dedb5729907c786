// The VDP2 colour offset switched off in the library's register image.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_06010F38(SH2Context& ctx); // every screen's offset off, offsets A and B zero
} // namespace p_mnk
