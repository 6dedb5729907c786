// Memory of the stage 6 overlay that its own routines name: tables of the
// loaded image and the slot and record fields of its large enemy with two
// rotating records. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_6 {

// The large enemy's image data: its record set-up table (36 bytes), part
// spawn list (24 bytes), volley intervals (8 bytes by rank >> 5), offset
// pairs of the rotating records and destruction record. Its hit-point table
// (16 words by rank >> 4) is named by the main program's twin-gun enemy,
// which reads it on this stage.
constexpr u32 kRecordSetUp = 0x060F553C, kRecordSetUpBytes = 36;
constexpr u32 kPartSpawnList = 0x060F5560, kPartSpawnListBytes = 24;
constexpr u32 kVolleyIntervals = 0x060F4DE8;
constexpr u32 kRotatingOffsets = 0x060F9874;
constexpr u32 kDestructionRecord = 0x060F9880;
// The rotating records' four spawn lists of 24 bytes.
constexpr u32 kRotatingSpawnLists = 0x060F5578, kRotatingSpawnListsBytes = 96;

// Rows of parameter words that the overlay's routines index by the rank value
// (the interval row is also the rotating gun turrets' burst sizes).
constexpr u32 kRowEntryStrength = 0x060F44B4;
constexpr u32 kRowEntryWord126 = 0x060F44C4;
constexpr u32 kRowEntryInterval = 0x060F4DB0;
constexpr u32 kRowEntryHitPoints = 0x060F8E98;

// The large enemy's slot fields (decimal offsets).
namespace rotating {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kY = 56, kZ = 60, kHoldBits = 90, kHeading = 94, kBaseColour = 102, kPatternTable = 108;
constexpr u32 kParameter = 112, kSideStep = 114, kState = 116, kMode = 120, kBehindView = 122;
constexpr u32 kHitKind = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kInterval = 0x97;
constexpr u32 kHitStrength = 0x98, kFlash = 0x9A, kMultiplier = 0x9C, kHitWord = 0x9E, kRun = 0xBC;
} // namespace rotating
// Fields of a record of its run (96 bytes apart) and of a spawned part.
namespace run_record {
constexpr u32 kPattern = 4, kDrawFlags = 6, kCountdown = 74, kAngle = 78;
constexpr u32 kBytes = 96;
} // namespace run_record
namespace part {
constexpr u32 kParameter = 112, kWord114 = 114;
} // namespace part

// The random-spot effect parts' script tables (four longs) and pattern tables.
constexpr u32 kSpotScripts = 0x060F4950, kSpotPatterns = 0x060F8920;
constexpr u32 kSecondSpotScripts = 0x060F4960, kSecondSpotPatterns = 0x060F89C0;

// The homing trail beam's cruise speeds (words by rank >> 4) and its five
// segments' ages (longs, in points back) and half-widths (16.16 longs).
constexpr u32 kCruiseSpeeds = 0x060F4908, kSegmentAges = 0x060F4928, kSegmentHalfWidths = 0x060F493C;

// The tracking cone beam's palette (32 colours), its spawn list for a caught
// player, its line pattern tables (the caught one 30 bytes on) and the
// overlay's work array of 20 points it builds the cone in at each call.
constexpr u32 kConePalette = 0x060EFA54, kCatchList = 0x060F48E8, kLinePatterns = 0x060F48AC;
constexpr u32 kConePoints = 0x060F9958;

// The drawing data of the stage 6 boss, the spark orb and its sparks.
constexpr u32 kDrawingData = 0x060F886C;
// The spark orb's pattern table (four longs), its two 32-byte spawn lists by
// side and its burst script.
constexpr u32 kSparkPatterns = 0x060F4970, kOrbSpawnLists = 0x060F4980, kBurstScript = 0x060F13DA;

