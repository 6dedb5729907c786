// The stage 7 overlay's routine.
#pragma once
#include "recompiled/arcade/arcade_7/module.h"

namespace p_arcade_7 {

void f_060E0000(SH2Context& ctx); // stage set-up

} // namespace p_arcade_7
