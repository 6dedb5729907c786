// The stage 5 core's slot fields and stack frame, shared with its tests.
#pragma once
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s::core_object {

constexpr u32 kReferenceDepth = linked_entry::kDepth;

// The frame's locals below the saved registers.
namespace local {
constexpr u32 kScratch = 0;
constexpr u32 kDirection = 4;
constexpr u32 kDistance = 8;
constexpr u32 kSize = 12;
} // namespace local

namespace at {
constexpr u32 kPattern = 20;
constexpr u32 kColour = 24;
constexpr u32 kSideWord = 32;
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
constexpr u32 kStepX = 76, kStepY = 80, kStepZ = 84;
constexpr u32 kSpeed = 88;
constexpr u32 kTargetX = 90, kTargetY = 92;
constexpr u32 kHeading = 94;
constexpr u32 kBaseColour = 102;
constexpr u32 kSpinTarget = 118;
constexpr u32 kSpinRate = 120;
constexpr u32 kPhaseTimer = 122;
constexpr u32 kTargetTimer = 124;
constexpr u32 kFrameCount = 126;
constexpr u32 kAuxTimer = 128;
constexpr u32 kPartsShed = 130;
constexpr u32 kHitKind = 142;
constexpr u32 kScoreFlags = 144;
constexpr u32 kHitMask = 145;
constexpr u32 kHitPoints = 146;
constexpr u32 kHitPointsMax = 148;
constexpr u32 kHitSize = 158;
constexpr u32 kRecords = 188;
} // namespace at

} // namespace p_stg_s::core_object