// The stage 6 boss: hit-point table (words by rank >> 5), part list, four
// debris lists of 32 bytes and hit parameter block (8 bytes).
constexpr u32 kBossHitPoints = 0x060F4332, kBossParts = 0x060F4344;
constexpr u32 kBossDebrisLists = 0x060F4824, kBossHitBlock = 0x060F48A4;
// Its attack machine's volley lists and word tables by rank >> 5 (besides the
// two rows named above: pattern 0's volley count and last pause).
constexpr u32 kPattern0Lists = 0x060F4374; // odd, then even 24 bytes on
constexpr u32 kPattern0Pauses = 0x060F44D4;
constexpr u32 kPattern1OddList = 0x060F4414, kPattern1EvenList = 0x060F43A4;
constexpr u32 kPattern1Volleys = 0x060F4464, kPattern1Pauses = 0x060F4474, kPattern1LastPause = 0x060F4454;
constexpr u32 kPattern2BelowOdd = 0x060F45B4, kPattern2BelowEven = 0x060F44E4;
constexpr u32 kPattern2AboveOdd = 0x060F4754, kPattern2AboveEven = 0x060F4684;
constexpr u32 kPattern2OddPauses = 0x060F44A4, kPattern2EvenPauses = 0x060F4494,
              kPattern2LastPause = 0x060F4484;

// Slot fields of the second group of object handlers (decimal offsets; the
// sprite_record starts at +16).
namespace fragment {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kPattern = 20, kColour = 24, kSpeed = 88;
constexpr u32 kPatternTable = 108, kLifetime = 122;
} // namespace fragment
namespace spot_part {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kVelocityX = 64, kOffsetX = 76, kOffsetY = 80, kHeading = 94, kScale2 = 98;
constexpr u32 kSavedColour = 102, kPatternTable = 108, kHide = 122;
constexpr u32 kHitShape = 0x8E, kHitCredit = 0x90, kHitMask = 0x91, kFlash = 0x9A, kScoreByte = 0x9C;
} // namespace spot_part
// The target marker and the fields it writes into each beam it launches.
namespace marker {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60, kAimX = 76, kAimY = 80, kPatternTable = 108, kBeams = 122;
constexpr u32 kHitShape = 0x8E, kHitCredit = 0x90, kHitMask = 0x91, kSerial = 0x99, kFlash = 0x9A;
constexpr u32 kScoreByte = 0x9C;
} // namespace marker
// The tracking cone beam, and its parent's flags word.
namespace cone_beam {
constexpr u32 kKind = 0, kPhase = 2, kPattern = 20, kColour = 24, kX = 52, kY = 56, kZ = 60;
constexpr u32 kAngle = 90, kSavedColour = 102, kTarget = 114, kParentFlags = 116;
constexpr u32 kLength = 124, kCharges = 126, kRecharge = 128;
constexpr u32 kHitShape = 0x8E, kHitCredit = 0x90, kHitMask = 0x91, kFlash = 0x9A, kScoreByte = 0x9C;
} // namespace cone_beam
// The spark orb, and the fields it writes in each of its three spark records.
namespace spark_orb {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kBurstRadius = 19, kPattern = 20;
constexpr u32 kDrawFlags = 22, kColour = 24, kX = 52, kY = 56, kSpeed = 88, kTurn = 90, kHeading = 94;
constexpr u32 kGrowth = 98, kSavedColour = 102, kDrawingLong = 108, kSide = 112, kSpacing = 114;
constexpr u32 kAnimation = 122, kSpin = 124;
constexpr u32 kHitShape = 0x8E, kHitCredit = 0x90, kHitMask = 0x91, kDamage = 0x98, kFlash = 0x9A;
constexpr u32 kScoreByte = 0x9C, kRun = 0xBC;
constexpr u32 kSparkPattern = 4, kSparkFlags = 6, kSparkColour = 8, kSparkX = 36, kSparkY = 40, kSparkZ = 44;
constexpr u32 kSparkScale = 82, kSparkDrawingData = 92;
} // namespace spark_orb
// The stage 6 boss, its attack machine, and the size word of an explosion it spawns.
namespace boss {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60, kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72, kTargetX = 76;
constexpr u32 kSpeed = 88, kAim = 90, kHeading = 94, kScale2 = 98, kSavedColour = 102, kDrawingLong = 108;
constexpr u32 kExplosionSize = 112, kAttackPattern = 114, kFlags = 116, kHoldKind = 118, kGlidesLeft = 122;
constexpr u32 kHold = 124, kVolleys = 126, kLife = 130;
constexpr u32 kHitShape = 0x8E, kHitCredit = 0x90, kHitMask = 0x91, kPause = 0x96, kFlash = 0x9A;
constexpr u32 kScoreByte = 0x9C;
} // namespace boss
// The homing trail beam, and its parent marker's count of beams running.
namespace trail_beam {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kScreenX = 28, kX = 52, kY = 56, kZ = 60, kVelocityZ = 72;
constexpr u32 kAimX = 76, kAimY = 80, kSpeed = 88, kPitch = 92, kHeading = 94, kNotified = 114;
constexpr u32 kCruiseSpeed = 116, kRing = 122, kBeams = 122;
constexpr u32 kHitShape = 0x8E, kHitCredit = 0x90, kHitMask = 0x91, kDamage = 0x98, kFlash = 0x9A;
constexpr u32 kScoreByte = 0x9C;
} // namespace trail_beam

