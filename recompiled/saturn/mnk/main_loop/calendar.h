// Calendar day numbers from the real-time clock record.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r0 = year x 366 + the month table's sum before the month + day, of the
// clock record that clock_reading_copy names.
void f_06005D40(SH2Context& ctx);
} // namespace p_mnk
