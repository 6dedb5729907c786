// The start-up backup sequence.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Brings up the backup library, stops on an unusable device, and loads both
// saves, handing failures to the prompts. r0 = 0 when both files were read
// whole, else the last prompt's result.
void f_060061C8(SH2Context& ctx);
} // namespace p_mnk