// The stage 6 enemy of kind 0xF1: its two angle tables for records 6 and 7
// of its run (nine words each, by vertical velocity class; B right after A).
constexpr u32 kSwayAnglesA = 0x060F54A8, kSwayAnglesB = 0x060F54BA;
// Its part-list block for bursts, chance spawns and salvos (four lists).
constexpr u32 kVolleyPartLists = 0x060F520C, kVolleyPartListsBytes = 108;
// Its launch sequence: launch tables A and B (48 bytes, a launch and a
// repeat list each), release tables C, D and E, and the scripts of its
// effect record (5) and of record 2, which paces the release stages.
constexpr u32 kLaunchTableA = 0x060F5278, kLaunchTableB = 0x060F52A8, kLaunchTableBytes = 48;
constexpr u32 kReleaseTableC = 0x060F52D8, kReleaseTableD = 0x060F5368, kReleaseTableE = 0x060F53F8;
constexpr u32 kReleaseTableCBytes = 144, kReleaseTableEBytes = 176;
constexpr u32 kEffectScript = 0x060F4E78, kReleaseScript1 = 0x060F4EFC, kReleaseScript2 = 0x060F4EC4;
constexpr u32 kReleaseRestScript = 0x060F4E2C;
// The main program's script whose entries 22 and 27 the launched part passes.
constexpr u32 kLaunchedPartEntry22 = 0x06065738, kLaunchedPartEntry27 = 0x0606574C;
namespace enemy_f1 {
constexpr u32 kPhase = 0x02, kTarget = 0x08, kWatched = 0x0C, kRecord = 0x10, kX = 0x34, kY = 0x38;
constexpr u32 kZ = 0x3C, kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kHold = 0x5A, kAngle = 0x5E, kState = 0x70, kCountdown = 0x72, kFlags = 0x74, kEffect = 0x76;
constexpr u32 kVolleysLeft = 0x7A, kVolleyDelay = 0x7C, kBurst = 0x7E, kSalvoPause = 0x96;
constexpr u32 kSalvoPauseBase = 0x97, kRun = 0xBC;
constexpr u32 kSequenceFlag = 0x1000, kSalvoFlag = 0x1000;
// Record fields of its run: record 0's cycle phase and speed.
constexpr u32 kCyclePhase = 0x4A, kCycleSpeed = 0x4C, kRecordScale = 0x50;
} // namespace enemy_f1
// The word a stage 6 enemy's part keeps at +0x72.
constexpr u32 kPartWord72 = 0x72;

// The returning particle (decimal offsets; the sprite_record starts at +16).
namespace returning {
constexpr u32 kKind = 0, kPhase = 2, kStage = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60, kHome = 76, kHeading = 94, kSavedColour = 102;
constexpr u32 kPatternTable = 108, kHitCredit = 0x90, kHitMask = 0x91;
} // namespace returning

