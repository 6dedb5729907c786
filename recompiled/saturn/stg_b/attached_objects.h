// The stage 1 overlay's objects hung on layers and parents, and the two that
// start palette and character animations.
#pragma once
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

void f_060E5B38(SH2Context& ctx); // drifting attached sprite: wanders on its layer, drawn on screen
void f_060E5D6A(SH2Context& ctx); // destructible attached target: live, burst, then a wreck on its layer
void f_060E6168(SH2Context& ctx); // attached scenery piece: a layer-4 model drawn in the visible band
void f_060E6348(SH2Context& ctx); // palette-animation trigger: starts one of four, then ends
void f_060E63BE(SH2Context& ctx); // character animator: steps a script into a shared character

} // namespace p_stg_b
