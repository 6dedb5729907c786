// The peripheral library's request routine, which the initialisation and the
// per-frame read branch into so that its result becomes theirs.
#pragma once
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk::syslib {

// Issues one INTBACK with the prepared IREG bytes unless the exchange was
// given up or the SMPC is busy: r0 = 0 when issued, else 1; returns to PR.
void request_intback(SH2Context& ctx);

} // namespace p_mnk::syslib
