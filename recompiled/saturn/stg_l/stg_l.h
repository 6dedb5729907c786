// The stage 6 overlay's object routines: the drawable-record reset and the
// small helpers its handlers call directly, and the stage's object handlers.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/overlay_code.h"
#include "recompiled/saturn/stg_l/module.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_l {

void f_060E0000(SH2Context& ctx); // layer fade object (object handler)
void f_060E00A6(SH2Context& ctx); // stage palette fade step by level r4
void f_060E0120(SH2Context& ctx); // wave spawner start from descriptor r4
void f_060E0186(SH2Context& ctx); // large layer's move retarget
void f_060E0288(SH2Context& ctx); // large layer script (entry callback)
void f_060E1878(SH2Context& ctx); // stage set-up
void f_060E1BDA(SH2Context& ctx); // drawable record into the stage's drawing state
void f_060E1BFC(SH2Context& ctx); // beam emitter on its parent
void f_060E1E80(SH2Context& ctx); // tracking gun in the scenery's frame
void f_060E2268(SH2Context& ctx); // stage-controlled target on the scroll plane
void f_060E2730(SH2Context& ctx); // launcher of linked children
void f_060E29B2(SH2Context& ctx); // launched child of a launcher
void f_060E2B7C(SH2Context& ctx); // large enemy set into the scenery
void f_060E3462(SH2Context& ctx); // live members of one turret group
void f_060E34F0(SH2Context& ctx); // group turret on the scroll plane
void f_060E39B8(SH2Context& ctx); // plane piece breaking off after a turret group
void f_060E3C54(SH2Context& ctx); // beam emitter on a turning parent
void f_060E3EBA(SH2Context& ctx); // member of the parent's circling set
void f_060E4036(SH2Context& ctx); // the extending part's shape at extension r4
void f_060E40F8(SH2Context& ctx); // the parent's extending part
void f_060E445C(SH2Context& ctx); // offset of an object's reserved pieces
void f_060E448A(SH2Context& ctx); // the ring round the boss: rest, spin, swing, release
void f_060E4856(SH2Context& ctx); // the boss's timed volley series
void f_060E48F8(SH2Context& ctx); // the boss's cannon cycle and ring barrage
void f_060E4C76(SH2Context& ctx); // the boss's turret command bytes
void f_060E4D7A(SH2Context& ctx); // the boss's fans, aimed volleys and bursts
void f_060E4FBC(SH2Context& ctx); // whether the boss's current attack is over
void f_060E5AF6(SH2Context& ctx); // a plane turret's aimed shot at the nearest player
void f_060E5B44(SH2Context& ctx); // turret on the boss's plane, commanded by variant
void f_060E5D7E(SH2Context& ctx); // target in the boss's plane, patching the map as it dies
void f_060E6006(SH2Context& ctx); // one-shot launcher riding its parent
void f_060E6468(SH2Context& ctx); // one debris fragment of a random kind
void f_060E0CA0(SH2Context& ctx); // stage controller (object handler)
void f_060E64EC(SH2Context& ctx); // set piece the rotation background follows
void f_060E8540(SH2Context& ctx); // puts the stage action signal back at rest
void f_060EB79C(SH2Context& ctx); // large enemy's side pieces tilted and placed
void f_060EB86C(SH2Context& ctx); // particle gathering back to a point on its parent
void f_060EB034(SH2Context& ctx); // large enemy's burst, long-range shot and volleys
void f_060E9D16(SH2Context& ctx); // projectile mounted on a parent, released along its heading
void f_060E97EC(SH2Context& ctx); // projectile held by a parent, released at the player
void f_060E6126(SH2Context& ctx); // swerving homing flyer
void f_060E5110(SH2Context& ctx); // the stage 6 boss
void f_060E8F36(SH2Context& ctx); // beam riding one record of its parent
void f_060E9184(SH2Context& ctx); // frame group's retractable turret, opened once its gun part is gone
void f_060E95A0(SH2Context& ctx); // frame group's gun part, drawn through one reserved record
void f_060E9978(SH2Context& ctx); // frame group's burst turret, a wreck once shot down
void f_060E9F54(SH2Context& ctx); // large enemy fighting in two forms
void f_060EA6EC(SH2Context& ctx); // the two-form large enemy's flight patterns
void f_060EB24A(SH2Context& ctx); // the two-form large enemy's attack sequence
void f_060E84BC(SH2Context& ctx); // short-lived particle drifting along its heading
void f_060E7C66(SH2Context& ctx); // random-spot effect on a parent, hidden in place
void f_060E7DF8(SH2Context& ctx); // random-spot effect on a parent, following it while hidden
void f_060E76DC(SH2Context& ctx); // part launching a pair of trail streaks, ending with them
void f_060E7870(SH2Context& ctx); // trail streak drawn as a strip along its recent path
void f_060E7F66(SH2Context& ctx); // three-blade spinner riding, then flying free
void f_060E7202(SH2Context& ctx); // beam on a parent, reaching for and catching the players
void f_060E6838(SH2Context& ctx); // stage 6 boss: entry, dash fight, excursions, destruction
void f_060E8564(SH2Context& ctx); // heavy enemy on a linked entry: attack cycle, destruction
void f_060EB946(SH2Context& ctx); // linked burst turret on a linked entry (object handler)
void f_060EBE6E(SH2Context& ctx); // beam: warning, widening, hit sweep, narrowing (object handler)
void f_060EC3B2(SH2Context& ctx); // large enemy with two turrets and a marker (object handler)
void f_060EC830(SH2Context& ctx); // the marker enemy's two turrets: aimed volleys or sweeping shots
void f_060F1D9C(SH2Context& ctx); // table words run as code: eight byte stores, MACH byte
void f_060F1DAC(SH2Context& ctx); // table words run as code: the MACH byte
void f_060F2698(SH2Context& ctx); // table words run as code: three stores, square, MACH byte out
void f_060F6374(SH2Context& ctx); // table words run as code: three stores, square, MACH byte

using p_mnk::copy_table;
using p_mnk::copy_table_words;
using p_mnk::OverlayCode;

// The direction value of a tracked sound of the object in slot: two calls,
// the absolute value and the direction, at the given call offsets.
u32 sound_direction(const OverlayCode& c, u32 slot, u32 abs_jsr, u32 direction_jsr);

} // namespace p_stg_l
