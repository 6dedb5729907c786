// Game memory of the stage 6 overlay's object routines: the slot fields they
// give meanings to, the work words through which the stage's routines signal
// each other, and the overlay image's tables they read. SH-2 addresses;
// big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_stg_l {

// Slot fields shared by the stage 6 objects. The drawable record starts at
// +16, so a record offset is the slot offset less 16.
namespace l_slot {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;   // unsigned byte
constexpr u32 kHandler = 4; // long
constexpr u32 kParent = 8;  // long: the parent's slot
constexpr u32 kRecord = 16; // the drawable record
constexpr u32 kPattern = 20;
constexpr u32 kColour = 24;
constexpr u32 kX = 52; // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kSpeed = 88;   // halfword
constexpr u32 kHeading = 94; // signed halfword
constexpr u32 kZoom = 96;
constexpr u32 kSize = 98;
constexpr u32 kScript = 104; // long: animation script
constexpr u32 kParam = 112;  // halfword parameters from the spawn lists
constexpr u32 kGroup = 114;  // signed halfword: a turret's group number
constexpr u32 kCredit = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kDamage = 0x98;
constexpr u32 kParentKind = 0x99;
constexpr u32 kListPointer = 0xA0;
constexpr u32 kPieces = 0xBC; // long: the first reserved record
} // namespace l_slot

// Reserved piece records follow each other this far apart.
constexpr u32 kPieceBytes = 96;

// Kind bytes of the stage's objects.
constexpr u32 kBeamKind = 120;
constexpr u32 kGroupTurretKind = 126;

// The stage's pattern table, which every reset record draws from.
constexpr u32 kPatternTable = 0x060F3210;

// Work words of the stage's routines.
constexpr u32 kTargetControl = 0x060F6D78; // two longs, one per plane target
constexpr u32 kLargeEnemyGo = 0x060F6D80;
constexpr u32 kAttackState = 0x060F6D84;   // signed long
constexpr u32 kGroupCommands = 0x060F6D88; // 16 signed bytes
constexpr u32 kTargetGroupState = 0x060F6D98;
constexpr u32 kBattleState = 0x060F6D9C;
constexpr u32 kCirclingState = 0x060F6DBA; // signed byte
constexpr u32 kCirclingAngle = 0x060F6DBC;
constexpr u32 kCirclingDistance = 0x060F6DBE;
constexpr u32 kExtendingCommand = 0x060F6DC0;

// The enemy range of the object table that the group count examines.
constexpr u32 kEnemyFirstSlot = 208;
constexpr u32 kEnemySlots = 48;

// The layer fade object's slot fields.
namespace fade {
constexpr u32 kEntryId = 0x70; // signed halfword: the linked entry's id
constexpr u32 kDelay = 0x96;
constexpr u32 kPeriod = 0x97;
constexpr u32 kLevel = 0x98; // colour-calculation ratio of the faded screen
constexpr u32 kEntry = 0xA0; // long: the linked entry found
constexpr u32 kSteps = 32;
} // namespace fade

// The scroll-screen configuration a retired layer's screen is reset with.
constexpr u32 kResetScreenConfig = 0x0606D954;

// The last retarget's point (three longs, 16.16) and speed (halfword).
constexpr u32 kMoveTarget = 0x060F6DC4;
constexpr u32 kMoveSpeed = 0x060F6DD0;
// The acceleration every retarget gives the layer (three longs).
constexpr u32 kRetargetAcceleration = 0x060EFB64;

// The shot list whose entries the sprays fill before each volley.
constexpr u32 kSprayList = 0x060F2F78;

// Scripts of the turrets: opening and closing.
constexpr u32 kCloseScript = 0x060F2870;
constexpr u32 kOpenScript = 0x060F27EC;

// Scripts of the large enemy: its effect and its rest.
constexpr u32 kEffectScript = 0x060F2760;
constexpr u32 kRestScript = 0x060F2714;

// Three longs: the fragments' starting velocity, the layers' resting one and
// the open piece's offset.
constexpr u32 kRestVector = 0x060EFB40;

// The player layer flag (a byte).
constexpr u32 kPlayerLayerFlag = 0x060C553C;

// The first part's status long, which releases the staged targets.
constexpr u32 kPartStatus1 = 0x060F6D7C;

// The turrets' pattern table.
constexpr u32 kTurretPatterns = 0x060F6C74;

// Commands of the stage 6 boss to the routines it runs every frame.
namespace boss_command {
constexpr u32 kVolleys = 0x060F6DA4;     // long: a series of N + 1 volleys
constexpr u32 kTurretMode = 0x060F6DB0;  // long
constexpr u32 kTurretBytes = 0x060F6DB4; // six signed bytes, one per variant
constexpr u32 kTurretVariants = 6;
constexpr u32 kRingMode = 0x060F6DA0;   // long
constexpr u32 kFiringMode = 0x060F6DAC; // long
constexpr u32 kCannonMode = 0x060F6DA8; // long
} // namespace boss_command

namespace action_signal {
constexpr u32 kSignal = 0x060F6E28; // halfword: 0 rest, 1 action, -1 burst
} // namespace action_signal

// The frame group on linked entry 4: the section-end flag its head raises,
// and the unit flags through which a gun part tells its turret it is gone.
namespace frame_group {
constexpr u32 kSectionEnd = 0x060F6D70; // long: 0 in the section, -1 after it
constexpr u32 kUnitFlags = 0x060F6E2A;  // five signed halfwords by unit number
constexpr u32 kLinkedEntry = 4;
} // namespace frame_group

} // namespace p_stg_l
