// The stage 7 overlay's routines: the stage sequence's services and tail
// entries and its drift particle, and the mode-4 screen's cue services.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/overlay_code.h"
#include "recompiled/saturn/stg_e/module.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_e {

void f_060E129E(SH2Context& ctx); // sequence step's tail: step (+0.8, r5)
void f_060E12E6(SH2Context& ctx); // sequence step's tail: step (+0.8, 0)
void f_060E13E2(SH2Context& ctx); // posts r4 as the sequence event
void f_060E13EE(SH2Context& ctx); // NBG0 command r4: picture, ratio and fade
void f_060E156C(SH2Context& ctx); // event 0x100's sprite object (object handler)
void f_060E1700(SH2Context& ctx); // ship-variant sprite object (object handler)
void f_060E1A58(SH2Context& ctx); // drift particle (object handler)
void f_060E1B82(SH2Context& ctx); // two-stage object: its children spawned, then handed over
void f_060E1DA0(SH2Context& ctx); // two-stage object: run, then wander

void f_060E210C(SH2Context& ctx); // the mode-4 screen: its loop while mode_byte is 4
void f_060E2D50(SH2Context& ctx); // player ship figure (object handler)

void f_060E32C2(SH2Context& ctx); // screen flags |= mask
void f_060E32DC(SH2Context& ctx); // screen cues |= mask
void f_060E32E8(SH2Context& ctx); // screen cues &= ~mask

using p_mnk::OverlayCode;

} // namespace p_stg_e
