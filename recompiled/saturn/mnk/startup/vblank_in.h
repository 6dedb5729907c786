// The SCU vertical-blank-in handler (vector 0x40) with the video transfer
// queue service it ends in.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_06005430(SH2Context& ctx);
}
