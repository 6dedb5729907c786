// The main program's large-enemy services these routines use, declared here:
// their subsystem's header and the large-enemy kit's name a helper alike, so
// the two cannot be included together.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_0604940C(SH2Context& ctx); // destroyed slot r4 set up anew from record r5
void f_0604E54E(SH2Context& ctx); // list r5 spawned about slot r4; r0 the last one
void f_0604E930(SH2Context& ctx); // point r4 placed at random near the camera
void f_0604EBFC(SH2Context& ctx); // -1 when record r4 is on screen by its size
void f_0604EC70(SH2Context& ctx); // -1 when record r4 is on screen, margin r5
void f_0604ED24(SH2Context& ctx); // -1 when slot r4 is to be removed
void f_0604EEA6(SH2Context& ctx); // record r4 projected with its depth's size
} // namespace p_mnk