// The beam object: its colour bands (twelve words by depth), hit box block
// (six 16.16 offsets), opening and closing scale scripts, the two placement
// blocks of 20 bytes, its segment list and the marker's two language forms.
constexpr u32 kBeamColours = 0x060F550C, kBeamHitBox = 0x060F5524;
constexpr u32 kBeamOpening = 0x060F5044, kBeamClosing = 0x060F5090;
constexpr u32 kBeamPlacementA = 0x060F984C, kBeamPlacementB = 0x060F9860, kBeamPlacementBytes = 20;
constexpr u32 kBeamSegments = 0x060F9844;
constexpr u32 kBeamMarkerFirstLanguage = 0x060F9528, kBeamMarkerOtherLanguage = 0x060F9550;
namespace beam {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kDrawFlags = 0x16, kColour = 0x18;
constexpr u32 kX = 0x34, kZ = 0x3C, kVelocity = 0x40, kSpeed = 0x58, kAngle = 0x5E, kLength = 0x60;
constexpr u32 kWidth = 0x62, kPlacement = 0x70, kSound = 0x72, kTimer = 0x7A, kHitCredit = 0x90;
constexpr u32 kHitMask = 0x91, kWord92 = 0x92, kHitStrength = 0x98, kScript = 0xA0, kMarker = 0xBC;
} // namespace beam

// The linked volley enemy: its four animation scripts, the block it copies
// and does not read, its volley and destruction lists (24 bytes each), its
// drawing data, two hit blocks and the pause and volley tables by rank (its
// hit points come from the row at kRowEntryHitPoints).
constexpr u32 kVolleyStartScript = 0x060F4F04, kVolleyLeaveScript = 0x060F500C;
constexpr u32 kVolleyResumeScript = 0x060F5028, kVolleyLastScript = 0x060F4F88;
constexpr u32 kVolleyUnusedBlock = 0x060F54CC, kVolleyList = 0x060F54DC, kVolleyDestructionList = 0x060F54F4;
constexpr u32 kVolleyDrawingData = 0x060F9798, kVolleyOpenHitBlock = 0x060F8E50,
              kVolleyShieldHitBlock = 0x060F8E58;
constexpr u32 kVolleyPauses = 0x060F8E70, kVolleyCounts = 0x060F8E78;
namespace volley {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kScreenY = 0x1E, kY = 0x38, kSavedColour = 0x66, kDrawingData = 0x6C;
constexpr u32 kSpawnWord = 0x70, kStep = 0x72, kHitPointsKept = 0x74, kNear = 0x76, kVolleyLimit = 0x7A;
constexpr u32 kCounter = 0x7C, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92;
constexpr u32 kPause = 0x96, kPauseBase = 0x97, kByte98 = 0x98, kFlash = 0x9A, kScoreByte = 0x9C;
} // namespace volley

// The stage's work variables through which its control routine and its
// emplacements coordinate: per group a signal long (bit 0 wake, bit 1 battle,
// negative destroyed) and an order byte (0 hold, 1 to 3 attack, negative
// destroy), the turret groups' mode bytes, the hatch battery's signal and
// phase, the level long, the attack state byte, the ring's spin and radius
// words and the launcher command.
constexpr u32 kGroupSignal = 0x060F989C, kGroupCommand = 0x060F98BC, kGroupModes = 0x060F98AC;
constexpr u32 kBatterySignal = 0x060F98A4, kBatteryPhase = 0x060F98A8;
constexpr u32 kFightLevel = 0x060F98C0, kAttackState = 0x060F98DE;
constexpr u32 kRingSpin = 0x060F98E0, kRingRadius = 0x060F98E2, kLauncherCommand = 0x060F98E4;
// The group leader emplacement and its group's ordered members.
namespace leader {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kColour = 0x18,
              kRecordWord16 = 0x20;
constexpr u32 kSavedColour = 0x66, kGroup = 0x70, kWord72 = 0x72, kSoundHandle = 0x78, kTimer = 0x7A;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kFragmentTimer = 0x96, kChildCount = 0x9D;
constexpr u32 kLinkedEntry = 0xA0, kChildRecords = 0xBC;
} // namespace leader
namespace member {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kAnimTimer = 0x12, kColour = 0x18;
constexpr u32 kExplodeNow = 0x5E, kSavedColour = 0x66, kGroup = 0x70, kFireMarker = 0x72, kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92;
} // namespace member

