// Game memory that only the large enemies' routines name: the record kit,
// its offset placement and the pattern step, the large enemies' slot fields
// and tables, and large enemy E's. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "runtime/core/types.h"

namespace p_stv::large_enemies_de {

constexpr u32 kTextPlane = display_text::kTextPlane;
constexpr u32 kRowPitch = 0x80;
constexpr u32 kHexDigitCells = 0x06068262; // 16 words, the cell of each hexadecimal digit

} // namespace p_stv::large_enemies_de

namespace p_stv::large_enemies_de {

// Large enemy E's program-image data.
constexpr u32 kChildGroups = 0x060682C4; // 60 bytes: list A at 0, list B at 36
constexpr u32 kPartList = 0x06068300;    // 24 bytes
constexpr u32 kEnemyEPlacement = 0x0603EBAC;
constexpr u32 kEnemyEHitPoints = 0x0607298C;
constexpr u32 kEnemyEHitBlock = 0x060728A4;
constexpr u32 kEnemyETableLevel = 0x060739F4;
constexpr u32 kEnemyETableFlag = 0x06073AF4;
constexpr u32 kEnemyETableTurned = 0x06073BF4;

// Large enemy E's slot fields (decimal offsets).
namespace enemy_e {
constexpr u32 kSize = 16;
constexpr u32 kPattern = 20;
constexpr u32 kDraw = 22;
constexpr u32 kColour = 24;
constexpr u32 kX = 52;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kSpeed = 88;
constexpr u32 kHeading = 94;
constexpr u32 kWord98 = 98;
constexpr u32 kSavedColour = 102;
constexpr u32 kTable = 108;
constexpr u32 kSpawnFlags = 112;
constexpr u32 kManoeuvre = 116;
constexpr u32 kSwing = 122;
constexpr u32 kRollTimer = 124;
constexpr u32 kOrientation = 126;
constexpr u32 kCountdown = 130;
constexpr u32 kHitShape = 142;
constexpr u32 kCredit = 144;
constexpr u32 kHitClass = 145;
constexpr u32 kHitPoints = 146;
constexpr u32 kDamage = 152;
constexpr u32 kFlash = 154;
constexpr u32 kMultiplier = 156;
constexpr u32 kRecord = 188;
} // namespace enemy_e
// The reference record's mode word.
constexpr u32 kReferenceMode = 0xB0;
constexpr u32 kReferenceZ = 32;

} // namespace p_stv::large_enemies_de

