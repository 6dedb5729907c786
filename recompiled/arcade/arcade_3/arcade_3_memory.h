// Memory of the stage 4 overlay that its own routines name: the fields of
// the large object's slot. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_arcade_3 {

// The overlay's work words (signed 16-bit): the large object's report to the
// stage controller, the core part's firing command and the attack cycle.
constexpr u32 kLargeReport = 0x060EB364, kCoreFire = 0x060EB366, kAttackCycle = 0x060EB368;

// The image's tables of the attack set-ups: pattern numbers (8 rows of 8
// bytes by rank row), counts (8 bytes) and phase-5 lengths (8 words).
// The large object's turn steps: 16 words by the distance to its aim >> 8.
constexpr u32 kTurnRates = 0x060E75F4;
// The handlers of the large object's kind-122 and kind-124 parts.
constexpr u32 kBasePartHandler = 0x060E11F0, kPatternPartHandler = 0x060E25E8;

// The large object's image data: hit points (8 words by rank row), part
// list (20-byte entries), trail descriptor and sprite table; the roaming
// thresholds T1 and T2 (8 words each by rank row).
constexpr u32 kLargeHitPoints = 0x060E59D0, kLargePartList = 0x060E605C, kLargeTrail = 0x060E6830;
constexpr u32 kStageSprites = 0x060E7DAC;
constexpr u32 kRoamHighMarks = 0x060E5AD8, kRoamLowMarks = 0x060E5AE8;

// The core part's image data: volley intervals (rows of 8 bytes by fight
// stage), hit parameters, volley offsets (9 word pairs) and directions (9
// words at rank 0 and toward the top rank), fragment descriptor, volley
// spawn list (16-byte entries, the first nine rewritten) and damage list.
constexpr u32 kCoreIntervals = 0x060E5A20, kCoreHitBlock = 0x060E5B10;
constexpr u32 kVolleyOffsets = 0x060E6110, kVolleyDirectionsLow = 0x060E6134,
              kVolleyDirectionsHigh = 0x060E6146;
constexpr u32 kCoreFragment = 0x060E6854, kVolleyList = 0x060E7EE0, kCoreDamageList = 0x060E7F80;

// The opening gun's image data: hit points and fire intervals (by rank row),
// hit parameters, muzzle offsets (8 word pairs), shot directions (2 words),
// opening and closing scripts, fragment descriptor and shot list.
constexpr u32 kGunHitPoints = 0x060E5A00, kGunIntervals = 0x060E5A60, kGunHitBlock = 0x060E5B08;
constexpr u32 kGunMuzzles = 0x060E641C, kGunDirections = 0x060E643C;
constexpr u32 kGunOpening = 0x060E66BC, kGunClosing = 0x060E66D8, kGunFragment = 0x060E67C4,
              kGunShots = 0x060E807C;

// The attack selection's action table: 16 rows of 4 action codes by the
// destroyed pairs of parts.
constexpr u32 kActionTable = 0x060E5990;
constexpr u32 kPatternNumbers = 0x060E62BA, kPatternCounts = 0x060E5A58, kRoamLengths = 0x060E5AC8;

// The large object's slot fields (decimal offsets).
namespace large {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kPattern20 = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kPitchRate = 42, kTurnMode = 38, kAimTarget = 44, kPitch = 48, kAimAngle = 50,
              kAttackKind = 112;
constexpr u32 kX = 52, kY = 56, kZ = 60, kVelocityX = 64, kDepthOffset = 84, kHeading = 94, kPartScale = 98;
constexpr u32 kSavedColour = 102, kSpriteTable = 108;
constexpr u32 kHitShape = 0x8E, kHitters = 0x90, kHitEntry = 0x91, kTrailCount = 0x96, kWeight = 0x9E,
              kRun = 0xBC;
constexpr u32 kAccelX = 76, kAccelY = 80; // 16.16 longs of a leg
constexpr u32 kSpeedLimit = 88;
constexpr u32 kTargetX = 90, kTargetY = 92; // whole-unit words
constexpr u32 kMoveMode = 114, kFightStage = 116, kLostParts = 118, kLegTimer = 120;
constexpr u32 kGunCommand = 122, kSideCommand = 124, kFightFrames = 126, kPattern = 128,
              kBaseCommand = 130; // for kinds 125, 123, 124, 122
constexpr u32 kPhaseTimer = 140;
} // namespace large


// The main program's globals that the stage's set-up, course and scenery
// use, by the main program's names where it has them.
using p_stv::kCameraMode;
using p_stv::kDirectionXTable;
using p_stv::kDirectionYTable;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kPhaseWrapFlag;
using p_stv::kClosingScreenConfig;
using p_stv::kColourCalculationImage;
using p_stv::kLinkedEntryPointer;
using p_stv::kModeByte;
using p_stv::kNbg1IncrementX;
using p_stv::kNbg1IncrementY;
using p_stv::kRegisterChanges;
using p_stv::kScreenRegisterImage;
using p_stv::kScrollStepXYZ;
using p_stv::kVdp2Dirty;
constexpr u32 kStageGameProgress = 0x0608DBA4; // 0-255
constexpr u32 kPlayFrameCounter = 0x060BD9A8;
constexpr u32 kShipWord = 0x060BD9A2;          // bits 4, 5: the players' ships not started
constexpr u32 kLanguageWord = 0x0608DBC0;
constexpr u32 kShadowFlag = 0x060BD9BC;        // byte
constexpr u32 kObjectTable = 0x0607B9C0;       // 192-byte slots
constexpr u32 kCameraPosition = 0x0608DB58, kCameraTarget = 0x0608DB64; // x, y, z longs
// The course: its position, and the speed with its target and largest step.
constexpr u32 kCoursePosition = 0x060CA20C;
constexpr u32 kScrollSpeed = 0x0608DB80, kScrollSpeedTarget = 0x0608DB84, kScrollSpeedStep = 0x0608DB88;
// The stage runner's two stage scripts.
constexpr u32 kStageScriptA = 0x060CA204, kStageScriptB = 0x060CA208;
// VDP2 register images the set-up writes directly.
constexpr u32 kLineColourImage = 0x060D0AD4, kZoomControlImage = 0x060D0AC4;
constexpr u32 kChangedControlGroup = 0x80; // the group of CCCTL in kRegisterChanges
constexpr u32 kPlayModeByte = 6;
constexpr u32 kGameFlags = 0x060BD9A0; // bit 9: the enemies that test it are destroyed
// The main program's explosion object and one of its group lists.
constexpr u32 kExplosionHandler = 0x06028FEC, kExplosionGroupList = 0x06066818;

// linked_entry_table entry fields (decimal offsets).
namespace entry {
constexpr u32 kFlags = 0, kId = 2, kY = 28, kZ = 32, kPreviousZ = 44, kVelocityY = 52, kVelocityZ = 56;
constexpr u32 kTargetVelocityX = 60, kTargetVelocityY = 64, kTargetVelocityZ = 68;
constexpr u32 kStepX = 72, kStepY = 76, kStepZ = 80;
constexpr u32 kGroundKind = 176, kNameOffset = 178, kHandlerControl = 189, kHandler = 192, kTimer = 200;
constexpr u32 kHandlerOn = 0x80, kPhaseBits = 0x7F;
} // namespace entry

// Debris thrown out at a destruction (8-byte entries, zero handler last), in
// the main program's image.
constexpr u32 kDebrisList = 0x060667F8;

} // namespace p_arcade_3
