// Memory of the stage 5 overlay that its own routines name: tables of the
// loaded image. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_5 {

// The sprite palette: 128 colours of 16 bits, the lower 64 first.
constexpr u32 kSpriteColoursLow = 0x060F10A4, kSpriteColoursHigh = 0x060F1124;

// The burst emitter's part list: two 16-byte entries for the linked-part
// spawner, copied to the emitter's stack frame on every run.
constexpr u32 kBurstPartList = 0x060EE2BC, kBurstPartListBytes = 32;

// The burst emitter's slot fields (decimal offsets).
namespace burst {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kHold = 90, kParameter = 112, kSpreadSign = 114;
constexpr u32 kLinger = 122, kScoreFlags = 144, kScoreFlagsNext = 145;
} // namespace burst

// The walker enemy's slot fields (decimal offsets).
namespace walker {
constexpr u32 kScreenY = 30, kY = 56, kYRange = 76, kYHome = 80, kRampCount = 92, kParameter = 112;
constexpr u32 kRateState = 116, kPhaseRate = 126, kPhaseRateSign = 128;
} // namespace walker

// The CCRSB image of the VDP2 register block (low byte: the ratio of sprite
// colour-calculation register 2), committed with the 0x10 group.
constexpr u32 kCcrsbImage = 0x060D191C;
constexpr u32 kRatioGroupChanged = 0x10;

// The volley enemy's slot fields (decimal offsets).
namespace volley {
constexpr u32 kColour = 24, kY = 56, kZ = 60, kMoveSpeed = 88, kSavedColour = 102, kParameter = 112;
constexpr u32 kScriptFlags = 116, kDepthRatio = 122, kScriptTimer = 140, kLinkedEntry = 160;
constexpr u32 kEntryZ = 32; // of the linked entry
} // namespace volley
} // namespace p_arcade_5