namespace p_stv::large_enemies_de {

// bank_frame_table: 15 pattern words, entry 7 for no sideways motion.
constexpr u32 kBankFrameTable = 0x06068318;

// Large enemy E's manoeuvre fields (decimal offsets).
namespace enemy_e {
constexpr u32 kTarget = 8;
constexpr u32 kVelocityY = 68;
constexpr u32 kDepthGoal = 76;
constexpr u32 kSavedVelocityY = 80;
constexpr u32 kHalfway = 84;
constexpr u32 kDepthPhase = 92;
constexpr u32 kDepthParameter = 114;
constexpr u32 kStepFlags = 118;
constexpr u32 kStepCountdown = 140;
} // namespace enemy_e

// Object-slot fields (the object's own sprite_record starts at +16).
namespace slot {
using namespace enemies_bc::slot;
constexpr u32 kStepCount = 140; // word: frames left in the script's step
constexpr u32 kSpawnFlags = 112, kBank = 114, kPatternNumber = 116;
constexpr u32 kVariant = 120;
constexpr u32 kBankSpeed = 76;
constexpr u32 kExtraVelocityX = 164; // to +184: the extra velocity and its counts
constexpr u32 kRun = 188;            // first record of the run, 0 = none
} // namespace slot

// Fields of a sprite_record that the kit writes.
namespace rec {
using namespace enemies_bc::rec;
constexpr u32 kKind = 0;
constexpr u32 kPattern = 4, kDrawMode = 6, kColour = 8;
constexpr u32 kAngle = 78, kNormalColour = 86, kPatternTable = 92;
} // namespace rec
constexpr u32 kRunRecordSize = 96;

// The record description table: 12-byte entries, a first word of 0xFFFF ends it.
namespace description {
constexpr u32 kDrawMode = 0, kPattern = 2, kPatternTable = 4, kColour = 8, kKind = 10;
constexpr u32 kSize = 12;
constexpr u32 kEnd = 0xFFFF;
constexpr u32 kDefaultKind = 4;
} // namespace description

constexpr u32 kShadowDrawMode = enemies_bc::kShadowDrawMode;

// The placement argument: record index and the layer chosen.
constexpr u32 kIndexMask = 0x3FFF;
constexpr u32 kSecondLayer = 0x4000, kFirstLayer = 0x8000;

// Offset lists end at the first x offset of this magnitude or more.
constexpr u32 kOffsetEnd = 0x100;

// The pattern step: bank_pattern_table (27 words), the course entry and the
// scroll speed; the stage whose run records keep their own pattern.
constexpr u32 kBankPatternTable = 0x0606849C;
constexpr u32 kBankPatterns = 27, kBankCentre = 13;
constexpr u32 kCourseDepth = display_text::linked::kZ;
constexpr u32 kCourseMode = 176; // word of the course entry
constexpr u32 kDepthScrollSpeed = 0x0608DB80;
constexpr u32 kOwnRecordsStage = 6;
constexpr u32 kRandomBurstStage = 6; // its burst period gets a random extra

// The opening parts and radial burst: per-progress tables (8 words by
// game_progress >> 5), the volley handler table (16 longs by >> 4), the two
// volley lists and the burst list.
constexpr u32 kAttackPeriods = 0x060728BC;
constexpr u32 kPart1Openings = 0x060728CC;
constexpr u32 kPart0Openings = 0x060728DC; // the count times 256
constexpr u32 kOpeningDistances = 0x060728EC;
constexpr u32 kVolleyHandlers = 0x060683E4;
constexpr u32 kPart0Volley = 0x06074538;
constexpr u32 kPart1Volley = 0x06074580;
constexpr u32 kBurstList = 0x06068424;
namespace attack {
constexpr u32 kCountdown0 = 112, kCountdown1 = 114, kFlags = 116;
constexpr u32 kPhase0 = 122, kPhase1 = 124, kBurstCountdown = 126;
constexpr u32 kOpenings = 130, kState0 = 150, kState1 = 151;
constexpr u32 kPartsRun = 0x100, kBurstRuns = 0x200, kPartsRest = 0x400;
} // namespace attack
// A part record's volley index word (its low byte selects the entry) and
// step countdown.
namespace volley {
constexpr u32 kIndex = 74, kIndexByte = 75, kCountdown = 76;
} // namespace volley
constexpr u32 kChildFirstSlot = 256, kChildSlots = 64;

// The twin-gun enemy: its record descriptions, part list, hit parameters,
// gun script, movement step, per-progress tables (hit points by
// game_progress >> 4, gun periods by >> 5), gun-offset lists, wreck record,
// follow-up handlers and attack description pointer.
constexpr u32 kTwinGunRecords0 = 0x0606843C, kTwinGunRecords1 = 0x06068460;
constexpr u32 kTwinGunParts = 0x06068484;
constexpr u32 kTwinGunHits = 0x06068284;
constexpr u32 kTwinGunScript = 0x0606828C;
constexpr u32 kTwinGunMoveStep = 0x0603EAD0;
constexpr u32 kTwinGunHitPoints = 0x060729CC, kTwinGunHitPointsStage6 = 0x060F4DF0;
constexpr u32 kTwinGunPeriods0 = 0x060728FC, kTwinGunPeriods1 = 0x06072924;
constexpr u32 kTwinGunOffsets0 = 0x060745C8, kTwinGunOffsets1 = 0x060745D4;
constexpr u32 kTwinGunWreck = 0x060745E0;
constexpr u32 kTwinGunFollowUps = 0x060755A0;
constexpr u32 kTwinGunAttack = 0x06072AC0;
constexpr u32 kTwinGunPatterns = 0x06073114;
namespace twin {
constexpr u32 kGunFlags = 90, kNormalColour = 102, kDrawFlags = 122, kDrawCounter = 124;
constexpr u32 kHitShape = 142, kHitPoints = 146, kGunPeriod = 151, kStrength = 152;
constexpr u32 kFlash = 154, kMultiplier = 156, kWeight = 158;
constexpr u32 kGunCountdown = 74, kGunState = 78; // words of a gun record
} // namespace twin

// The carried homing missile: its lag table (8 words by carrier speed
// step), hit points (by game_progress >> 4), hit parameters and patterns.
constexpr u32 kMissileLag = 0x06068336;
constexpr u32 kMissileHitPoints = 0x06072A2C;
constexpr u32 kMissileHits = 0x060728B4;
constexpr u32 kMissilePatterns = 0x06073D34;
namespace missile {
constexpr u32 kSpeed = 88, kScaleWord = 98, kSubState = 112, kCleared = 122;
constexpr u32 kDelay = 128, kFlightFrames = 130;
constexpr u32 kCarrierState = 116; // word of the carrier
} // namespace missile

// The large enemy with two opening parts: its record descriptions, patterns,
// part offsets, hit points (by game_progress >> 4), hit description, wreck
// record, follow-up handlers, movement program and child description
// pointer; game_flags' bit that destroys it.
constexpr u32 kOpenerRecords = 0x060683C0, kOpenerRecordBytes = 36;
constexpr u32 kOpenerPatterns = 0x06073E74;
constexpr u32 kOpenerOffsets = 0x0607451C;
constexpr u32 kOpenerHitPoints = 0x060729AC;
constexpr u32 kOpenerHits = 0x06072894;
constexpr u32 kOpenerWreck = 0x06074528;
constexpr u32 kOpenerFollowUps = 0x060754C0;
constexpr u32 kOpenerProgram = 0x0603EAE4;
constexpr u32 kOpenerChildren = 0x06072ABC;
constexpr u32 kEndLargeEnemies = 0x0200;
constexpr u32 kOpenerEntryId = 4;
namespace linked_entry = display_text::linked; // +24, +28 origin, +32 depth, +48, +52 step
namespace opener {
constexpr u32 kSetUpWord = 112, kFormWord = 120, kShake = 92;
constexpr u32 kOwnWord74 = 90, kLink = 160, kTimerByte = 18;
} // namespace opener

// The flying enemy family: its spawn-list block (four lists, copied into
// the frame), movement descriptor, hit parameters, per-progress tables,
// follow-up handlers, pattern tables and the static placement_block.
constexpr u32 kFlyerSpawnLists = 0x06068348, kFlyerSpawnListBytes = 120;
namespace flyer_list {
constexpr u32 kPlain = 0, kPlainInverted = 24, kAimed = 48, kAimedInverted = 84;
} // namespace flyer_list
constexpr u32 kFlyerDescriptor = 0x0603EB98;
constexpr u32 kFlyerHits = 0x060728AC;
constexpr u32 kFlyerShotBases = 0x06072974;   // bytes by game_progress >> 5
constexpr u32 kFlyerHitPoints = 0x06072A0C;   // words by game_progress >> 4
constexpr u32 kFlyerShotDistances = 0x0607297C; // words by game_progress >> 5
constexpr u32 kFlyerFollowUps = 0x06071484;   // 8 longs; large enemy E's successors too
constexpr u32 kFlyerPatterns = 0x060740F8, kFlyerPatternsInverted = 0x06074378;
constexpr u32 kPlacementBlock = 0x06074508;
namespace placement {
constexpr u32 kX = 0, kY = 2, kZ = 4, kXRange = 8, kYRange = 12, kZRange = 16;
constexpr u32 kBytes = 20;
} // namespace placement
namespace flyer {
constexpr u32 kShotHold = 90, kGiven = 98, kDrift = 124, kWait = 140;
constexpr u32 kShotCountdown = 150, kShotBase = 151;
} // namespace flyer

} // namespace p_stv::large_enemies_de

