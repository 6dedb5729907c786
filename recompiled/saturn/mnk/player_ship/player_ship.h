// The players' ships: the per-frame player step and ship sequence, the play
// start and ship files, the ship choice, the bomb family and the ship
// weapon's projectiles.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Player step and ship sequence.
void f_0601B8A4(SH2Context& ctx); // once a frame of stage play
void f_0601B1FC(SH2Context& ctx); // r4 player
void f_0601B8D6(SH2Context& ctx); // game-over test; r0 -1 when the game ended
void f_0601B936(SH2Context& ctx); // caption bit from the countdown bits

// Ship choice cursor: r4 player, r5 ship, r6 pad word; r0 the ship.
void f_0601B134(SH2Context& ctx);
void f_0601B100(SH2Context& ctx); // r0 = r4 stepped by the pad word r5
void f_0601B096(SH2Context& ctx); // r0 = r4 folded into 1-3

// Play start (r4 stage flag) and a player's ship file (r4 player).
void f_0601AFA6(SH2Context& ctx);
void f_0601AF32(SH2Context& ctx);

// Bombs.
void f_0601AB2A(SH2Context& ctx); // r4 the ship: launch
void f_0601AF10(SH2Context& ctx); // stock refill for the current player
void f_06019A34(SH2Context& ctx); // r4 player: bomb family freed
void f_0601A6F2(SH2Context& ctx); // bomb object handler
void f_0601A430(SH2Context& ctx); // r4 the bomb: burst shards
void f_06019F18(SH2Context& ctx); // burst shard handler
void f_06019AE8(SH2Context& ctx); // launch overseer handler
void f_06019B96(SH2Context& ctx); // seeker handler
void f_06019FB2(SH2Context& ctx); // r4 the ship: destruction burst

// A player coming into a game (r4 player, r5 and r6 for the play record),
// and the resets at the start of play.
void f_0601B958(SH2Context& ctx);
void f_0601BA06(SH2Context& ctx); // presence bytes and weapon countdowns cleared
void f_0601BA38(SH2Context& ctx); // bonus chance count cleared

// Projectiles of the ship weapon.
void f_06019426(SH2Context& ctx); // paired shot handler
void f_060196A4(SH2Context& ctx); // homing missile handler
void f_0601965E(SH2Context& ctx); // r4 the missile: r0 its target or 0

// Weapon level and the two weapons.
void f_060193E4(SH2Context& ctx); // r4 the ship, r5 the level: set with its fire sequence
void f_06018B9C(SH2Context& ctx); // r5 the level: second-weapon parameters
void f_06018ACC(SH2Context& ctx); // r4 the ship: main shot
void f_060192A8(SH2Context& ctx); // main shot object handler
void f_06018D48(SH2Context& ctx); // r4 the ship: second weapon
} // namespace p_mnk
