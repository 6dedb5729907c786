// Game memory of the second enemy group and its shots: the slot fields their
// handlers give meanings to, the game-image tables they read and the routines
// of this group and its neighbours they reach by address. SH-2 addresses;
// big-endian.
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/main_loop/modes_memory.h"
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
constexpr u32 kPhaseWordWrapped = 0x060D6E68;
// The low byte of the game progress long.
constexpr u32 kGameProgressLowByte = kGameProgress + 3;
// The word whose low bits animate the beam's segment.
constexpr u32 kBeamPatternClock = 0x0609010E;

} // namespace p_mnk
