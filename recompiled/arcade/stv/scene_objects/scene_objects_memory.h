// Game memory of the scene of mode 5 and of the run-time library in the game
// image. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv::scene_objects {

// The block copy's jump table: 17 code addresses, the one for a byte count c
// (0-64) at kBlockCopyTable + c.
constexpr u32 kBlockCopyTable = 0x06053438;

} // namespace p_stv::scene_objects

namespace p_stv::scene_objects {

// scene_state: the scene of mode 5, nine longs.
constexpr u32 kSceneFrame = 0x060D0900;   // +1 per scene frame
constexpr u32 kSceneFlags = 0x060D0904;   // flag bits below
constexpr u32 kSceneCommand = 0x060D0908; // pending command, 0 none
constexpr u32 kSceneVariant = 0x060D090C; // 0-2: the shown player's ship less one
constexpr u32 kSceneVariantByte = 0x060D090F;
constexpr u32 kDriftX = 0x060D0910; // 16.16 per frame, then y
constexpr u32 kFadePhaseCounter = 0x060D0920;
constexpr u32 kAutoRun = 0x060D0918;   // bit 0: automatic running, else frame steps
constexpr u32 kExitCount = 0x060D091C; // frames of the last sub-state

namespace scene_flag {
constexpr u32 kFadeDone = 0x0001;
constexpr u32 kSpriteLive = 0x0100;
constexpr u32 kPictureStage = 0x0230;
constexpr u32 kNbg1Motion = 0x0400;
constexpr u32 kNbg1Eases = 0x0800;
constexpr u32 kFadePhase = 0x4000;
} // namespace scene_flag

// What the scene's set-up hands on: data of the program image and places of
// the VDP2 register image.
constexpr u32 kSceneCyclePatterns = 0x0606D318;
constexpr u32 kSceneVramConfig = 0x0606D370;
constexpr u32 kSceneScreenRegisters = 0x0606D328; // 72 bytes
constexpr u32 kSceneBackgroundScripts = 0x0606DAA0; // two longs
constexpr u32 kBannerDescription = 0x0606D380, kBannerRecord = 0x0606DC38;
constexpr u32 kRingDescription = 0x0606D524, kRingRecord = 0x0606DEC8;
constexpr u32 kFloorDescription = 0x0606D5B0, kFloorRecord = 0x0606DF6C;
constexpr u32 kSceneLayerRecord = 0x0606DD80;

// Data of the program image the scene uses by address.
constexpr u32 kPictureEntryDescription = 0x0606D40C;
constexpr u32 kPictureEntryRecord = 0x0606DCDC;
constexpr u32 kLayerEntryDescription = 0x0606D498;
constexpr u32 kLayerEntryRecord = 0x0606DE24;
constexpr u32 kSpriteScript = 0x0606D2D0;
constexpr u32 kDepartingScriptDrift = 0x0606D264;
constexpr u32 kDepartingScriptRecede = 0x0606D288;
constexpr u32 kDepartingPartLists = 0x0606D9FC; // three lists of 36 bytes
constexpr u32 kSpawnerPartLists = 0x0606DA68;   // lists A and B, 24 bytes each
constexpr u32 kParticleScript = 0x0606D230;
constexpr u32 kParticleShapes = 0x0607842C;
constexpr u32 kFieldShapes = 0x060787A8;
constexpr u32 kFieldPlacement = 0x060787E4; // five longs
constexpr u32 kSpriteShapes = 0x060785EC;    // variant v at + 0x44 v
constexpr u32 kDepartingShapes = 0x06078490; // variant v at + 0x64 v

// scene_drift (kSceneDrift, in the shared map) of the scene of the late mode
// handler: three pairs (negative, positive) of the drift speed v: v, v << 4 (16.16 a frame) and v >> 8
// (whole units a frame).

// Sprite frame tables and animation scripts of that scene's objects.
constexpr u32 kStillFrames = 0x06078234;
constexpr u32 kStandingFrames = 0x06078238;
constexpr u32 kRecedingFrames = 0x06078244;
constexpr u32 kSinkingFrames = 0x06078254;
constexpr u32 kGrowingFrames = 0x06078258; // 22 entries
constexpr u32 kLeaderFrames = 0x06077FD0;
constexpr u32 kEmitterFrames = 0x06077F7C;
constexpr u32 kEmitterScript = 0x0606AAE6;
constexpr u32 kEmitterVolleyA = 0x0606CC64;
constexpr u32 kEmitterVolleyB = 0x0606CC70;
constexpr u32 kEmitterParts = 0x0606D1BC;
constexpr u32 kTrailFrames = 0x06078250;
constexpr u32 kTrailFlash = 0x06078356; // colour triple
constexpr u32 kExplosionScript = 0x06063258;
constexpr u32 kMotherFrames = 0x06078058;
constexpr u32 kMotherScriptA = 0x0606B4B8;
constexpr u32 kMotherScriptB = 0x0606B544;
constexpr u32 kMotherSteps = 0x06031F58; // the movement script's first step record
constexpr u32 kChildFrames = 0x06078148;
constexpr u32 kChildDepths = 0x0606D21C; // a 16.16 z per variant
constexpr u32 kBeamScript = 0x0606BA96;
constexpr u32 kBeamEndScript = 0x0606BADA;
constexpr u32 kBeamCloseScript = 0x0606BABA;
constexpr u32 kBeamEndCloseScript = 0x0606BAFE;
constexpr u32 kChildParts = 0x0606D1FC;
constexpr u32 kFragmentScript = 0x0606AB12;
constexpr u32 kFlyerFrames = 0x060780E4;
constexpr u32 kFlyerScriptA = 0x0606B8E6;
constexpr u32 kFlyerScriptB = 0x0606B936;
constexpr u32 kFlyerSteps = 0x06031F6C;
constexpr u32 kLeaderScriptIn = 0x0606AE90;
constexpr u32 kLeaderScriptCruise = 0x0606AEA4;

// Fields of an object_table slot (192 bytes) that the scene's handlers use;
// the sprite_record lies at +16.
namespace slot {
constexpr u32 kActive = 0, kPhase = 2, kParent = 8, kRecord = 16;
constexpr u32 kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60, kVx = 64, kVy = 68, kVz = 72;
constexpr u32 kScreenX = 28, kScreenY = 30;
constexpr u32 kOffsetX = 76, kOffsetY = 80, kDistance = 84, kSpeed = 88, kTurnMode = 90, kTurn = 92;
constexpr u32 kHeading = 94, kScale = 96, kScale2 = 98, kShapes = 108, kWord112 = 112, kWord114 = 114;
constexpr u32 kBatch = 120, kCounter = 122, kLimit = 130, kCleared = 144, kHeldRecord = 0xBC;
} // namespace slot

} // namespace p_stv::scene_objects
