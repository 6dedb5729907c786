// The stage 2 overlay's routines that other files of the overlay call.
#pragma once
#include "recompiled/arcade/arcade_4/module.h"

namespace p_arcade_4 {

void f_060E2480(SH2Context& ctx); // stage boss (object handler)
void f_060E330C(SH2Context& ctx); // mounted gun turret (object handler)
void f_060E3530(SH2Context& ctx); // gunship with turning gun (object handler)
void f_060E39D8(SH2Context& ctx); // muzzle flash part (object handler)
void f_060E3B50(SH2Context& ctx); // shootable projectile and trail puff (object handler)
void f_060E3D1C(SH2Context& ctx); // segmented flyer (object handler)
void f_060E4574(SH2Context& ctx); // carrier flyer (object handler)

} // namespace p_arcade_4