// The hatch battery and its two part records (cover first, hatch 96 bytes on).
namespace battery {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kColour = 0x18, kX = 0x34;
constexpr u32 kSpiralAngle = 0x5A, kHeading = 0x5E, kSavedColour = 0x66, kBurstLength = 0x70;
constexpr u32 kVolleyIndex = 0x72, kBurstPause = 0x74, kDistance = 0x76, kAim = 0x78, kTimer = 0x7A;
constexpr u32 kBurstsLeft = 0x7C, kAge = 0x7E, kSpiralStep = 0x80, kVolleyTimer = 0x82, kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kShotTimer = 0x96, kShotInterval = 0x97;
constexpr u32 kLinkedEntry = 0xA0, kChildRecords = 0xBC;
constexpr u32 kPartPattern = 4, kPartWord16 = 16, kPartOffset = 60, kPartBytes = 96;
} // namespace battery

// The detachable falling part.
namespace falling {
constexpr u32 kKind = 0x00, kPhase = 0x02, kParent = 0x08, kRecord = 0x10, kSize = 0x10, kPattern = 0x14;
constexpr u32 kColour = 0x18, kScreenX = 0x1C, kScreenY = 0x1E, kVelocityY = 0x44, kOffsetY = 0x50;
constexpr u32 kPatternData = 0x6C, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kDamage = 0x98;
constexpr u32 kParentRelease = 0x72;
} // namespace falling

// The opening group turret.
namespace turret {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16, kColour = 0x18;
constexpr u32 kX = 0x34, kZ = 0x3C, kExplodeNow = 0x5E, kSavedColour = 0x66, kPatternData = 0x6C;
constexpr u32 kBurstLength = 0x70, kGroup = 0x72, kHitPointsKept = 0x74, kDistance = 0x76, kAim = 0x78;
constexpr u32 kBurstCount = 0x7A, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92;
constexpr u32 kShotTimer = 0x96, kShotInterval = 0x97, kLinkedEntry = 0xA0;
} // namespace turret
// The object kind that the turret group count looks for.
constexpr u32 kKindGroupTurret = 0x7E;

// The delayed debris of a destroyed group turret.
namespace delayed_debris {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kColour = 0x18;
constexpr u32 kRecordWord16 = 0x20, kVelocityY = 0x44, kVelocityZ = 0x48, kOffset = 0x4C, kSpeed = 0x58;
constexpr u32 kHeading = 0x5E, kSavedColour = 0x66, kVariant = 0x70, kSpin = 0x74, kTimer = 0x7A;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kFragmentTimer = 0x96;
constexpr u32 kLinkedEntry = 0xA0;
} // namespace delayed_debris
// The parent-attached beam.
namespace attached_beam {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kColour = 0x18, kX = 0x34;
constexpr u32 kVelocity = 0x40, kSpeed = 0x58, kHeading = 0x5E, kLength = 0x60, kWidth = 0x62;
constexpr u32 kSoundHandle = 0x72, kDebrisTimer = 0x7E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92;
constexpr u32 kByte98 = 0x98, kEnvelope = 0xA0;
} // namespace attached_beam

