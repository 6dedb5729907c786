// The stage background machinery: the entry table, the controller object and
// its program runners and commands, and the per-frame step and drawing of the
// layers.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_06024228(SH2Context& ctx); // first free background entry, or -1
void f_06024256(SH2Context& ctx); // closes every entry with the id in r4
void f_06024EE0(SH2Context& ctx); // opens an entry from a screen configuration and a description
void f_06024D34(SH2Context& ctx); // background controller (object handler)
void f_0602416A(SH2Context& ctx); // runs the sequence and cue lists one frame
void f_060239EC(SH2Context& ctx); // one background program command
void f_060244B0(SH2Context& ctx); // entry step: ring refresh and window spawn
void f_06024456(SH2Context& ctx); // spawns the placements in the entry's window
void f_06025314(SH2Context& ctx); // full refresh of the entry's page ring
void f_06024F4C(SH2Context& ctx); // sets an entry up from a description
void f_060248DE(SH2Context& ctx); // draws one entry
void f_060244DA(SH2Context& ctx); // position step
void f_060245D4(SH2Context& ctx); // velocity toward the target velocity
void f_060246B2(SH2Context& ctx); // runs the entry's hooks
void f_060246F2(SH2Context& ctx); // layer placement from the camera
void f_0602579C(SH2Context& ctx); // velocity from the second pad
} // namespace p_mnk
