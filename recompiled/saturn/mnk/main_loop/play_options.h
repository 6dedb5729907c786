// Play options and control presets: the packed option bytes of settings_save
// turned into the working variables of a play.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Unpacks the option bytes into their longs and sets the sound output mode.
void f_06006284(SH2Context& ctx);
// Re-applies both players' stored presets, then the options.
void f_0600704A(SH2Context& ctx);
} // namespace p_mnk
