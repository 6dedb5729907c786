// Calls through a register (with stage-overlay identification) and the fourth
// ship's homing step.
#pragma once
#include <array>
#include <span>
#include "runtime/core/sh2.h"

void ostrel_call(SH2Context& ctx, u32 target);

// A stage overlay at 0x060E0000, known by the CRC-32 of its first 64 bytes
// and the CRC-32 of its whole registered image.
struct OverlaySignature {
    u32 head_crc;
    u32 module_crc;
};
// A call into the overlay window while the window holds one of the given
// overlays: activates it and calls the target there. False, with nothing
// done, for any other target or window contents.
bool ostrel_call_overlay(SH2Context& ctx, u32 target, std::span<const OverlaySignature> overlays);
void ostrel_ilvo_homing(SH2Context& ctx, SH2Fn routine);
std::array<i32, 3> step_towards(const i32 from[3], const i32 to[3], i32 step, bool absolute);
u32 ostrel_root(u32 v);
