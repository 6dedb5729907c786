// Game memory of the common enemy services and the first enemies that no
// other subsystem's routines name, with the helpers' trail rings
// (lock_on_slots), the tables the picks read by game progress and the
// routines reached by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/types.h"

namespace p_stv::enemies_a {

// player_block: presence bytes and positions (x, y, z 16.16) of both players.
constexpr u32 kPlayerPositionSize = 12;
constexpr u32 kPlayers = 2;
// The ships live in object_table slots 14 and 15.
constexpr u32 kFirstShipSlot = 14;

// The stage's colour word, set at each stage start.
constexpr u32 kStageColour = 0x060CF30C;
// The current linked_entry_table entry, whose long +52 is its y step.
constexpr u32 kLinkedEntryStepY = 52;

// Program-image data of the cartridge.
constexpr u32 kTurnStepTable = 0x0606531E; // turn_step_table: 32 signed words
constexpr u32 kTurnStepBytes = 64;
constexpr u32 kTurnStepLast = 31;
constexpr u32 kShotSpeedTable = 0x0606535E; // 16 words by P >> 4
constexpr u32 kStageShotFlags = 0x06065420; // 7 bytes by stage number
constexpr u32 kStageShotFlagBytes = 7;
// Pattern tables in work RAM that the parts point their records at:
// sprite_pattern_table and two of the parts' own.
constexpr u32 kLauncherPatterns = 0x06071138;
constexpr u32 kDroppingPatterns = 0x060710F4;
// Animation scripts of the gun parts and the dropping parts.
constexpr u32 kMuzzleScript = 0x060630B4;
constexpr u32 kMuzzleBonusScript = 0x060630E8;
constexpr u32 kShotScript = 0x06063410;
constexpr u32 kLauncherScript = 0x060653C4;
constexpr u32 kShootableRideScript = 0x0606528C;
constexpr u32 kShootableFallScript = 0x06065258;
constexpr u32 kContactFallScript = 0x06065268;
// debris_pattern_table, which the debris records point to.
constexpr u32 kDebrisPatternTable = 0x06074694;
// spark_colour_table: 16 colour words.
constexpr u32 kSparkColourTable = 0x06065438;
constexpr u32 kSparkColourBytes = 32;
// The turreted flyer's program-image tables.
constexpr u32 kFlyerIntervals = 0x060657D0;  // 8 byte pairs by P >> 5
constexpr u32 kFlyerTurnLimits = 0x060657E0; // 8 words by P >> 5
constexpr u32 kFlyerHitParameters = 0x060657F0;
constexpr u32 kFlyerVolley = 0x060657B8;
constexpr u32 kFlyerDebris = 0x060667F8;
constexpr u32 kFlyerScripts = 0x060711F0;
constexpr u32 kFlyerPatterns = 0x06071178;
constexpr u32 kFlyerGunScript = 0x060656C8;
constexpr u32 kFlyerFlapPattern = 0x06065532; // 7 words
constexpr u32 kFlyerThrustRowsLevel = 0x06065778;
constexpr u32 kFlyerThrustRows = 0x06065798;
constexpr u32 kFlyerThrustParts = 0x060711FC;
// The enemies that appeared and were destroyed in the stage.
// The explosions' two looks: explosion_script, explosion_script_2 and
// explosion_pattern_table.
constexpr u32 kExplosionScript = 0x06063258;

// Slot fields of an object_table slot that these routines use (the slot's
// sprite_record starts at +0x10).
namespace slot {
constexpr u32 kRecord = 0x10;
constexpr u32 kSizeByte = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawMode = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kTargetShip = 0x0C;
constexpr u32 kX = 0x34, kY = 0x38, kZ = 0x3C;
constexpr u32 kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kOffsetX = 0x4C, kOffsetY = 0x50, kOffsetZ = 0x54;
constexpr u32 kSpeed = 0x58;
constexpr u32 kTargetUnits = 0x5A; // x, y, z words in whole units
constexpr u32 kHeading = 0x5E;
constexpr u32 kSizeWord = 0x62;
constexpr u32 kColourRestore = 0x66;
constexpr u32 kPatternTable = 0x6C;
constexpr u32 kWord70 = 0x70;
constexpr u32 kWord72 = 0x72;
constexpr u32 kFallTimer = 0x7A;
constexpr u32 kHitPhase = 0x7A;   // the variant explosion's word +122
constexpr u32 kFramesLeft = 0x7A; // debris
constexpr u32 kPitch = 0x5C;
constexpr u32 kTargetSize = 0x70; // growing explosion
constexpr u32 kEntryId = 0x72;
constexpr u32 kGrowthStep = 0x7A;
constexpr u32 kStartDelay = 0x7C;
constexpr u32 kShrinkStep = 0x7E;
constexpr u32 kMoveFlags = 0x74; // turreted flyer
constexpr u32 kFlapAngle = 0x7A;
constexpr u32 kThrustCounter = 0x7E;
constexpr u32 kScoreCount = 0x9C;
constexpr u32 kHitFlash = 0x9A;
constexpr u32 kExtraVelocity = 0xA4; // six longs
constexpr u32 kPartRecords = 0xBC;
constexpr u32 kHitSize = 0x8E;
constexpr u32 kHitFlags = 0x90;
constexpr u32 kHitClass = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kIntervalCounter = 0x96;
constexpr u32 kIntervalReload = 0x97;
constexpr u32 kHitStrength = 0x98;
constexpr u32 kWeight = 0x9E;
} // namespace slot

// fragment_descriptor, 36 bytes.
namespace fragment {
constexpr u32 kOffsets = 0;  // x, y, z longs
constexpr u32 kSpreads = 12; // x, y, z longs
constexpr u32 kHandler = 24;
constexpr u32 kHeading = 28;
constexpr u32 kHeadingRange = 30;
constexpr u32 kExtraSwitch = 32;
constexpr u32 kExtraRange = 34;
} // namespace fragment

// lock_on_slots: 32 rings of 32 points (x, y, z longs), one per trailing enemy.
constexpr u32 kLockRingSize = 384;
constexpr u32 kLockPointSize = 12;
constexpr u32 kLockSlots = 32;
constexpr u32 kLockTaken = 0xFF;
constexpr u32 kBreakMark = 0xFFFFFFFF; // a point's x: the trail is broken here
constexpr u32 kLockSlotWord = 0x7A;    // object slot word: the ring's index, -1 none

// Stage values the stage set-up resets.
constexpr u32 kStageColourTable = 0x06065310; // words by stage phase

// Game flags switches (the flags word of player_block).
constexpr u32 kFlagBit8 = 0x0100;
constexpr u32 kFlagBit9 = 0x0200;

// Push velocity and its steps, cleared together.
constexpr u32 kPushVelocity = 0xA4;
constexpr u32 kPushLongs = 6;

// scroll_step: x, y, z longs.
constexpr u32 kFlagBit5 = 0x0020;
// The depth range outside which a record's colour word carries bit 15.
constexpr u32 kNearDepth = 0xFFF00000; // -16.0
constexpr u32 kFarDepth = 0x00500000;  // 80.0
constexpr u32 kDepthRangeBit = 0x8000;
// The part sprites: the frame counter's low word, the common pattern table.
constexpr u32 kFrameCounterWord = 0x0608DB92;
constexpr u32 kFirstPartPattern = 13;
constexpr u32 kPartDrawMode = 0x0080;
constexpr u32 kPartSize = 0x0100;
constexpr u32 kRunPartSize = 0x0180;
constexpr u32 kPlacementEntrySize = 16;
constexpr u32 kPartRecordSize = 96;
constexpr u32 kPartSpriteKind = 15;
constexpr u32 kPartHitFlags = 0x20;
// The double 65536.0, high word.
constexpr u32 kDouble65536High = 0x40F00000;

// Slot fields the picks write.
constexpr u32 kSpeedWord = 0x58;
constexpr u32 kHitPointsWord = 0x92;
constexpr u32 kHitPointsCopy = 0x94;
constexpr u32 kCountdown = 0x96;
constexpr u32 kCountdownCopy = 0x97;
constexpr u32 kParameterByte = 0x98;
constexpr u32 kPlacementTable = 0xA0;

// Routines reached by address.
constexpr u32 kRandom = 0x06058176;
constexpr u32 kUnsignedRemainder = 0x060532BC;
constexpr u32 kAbsoluteValue = 0x0605376C;
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kUintToDouble = 0x06053E5C;
constexpr u32 kDoubleProduct = 0x06053CEC;
constexpr u32 kDoubleToInteger = 0x06053B68;

} // namespace p_stv::enemies_a
namespace p_stv::enemies_a {
// The still sprites' style table (8-byte entries) and pattern sets.
constexpr u32 kStillStyles = 0x06066910;
constexpr u32 kStillPatterns = 0x06071480;
constexpr u32 kStationaryPatterns = 0x06071750;
// The one-shot effects' pattern sets, the second one's variant tables (three
// words each: pattern base, colour, length, speed).
constexpr u32 kBurstPatterns = 0x06075798;
constexpr u32 kVariantPatternBase = 0x060673E8;
constexpr u32 kVariantColour = 0x060673EE;
constexpr u32 kVariantLength = 0x060673F4;
constexpr u32 kVariantSpeed = 0x060673FA;
// The mounted projectile's pattern set and launch animation script.
constexpr u32 kProjectilePatterns = 0x060714C4;
constexpr u32 kProjectileScript = 0x06066BC0;
// ribbon_widths: five 16.16 widths of the ribbon part's segments.
constexpr u32 kRibbonWidths = 0x06067400;
constexpr u32 kRibbonWidthCount = 5;
// pod_hit_block: the homing pod's two-long hit parameter block.
constexpr u32 kPodHitBlock = 0x06067434;
// trail_rings: per ring its write index and point count words and 32
// entries of three longs; an x of -1 marks a break.
constexpr u32 kTrailRingBytes = 384;
constexpr u32 kTrailEntryBytes = 12;
// The trails' drift vector, width rows (8 longs, by the point count / 4)
// and segment colour words.
constexpr u32 kTrailDrift = 0x06066DCC;
constexpr u32 kTrailWidths = 0x06066DD8;
constexpr u32 kTrailColours = 0x06066EF8;
// The mounted beam's script, pattern set and segment list (6-byte entries;
// the second entry's pattern word cycles with the frame).
constexpr u32 kBeamScript = 0x060656E0;
constexpr u32 kBeamPatterns = 0x06071198;
constexpr u32 kBeamSegments = 0x06071260;
constexpr u32 kBeamSecondPattern = 0x06071266;
// The diving flier's game data: its hit record, per-progress tables, script,
// pattern set, shot group and fragment record (its debris group is the
// turreted flyer's); and the eight explosion handlers a shot-down enemy
// becomes at random.
constexpr u32 kDiverHitRecord = 0x060667C8;
constexpr u32 kRearHitRecord = 0x060667C0;
constexpr u32 kDiverHitPoints = 0x06066184;
constexpr u32 kDiverHitBytes = 0x06066194;
constexpr u32 kDiverFireDelays = 0x06066778;
constexpr u32 kDiverReloads = 0x06066798;
constexpr u32 kDiverFireDistances = 0x060668D0;
constexpr u32 kDiverScript = 0x06066670;
constexpr u32 kDiverPatterns = 0x06071270;
constexpr u32 kDiverShotGroup = 0x060661C0;
constexpr u32 kDiverFragment = 0x06066730;
constexpr u32 kExplosionHandlers = 0x060714A4;
// The rear-entry enemy's banking patterns (by whole x velocity + 16), its
// scripts for a left and a right entry and its second fragment record.
constexpr u32 kRearBanking = 0x060662A8;
constexpr u32 kRearLeftScript = 0x06066330;
constexpr u32 kRearRightScript = 0x060663B4;
constexpr u32 kRearFragment = 0x06066754;
// The hover attacker's hit record, placement table, approach speeds (32
// signed bytes by distance / 2.0), scripts, shot list and phase table.
constexpr u32 kHoverHitRecord = 0x060667B8;
constexpr u32 kHoverPlacement = 0x06066268;
constexpr u32 kHoverApproachSpeeds = 0x06066288;
constexpr u32 kHoverSurgeScript = 0x06066438;
constexpr u32 kHoverPoseScript = 0x060662E8;
constexpr u32 kHoverClimbScript = 0x06066528;
constexpr u32 kHoverPitchedScript = 0x060664EC;
constexpr u32 kHoverShots = 0x0606619C;
constexpr u32 kHoverPhaseTable = 0x0602A164; // 12 offsets from 0x0602A14C
// The homing trail projectile: its slot words past the shared ones, its
// look, the game image's tables by game progress >> 5 (words, the damages
// bytes) and the eight bytes each run copies to its frame.
namespace homing_trail {
constexpr u32 kStartMode = 112, kTrailEntry = 122, kFlightCountdown = 124, kRunCounter = 126;
constexpr u32 kTargetSpeed = 0x80, kTurnLimit = 0x82;
constexpr u32 kKind = 0x84, kFlightPattern = 0x00F9, kFlightColour = 0x40E0;
constexpr u32 kBlastColour = 0x0680;
constexpr u32 kLaunchSpeed = 0x0400, kLaunchFrames = 30, kLaunchSound = 43;
constexpr u32 kDriftTurn = 0x0180, kSpeedStep = 16, kDepthStep = 0x10000;
constexpr u32 kRunOutFrames = 20, kTailDistance = 0xC00;
constexpr u32 kTargetSpeeds = 0x06066CFC;
constexpr u32 kStartSpeeds = 0x06066D0C, kHomingFrames = 0x06066D1C, kTurnLimits = 0x06066D2C;
constexpr u32 kUnusedCopy = 0x0606743C;
constexpr u32 kSharedExplosion = 0x0602FB9A;
} // namespace homing_trail

} // namespace p_stv::enemies_a
