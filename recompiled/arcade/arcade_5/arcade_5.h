// The stage 5 overlay's routines. They are reached only by SH-2 address from
// the overlay's data (object lists and handler words), or called by one
// another.
#pragma once
#include "recompiled/arcade/arcade_5/module.h"

namespace p_arcade_5 {

void f_060E8048(SH2Context& ctx); // the twin-gun flyer's movement programs; r0 = its limited x velocity
void f_060E8794(SH2Context& ctx); // homing projectile launched from a parent (object handler)
void f_060EE070(SH2Context& ctx); // the entry at the data table of eight words
void f_060E5AB8(SH2Context& ctx); // 128 sprite colours into colour RAM; clears the byte at r4
void f_060E5AF0(SH2Context& ctx); // mounted turret (object handler)
void f_060E6110(SH2Context& ctx); // walker enemy (object handler)
void f_060E67D4(SH2Context& ctx); // walker enemy: its stride rate by mode, stopped at its bounds
void f_060E6A34(SH2Context& ctx); // volley enemy (object handler)
void f_060E6FA4(SH2Context& ctx); // volley enemy: depth ratio, script step and its own step machine
void f_060E71DA(SH2Context& ctx); // burst emitter (object handler)
void f_060E7454(SH2Context& ctx); // twin-gun flyer (object handler)
} // namespace p_arcade_5

namespace p_arcade_5 {
void f_060E1334(SH2Context& ctx); // the pop-up turret r4's next swing target
void f_060E1364(SH2Context& ctx); // pop-up turret (object handler)
void f_060E16B6(SH2Context& ctx); // falling wreck (object handler)
void f_060E2244(SH2Context& ctx); // destructible plate (object handler)
void f_060E18C6(SH2Context& ctx); // kind-117 part of the complex (object handler)
void f_060E1C7A(SH2Context& ctx); // launch bay (object handler)
void f_060E1E1A(SH2Context& ctx); // burst pod (object handler)
void f_060E206A(SH2Context& ctx); // falling debris (object handler)
void f_060E22F8(SH2Context& ctx); // kind-117 parts in state 2
void f_060E2378(SH2Context& ctx); // kind-117 parts gone
void f_060E23B6(SH2Context& ctx); // kind-119 parts gone
void f_060E23F4(SH2Context& ctx); // kind-119 parts in state 1
void f_060E2432(SH2Context& ctx); // kind-120 parts gone
void f_060E2452(SH2Context& ctx); // kind-120 parts in state 1
void f_060E2472(SH2Context& ctx); // pop-up turrets in state 1
void f_060E24A4(SH2Context& ctx); // the complex's first stage over: -1, else 0
void f_060E24DC(SH2Context& ctx); // the controller's next waypoint
void f_060E2588(SH2Context& ctx); // one fragment thrown off at the controller
void f_060E25E4(SH2Context& ctx); // the controller's attack director
void f_060E29D8(SH2Context& ctx); // the complex's controller (object handler)
} // namespace p_arcade_5

namespace p_arcade_5 {
void f_060E08D2(SH2Context& ctx); // drawing defaults of the record r4; r2 = 0
void f_060E08F6(SH2Context& ctx); // drawing defaults of the record r4, rotation 0; r5 = 0
void f_060E3504(SH2Context& ctx); // launcher part (object handler)
void f_060E35E4(SH2Context& ctx); // seeker (object handler)
void f_060E391C(SH2Context& ctx); // random barrel directions for both parts C
void f_060E394C(SH2Context& ctx); // boss part C (object handler)
void f_060E3DF0(SH2Context& ctx); // boss part B (object handler)
void f_060E40CE(SH2Context& ctx); // the same for the record in r5
void f_060E40EA(SH2Context& ctx); // attached piece r5 placed by its carrier r4's heading
void f_060E4192(SH2Context& ctx); // class of track position r4
void f_060E41F0(SH2Context& ctx); // track stepper of the object r4: 265 waiting, 0 there, -1 moved
void f_060E4340(SH2Context& ctx); // pair A track targets = r4
void f_060E4350(SH2Context& ctx); // pair A track targets from the angle r4
void f_060E438A(SH2Context& ctx); // child record r4's offsets from the three words at r5
void f_060E43EA(SH2Context& ctx); // pose record of object r4, table r5, piece r6
void f_060E4420(SH2Context& ctx); // spawn descriptor r5 from the pose r6, turned by object r4
void f_060E446C(SH2Context& ctx); // boss part A (object handler)
void f_060E4D1C(SH2Context& ctx); // stage 5 boss body (object handler)
void f_060E4A26(SH2Context& ctx); // pair C aim of the live entries = r4
void f_060E4A60(SH2Context& ctx); // pair C fire cycles of the live entries = r4
void f_060E4A86(SH2Context& ctx); // pair B volley count of the live entries = r4
void f_060E4AAC(SH2Context& ctx); // pair A track target of the live entries = r4
void f_060E4AD2(SH2Context& ctx); // pair A sweep order of the live entries = r4
void f_060E4AF8(SH2Context& ctx); // pair C entries gone
void f_060E4B18(SH2Context& ctx); // pair B entries gone
void f_060E4B38(SH2Context& ctx); // pair A entries gone
void f_060E4B64(SH2Context& ctx); // the boss body's next dash target
void f_060E4C1E(SH2Context& ctx); // the boss body's next wander target
void f_060E4CCC(SH2Context& ctx); // the boss body's turn reversal to the rate r5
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
void f_060E0942(SH2Context& ctx); // velocity-pattern part (object handler)
void f_060E0A7C(SH2Context& ctx); // volley part (object handler)
void f_060E0D3A(SH2Context& ctx); // turret part (object handler)
} // namespace p_arcade_5
