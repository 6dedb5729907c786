// The stage 2 overlay's object handlers.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/overlay_code.h"
#include "recompiled/saturn/stg_a/module.h"
#include "recompiled/saturn/stg_a/stg_a_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_a {

void f_060E1D24(SH2Context& ctx); // boss: a new sway goal
void f_060E1DD0(SH2Context& ctx); // boss: part sprites chosen by a direction
void f_060E1E9E(SH2Context& ctx); // swivel gun: follows, turns, breaks off and falls
void f_060E230E(SH2Context& ctx); // boss: a new approach goal and its half-way mark
void f_060E236E(SH2Context& ctx); // boss: one eased approach step; r0 = the distance left
void f_060E2408(SH2Context& ctx); // boss: the parts' pushes and the braking; r0 = patterns running
void f_060E24B2(SH2Context& ctx); // boss: drawing turned toward the aimed player
void f_060E2508(SH2Context& ctx); // stage 2 boss handler
void f_060E33D4(SH2Context& ctx); // gun part: rides its parent, fires a linked shot child
void f_060E35F8(SH2Context& ctx); // turret gunship: appears, flies, fires, burns out
void f_060E3AA0(SH2Context& ctx); // muzzle flash: releases its parent gun's bullet
void f_060E3C18(SH2Context& ctx); // trailing projectile and its trail puffs
void f_060E3DE4(SH2Context& ctx); // serpent enemy: head with a trailing six-part body
void f_060E463C(SH2Context& ctx); // attack craft: scripted entry, volleys, break-away
void f_060E4BE8(SH2Context& ctx); // banking enemy on a movement script

using p_mnk::copy_table;
using p_mnk::copy_table_words;
using p_mnk::OverlayCode;

} // namespace p_stg_a
