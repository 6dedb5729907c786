// Game memory of the second enemy group and its shots: the slot fields their
// handlers give meanings to, the game-image tables they read and the routines
// of this group and its neighbours they reach by address. SH-2 addresses;
// big-endian.
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The slot ranges the enemies spawn into: shots in 256-319, effects in
// 320-383, each searched from the top when bit 15 of the count is set.
constexpr u32 kShotFirstSlot = 256;
constexpr u32 kDownward64 = 0x8040;
constexpr u32 kDownward64Long = 0xFFFF8040;

// The reference entry (an entry of linked_entry_table) the enemies compare
// their depth with: its z long and its mode word.
constexpr u32 kReferenceDepth = 32;
constexpr u32 kReferenceMode = 0xB0;

// Slot fields of these handlers beyond the shared names.
namespace b_slot {
constexpr u32 kTargetX = 76; // steering targets; a linked object's offsets
constexpr u32 kTargetY = 80;
constexpr u32 kTargetZ = 84;
constexpr u32 kPitch = 92;      // halfword
constexpr u32 kStayTimer = 124; // halfword
constexpr u32 kCounter = 126;   // halfword
constexpr u32 kScriptFlags = 116;
constexpr u32 kChain = 0x9C;
constexpr u32 kFirstChild = 0xBC;
constexpr u32 kFrameStep = 116;   // halfword: an effect's 8.8 frames per call
constexpr u32 kFlightSpeed = 0x80; // halfword: the speed a homing enemy settles to
constexpr u32 kTurnLimit = 0x82;   // halfword: its homing turn per frame
} // namespace b_slot

// The enemies' shared game-image tables.
constexpr u32 kEnemyHitPoints = 0x0606F4CC;   // words by game progress >> 5
constexpr u32 kEnemyPowerBytes = 0x0606F4DC;  // bytes by game progress >> 5
constexpr u32 kFirstShotDelays = 0x0606FAC0;  // signed words by progress >> 4; -1 never fires
constexpr u32 kShotIntervals = 0x0606FAE0;    // words by progress >> 4; the low byte is used
constexpr u32 kFiringDistances = 0x0606FC18;  // longs by progress >> 4
constexpr u32 kFollowUpHandlers = 0x06075D2C; // 8 longs
constexpr u32 kDestructionBurst = 0x0606FB40; // spawned where an enemy is destroyed
constexpr u32 kNearFragment = 0x0606FA78;     // fragment templates
constexpr u32 kFarFragment = 0x0606FA9C;
constexpr u32 kBankPatterns = 0x0606F5F0; // words by whole x speed + 16
constexpr u32 kAimedShotList = 0x0606F508;
constexpr u32 kLeftEntryScript = 0x0606F678;
constexpr u32 kRightEntryScript = 0x0606F6FC;
constexpr u32 kFighterPatterns = 0x06075AF8;
constexpr u32 kDriftingExplosion = 0x0602C69E;

// Routines these handlers call by their SH-2 entry.
namespace b_callee {
constexpr u32 kTrackedSound = 0x0605068C;
constexpr u32 kStopSound = 0x060507A6;
constexpr u32 kScoreAward = 0x0602A246;
constexpr u32 kHitEntryBox = 0x060299A0;
constexpr u32 kPlacement = 0x0602A9C2;
constexpr u32 kDepthFlag = 0x0602AA2A;
constexpr u32 kDepthApproach = 0x0602AAAE;
constexpr u32 kProgressHitPoints = 0x0602AE7C;
constexpr u32 kNearestPlayer = 0x0602B2A8;
constexpr u32 kMoveScriptStart = 0x06034380;
constexpr u32 kMoveScriptStep = 0x060344D4;
constexpr u32 kVelocityAngles = 0x06035310;
constexpr u32 kSteerX = 0x06035392;
constexpr u32 kSteerY = 0x060353B4;
constexpr u32 kSteerZ = 0x060353DA;
constexpr u32 kAccelerationParts = 0x06030AC8;
constexpr u32 kAngleWithin = 0x060313E0;
constexpr u32 kPhaseWord = 0x06031A92;
constexpr u32 kPlayerDirection = 0x06031ADC;
constexpr u32 kChoosePlayer = 0x06031CE8;
constexpr u32 kAimHeading = 0x06031B90;
constexpr u32 kTowardWord = 0x06031D96;
constexpr u32 kAimedShots = 0x06032014;
constexpr u32 kParentOf = 0x060328FC;
constexpr u32 kExplosionEffect = 0x06032F98;
} // namespace b_callee

