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

// Stage 3's set-up, layers, scenery, turning guns, ship carriers and boss.
namespace p_arcade_2 {

// The set-up's overlay data: VRAM record, the 72 bytes of register words,
// cycle patterns, the three layers' screen records and templates, the two
// background programs, the VDP1 colour tables and the first scroll step.
constexpr u32 kVramRecord = 0x060E8BF8, kMapRegisters = 0x060E8BB0, kMapRegisterBytes = 72;
constexpr u32 kCyclePatterns = 0x060E8B90, kSecondCyclePatterns = 0x060E8BA0;
constexpr u32 kFirstLayerConfig = 0x060E8E38, kFirstLayerTemplate = 0x060EE714;
constexpr u32 kCourseLayerConfig = 0x060E8C08, kCourseLayerTemplate = 0x060EE484;
constexpr u32 kThirdLayerConfig = 0x060E8DAC, kThirdLayerTemplate = 0x060EE670;
constexpr u32 kExtraLayerConfig = 0x060E8D20, kExtraLayerTemplate = 0x060EE5CC;
constexpr u32 kBackgroundProgramList = 0x060EDC5C;
constexpr u32 kColourTableA = 0x060E8444, kColourTableB = 0x060E8464;
constexpr u32 kScrollStepStart = 0x060E8B84;
// The layer course: its phase table, the old map's plane address, the new
// screen record and template, and the placement list after the change.
constexpr u32 kCourseTable = 0x060E0038, kCourseTableBase = 0x060E0030;
constexpr u32 kCoursePlane = 0x060E8C14, kCourseNewConfig = 0x060E8C94, kCourseNewTemplate = 0x060EE528;
constexpr u32 kCoursePlacement = 0x060EE190;

// Main-program memory the set-up writes that the overlay names itself.
constexpr u32 kZoomControlImage = 0x060D0AC4;
constexpr u32 kCameraTarget = 0x0608DB64, kDepthReferences = 0x0608DB80;

// The scenery object's graphics.
constexpr u32 kSceneryGraphics = 0x060EDAC8;

// The turning gun enemy's tables (by rank >> 5 unless said): durability,
// attack countdowns, shot intervals, shots per attack, the distance window,
// the bottom margin, its hit block, sway offsets, the two shot offset tables
// (by pattern), its fragment block, its last volley, the attack phases (by
// rank >> 4), its graphics and wreck scripts; and the main program's shot list.
constexpr u32 kTurretDurability = 0x060E8484, kTurretCountdowns = 0x060E8494, kTurretIntervals = 0x060E84A4;
constexpr u32 kTurretShots = 0x060E84AC, kTurretNearest = 0x060E84BC, kTurretFarthest = 0x060E84CC;
constexpr u32 kTurretMargins = 0x060E84DC, kTurretHitBlock = 0x060E84EC, kTurretSway = 0x060E84F4;
constexpr u32 kTurretOddOffsets = 0x060E8514, kTurretEvenOffsets = 0x060E8598;
constexpr u32 kTurretFragment = 0x060E861C, kTurretVolley = 0x060E8640, kTurretAttackPhases = 0x060EA964;
constexpr u32 kTurretGraphics = 0x060EDA20, kTurretWreckScripts = 0x060EDAB8;
constexpr u32 kTurretShotList = 0x060710D4;

// The ship carrier's tables by side bit: start offsets of the slide record,
// the slide runs, the hold offsets by pattern, its drawing data and scripts.
constexpr u32 kCarrierStartOffsets = 0x060EA844, kCarrierSlides = 0x060EA84C, kCarrierHolds = 0x060EA8B0;
constexpr u32 kCarrierDrawing = 0x060EDC3C, kCarrierSlideScripts = 0x060EDC44, kCarrierScripts = 0x060EDC4C;
constexpr u32 kCarrierSlideDrawing = 0x060EDB8C;
constexpr u32 kPlayer1Ship = 0x0607C440, kPlayer2Ship = 0x0607C500;

// The stage boss: its phase table, hit block, hit points, part lists, the
// volley and burst lists, its graphics and the main program's placement.
constexpr u32 kBossPhaseTable = 0x060E0F2C, kBossPhaseBase = 0x060E0F14;
constexpr u32 kBossHitBlock = 0x060ECD58, kBossHitPoints = 0x060ECD28;
constexpr u32 kBossRingParts = 0x060ECC2C, kBossFixedParts = 0x060ECBDC, kBossDeepParts = 0x060ECC68;
constexpr u32 kBossVolley = 0x060ECD08, kBossBurst = 0x060ECB9C;
constexpr u32 kBossPlacement = 0x060327A4;

// The orbiting gun part: hit block, hit points, pauses, shots per burst,
// intervals, its shot list and depth biases by direction.
constexpr u32 kOrbiterHitBlock = 0x060ECE28, kOrbiterPauses = 0x060ECD60;
constexpr u32 kOrbiterBursts = 0x060ECD70, kOrbiterIntervals = 0x060ECD80, kOrbiterShots = 0x060ECD90;
constexpr u32 kOrbiterDepthBiases = 0x060ECDA8;

// The homing part: speeds (by rank >> 4), steering divisors (by rank >> 5),
// its riding script, the ribbon's offsets and half-widths, its sprite data.
constexpr u32 kHomingSpeeds = 0x060ECE30, kHomingDivisors = 0x060ECE50, kHomingScript = 0x060ECE70;
constexpr u32 kRibbonOffsets = 0x060ECE94, kRibbonHalfWidths = 0x060ECEA8, kHomingSprite = 0x060EF3F8;

// Words by game progress; the low byte of the entry is a level or a
// countdown's reload base.
constexpr u32 kProgressLevels = 0x060ED20C;

} // namespace p_arcade_2
