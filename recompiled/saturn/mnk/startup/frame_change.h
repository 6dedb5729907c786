// The SCU vertical-blank-out handler (vector 0x41): the VDP1 frame-change step.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_06005458(SH2Context& ctx);
}
