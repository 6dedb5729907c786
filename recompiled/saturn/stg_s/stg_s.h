// The stage 5 overlay's routines: the stage set-up and its layer callbacks,
// the travel speed controller, the stage's effects and the handlers of the
// multi-part enemy's parts, with the counters of their signal tables.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/overlay_code.h"
#include "recompiled/saturn/stg_s/module.h"
#include "recompiled/saturn/stg_s/stg_s_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_s {

void f_060E0000(SH2Context& ctx); // colour-ratio ramp (object handler)
void f_060E0072(SH2Context& ctx); // layer callback of entry 2: RBG0 ratio countdown
void f_060E015A(SH2Context& ctx); // layer callback of entry 1: sideways scroll
void f_060E01C2(SH2Context& ctx); // layer callback of entry 0
void f_060E0224(SH2Context& ctx); // stage set-up
void f_060E0660(SH2Context& ctx); // travel speed controller (object handler)
void f_060E0878(SH2Context& ctx); // random-script animation effect
void f_060E08F6(SH2Context& ctx); // sprite drawing defaults, zero velocity
void f_060E091A(SH2Context& ctx); // the same with a zero heading
void f_060E0966(SH2Context& ctx); // parent-following part, picture by the parent's motion
void f_060E0AA0(SH2Context& ctx); // spread-volley part
void f_060E0D5E(SH2Context& ctx); // tracking cannon
void f_060E1358(SH2Context& ctx); // turret's next sweep target
void f_060E1388(SH2Context& ctx); // sweeping turret
void f_060E16DA(SH2Context& ctx); // turret wreck
void f_060E18EA(SH2Context& ctx); // signalled part with two extra records
void f_060E1C9E(SH2Context& ctx); // launcher part on launcher_command
void f_060E1E3E(SH2Context& ctx); // drifting part with a plane shadow
void f_060E208E(SH2Context& ctx); // flung piece with its plane image
void f_060E2268(SH2Context& ctx); // destructible part on a parent

// Counters of the signal tables' status bytes.
void f_060E231C(SH2Context& ctx); // part_signal_table: status 2
void f_060E239C(SH2Context& ctx); // part_signal_table: destroyed
void f_060E23DA(SH2Context& ctx); // table b: destroyed
void f_060E2418(SH2Context& ctx); // table b: status 1
void f_060E2456(SH2Context& ctx); // table d: destroyed
void f_060E2476(SH2Context& ctx); // table d: status 1
void f_060E2496(SH2Context& ctx); // table e: status 1

// The first boss and its helpers.
void f_060E29FC(SH2Context& ctx); // the first boss
void f_060E24C8(SH2Context& ctx); // is the opening over?
void f_060E2608(SH2Context& ctx); // attack director
void f_060E2500(SH2Context& ctx); // next hover point
void f_060E25AC(SH2Context& ctx); // one fragment near the boss

void f_060E3584(SH2Context& ctx); // part firing one volley, then gone
void f_060E3664(SH2Context& ctx); // weaving homing projectile

// The second boss's parts: orders, counts, poses and destinations.
void f_060E399C(SH2Context& ctx); // random arm angles for both guns
void f_060E39CC(SH2Context& ctx); // swing-arm gun
void f_060E3E70(SH2Context& ctx); // commanded pod
void f_060E414E(SH2Context& ctx); // drawing defaults for the record in r5
void f_060E4212(SH2Context& ctx); // class of a pose
void f_060E4270(SH2Context& ctx); // one pose step toward the target pose
void f_060E416A(SH2Context& ctx); // segment r5 placed on object r4, queued
void f_060E440A(SH2Context& ctx); // segment offset from three words
void f_060E446A(SH2Context& ctx); // pose-part record of a side and part
void f_060E44A0(SH2Context& ctx); // volley entry offsets from a pose-part record
void f_060E44EC(SH2Context& ctx); // articulated arm
void f_060E43C0(SH2Context& ctx); // both arms: the same target byte
void f_060E43D0(SH2Context& ctx); // both arms: mirrored targets from an angle
void f_060E4AA6(SH2Context& ctx); // guns standing: order byte
void f_060E4AE0(SH2Context& ctx); // guns standing: volley count
void f_060E4B06(SH2Context& ctx); // pods standing: command
void f_060E4B2C(SH2Context& ctx); // arms standing: target byte
void f_060E4B52(SH2Context& ctx); // arms standing: sweep command
void f_060E4B78(SH2Context& ctx); // destroyed guns
void f_060E4B98(SH2Context& ctx); // destroyed pods
void f_060E4BB8(SH2Context& ctx); // destroyed arms
void f_060E4BE4(SH2Context& ctx); // next destination, over 100 units away
void f_060E4C9E(SH2Context& ctx); // next wander leg
void f_060E4D4C(SH2Context& ctx); // spin target, reversal time, arm poses

void f_060E5B78(SH2Context& ctx); // sprite palette loader (one frame)
void f_060E5BB0(SH2Context& ctx); // turret riding on a linked entry
void f_060E61D8(SH2Context& ctx); // stepping twin-gun turret
void f_060E68B0(SH2Context& ctx); // stepping turret's stride steering
void f_060E6B10(SH2Context& ctx); // carrier
void f_060E7084(SH2Context& ctx); // carrier's course step and depth ratio
void f_060E72BA(SH2Context& ctx); // volley emitter
void f_060E7534(SH2Context& ctx); // flying enemy (object handler)
void f_060E8128(SH2Context& ctx); // flying enemy: movement variants
void f_060E8874(SH2Context& ctx); // homing missile launched from a parent
void f_060EE168(SH2Context& ctx); // progress word table, registered as code

using p_mnk::copy_table;
using p_mnk::OverlayCode;

// The signal-table entry of a part: its index word's low bits pick it.
inline u32 part_entry_of(u32 slot, u32 table, u32 index_mask) {
    return table + part_entry::kSize * (ld16(slot + p_mnk::slot::kStartWord) & index_mask);
}

void f_060E4D9C(SH2Context& ctx); // the stage 5 core (object handler)

} // namespace p_stg_s
