// The stage 3 overlay's routines that other files of the overlay call, and
// the walk through a routine's code that every file of the overlay uses.
#pragma once
#include "recompiled/arcade/arcade_2/module.h"
#include "recompiled/arcade/stage_code.h"

namespace p_arcade_2 {

// The stage overlays walk their code alike: entry, straight stretches by
// offset, calls returning after their delay slot, and the prologue's saves.
using arcade_overlay::copy_longs;
using arcade_overlay::copy_words;
using arcade_overlay::restore;
using arcade_overlay::save;
using arcade_overlay::StageCode;

void f_060E224A(SH2Context& ctx); // parent-mounted turret (object handler)
void f_060E24B0(SH2Context& ctx); // extending arm part (object handler)
void f_060E2B30(SH2Context& ctx); // free-flying sprite (object handler)
void f_060E2CBC(SH2Context& ctx); // volley-firing part (object handler)
void f_060E2F68(SH2Context& ctx); // side weapon unit (object handler)
void f_060E35A0(SH2Context& ctx); // revolving firing part of a side weapon unit (object handler)
void f_060E38A4(SH2Context& ctx); // opening turret part (object handler)
void f_060E3CEA(SH2Context& ctx); // burst-firing part (object handler)
void f_060E4048(SH2Context& ctx); // homing shot with a trail (object handler)
void f_060E4310(SH2Context& ctx); // aimed launched shot (object handler)
void f_060E4490(SH2Context& ctx); // aimed-fire enemy craft (object handler)
void f_060E481C(SH2Context& ctx); // twin-turret craft (object handler)
void f_060E4D80(SH2Context& ctx); // enemy fighter (object handler)
void f_060E59A4(SH2Context& ctx); // the enemy fighter's steering and manoeuvres
void f_060E5EA8(SH2Context& ctx); // the enemy fighter's firing cycle
void f_060E61B2(SH2Context& ctx); // opening gun enemy (object handler)
void f_060E6998(SH2Context& ctx); // the opening gun enemy's open, fire and close cycle
void f_060E64D2(SH2Context& ctx); // the opening gun enemy's steering step
void f_060E6C10(SH2Context& ctx); // stepping enemy (object handler)
void f_060E7294(SH2Context& ctx); // enemy with attached parts, hold pattern and wreck (object handler)
void f_060E7948(SH2Context& ctx); // breakaway side part (object handler)
void f_060E7DA8(SH2Context& ctx); // parent-linked firing part (object handler)
void f_060E8010(SH2Context& ctx); // breakaway part (object handler)
void f_060ECD70(SH2Context& ctx); // routine-table entries in the data area
void f_060ECFFC(SH2Context& ctx);
void f_060EF698(SH2Context& ctx);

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
