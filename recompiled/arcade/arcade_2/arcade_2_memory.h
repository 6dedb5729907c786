// Memory of the stage 3 overlay that its own routines name: tables of the
// loaded image and the slot fields of its enemies. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_2 {

// The enemy fighter's part list for a volley: nine longs of 12-byte entries,
// copied into the firing cycle's frame on every call.
constexpr u32 kFighterVolleyList = 0x060ED730, kFighterVolleyListBytes = 36;

// The opening gun enemy's fan list: twelve longs of 12-byte entries, copied
// into its cycle's frame on every call; and the main program's aimed list.
constexpr u32 kGunFanList = 0x060ED754, kGunFanListBytes = 48;
constexpr u32 kGunAimedList = 0x06068A64;

// The enemy fighter's slot fields (offsets from the slot).
namespace fighter {
constexpr u32 kPattern = 0x14, kX = 0x34, kDistance = 0x4C, kSpeed = 0x58, kHeading = 0x5E;
constexpr u32 kFlags = 0x70, kMode = 0x74, kOptions = 0x78, kVolley = 0x7A, kCycles = 0x7C;
constexpr u32 kPhaseWord = 0x7E, kVeer = 0x80, kDelay = 0x96, kReload = 0x97, kRecord = 0xBC;
constexpr u32 kStay = 0x72;
// Bits of the spawn-flags word while the fighter cruises.
constexpr u32 kVeering = 0x0400, kThrust = 0x0800, kBurst = 0x1000, kBrakingTurn = 0x2000;
constexpr u32 kManoeuvres = 0x7000;
// The head record's heading word.
constexpr u32 kRecordHeading = 0x4E;
constexpr u32 kKind = 0x00, kPhase = 0x02, kSprite = 0x10, kSize = 0x10, kDrawFlags = 0x16, kColour = 0x18;
constexpr u32 kY = 0x38, kZ = 0x3C, kVelocityX = 0x40, kVelocityY = 0x44, kZTarget = 0x50, kWord5A = 0x5A;
constexpr u32 kScale1 = 0x60, kScale2 = 0x62, kSavedColour = 0x66, kDrawData = 0x6C, kAimHeading = 0x76;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kByte98 = 0x98;
constexpr u32 kFlash = 0x9A, kScoreByte = 0x9C;
// The head record's pattern and scale words.
constexpr u32 kRecordPattern = 0x04, kRecordScale = 0x52;
// Spawn-flags bits of the entry, and of the attack in phases 2-4.
constexpr u32 kEntryAimed = 0x8000, kEntryAlongX = 0x1000, kAttacking = 0x0200;
} // namespace fighter

// The enemy fighter's image data: hit parameter block, firing-delay reloads
// (bytes by progress >> 5), volley words (words by progress >> 5), hit points
// (words by progress >> 4), drawing data of its head and body, the placement
// block of its aimed entry (20 bytes) and its wreck block.
constexpr u32 kFighterHitBlock = 0x060EF5B8, kFighterReloads = 0x060EF5D8, kFighterVolleys = 0x060EF5E0;
constexpr u32 kFighterHitPoints = 0x060EF678, kFighterHeadData = 0x060EF888, kFighterBodyData = 0x060EF8A8;
constexpr u32 kFighterPlacement = 0x060EFE94, kFighterPlacementBytes = 20, kFighterWreck = 0x060EFEA8;

// The opening gun enemy's slot fields (offsets from the slot).
namespace gun {
constexpr u32 kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kZ = 0x3C, kHold = 0x5A, kFanAngle = 0x5C;
constexpr u32 kSpawnFlags = 0x70, kLastFan = 0x72, kBehaviour = 0x74, kScratch = 0x7A, kStep = 0x7C;
constexpr u32 kPhaseWord = 0x7E;
constexpr u32 kKind = 0x00, kSize = 0x10, kDrawFlags = 0x16, kColour = 0x18, kSpeed = 0x58, kHeading = 0x5E;
constexpr u32 kScale2 = 0x62, kSavedColour = 0x66, kDrawData = 0x6C, kFireRange = 0x4C, kZTarget = 0x54;
constexpr u32 kTurnFactor = 0x78, kVelocityX = 0x40, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92, kFiringDelay = 0x96, kDelayReload = 0x97, kByte98 = 0x98, kFlash = 0x9A;
constexpr u32 kScoreByte = 0x9C;
// Bits of the behaviour flags word.
constexpr u32 kFireAtOnce = 0x0800, kByHeading = 0x7000, kLeavingBit = 0x8000;
} // namespace gun

// The opening gun enemy's image data: hit parameter block, firing-delay
// reloads (bytes by progress >> 5), fire ranges (longs by progress >> 5),
// hit points (words by progress >> 4) and drawing data.
constexpr u32 kGunHitBlock = 0x060EF5C0, kGunDelayReloads = 0x060EF5F0, kGunFireRanges = 0x060EF5F8;
constexpr u32 kGunHitPoints = 0x060EF698, kGunDrawData = 0x060EFAAC;

// The tables that the parts riding on the large enemies share: the pattern
// descriptors stored as their drawing data, and hit points by level (words by
// progress >> 5) of most parts and of the side units' revolving parts.
constexpr u32 kPartPatterns = 0x060EF068, kPartHitPoints = 0x060ECD38, kRingPartHitPoints = 0x060ECD48;

// What the enemy with attached parts and its breakaway parts share: the hit
// parameter block, hit points (words by progress >> 4), the pattern table
// stored as their drawing data, and the fragment descriptor that their
// fragment spawns read, whose handler and x and y spreads they rewrite.
constexpr u32 kCarrierHitBlock = 0x060EF5D0, kCarrierHitPoints = 0x060EF6D8, kCarrierPatterns = 0x060EFD48;
constexpr u32 kFragmentDescriptor = 0x060EFEC8;
namespace fragment {
constexpr u32 kSpreadX = 0x0C, kSpreadY = 0x10, kHandler = 0x18;
} // namespace fragment

} // namespace p_arcade_2
