// Distances, the integer square root, the squared 2D length and the colour blend.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_0600440C(SH2Context& ctx); // r0 = floor(sqrt(r4)), r4 unsigned
void f_06004460(SH2Context& ctx); // distance, word point r4 to 16.16 point r5
void f_0600446C(SH2Context& ctx); // its sum of squared differences
void f_060044A6(SH2Context& ctx); // distance of two 16.16 points, in 16.16
void f_060044B6(SH2Context& ctx); // distance of two 16.16 points, whole units
void f_060044C2(SH2Context& ctx); // their sum of squared differences
void f_060044FC(SH2Context& ctx); // distance in the plane (x and y)
void f_06004508(SH2Context& ctx); // its sum of squared differences
void f_06004552(SH2Context& ctx); // squared length of the 2D vector at r4, 16.16
void f_0600456A(SH2Context& ctx); // colour r4 blended toward colour r5 by r6 / 32
void f_0600459C(SH2Context& ctx); // one field (mask r7) of r1 toward r2
} // namespace p_mnk