namespace p_stv::large_enemies_de {

// The turret enemy: its shot list (copied into the frame), per-progress
// tables (reload bytes and range words by game_progress >> 5, hit points by
// >> 4), hit parameters, wreck block and handlers, child description
// pointer, approach descriptor, piece tables, colour cycle and the players'
// screen words.
constexpr u32 kTurretShotList = 0x060685C4, kTurretShotListBytes = 36;
constexpr u32 kFireReloadTable = 0x0607295C;
constexpr u32 kTurretHitPoints = 0x060729EC;
constexpr u32 kFireRangeTable = 0x06072964;
constexpr u32 kTurretHits = 0x0607289C;
constexpr u32 kTurretWreck = 0x060745F0;
// The wreck handlers and the child description pointer keep the names that
// enemies G give the same tables.
constexpr u32 kChildDescriptionBytes = 36;
constexpr u32 kApproachDescriptor = 0x0603EAF8;
constexpr u32 kBodyPieceTable = 0x06072CF4, kTurretPieceTable = 0x06072D14;
constexpr u32 kColourCycleCount = 0x06074600; // signed word
constexpr u32 kPlayerScreenWords = 0x060BD9C4; // signed word, 4 bytes a player
namespace turret {
constexpr u32 kHold = 90, kAnimPhase = 122, kChildCounter = 124, kApproachTimer = 126;
constexpr u32 kHitBox = 0x8E, kHitPoints = 0x92, kFireTimer = 0x96, kFireReload = 0x97;
constexpr u32 kByte98 = 0x98, kFlash = 0x9A, kMultiplier = 0x9C, kWord9E = 0x9E;
constexpr u32 kSpawnArgument = 114, kState = 116;
} // namespace turret

// The part routine of the twin-gun enemy: its shot list and child lists
// (copied into the frame), release range and start tables (by
// game_progress >> 5 and >> 4) and the burst tables of aiming mode.
constexpr u32 kPartShotList = 0x060684D4, kPartShotListBytes = 24;
constexpr u32 kPartChildLists = 0x060684EC, kPartChildListBytes = 216;
constexpr u32 kReleaseRangeTable = 0x0607292C;
constexpr u32 kReleaseStartTable = 0x0607293C;
constexpr u32 kBurstLengthTable = 0x06072904, kBurstFactorTable = 0x06072914;
namespace part {
constexpr u32 kOffBits = 90, kFlags = 112, kModeWord = 120, kReload = 0x97;
constexpr u32 kReleaseIndex = 72, kTimer = 74, kState = 78; // words of a part record
} // namespace part

// The particle field block.
constexpr u32 kParticleFieldConfigs = 0x060CF37E; // word
constexpr u32 kParticleFieldCount = 0x060CF380;   // signed word
constexpr u32 kParticleFieldConfig = 0x060CF384, kParticleFieldConfigLongs = 14;
constexpr u32 kParticleFieldRecords = 0x060CF3BC, kParticleFieldRecordCount = 50;
constexpr u32 kParticleFieldTimer = 0x060D067C; // word
// particle_field_config's fields; placement_block is +16 .. +35.
namespace particle {
constexpr u32 kFlags = 0, kVelocityX = 4, kSideX = 16, kSideY = 18, kBaseDepth = 20;
constexpr u32 kSpreadX = 24, kSpreadY = 28, kSpreadDepth = 32, kColour = 36, kPieceTable = 40;
constexpr u32 kLinkId = 48, kStartDelay = 50, kReleaseInterval = 52;
constexpr u32 kPlacementBlock = 16, kPlacementLongs = 5;
constexpr u32 kFollowLink = 0x0001, kFullViewStart = 0x1000;
constexpr u32 kReleased = 0x7E; // slot word
} // namespace particle

// The lever display: its shot list and child lists (copied into the frame)
// and the pictures' piece table.
constexpr u32 kLeverShotList = 0x060685E8, kLeverShotListBytes = 24;
constexpr u32 kLeverChildLists = 0x06068600, kLeverChildListBytes = 96;
constexpr u32 kLeverPieceTable = 0x060744CC;
namespace lever {
constexpr u32 kTurnCount = 0x7A, kTurnTimer = 0x82, kPrevious = 0x8C, kCode = 0x8E;
} // namespace lever

} // namespace p_stv::large_enemies_de

