// The top-ten and stage tables: entering a finished record, finding it
// again and writing the initials typed on the name-entry screen.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r4 = record: r0 = the place 0-9 it took in the current top-ten table, or -1.
void f_06006948(SH2Context& ctx);
// r4 = record: r0 = the first matching entry of the current top-ten / stage table, or -1.
void f_06006A54(SH2Context& ctx);
void f_06006ACC(SH2Context& ctx);
// r4 = record: its initials into its table entry (modes 12 and 13).
void f_06006B50(SH2Context& ctx);
} // namespace p_mnk
