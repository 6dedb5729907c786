// Object-slot fields and overlay-image data of the stage 2 overlay's object
// handlers.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_4::slot {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kSize = 16;
constexpr u32 kAnimFlags = 19, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kSpeed = 88, kHeading = 94, kScale2 = 98, kBaseColour = 102, kDrawData = 108;
constexpr u32 kParam = 112, kVariant = 114, kAnimPhase = 122, kEmitCount = 124;
constexpr u32 kHitShape = 0x8E, kHitPoints = 0x92, kWait = 0x96, kWaitBias = 0x97;
constexpr u32 kHitByte = 0x98, kFlash = 0x9A, kScoreByte = 0x9C;
constexpr u32 kScoreFlags = 0x90, kHitKinds = 0x91;
} // namespace p_arcade_4::slot

namespace p_arcade_4 {
// Mounted gun turret.
constexpr u32 kTurretScript = 0x060E6D52;
constexpr u32 kTurretShots = 0x060E77BC, kTurretShotsVariant = 0x060E77D4;
constexpr u32 kTurretWaitBias = 0x060E77EC;  // signed words by progress index
constexpr u32 kTurretShotParam = 0x060E77FC; // signed words by progress index
constexpr u32 kTurretDrawData = 0x060E8DB4, kTurretDrawDataVariant = 0x060E8DF4;

// Shootable projectile and its trail puffs.
constexpr u32 kProjectileSpeeds = 0x060E7924; // signed words by progress >> 4
constexpr u32 kPuffList = 0x060E7944;         // 16 bytes, copied to the stack
constexpr u32 kProjectileDrawData = 0x060E8E64;

// Muzzle flash part.
constexpr u32 kFlashScript = 0x060E6E96;
constexpr u32 kFlashShotList = 0x060E790C; // 24 bytes, copied to the stack
constexpr u32 kFlashDrawData = 0x060E8E34;
} // namespace p_arcade_4
