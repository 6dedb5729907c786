// The stage 6 overlay's routines that other files of the overlay call.
#pragma once
#include "recompiled/arcade/arcade_6/module.h"

namespace p_arcade_6 {

void f_060E0000(SH2Context& ctx); // screen colour-calculation ramp (object handler)
void f_060E00A6(SH2Context& ctx); // stage palettes blended by weight r4
void f_060E010C(SH2Context& ctx); // event object started from event record r4
void f_060E0172(SH2Context& ctx); // entry r4 retargeted toward a player every 64 frames
void f_060E0274(SH2Context& ctx); // program of background entry 4: the stage's scenario
void f_060E0C8C(SH2Context& ctx); // stage 6 scenery director (object handler)
void f_060E1792(SH2Context& ctx); // stage 6 set-up
void f_060E1ABA(SH2Context& ctx); // drawable record r4 given the stage's drawing fields
void f_060E1ADC(SH2Context& ctx); // stage 6 beam part (object handler)
void f_060E1D08(SH2Context& ctx); // stage 6 gun turret (object handler)
void f_060E20F0(SH2Context& ctx); // group leader emplacement (object handler)
void f_060E25B8(SH2Context& ctx); // group-ordered emplacement (object handler)
void f_060E283A(SH2Context& ctx); // detachable falling part (object handler)
void f_060E2A04(SH2Context& ctx); // hatch battery (object handler)
void f_060E32D8(SH2Context& ctx); // r0 = the live turrets of group r4
void f_060E3368(SH2Context& ctx); // opening group turret (object handler)
void f_060E3830(SH2Context& ctx); // delayed debris of a destroyed group turret (object handler)
void f_060E3ACC(SH2Context& ctx); // parent-attached beam (object handler)
void f_060E3CE0(SH2Context& ctx); // orbiting ring part (object handler)
void f_060E3E5E(SH2Context& ctx); // the launcher parts' model blended open by weight r4
void f_060E3F20(SH2Context& ctx); // opening launcher part (object handler)
void f_060E4284(SH2Context& ctx); // slot r4's four part records set r5 apart along y

void f_060E42B2(SH2Context& ctx); // large enemy: its orbiting parts' ring turned
void f_060E467E(SH2Context& ctx); // large enemy: its volleys fired
void f_060E4720(SH2Context& ctx); // large enemy: charged volleys and sweeping bursts
void f_060E4A9E(SH2Context& ctx); // large enemy: its turrets' volley schedule
void f_060E4BA2(SH2Context& ctx); // large enemy: its fire patterns
void f_060E4DE4(SH2Context& ctx); // large enemy: r0 = 0 when its attack phase is over
void f_060E4F38(SH2Context& ctx); // stage 6 large enemy (object handler)
void f_060E591E(SH2Context& ctx); // the stage 6 turret's aimed shot
void f_060E596C(SH2Context& ctx); // stage 6 turret (object handler)
void f_060E5BA6(SH2Context& ctx); // stage 6 background target (object handler)
void f_060E5E2E(SH2Context& ctx); // stage 6 launcher (object handler)
void f_060E5F4E(SH2Context& ctx); // stage 6 homing missile (object handler)
void f_060E6290(SH2Context& ctx); // one fragment at slot r4's position
void f_060E6314(SH2Context& ctx); // rotation-screen set piece (object handler)

void f_060E8368(SH2Context& ctx); // the large enemy body's attack signal cleared
void f_060E838C(SH2Context& ctx); // stage 6 large enemy body (object handler)
void f_060E8D5E(SH2Context& ctx); // beam emitter on a parent's record (object handler)
void f_060E8FA6(SH2Context& ctx); // stage 6 opening turret (object handler)
void f_060E93C0(SH2Context& ctx); // firing part of the large enemy (object handler)
void f_060E960C(SH2Context& ctx); // carried shot launched at a player (object handler)
void f_060E9798(SH2Context& ctx); // stage 6 rotating gun turret (object handler)
void f_060E9B2E(SH2Context& ctx); // carried part launched along its parent's heading (object handler)
void f_060E9D6C(SH2Context& ctx); // stage 6 two-form enemy (object handler)

void f_060EC272(SH2Context& ctx); // the large enemy with two rotating records (object handler)
void f_060EC6E8(SH2Context& ctx); // its rotating records turned and fired

void f_060E6660(SH2Context& ctx); // stage 6 boss (object handler) and its attack machine
void f_060E702A(SH2Context& ctx); // tracking cone beam (object handler)
void f_060E7504(SH2Context& ctx); // target marker (object handler)
void f_060E7698(SH2Context& ctx); // homing trail beam (object handler)
void f_060E7A8E(SH2Context& ctx); // random-spot effect part (object handler)
void f_060E7C20(SH2Context& ctx); // second random-spot effect part, following while hidden
void f_060E7D8E(SH2Context& ctx); // spark orb (object handler)
void f_060E82E4(SH2Context& ctx); // debris fragment (object handler)

void f_060EB750(SH2Context& ctx); // returning particle (object handler)
void f_060EA4E8(SH2Context& ctx); // stage 6 enemy: movement by state, parts and record angles
void f_060EAEFC(SH2Context& ctx); // stage 6 enemy: bursts, chance spawns and salvos
void f_060EB82A(SH2Context& ctx); // linked volley enemy (object handler)
void f_060EBD52(SH2Context& ctx); // beam object (object handler)
void f_060EB114(SH2Context& ctx); // stage 6 enemy: launch sequence, watch and release stages
void f_060EB680(SH2Context& ctx); // stage 6 enemy: records 6 and 7 angled by its vertical velocity

// The direction pattern, 1 to 32, that a rotating record shows for its angle.
u32 rotating_pattern(u32 angle);
} // namespace p_arcade_6
