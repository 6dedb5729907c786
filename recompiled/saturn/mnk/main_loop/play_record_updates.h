// Play-record updates during play: game over, the end of a stage play, the
// closing of a play and the continue mark.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r4 = player in each.
void f_060067E4(SH2Context& ctx); // game over
void f_0600686C(SH2Context& ctx); // a stage of the stage play ended cleared
void f_060068AA(SH2Context& ctx); // the play closed
void f_06006926(SH2Context& ctx); // continued with a new credit
void f_06006944(SH2Context& ctx); // an empty hook
} // namespace p_mnk