// The orbiting ring part and the opening launcher part.
namespace ring_part {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kX = 0x34, kHeading = 0x5E;
constexpr u32 kAngleIndex = 0x70, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92;
} // namespace ring_part
namespace launcher {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kOpenAmount = 0x78;
constexpr u32 kDeathTimer = 0x7A, kVolleyCount = 0x7C, kVolleyDelay = 0x7E, kSpawnTimer = 0x80;
constexpr u32 kOpenSpeed = 0x82, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kShotTimer = 0x96;
constexpr u32 kShotInterval = 0x97;
} // namespace launcher
// The launcher parts' shared model: ten part records of 18 bytes whose word
// +12 the blend writes, and the closed and open values of those words.
constexpr u32 kLauncherModelWords = 0x060F587E, kLauncherModelStride = 18, kLauncherModelParts = 10;
constexpr u32 kLauncherClosed = 0x060ED3D4, kLauncherOpen = 0x060ED3E8;

// The stage 6 large enemy (kind 118) and the pieces of its record run.
namespace large {
constexpr u32 kKind = 0x00, kState = 0x02, kRecord = 0x10, kSize = 0x10, kColour = 0x18, kSpread = 0x40;
constexpr u32 kSpreadRate = 0x44, kSavedColour = 0x66, kPhaseNumber = 0x70, kSecondPhase = 0x72;
constexpr u32 kSoundHandle = 0x74, kCountdown = 0x7A, kLastPhaseFrames = 0x7C, kClock = 0x7E;
constexpr u32 kAlternation = 0x80, kPhaseTimer = 0x8C, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92, kHitPointsSet = 0x94, kFragmentTimer = 0x96, kPushWeight = 0x9E;
constexpr u32 kPieces = 0xBC;
constexpr u32 kPiecePattern = 4, kPieceColour = 8, kPieceWord16 = 16, kPieceOffsetX = 60, kPieceOffsetZ = 68;
constexpr u32 kPieceBytes = 96;
} // namespace large
// The large enemy's orders to its part routines and turrets.
constexpr u32 kRingMode = 0x060F98C4, kVolleyCount = 0x060F98C8, kPatternMode = 0x060F98CC;
constexpr u32 kFirePattern = 0x060F98D0, kTurretSchedule = 0x060F98D4, kTurretCommands = 0x060F98D8;
constexpr u32 kTurretCommandCount = 6;

// The ring controller's words: swing and sweep steps, pause, hold, rate,
// target rate, rate step and sweep start angle.
constexpr u32 kSwingStep = 0x060F990E, kSweepStep = 0x060F9910, kSweepPause = 0x060F9912;
constexpr u32 kRingHold = 0x060F9916, kRingRate = 0x060F9918, kRingTarget = 0x060F991A;
constexpr u32 kRingRateStep = 0x060F991C, kSweepStart = 0x060F9920;
// The volley shooter's words: series step, timer, group counter, interval;
// and its four spawn lists.
constexpr u32 kSeriesStep = 0x060F9922, kSeriesTimer = 0x060F9924, kSeriesGroup = 0x060F9926;
constexpr u32 kSeriesInterval = 0x060F9928, kSeriesLists = 0x060F5680;
// The charged volleys' and sweeping bursts' words.
constexpr u32 kVolleyTimer = 0x060F992A, kChargeStep = 0x060F992C, kAimDistance = 0x060F992E;
constexpr u32 kAimDirection = 0x060F9930, kBurstStep = 0x060F9932, kBurstShotsLeft = 0x060F9934;
constexpr u32 kBurstAngle = 0x060F9936, kBurstRadius = 0x060F9938, kBurstSweep = 0x060F993A;
// The turrets' volley schedule: frames to the next ripple and its step.
constexpr u32 kRippleTimer = 0x060F993C, kRippleStep = 0x060F993E;

// The fire patterns' words: follow-up countdown or salvo interval, the
// spread's sub-state, shots left or salvo countdown, aim direction or salvo
// index, aim distance and the salvo's sub-state.
constexpr u32 kFollowTimer = 0x060F9940, kSpreadState = 0x060F9942, kFollowLeft = 0x060F9944;
constexpr u32 kSpreadAim = 0x060F9946, kSpreadDistance = 0x060F9948, kSalvoState = 0x060F994A;

