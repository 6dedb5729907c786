// The second enemy group and its shots: the beam that rides on a parent's
// part, the pursuit fighter, the overtaking climber, the enemy flown out of
// the camera, the timed table sprite, the stationary sprite, the launched
// shot and the short effect that drifts with the scroll.
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b_memory.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_0602D150(SH2Context& ctx); // beam emitter riding on its parent's part
void f_0602D5E8(SH2Context& ctx); // pursuit fighter
void f_0602E19E(SH2Context& ctx); // overtaking climber
void f_0602E6E0(SH2Context& ctx); // enemy flown out of the camera
void f_0602EA98(SH2Context& ctx); // timed table sprite
void f_0602EB74(SH2Context& ctx); // stationary sprite in draw state 11
void f_0602EC04(SH2Context& ctx); // shot launched from its parent
void f_0602ED54(SH2Context& ctx); // short effect drifting with the scroll

void f_06031310(SH2Context& ctx); // second image of slot r4 on the reference entry; r0 the part or 0
void f_060314EE(SH2Context& ctx); // -1 when record r4 lies outside the play area widened by its size
void f_0603171E(SH2Context& ctx); // -1 when slot r4 is out of view and no web lock holds it
void f_06031A24(SH2Context& ctx); // velocity of record r4 capped at length r5
void f_06031E0C(SH2Context& ctx); // r4 moved toward r5 by at most r6
void f_06031F9E(SH2Context& ctx); // list r5 spawned about record r4 in slots r6, count r7
void f_060324A4(
    SH2Context& ctx); // list r5 spawned linked to slot r4, direction r6, slots r7, count on the stack
void f_06032AB2(SH2Context& ctx); // slot r4 placed at its turned offset from its parent; r0 the parent or 0

// The lock-on routines' web-lock lookup (-1 when a lock holds slot r4), declared
// here as well: the lock-on memory names clash with the player ship's, which
// these handlers see through the first enemy group.
void find_enemy_web_lock_060214E0(SH2Context& ctx);

} // namespace p_mnk
