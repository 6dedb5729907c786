// Large enemies of stage play: the flying enemy with its flight step (kinds,
// pass test, bank, roll and loop), the carried homing part and the
// multi-variant enemy.
#pragma once
#include <algorithm>
#include <cstdlib>

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c_memory.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_0603C2B4(SH2Context& ctx); // flying enemy (object handler)
void f_0603C78C(SH2Context& ctx); // flight step of the flying enemy r4
void f_0603CF8C(SH2Context& ctx); // carried homing part (object handler)
void f_0603D39C(SH2Context& ctx); // multi-variant enemy (object handler)
void f_0603DFE0(SH2Context& ctx); // carrier with two launch bays (object handler)
void f_0603E714(SH2Context& ctx); // launch bays and ring attack of the carrier r4
void f_0603EB60(SH2Context& ctx); // weapon-part carrier (object handler)
void f_0603F0B4(SH2Context& ctx); // depth and bank control of the weapon-part carrier r4
void f_0603F61C(SH2Context& ctx); // the weapon-part carrier r4's two launch bays or turrets
void f_0603FCE8(SH2Context& ctx); // kind-0xCD turret enemy (object handler)
void f_06040604(SH2Context& ctx); // clamped vector size over r5 plus a term of r4
void f_0604068C(SH2Context& ctx); // see-through switch of the large enemy r4 and its records r5 to r6 - 1
void f_060407B4(SH2Context& ctx); // pad display with the stick-spin trigger (object handler)
void f_06040C58(SH2Context& ctx); // drifting sprite field (object handler)
void f_060410AE(SH2Context& ctx); // clear of the drifting sprite field's counts
void f_060410B8(SH2Context& ctx); // store of the drift record on the stack
void f_06041124(SH2Context& ctx); // drift sprite r5 moved against the entry the field r4 follows
void f_06041142(SH2Context& ctx); // wave controller (object handler)
void f_0604133C(SH2Context& ctx); // wave member 0 (object handler)
void f_06041478(SH2Context& ctx); // wave member 1 (object handler)
void f_060416DC(SH2Context& ctx); // wave member 2 (object handler)
void f_060418BC(SH2Context& ctx); // wave member 3 (object handler)
void f_06041A2A(SH2Context& ctx); // flight step of the wave member r4, r5 spin pictures; 1 out of the area
void f_06041B5C(SH2Context& ctx); // knock-back of the wave member r4 from its impulse
void f_06041C26(SH2Context& ctx); // release of the wave member r4 of index r5 from its counter
void f_06041C80(SH2Context& ctx); // short explosion step of the wave member r4
void f_06041CCA(SH2Context& ctx); // short explosion start of the wave member r4 from pattern r5
void f_06041D06(SH2Context& ctx); // wave command r4
void f_06041F04(SH2Context& ctx); // lowest wave member index command r4
void f_06041F48(SH2Context& ctx); // wave member r5 spawned from the parent r4
void f_06042046(SH2Context& ctx); // common set-up of the wave member r4
void f_06042162(SH2Context& ctx); // r5 random tries of the member r4 shot list over threshold r6
void f_060421B2(SH2Context& ctx); // second-group mark and screen test of the wave member r4
void f_06042200(SH2Context& ctx); // launch heading and speed of the new wave member r4
void f_0604240C(SH2Context& ctx); // velocity from speed and heading, then one x-y step, of slot r4
void f_06042422(SH2Context& ctx); // reset of the wave table
void f_06042446(SH2Context& ctx); // append of the wave record on the stack
void f_060424C8(SH2Context& ctx); // scatter particle (object handler)

void f_0604940C(SH2Context& ctx); // slot r4 refilled as a wreck from the record r5

// A 32-bit magnitude, the most negative value kept.
inline u32 long_magnitude(u32 v) {
    return i32(v) < 0 ? 0u - v : v;
}

} // namespace p_mnk
