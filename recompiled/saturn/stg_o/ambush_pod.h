// The ambush pod's slot fields, shared by its handler, its motion step and
// its firing cycle. Offsets from the slot.
#pragma once
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o::pod {
constexpr u32 kFiringDistance = 76; // long, 16.16
constexpr u32 kDepthTarget = 84;    // long, 16.16
constexpr u32 kHold = 90;           // signed halfword: holds the firing cycle
constexpr u32 kSpawnWord = 112;     // bits 8-9 cycle state, bit 10 fan variant
constexpr u32 kReaims = 114;        // signed halfword
constexpr u32 kLastFan = 114;       // signed halfword: the last fan's heading
constexpr u32 kMode = 116;          // step byte, web-lock flag and mode bits
constexpr u32 kSide = 120;          // signed halfword: turn side, +1 or -1
constexpr u32 kCircling = 122;      // signed halfword: circling frames
constexpr u32 kAnimationStep = 124; // 8.8 pictures a frame
constexpr u32 kAnimationPhase = 126;
constexpr u32 kLeaveAim = 128;
constexpr u32 kCountdownBase = 151; // signed byte
constexpr u32 kPower = 152;

// Mode word bits.
constexpr u32 kNoCountdown = 0x0800;
constexpr u32 kWebLockSwitch = 0x0400;
constexpr u32 kHeadingModes = 0x7000;
constexpr u32 kLeavingMode = 0x8000;
constexpr u32 kCirclingMode = 0x4000;
constexpr u32 kCountingMode = 0x8000;
constexpr u32 kLeaveMode = 0xC000;

constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kPhaseWrapFlag = 0x060D6E68; // byte: 0xFF when an advance wrapped
} // namespace p_stg_o::pod