// The second object routines' shared words: the large enemy body's attack
// signal (positive attack, 0 hold, negative destroy), the firing parts' flags
// by part number, and the flag that makes the stage's handlers leave once
// they are off screen.
constexpr u32 kBodySignal = 0x060F994C, kFiringPartFlags = 0x060F994E, kBoundsCheck = 0x060F9894;
// The draw data several of those handlers point their records at.
constexpr u32 kSharedDrawData = 0x060F860C;

// Three longs that the hatch battery takes as its open cover offset and
// several handlers give their fragments as velocity; the overlay's table of
// map patch records (12 bytes each); the spiral shot list whose first entry
// the hatch battery and the large enemy's bursts rewrite; the pattern table
// of the main program that the target marker and the carried part draw with.
constexpr u32 kFragmentVelocity = 0x060EF9C8, kMapPatches = 0x060F7954, kMapPatchBytes = 12;
constexpr u32 kSpiralShotList = 0x060F5690, kMarkerPatterns = 0x06070768;
// The stage's handlers that others search for, and the main program's
// handlers that they hand slots and fragments over to.
constexpr u32 kRingPartHandler = 0x060E3CE0, kLauncherPartHandler = 0x060E3F20;
constexpr u32 kLargeTurretHandler = 0x060E596C;
constexpr u32 kStillExplosionHandler = 0x06028FEC, kEndExplosionHandler = 0x060291EC;
constexpr u32 kPlainExplosionHandler = 0x0602926C, kGrowingExplosionHandler = 0x060293BE;
constexpr u32 kStageDebrisHandler = 0x0602D3BC, kStayingExplosionHandler = 0x0602F68C;

// The pattern table the record set-up gives every stage 6 drawable record.
constexpr u32 kStage6PatternTable = 0x060F5928;

// The stage's other signal longs: the scenario's loop release and the scene
// mode the scenery director and the scenario share.
constexpr u32 kLoopRelease = 0x060F9890, kSceneMode = 0x060F9898;
// The point and speed the background entry's retargeting aims it at.
constexpr u32 kRetargetPoint = 0x060F98E8, kRetargetSpeed = 0x060F98F4;
// The approach rates (three longs) the retargeted entry takes on.
constexpr u32 kRetargetRates = 0x060EF9EC;
// The event records the stage starts its event objects from (16 bytes each).
constexpr u32 kEventRecords = 0x060F7A8C, kEventRecordBytes = 16;

// A background entry's program state byte, program routine and frame counter.
namespace entry_program {
constexpr u32 kState = 0xBD, kRoutine = 0xC0, kFrames = 0xC8;
} // namespace entry_program

// The screen colour-calculation ramp object's slot fields.
namespace ramp {
constexpr u32 kKind = 0, kPhase = 2, kEntryId = 0x70, kCountdown = 0x96, kReload = 0x97, kRatio = 0x98;
constexpr u32 kEntry = 0xA0;
} // namespace ramp


// The beam part: its charging script, grow and shrink scale tables (pairs of
// words, a 0 length ends each) and its four beam segment lists.
constexpr u32 kBeamChargeScript = 0x060EF6AA, kBeamGrowScales = 0x060ECCA0, kBeamShrinkScales = 0x060ECCCC;
constexpr u32 kBeamFrameLists = 0x060F5618;
namespace beam_part {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kPattern = 20, kColour = 24;
constexpr u32 kX = 52, kStepX = 64, kSpeed = 88, kHeading = 94, kLength = 96, kWidth = 98, kSound = 114;
constexpr u32 kDebrisCounter = 126, kHitCredit = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kHitEntry = 0x98;
constexpr u32 kScalePointer = 0xA0;
} // namespace beam_part


