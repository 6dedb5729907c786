// The VDP2 view reset of every stage start and the full screen set-up of one
// front-end screen.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_06011042(SH2Context& ctx); // library sub-settings, scroll block and screen size to defaults
void f_060110D4(SH2Context& ctx); // the view reset, then VRAM, NBG0-NBG2, RBG0 and text layer
} // namespace p_mnk
