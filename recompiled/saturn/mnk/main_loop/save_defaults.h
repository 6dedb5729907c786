// Defaults of the two saved blocks.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Every settings_save field that has a default, top_score, the creation day,
// both players' presets, and the sound output mode from the system setting.
void f_06005E3C(SH2Context& ctx);
// stage_tables from the image with their initials, and stage_limit 1.
void f_060060C2(SH2Context& ctx);
} // namespace p_mnk
