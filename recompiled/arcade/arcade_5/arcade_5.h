// The stage 5 overlay's routines. They are reached only by SH-2 address from
// the overlay's data (object lists and handler words), or called by one
// another.
#pragma once
#include "recompiled/arcade/arcade_5/module.h"

namespace p_arcade_5 {

void f_060E5AB8(SH2Context& ctx); // 128 sprite colours into colour RAM; clears the byte at r4
void f_060E5AF0(SH2Context& ctx); // mounted turret (object handler)
void f_060E6110(SH2Context& ctx); // walker enemy (object handler)
void f_060E67D4(SH2Context& ctx); // walker enemy: its stride rate by mode, stopped at its bounds
void f_060E6A34(SH2Context& ctx); // volley enemy (object handler)
void f_060E6FA4(SH2Context& ctx); // volley enemy: depth ratio, script step and its own step machine
void f_060E71DA(SH2Context& ctx); // burst emitter (object handler)
void f_060E7454(SH2Context& ctx); // twin-gun flyer (object handler)
} // namespace p_arcade_5

// Stage 5's set-up, layer callbacks, depth scroll and linked parts.
namespace p_arcade_5 {
void f_060E0000(SH2Context& ctx); // colour-ratio cycle object (object handler)
void f_060E0072(SH2Context& ctx); // layer 2's frame callback: the RBG0 ratio countdown
void f_060E015A(SH2Context& ctx); // layer 1's frame callback: x steps
void f_060E01C2(SH2Context& ctx); // layer 0's frame callback
void f_060E0224(SH2Context& ctx); // stage 5 set-up
void f_060E063C(SH2Context& ctx); // depth-scroll controller (object handler)
void f_060E0854(SH2Context& ctx); // random-script effect (object handler)
void f_060E08D2(SH2Context& ctx); // drawing defaults of the record r4
void f_060E0942(SH2Context& ctx); // velocity-pattern part (object handler)
void f_060E0A7C(SH2Context& ctx); // volley part (object handler)
void f_060E0D3A(SH2Context& ctx); // turret part (object handler)
void f_060E1334(SH2Context& ctx); // swing target angle of the object r4
} // namespace p_arcade_5
