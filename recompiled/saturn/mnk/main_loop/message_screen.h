// The start-up message screen: full-screen backup messages, and the wait for
// START that ends the program.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r4 = message number: shows it, setting up the display first when armed.
void f_0600742C(SH2Context& ctx);
// Shows message 4, then waits for START and exits to the system.
void f_06007084(SH2Context& ctx);
// Lets the message stand for 60 frames, waits for START, exits to the system.
void f_060070C4(SH2Context& ctx);
} // namespace p_mnk
