// Calls through a register (with stage-overlay identification) and the fourth
// ship's homing step.
#pragma once
#include <array>
#include "runtime/core/sh2.h"

void ostrel_call(SH2Context& ctx, u32 target);
void ostrel_ilvo_homing(SH2Context& ctx, SH2Fn routine);
std::array<i32, 3> step_towards(const i32 from[3], const i32 to[3], i32 step, bool absolute);
u32 ostrel_root(u32 v);
