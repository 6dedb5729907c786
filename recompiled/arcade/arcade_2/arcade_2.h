// The stage 3 overlay's routines that other files of the overlay call, and
// the walk through a routine's code that every file of the overlay uses.
#pragma once
#include "recompiled/arcade/arcade_1/stage_code.h"
#include "recompiled/arcade/arcade_2/module.h"

namespace p_arcade_2 {

// The stage overlays walk their code alike: entry, straight stretches by
// offset, calls returning after their delay slot, and the prologue's saves.
using p_arcade_1::restore;
using p_arcade_1::save;
using p_arcade_1::StageCode;

void f_060E4490(SH2Context& ctx); // aimed-fire enemy craft (object handler)
void f_060E481C(SH2Context& ctx); // twin-turret craft (object handler)
void f_060E4D80(SH2Context& ctx); // enemy fighter (object handler)
void f_060E59A4(SH2Context& ctx); // the enemy fighter's steering and manoeuvres
void f_060E5EA8(SH2Context& ctx); // the enemy fighter's firing cycle
void f_060E61B2(SH2Context& ctx); // opening gun enemy (object handler)
void f_060E6998(SH2Context& ctx); // the opening gun enemy's open, fire and close cycle

} // namespace p_arcade_2

// Stage 3's set-up, layers, scenery, turning guns, ship carriers and boss.
namespace p_arcade_2 {
void f_060E0000(SH2Context& ctx); // the hook: returns at once
void f_060E0004(SH2Context& ctx); // the second layer's course (entry routine)
void f_060E0198(SH2Context& ctx); // stage set-up
void f_060E03A6(SH2Context& ctx); // mid-stage layer change
void f_060E0464(SH2Context& ctx); // scrolling scenery (object handler)
void f_060E05A6(SH2Context& ctx); // turning gun enemy (object handler)
void f_060E0B30(SH2Context& ctx); // a sprite record's drawing fields reset
void f_060E0B50(SH2Context& ctx); // player ship carrier (object handler)
void f_060E0EC0(SH2Context& ctx); // stage boss (object handler)
void f_060E1A84(SH2Context& ctx); // the boss's orbiting gun part (object handler)
void f_060E1D64(SH2Context& ctx); // homing part with a ribbon trail (object handler)
} // namespace p_arcade_2
