// The program entry, its two start-up tails and the C start-up.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_06004000(SH2Context& ctx); // entry: the stack, then the first tail; never returns
void f_06004030(SH2Context& ctx); // start-up, error word, main loop, idle; never returns
void f_06004042(SH2Context& ctx); // the same with other registers
void f_06004054(SH2Context& ctx); // empty
void f_06004058(SH2Context& ctx); // clears two areas and copies two
} // namespace p_mnk
