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
void f_06031490(SH2Context& ctx); // -1 when record r4 lies outside the world box widened by its size
void f_060314EE(SH2Context& ctx); // -1 when record r4 lies outside the play area widened by its size
void f_0603171E(SH2Context& ctx); // -1 when slot r4 is out of view and no web lock holds it
void f_06031A24(SH2Context& ctx); // velocity of record r4 capped at length r5
void f_06031E0C(SH2Context& ctx); // r4 moved toward r5 by at most r6
void f_06031F9E(SH2Context& ctx); // list r5 spawned about record r4 in slots r6, count r7
void f_060324A4(
    SH2Context& ctx); // list r5 spawned linked to slot r4, direction r6, slots r7, count on the stack
void f_06032AB2(SH2Context& ctx); // slot r4 placed at its turned offset from its parent; r0 the parent or 0

void f_0602EE38(SH2Context& ctx); // effect sprite playing a variant's frames once
void f_0602EFC4(SH2Context& ctx); // part on its parent dragging a four-quad ribbon
void f_0602F1B4(SH2Context& ctx); // small enemy steering toward the nearer player
void f_0602F360(SH2Context& ctx); // slot r4's trail ring drifted and drawn as a ribbon
void f_0602F5B8(SH2Context& ctx); // homing enemy with a trail
void f_0602FA5C(SH2Context& ctx); // straight-launch homing enemy with a trail
void f_0602FF04(SH2Context& ctx); // charge part at fixed offsets on its parent
void f_0602FFB2(SH2Context& ctx); // charge part turned with its parent, parent's heading added
void f_06030096(SH2Context& ctx); // charge part at fixed offsets, aimed at a player
void f_06030156(SH2Context& ctx); // charge part turned with its parent, aimed at a player
void f_0603023E(SH2Context& ctx); // charge part placed from a table by the parent's heading
void f_06030358(SH2Context& ctx); // burst emitter on its parent
void f_0603052A(SH2Context& ctx); // enemy shot
void f_06030604(SH2Context& ctx); // the enemy shot's set-up tail from its sound call
void f_060306C0(SH2Context& ctx); // descending projectile with a shadow
void f_060308A0(SH2Context& ctx); // hands the slot to the current stage's handler
void f_060308F0(SH2Context& ctx); // random drift sprite
void f_06030AC8(SH2Context& ctx); // part sprites chosen by direction beside record r4

// The enemy kit the handlers of both programs call.
void f_06030D94(SH2Context& ctx); // thrust part sprites of record r4 by its velocity change
void f_0603105E(SH2Context& ctx); // timed spawn emitter
void f_060312C6(SH2Context& ctx); // copy of slot r4 at player 1's depth, perspective
void f_06031386(SH2Context& ctx); // the same with size and heading, queued in draw state 2
void f_060313E0(SH2Context& ctx); // -1 when byte angle r6 lies within r5 of r4
void f_060313FE(SH2Context& ctx); // the same on 16-bit angles
void f_0603141C(SH2Context& ctx); // -1 when record r4 is outside the flat world box
void f_0603153C(SH2Context& ctx); // -1 when record r4 is out of view
void f_060315C8(SH2Context& ctx); // -1 when slot r4 is outside the flat world box, unless locked
void f_0603161E(SH2Context& ctx); // -1 when slot r4 is outside the world box, unless locked
void f_060316C4(SH2Context& ctx); // -1 when slot r4 is outside the play area, unless locked
void f_060317E8(SH2Context& ctx); // vector of length r6 along byte angles r4, r5
void f_060318BC(SH2Context& ctx); // the same along 16-bit angles
void f_060319A8(SH2Context& ctx); // next entry of slot r4's position trail
void f_06031A92(SH2Context& ctx); // phase word r4 stepped by r5, wrapped at r6 steps
void f_06031ADC(SH2Context& ctx); // byte heading from record r4 toward the chosen player
void f_06031B12(SH2Context& ctx); // byte elevation toward the chosen player
void f_06031B90(SH2Context& ctx); // 16-bit heading toward the chosen player
void f_06031BCA(SH2Context& ctx); // 16-bit elevation toward the chosen player
void f_06031C2A(SH2Context& ctx); // 16.16 distance to the nearer player position
void f_06031C62(SH2Context& ctx); // -1 when record r4 may fire
void f_06031CE8(SH2Context& ctx); // the player record r4 aims at, 0 or 1
void f_06031D96(SH2Context& ctx); // 16-bit r4 moved toward r5 by at most r6
void f_06031E4A(SH2Context& ctx); // list r4 of 8-byte entries spawned at its positions
void f_06031EAA(SH2Context& ctx); // the same, 12-byte entries
void f_06031F22(SH2Context& ctx); // the same, 16-byte entries
void f_06032014(SH2Context& ctx); // list r5 about record r4, aimed by heading
void f_060320C0(SH2Context& ctx); // list r5 about record r4, aimed by direction byte
void f_0603217A(SH2Context& ctx); // child r4 at r5, r6, r7
void f_060321C2(SH2Context& ctx); // formation r5 about record r4 turned by r6, 12-byte entries
void f_060322D0(SH2Context& ctx); // the same, 16-byte entries
void f_060323E8(SH2Context& ctx); // child r5 linked to slot r4
void f_0603242C(SH2Context& ctx); // list r5 linked to slot r4, 8-byte entries
void f_06032562(SH2Context& ctx); // the same, 16-byte entries, base heading r6
void f_06032616(SH2Context& ctx); // the same with the base offsets r6
void f_060326E8(SH2Context& ctx); // list r5 linked to slot r4 and placed on it
void f_060327A8(SH2Context& ctx); // list r5 linked to slot r4 or to its own earlier objects
void f_060328FC(SH2Context& ctx); // slot r4's parent, 0 when it is gone
void f_06032912(SH2Context& ctx); // slot r4 at its offsets from its parent
void f_06032946(SH2Context& ctx); // slot r4 at its offsets turned with its parent's heading
void f_060329FC(SH2Context& ctx); // the same, with the parent's heading copied

// Routines of neighbouring groups these handlers call, declared here as well:
// their own headers name memory that this group's headers name too.
void f_0601F8E2(SH2Context& ctx); // ring index r4 stepped back by r5
void f_06034D68(SH2Context& ctx); // record r4: x, y velocity from speed and heading
void f_06034DD0(SH2Context& ctx); // record r4: velocity from speed, byte pitch and heading
void f_06034EBC(SH2Context& ctx); // the same with 16-bit angles
void f_060353DA(SH2Context& ctx); // record r4: z velocity steered toward its target by r5
void f_060355B8(SH2Context& ctx); // byte direction of the vector (r4, r5)

// The lock-on routines' web-lock lookup (-1 when a lock holds slot r4), declared
// here as well: the lock-on memory names clash with the player ship's, which
// these handlers see through the first enemy group.
void find_enemy_web_lock_060214E0(SH2Context& ctx);

} // namespace p_mnk