// The wrap flag of the phase-word step.
// The low byte of the game progress long.
constexpr u32 kGameProgressLowByte = kGameProgress + 3;

// The enemy shot, its charge parts and the trail enemies: handlers they hand
// their slot to, and the game-image data they read.
constexpr u32 kEnemyShotHandler = 0x0603052A;
constexpr u32 kTrailEnemyHandler = 0x0602F5B8;
constexpr u32 kExplosionHandler = 0x060331C2;
constexpr u32 kChargePlacements = 0x06075FDC; // list addresses by word +112
constexpr u32 kShotSpeeds = 0x060708E4;       // words by game progress >> 4
constexpr u32 kShotScriptEven = 0x0606C150;
constexpr u32 kShotScriptOdd = 0x0606C174;
constexpr u32 kEnemyShotColour = 0x0670;

// Trail enemies: progress tables (8 entries each, by progress >> 5) and the
// trail drawing's drift, half-widths and colours.
constexpr u32 kTrailHitPoints = 0x0607002C;
constexpr u32 kTrailValues = 0x0607003C;
constexpr u32 kTrailFlightSpeeds = 0x06070044;
constexpr u32 kTrailStartSpeeds = 0x06070054;
constexpr u32 kTrailHomingFrames = 0x06070064;
constexpr u32 kTrailTurnLimits = 0x06070074;
constexpr u32 kTrailUnusedPair = 0x06070784;
constexpr u32 kTrailDrift = 0x06070114;
constexpr u32 kTrailHalfWidths = 0x06070120; // rows of 8 longs by segment count
constexpr u32 kTrailColours = 0x06070240;
constexpr u32 kStraightSpeeds = 0x0607078C;
constexpr u32 kStraightReaims = 0x0607079C;
constexpr u32 kStraightFrames = 0x060707AC;
constexpr u32 kStraightUnused32 = 0x060707BC;
constexpr u32 kStraightUnused8 = 0x060707DC;
constexpr u32 kSteeringHitRecord = 0x0607077C;
constexpr u32 kRibbonHalfWidths = 0x06070748; // five longs
constexpr u32 kEffectVariants = 0x06070730;   // four tables of three words

// The descending projectile, the stage dispatcher and the drift sprite.
constexpr u32 kProjectileDrawing = 0x06075E5C;
constexpr u32 kProjectileBurstScript = 0x060EDD28;
constexpr u32 kProjectileBurstDrawing = 0x060F11B0;
constexpr u32 kStageHandlers = 0x06070904; // seven longs by stage phase - 1
constexpr u32 kDriftPatternGroups = 0x06070920;
constexpr u32 kStageSixDriftFlags = 0x060F6D76;

// Routines of the neighbouring subsystems these handlers reach by address.
namespace shot_callee {
constexpr u32 kTrailPoint = 0x060319A8;
constexpr u32 kKeepOnParent = 0x06032912;
constexpr u32 kKeepTurned = 0x06032946;
constexpr u32 kSpawnAt = 0x0603217A;
constexpr u32 kOutsideVolume = 0x06031490;
constexpr u32 kOffView = 0x0603153C;
constexpr u32 kToFixed = 0x0605B2F4;
constexpr u32 kSignedRemainder = 0x060566F0;
} // namespace shot_callee

// The enemy kit's work locations and the game-image table it reads.
namespace kit {
constexpr u32 kEmitterTable = 0x0606FC88; // 24-byte entries by the emitter's word +112
constexpr u32 kEmitterEntrySize = 24;
constexpr u32 kEmitterKind = 0x8F;
constexpr u32 kEmitterFirstSlot = 0xD0; // its children take slots 208-255
constexpr u32 kEmitterSlots = 0x30;
constexpr u32 kCopyDrawFlags = 0x9080;
constexpr u32 kPartDrawFlags = 0x0080;
constexpr u32 kFirstPartPattern = 13; // the thrust parts' four frames
} // namespace kit

} // namespace p_mnk
