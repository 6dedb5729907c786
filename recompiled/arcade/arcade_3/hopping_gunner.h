// The hopping gunner's slot fields, shared by its handler and its draw,
// wreck and pose steps.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_3::gunner {

constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24,
              kScreenX = 28, kScreenY = 30;
constexpr u32 kX = 52, kY = 56, kZ = 60, kVelocityX = 64, kVelocityY = 68, kHopSpeed = 72, kHopDrift = 76,
              kHeldVelocityY = 80, kHopHeight = 84, kMoveSpeed = 88;
constexpr u32 kBurstWord = 0x5A, kShotGapWord = 0x5C, kHeading = 0x5E, kRestColour = 0x66, kRecordDescription = 0x6C;
constexpr u32 kEnemyFlags = 0x70, kWreckTimer = 0x72, kScriptFlags = 0x74, kTrailCounter = 0x7A,
              kWreckSpawnCounter = 0x7C, kAnimPhase = 0x7E, kScriptWait = 0x8C;
constexpr u32 kHitShape = 0x8E, kScoreFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kBurstPause = 0x96,
              kBurstPauseBase = 0x97, kProgressByte = 0x98, kHitFlash = 0x9A, kMultiplier = 0x9C, kPushWeight = 0x9E,
              kFrameEntry = 0xA0, kRun = 0xBC;

// The handler's address: the return offsets of its code and of the code
// the second entry joins are taken from it.
constexpr u32 kHandler = 0x060E4C98;

} // namespace p_arcade_3::gunner
