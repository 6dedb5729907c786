// The routines the ship handler calls for the ship's flight, and the camera
// object that follows the ships. Declarations only, so that the ship
// handler's files can call them without this subsystem's memory names.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_0601C992(SH2Context& ctx); // bank step of ship r4 at sideways speed r5; r0 1 / -1 a roll
void f_0601CAC2(SH2Context& ctx); // r0 the pattern of ship r4's bank index
void f_0601CB20(SH2Context& ctx); // pose pattern and attached parts of ship r4; r0 0xFFFF once ready
void f_0601CC54(SH2Context& ctx); // velocity of ship r4 from the pad word r5
void f_0601D208(SH2Context& ctx); // inertial side steering of ship r4 from the pad word r5
void f_0601D462(SH2Context& ctx); // ship r4 moved by velocity and carried velocity in the play area
void f_0601D484(SH2Context& ctx); // the same with the carried velocity dropped
void f_0601D4AC(SH2Context& ctx); // camera object handler
void f_0601D9A0(SH2Context& ctx); // camera made to follow slot r4; r0 0 or -1
void f_0601D9F2(SH2Context& ctx); // hit check and hit-list entry of ship r4; r0 -1 for a hit
void f_0601DAD0(SH2Context& ctx); // r0 the smallest y distance of r4 to a present player, or -1

// The lock-on routines the ship's play and set-up call.
void f_0601DB38(SH2Context& ctx);
void f_0601F4B2(SH2Context& ctx);
void reset_web_locks_0601EA7E(SH2Context& ctx);
} // namespace p_mnk
