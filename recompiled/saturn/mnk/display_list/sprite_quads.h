// Sprites stretched as quads between points in space and queued on the
// display list.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r4 record, r5 point A, r6 point B, r7 half-width; r0 = B1's slot or 0.
void f_0600F928(SH2Context& ctx); // slots A1 B1 B2 A2, draw state 5
void f_0600FB0C(SH2Context& ctx); // slots A2 A1 B1 B2, draw state 5
void f_060101FC(SH2Context& ctx); // slots A2 A1 B1 B2, draw state 7
// r4 record, r5 point A, r6 point B, r7 the previous result's corner words,
// half-width on the stack; r0 = B1's slot or 0.
void f_0600FCE0(SH2Context& ctx); // continues f_0600F928
void f_0600FEAC(SH2Context& ctx); // continues f_0600FB0C
void f_060103D0(SH2Context& ctx); // continues f_060101FC
void f_06010062(SH2Context& ctx); // r4 record, r5 four points, one per slot (draw state 8)
// r4 record, r5 point A, r6 point B, r7 half-width; no width at A (draw state 7).
void f_0601059C(SH2Context& ctx);
void f_06010602(SH2Context& ctx); // its second half, from its registers and stack frame
} // namespace p_mnk
