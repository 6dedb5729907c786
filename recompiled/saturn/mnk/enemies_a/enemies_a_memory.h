// Game memory of the short-lived enemy parts and effects: the slot fields
// their handlers give meanings to, the game-image tables they read and the
// library routines they reach by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers_memory.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The last 64 slots take the short-lived effects.
constexpr u32 kEffectFirstSlot = 320;
constexpr u32 kEffectSlots = 64;

// position_rings: the stage's enemy counters (the second, kEnemiesDestroyed, in
// the memory map), then 32 rings of 32 position
// records (x, y, z longs), their in-use bytes, write positions and counts.
constexpr u32 kPositionRings = 0x060D3DC4;
constexpr u32 kRings = 32;
constexpr u32 kRingRecords = 32;
constexpr u32 kRingRecordSize = 12;
constexpr u32 kRingSize = kRingRecords * kRingRecordSize;
constexpr u32 kRingWritePlaces = 0x060D6DE4; // signed halfword per ring
constexpr u32 kRingCounts = 0x060D6E24;      // signed halfword per ring
constexpr u32 kBreakRecord = 0xFFFFFFFF;     // in a record's x
// The game image's per-stage words that the stage colour is set from.
constexpr u32 kStageColourTable = 0x0606E658;

// Flags-word bits the enemy kit sets.
constexpr u32 kPlacementFlagA = 0x0100;
constexpr u32 kPlacementFlagB = 0x0200;
constexpr u32 kStageEnemyDestroyed = 0x0020;

// The colour word's depth-band bit: set while z lies outside -16.0 .. 80.0.
constexpr u32 kOutsideDepthBand = 0x8000;
constexpr u32 kDepthBandNear = 0xFFF00000;
constexpr u32 kDepthBandFar = 0x00500000;

// turn_rate_table: 32 signed words, one per 256 units of remaining turn.
constexpr u32 kTurnRates = 0x0606E666;
constexpr u32 kTurnRateBands = 32;

// Slot fields beyond the object helpers' names.
namespace enemy_slot {
constexpr u32 kDrawFlags = 22;    // halfword
constexpr u32 kSavedColour = 102; // halfword
constexpr u32 kPatternTable = 108;
constexpr u32 kWordA = 112; // object parameters; their meaning is the handler's
constexpr u32 kWordB = 114;
constexpr u32 kTimer = 122;       // halfword
constexpr u32 kHitSize = 0x8E;    // halfword
constexpr u32 kPlayerBits = 0x90; // byte
constexpr u32 kHitClass = 0x91;   // byte
constexpr u32 kHitPoints = 0x92;  // signed halfword
constexpr u32 kPower = 0x98;      // byte
constexpr u32 kWeight = 0x9E;     // halfword
constexpr u32 kCountdown = 0x96;  // unsigned byte, stepped once a call
constexpr u32 kReload = 0x97;     // unsigned byte, the period minus one
constexpr u32 kRing = 0x7A;       // signed halfword: the object's position ring
constexpr u32 kMultiplier = 0x9C; // byte
constexpr u32 kSpeedWord = 0x58;  // signed halfword
constexpr u32 kHitPointsCopy = 0x94;
constexpr u32 kHalfWidths = 0xA0; // long: a table of eight half-widths
constexpr u32 kTargetShip = 12;   // long: the chosen ship's slot, 0 = none
constexpr u32 kTargetPoint = 76;  // x, y, z longs (16.16)
constexpr u32 kTargetUnits = 90;  // x, y, z signed halfwords, whole units
} // namespace enemy_slot

// scatter_spawn_block: 36 bytes, read only.
namespace scatter_block {
constexpr u32 kOffsetX = 0; // 16.16 longs
constexpr u32 kOffsetY = 4;
constexpr u32 kOffsetZ = 8;
constexpr u32 kSpreadX = 12; // 16.16 longs
constexpr u32 kSpreadY = 16;
constexpr u32 kSpreadZ = 20;
constexpr u32 kHandler = 24;
constexpr u32 kHeadingBase = 28;  // halfword
constexpr u32 kHeadingRange = 30; // signed halfword; 0 = none
constexpr u32 kExtraSwitch = 32;  // halfword
constexpr u32 kExtraModulus = 34; // signed halfword
} // namespace scatter_block

