// Object-slot fields and overlay-image data of the stage 2 overlay's object
// handlers.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_4::slot {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16;
constexpr u32 kAnimFlags = 19, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kHeading = 94, kScale2 = 98, kBaseColour = 102, kDrawData = 108;
constexpr u32 kParam = 112;
constexpr u32 kScoreFlags = 0x90, kHitKinds = 0x91;
} // namespace p_arcade_4::slot

namespace p_arcade_4 {
// Muzzle flash part.
constexpr u32 kFlashScript = 0x060E6E96;
constexpr u32 kFlashShotList = 0x060E790C; // 24 bytes, copied to the stack
constexpr u32 kFlashDrawData = 0x060E8E34;
} // namespace p_arcade_4
