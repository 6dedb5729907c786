// Writing the two save files: checksum, directory entry, date stamp and the
// write with the reset button disabled, and the forms guarded by
// save_enable_flags.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r0 = the answer of BUP_Write for settings_save / scores_save.
void f_060059FC(SH2Context& ctx);
void f_06005B50(SH2Context& ctx);
// r0 = -1 while the file's save_enable_flags byte is 0, else the save's answer.
void f_06005A44(SH2Context& ctx);
void f_06005B9E(SH2Context& ctx);
} // namespace p_mnk