namespace p_stv::large_enemies_de {

// enemy_group_block: the swarm's entry count, four live counts (one word
// per member index), side toggle, two 56-byte spawn entries, their wave
// countdowns and formation_heading.
constexpr u32 kGroupEntryCount = 0x060D067E; // signed word
constexpr u32 kLiveCounts = 0x060D0680;      // signed words
constexpr u32 kSideToggle = 0x060D0688;      // long
constexpr u32 kSpawnEntries = 0x060D068C, kSpawnEntryBytes = 56, kSpawnEntryMax = 2;
constexpr u32 kWaveCountdowns = 0x060D06FC;  // words
constexpr u32 kFormationHeading = 0x060D0700; // word
namespace spawn_entry {
constexpr u32 kFlags = 0, kPlacement = 16, kColour = 36, kPatternTable = 40;
constexpr u32 kPerWave = 48, kFirstDelay = 50, kInterval = 52, kDuration = 54;
constexpr u32 kLowestIndex = 0x000F, kOverlayRelease = 0x1000;
constexpr u32 kEndless = 0xFFFF;
} // namespace spawn_entry

// The swarm's program-image data: kinds and handlers by member index, the
// aimed launch's placement block, the debris list, the members' hit
// parameters and the largest member's hit points (by game_progress >> 4).
constexpr u32 kMemberKindTable = 0x06068A0E;
constexpr u32 kMemberHandlerTable = 0x060753D0;
constexpr u32 kMemberAimBlock = 0x06068A14;
constexpr u32 kDebrisList = 0x060686A0;
constexpr u32 kMemberHitParameters = 0x060689F8;
constexpr u32 kLargestHitPoints = 0x06074604;
constexpr u32 kOverlayLimitTable = 0x06068A00;   // bytes by game_progress >> 5
constexpr u32 kOverlayHeadingTable = 0x06068A08; // three words
constexpr u32 kFragmentPatternTables = 0x060751F4, kFragmentPatternTableBytes = 64;
// A member's slot fields.
namespace member {
constexpr u32 kSpeed = 0x58, kHeading = 0x5E, kPatternBase = 0x70, kEntryIndex = 0x72, kEntryByte = 0x73;
constexpr u32 kOffScreen = 0x74, kBurst = 0x76, kCrowd = 0x7A, kLaunch = 0x7C, kAnimPhase = 0x7E, kCountMark = 0x80;
constexpr u32 kHitBox = 0x8E, kHitPoints = 0x92, kDamage = 0x98, kFlash = 0x9A, kMass = 0x9E;
constexpr u32 kBounceX = 0xA4, kBounceY = 0xA8;
constexpr u32 kCounted = 0x00FF;
} // namespace member

} // namespace p_stv::large_enemies_de