// The gun turret on linked entry 4: its phase table (ten words, offsets from
// the case base), hit points by rank >> 5, hit block, muzzle table (32
// entries of two x, y word pairs), shot list (two 16-byte entries first),
// opening and closing scripts and fragment description.
constexpr u32 kGunTurretCases = 0x060E1D50, kGunTurretCaseBase = 0x060E1D42;
constexpr u32 kGunTurretHitPoints = 0x060EC9DC, kGunTurretHitBlock = 0x060ECAB4;
constexpr u32 kGunTurretMuzzles = 0x060ED2D4, kGunTurretShots = 0x060F56B0;
constexpr u32 kGunTurretOpening = 0x060EF3BA, kGunTurretClosing = 0x060EF41A;
constexpr u32 kGunTurretFragment = 0x060ED6D0;
namespace gun_turret {
constexpr u32 kKind = 0, kPhase = 2, kSize = 16, kRecord = 16, kTimer = 18, kPattern = 20, kColour = 24;
constexpr u32 kX = 52, kAngle = 94, kRestColour = 102, kAim = 112, kDistance = 118, kTargetAngle = 120;
constexpr u32 kDeathTimer = 122, kHitShape = 142, kHitCredit = 144, kHitMask = 145, kHitPoints = 146;
constexpr u32 kFragmentWait = 150;
} // namespace gun_turret


// The scenario of background entry 4: the entry it takes its depth from, the
// palette blend weight, the roam target (x, y, z), the course speed word, the
// course vectors and rates it steers by, and its placement lists.
constexpr u32 kDepthEntry = 0x060F98F8, kBlendWeight = 0x060F98FC, kRoamTarget = 0x060F9900;
constexpr u32 kCourseSpeed = 0x060F990C;
constexpr u32 kScenarioCases = 0x060E02EC, kScenarioCaseBase = 0x060E02C6;
constexpr u32 kCourseP0 = 0x060EF950, kCourseP1 = 0x060EF95C, kWaveVelocity = 0x060EF968;
constexpr u32 kCourseRef1 = 0x060EF974, kCourseP3 = 0x060EF980, kCourseP4 = 0x060EF98C;
constexpr u32 kCourseRef2 = 0x060EF998, kCourseP5 = 0x060EF9A4, kCourseP6 = 0x060EF9B0;
constexpr u32 kRatesA = 0x060EF9D4, kRatesB = 0x060EF9E0;
constexpr u32 kScenarioScrollStep = 0x060ED784;
constexpr u32 kWaveList1 = 0x060F645C, kWaveList2 = 0x060F64E0, kWaveList3 = 0x060F6574;
constexpr u32 kClosingHandler = 0x060E6314, kCaptionHandler = 0x06033B10;
namespace scenario_entry {
constexpr u32 kPlacementList = 228, kParameter = 112;
} // namespace scenario_entry


// The scenery director: its phase table (32 words, offsets from the case
// base) and its slot fields (entry A's saved depth and scale, the counter,
// entries B and A); the records it opens and reconfigures the background
// entries from, its placement lists, scroll step presets, cycle patterns,
// character list, graphics set record and event record.
constexpr u32 kDirectorCases = 0x060E0CE4, kDirectorCaseBase = 0x060E0CCC;
namespace director {
constexpr u32 kPhase = 2, kSavedDepth = 60, kSavedScale = 84, kCounter = 122, kEntryB = 136, kEntryA = 160;
} // namespace director
constexpr u32 kScrollPreset1 = 0x060ED76C, kScrollPreset2 = 0x060ED778, kScrollPreset3 = 0x060ED790;
constexpr u32 kCyclePattern1 = 0x060ED7B8, kCyclePattern2 = 0x060ED7C8;
constexpr u32 kCharacterList = 0x060F84A0, kGraphicsSetRecord = 0x060F8400, kDirectorEvent = 0x060F7ACC;
constexpr u32 kPlacementB1 = 0x060F6154, kPlacementB2 = 0x060F60A0, kPlacementB3 = 0x060F6328;

// Where the draw routines take the launcher's and its missiles' patterns from.
constexpr u32 kMissilePatternData = 0x060F5BD8;

} // namespace p_arcade_6