// The colour word the launcher and its projectile take, set per stage.
constexpr u32 kStageColour = 0x060D6E64;
// Game-image tables of the projectiles.
constexpr u32 kProjectileSpeeds = 0x0606E6A6;  // halfwords by game progress >> 4
constexpr u32 kStageYAdjustFlags = 0x0606E768; // seven bytes by stage number
constexpr u32 kLaunchedScript = 0x0606C4F8;
constexpr u32 kChargingScript = 0x0606E70C;
constexpr u32 kChargingPatterns = 0x060759C0;

// The small explosion that broken-away parts turn into.
constexpr u32 kSmallExplosion = 0x0602C69E;
// Game-image scripts and pattern tables of the parts that break away.
constexpr u32 kPartAAttachedScript = 0x0606E5D4;
constexpr u32 kPartAFreeScript = 0x0606E5A0;
constexpr u32 kPartBFreeScript = 0x0606E5B0;
constexpr u32 kFreePartPatterns = 0x0607597C;

// debris_group: 12-byte records, ended by a count of 0.
namespace debris_group {
constexpr u32 kCount = 0;   // signed halfwords
constexpr u32 kAcross = 2;  // offset across the parent's heading
constexpr u32 kAgainst = 4; // offset against it
constexpr u32 kDepth = 6;   // whole units
constexpr u32 kHeading = 8;
constexpr u32 kSpread = 10;
constexpr u32 kSize = 12;
} // namespace debris_group
constexpr u32 kDebrisHandler = 0x0602C074;
constexpr u32 kDebrisPatterns = 0x06078F28;
constexpr u32 kDebrisColour = 0x690;

// ray_colour_table: 16 colour words of the game image.
constexpr u32 kRayColours = 0x0606E780;

// The explosions' scripts and pattern table of the game image.
constexpr u32 kExplosionScript = 0x0606C340;

// The launcher part's two scripts and the projectile it launches.
constexpr u32 kLauncherScript = 0x0606C19C;
constexpr u32 kLauncherOtherScript = 0x0606C1D0;
constexpr u32 kLaunchedHandler = 0x0602B7CC;
constexpr u32 kLaunchedFirstSlot = 256;
constexpr u32 kLaunchedSlots = 64;

// Library routines these objects call, by their SH-2 entry.
namespace enemy_callee {
constexpr u32 kRemainder = 0x060567B8;                   // unsigned r1 mod r0
constexpr u32 kHeadingVelocity = 0x06034D68;             // record r4: x, y velocity from speed and heading
constexpr u32 kHitTest = 0x06027F00;                     // 0 when a player shot hit slot r4
constexpr u32 kKeepOnParent = 0x06032912;                // the parent's slot, 0 when it is gone
constexpr u32 kProgressWord = 0x0602AF0C;                // r4 + (r5 - r4) * progress / 256, words
constexpr u32 kProgressLong = 0x0602AF34;                // the same on longs
constexpr u32 kZTowardZero = 0x0602AA4A;                 // record r4: z toward 0 by r5
constexpr u32 kDamageTest = 0x060279BC;                  // negative when slot r4 is destroyed
constexpr u32 kPitchedVelocity = 0x06034EBC;             // record r4: velocity from speed, pitch and heading
constexpr u32 kVectorDirection = ship_entry::kDirection; // signed 1/256-turn angle of (r4, r5)
constexpr u32 kSoundRequest = ship_entry::kSoundStart;   // sound r4 with parameter byte r5
constexpr u32 kScrollVelocity = ship_entry::kScrollVelocity; // record r4: velocity += scroll_step
} // namespace enemy_callee

} // namespace p_mnk
