// The stage 2 overlay's routines that other files of the overlay call.
#pragma once
#include "recompiled/arcade/arcade_4/module.h"

namespace p_arcade_4 {

void f_060E0000(SH2Context& ctx); // background layer handler (layer entry)
void f_060E01A2(SH2Context& ctx); // stage set-up
void f_060E046C(SH2Context& ctx); // charge particle (object handler)
void f_060E0542(SH2Context& ctx); // breakaway fragment (object handler)
void f_060E0680(SH2Context& ctx); // boss side piece (object handler)
void f_060E08CA(SH2Context& ctx); // boss arm: posture of its pattern
void f_060E090C(SH2Context& ctx); // boss arm (object handler)
void f_060E1038(SH2Context& ctx); // homing projectile (object handler)
void f_060E140A(SH2Context& ctx); // shrinking effect sprite (object handler)
void f_060E155C(SH2Context& ctx); // launched missile (object handler)
void f_060E194C(SH2Context& ctx); // arm beam part (object handler)
void f_060E1C74(SH2Context& ctx); // boss: approach target
void f_060E1D34(SH2Context& ctx); // boss: facing parts
void f_060E1E24(SH2Context& ctx); // boss gun part (object handler)
void f_060E2286(SH2Context& ctx); // boss: hover destination
void f_060E22E6(SH2Context& ctx); // boss: hover flight
void f_060E2380(SH2Context& ctx); // boss: recoil pushes
void f_060E242A(SH2Context& ctx); // boss: aim turn
void f_060E2480(SH2Context& ctx); // stage boss (object handler)
void f_060E330C(SH2Context& ctx); // mounted gun turret (object handler)
void f_060E3530(SH2Context& ctx); // gunship with turning gun (object handler)
void f_060E39D8(SH2Context& ctx); // muzzle flash part (object handler)
void f_060E3B50(SH2Context& ctx); // shootable projectile and trail puff (object handler)
void f_060E3D1C(SH2Context& ctx); // segmented flyer (object handler)
void f_060E4574(SH2Context& ctx); // carrier flyer (object handler)
void f_060E4B20(SH2Context& ctx); // banking enemy (object handler)

} // namespace p_arcade_4
