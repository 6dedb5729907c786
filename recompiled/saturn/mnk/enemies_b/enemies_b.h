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

} // namespace p_mnk
