// The peripheral library's request-issue routine, which the set-up and the
// read enter by a tail branch so that its result becomes theirs.
#pragma once
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv::syslib {

// request_state values the set-up, the read and the issue routine use.
namespace request {
constexpr u32 kIdle = 0, kIssued = 2, kRefused = 3, kHeld = 4;
}

// Issues one INTBACK with the prepared IREG images unless the cycle is held
// back or the SMPC is busy: r0 = 0 when issued, else 1; returns to PR.
void issue_request(SH2Context& ctx);

} // namespace p_stv::syslib
