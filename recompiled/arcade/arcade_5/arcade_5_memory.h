// Memory of the stage 5 overlay that its own routines name: tables of the
// loaded image. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_5 {

// The sprite palette: 128 colours of 16 bits, the lower 64 first.
constexpr u32 kSpriteColoursLow = 0x060F10A4, kSpriteColoursHigh = 0x060F1124;

// The burst emitter's part list: two 16-byte entries for the linked-part
// spawner, copied to the emitter's stack frame on every run.
constexpr u32 kBurstPartList = 0x060EE2BC, kBurstPartListBytes = 32;

// The burst emitter's slot fields (decimal offsets).
namespace burst {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kHold = 90, kParameter = 112, kSpreadSign = 114;
constexpr u32 kLinger = 122, kScoreFlags = 144, kScoreFlagsNext = 145;
} // namespace burst

// The walker enemy's slot fields (decimal offsets).
namespace walker {
constexpr u32 kScreenY = 30, kY = 56, kYRange = 76, kYHome = 80, kRampCount = 92, kParameter = 112;
constexpr u32 kRateState = 116, kPhaseRate = 126, kPhaseRateSign = 128;
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kZ = 60, kXVelocity = 64, kYVelocity = 68, kZVelocity = 72, kHeading = 94;
constexpr u32 kBaseColour = 102, kPatternTable = 108, kLastStride = 114, kStanceCount = 122, kStridePhase = 124;
constexpr u32 kHitKind = 0x8E, kScoreFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kFireDelay = 0x96;
constexpr u32 kFireReload = 0x97, kSetUpMark = 0x98, kFlash = 0x9A, kScoreFactor = 0x9C, kRecords = 0xBC;
constexpr u32 kRecordPattern = 4, kRecordBytes = 96;
} // namespace walker

// The walker enemy's overlay data: eight stack tables copied from 436 bytes
// back to back, and its hit record, tables by progress, body patterns and
// wreck record.
constexpr u32 kWalkerTables = 0x060EE080;
constexpr u32 kWalkerHitRecord = 0x060EFF40, kWalkerFireReloads = 0x060EFF60, kWalkerHitPoints = 0x060EFF80;
constexpr u32 kWalkerPatterns = 0x060F06B4, kWalkerWreckRecord = 0x060F1308;

// The CCRSB image of the VDP2 register block (low byte: the ratio of sprite
// colour-calculation register 2), committed with the 0x10 group.
constexpr u32 kCcrsbImage = 0x060D191C;
constexpr u32 kRatioGroupChanged = 0x10;

// The volley enemy's slot fields (decimal offsets).
namespace volley {
constexpr u32 kColour = 24, kY = 56, kZ = 60, kMoveSpeed = 88, kSavedColour = 102, kParameter = 112;
constexpr u32 kScriptFlags = 116, kDepthRatio = 122, kScriptTimer = 140, kLinkedEntry = 160;
constexpr u32 kEntryZ = 32; // of the linked entry
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kYVelocity = 68;
constexpr u32 kHeading = 94, kScale = 96, kPatternTable = 108, kArmed = 114, kWord120 = 120, kAnimRate = 124;
constexpr u32 kAnimPhase = 126, kSpawnHeading = 130, kHitKind = 0x8E, kScoreFlags = 0x90, kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92, kAttackDelay = 0x96, kDelayReload = 0x97, kSetUpMark = 0x98, kFlash = 0x9A;
constexpr u32 kScoreFactor = 0x9C, kAttack = 0xBC;
// Of its attack record.
constexpr u32 kAttackPattern = 4, kVolleyIndex = 74, kVolleyIndexLow = 75, kVolleyWait = 76, kAttackScale = 80;
} // namespace volley

// The volley enemy's overlay data: its four stack tables' sources, its hit
// points (16 words by progress >> 4) and hit record, its attack script, the
// pattern table of both its sprites and the long its volley children take.
constexpr u32 kVolleyList = 0x060EE234, kVolleyListBytes = 72;
constexpr u32 kVolleyPartList = 0x060EE27C, kVolleyPartListBytes = 32;
constexpr u32 kDeathShotList = 0x060EE29C, kDeathShotListBytes = 24;
constexpr u32 kVolleyDelays = 0x060EE2B4, kVolleyDelaysBytes = 8;
constexpr u32 kVolleyHitPoints = 0x060EFFA0, kVolleyHitRecord = 0x060EFF48;
constexpr u32 kAttackScript = 0x060EDBF4, kVolleyPatterns = 0x060F0F7C, kVolleyChildLong = 0x060F1318;

// The mounted turret's overlay data: its fire lists (first form at +0, second
// form at +24) and break list, copied to its stack frame on every run, and
// its tables by game progress.
constexpr u32 kTurretFireLists = 0x060EE010, kTurretFireListsBytes = 48;
constexpr u32 kTurretBreakList = 0x060EE040, kTurretBreakListBytes = 16;
constexpr u32 kFiringDistances = 0x060EE050;     // 8 longs by progress >> 5
constexpr u32 kBurstLengths = 0x060EE070;        // 8 words by progress >> 5
constexpr u32 kTurretHitRecord = 0x060EFF58;
constexpr u32 kFirstFormIntervals = 0x060EFF70;  // 8 bytes by progress >> 5
constexpr u32 kSecondFormIntervals = 0x060EFF78; // 8 bytes by progress >> 5
constexpr u32 kTurretHitPoints = 0x060EFFE0;     // 16 words by progress >> 4
constexpr u32 kTurretDrawing = 0x060F01D0, kTurretGunDrawing = 0x060F01D4;
constexpr u32 kTurretEndRecord = 0x060F12F8;

// The mounted turret's slot fields (decimal offsets) and its gun record's.
namespace turret {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kScreenY = 30, kY = 56, kZ = 60, kTurnLock = 90, kBurstAngle = 94, kBaseColour = 102;
constexpr u32 kDrawing = 108, kParameter = 112, kTurnRate = 114, kFormTimer = 122, kBurstCount = 124;
constexpr u32 kBurstPause = 126, kHitKind = 142, kScoreFlags = 144, kHitMask = 145, kHitPoints = 146;
constexpr u32 kFireCountdown = 150, kFireInterval = 151, kSetUpMark = 152, kFlash = 154, kScoreFactor = 156;
constexpr u32 kFrame = 160, kGun = 188;
constexpr u32 kGunPattern = 4, kGunX = 36, kGunY = 40, kGunHeading = 78;
} // namespace turret

// The twin-gun flyer's slot fields (decimal offsets) and its child record's.
namespace flyer {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kY = 56, kZ = 60, kXVelocity = 64, kYVelocity = 68, kDistance = 76, kLeaveDepth = 84;
constexpr u32 kMoveSpeed = 88, kTurnLock = 90, kAttackStep = 92, kHeading = 94, kBaseColour = 102;
constexpr u32 kDrawing = 108, kParameter = 112, kMoveParam = 114, kMoveMode = 116, kMoveTimer = 122;
constexpr u32 kMoveRandom = 124, kAttackClock = 126, kMoveState = 130, kHeadingOffset = 140, kHitKind = 142;
constexpr u32 kScoreFlags = 144, kHitMask = 145, kHitPoints = 146, kFireCountdown = 150, kFireInterval = 151;
constexpr u32 kSetUpMark = 152, kFlash = 154, kScoreFactor = 156, kChild = 188;
constexpr u32 kGunA = 74, kGunB = 76, kRecordHeading = 78, kChildWord82 = 82, kChildPosition = 36;
} // namespace flyer

// The twin-gun flyer's overlay data: its four stack tables' sources, scripts,
// tables by progress, hit and death records; and the main program's sixteen
// handlers that take over a destroyed flyer's slot.
constexpr u32 kFlyerSpawnLists = 0x060EE2DC, kFlyerSpawnListsBytes = 120;
constexpr u32 kFlyerGunShot = 0x060EE354, kFlyerGunShotBytes = 36;
constexpr u32 kFlyerChildSprite = 0x060EE378, kFlyerChildSpriteBytes = 24;
constexpr u32 kFlyerMuzzles = 0x060EE390, kFlyerMuzzlesBytes = 8;
constexpr u32 kLaunchScript = 0x060EDB6C, kFlyScript = 0x060EDBCC, kPoseScript = 0x060EDBE0;
constexpr u32 kFlyerHitRecord = 0x060EFF50, kFlyerHitPoints = 0x060EFFC0, kFlyerIntervals = 0x060EFF68;
constexpr u32 kFlyerDrawing = 0x060F0C50, kFlyerDeathRecord = 0x060F1330;
constexpr u32 kFlyerHandOvers = 0x06075620;
} // namespace p_arcade_5

// Stage 5's set-up, layer callbacks, depth scroll and linked parts.
namespace p_arcade_5 {
// The main program's work the set-up and the scroll routines keep.
constexpr u32 kCameraPosition = 0x0608DB58, kCameraTarget = 0x0608DB64; // x, y, z longs
constexpr u32 kDepthScrollPosition = 0x060CA20C;                       // 16.16, falls as the stage scrolls
constexpr u32 kDepthScrollSpeed = 0x0608DB80, kDepthScrollTarget = 0x0608DB84, kDepthScrollAccel = 0x0608DB88;
constexpr u32 kBackgroundPrograms = 0x060CA204; // two longs
constexpr u32 kLinkedEntryFlag = 0x060BD9BC;    // byte
constexpr u32 kStageLanguageWord = 0x0608DBC0;
constexpr u32 kStageZoomControl = 0x060D0AC4; // ZMCTL
constexpr u32 kCcrrShadow = 0x060D1926, kCcrsaShadow = 0x060D191A;
constexpr u32 kColourControlGroup = 0x80, kRbg0RatioGroup = 0x08;

// The set-up's data in the image.
constexpr u32 kScrollStepStart = 0x060ED550, kCyclePatterns = 0x060ED57C;
constexpr u32 kScreenRegisterValues = 0x060ED59C, kScreenRegisterBytes = 72, kVramConfig = 0x060ED5E4;
constexpr u32 kProgramStarts = 0x060EED7C; // the second program's start, then the first's
constexpr u32 kSpriteItemsA = 0x060EF760, kSpriteItemsB = 0x060EF7A4;
constexpr u32 kFirstPlacements = 0x060EF258;

// A linked entry's fields that the layer callbacks use.
namespace layer {
constexpr u32 kFlags = 0, kX = 24, kZ = 32, kPreviousZ = 44, kSignal = 0xB0, kCleared = 0xB2;
constexpr u32 kState = 0xBD, kCallback = 0xC0, kCounter = 0xC8, kLevel = 0xCA, kPlacements = 0xE4;
} // namespace layer

// The depth-scroll controller's follow speeds (32 longs by whole distance)
// and the second depth it follows.
constexpr u32 kFollowSpeeds = 0x060ED9C8, kFollowSpeedBytes = 128;
constexpr u32 kTrackedDepthB = 0x060F1384;

// The stage's drawing set-up for a record: its piece table.
constexpr u32 kStagePieces = 0x060EE404;

// The random-script effect's pieces and its four scripts.
constexpr u32 kEffectPieces = 0x060EEB5C, kEffectScripts = 0x060EEB9C;

// The velocity-pattern part's two pattern pairs by side.
constexpr u32 kSidePatterns = 0x060EEBEC;

// The volley part's table (two entries by side: state, command) and data.
constexpr u32 kVolleyPartTable = 0x060F1354;
constexpr u32 kVolleyPartHitPoints = 0x060EC924, kVolleyPartIntervals = 0x060EBEC0, kVolleysPerCycle = 0x060EBEC8;
constexpr u32 kVolleyStartScript = 0x060EB2A4, kVolleyEndScript = 0x060EB2BC, kVolleyPartSpread = 0x060EBED8;
constexpr u32 kVolleyPartHitRecord = 0x060EC9BC;

// The swing amplitudes: 16 words by progress >> 4.
constexpr u32 kSwingAmplitudes = 0x060EBE88;

// The turret part's table (four entries by index: state, command), its data
// and the offsets of its phase dispatch.
constexpr u32 kTurretPhaseOffsets = 0x060E0DE4, kTurretPhaseBase = 0x060E0DE2;
constexpr u32 kTurretPatterns = 0x060EBE10, kTurretPartHitPoints = 0x060EC934, kTurretPartHitRecord = 0x060EC9C4;
constexpr u32 kAttackPhases = 0x060EDA48, kAttackPhaseBytes = 16;
constexpr u32 kTurretFragment = 0x060ECA18, kTurretLastList = 0x060ECBF4;
constexpr u32 kTurretLevelBases = 0x060EBDA4, kAttackChoiceBases = 0x060EBDB8, kHomeHeadings = 0x060EBE18;
constexpr u32 kSalvoCooldowns = 0x060EBE20, kOpenTimers = 0x060EBE30, kTurretFirePeriods = 0x060EBE40;
constexpr u32 kSalvoSizes = 0x060EBE48, kAttackDistances = 0x060EBE58, kWobbleOffsets = 0x060EBE68;
constexpr u32 kEvenMuzzles = 0x060EBCA2, kOddMuzzles = 0x060EBD22, kTurretShotList = 0x060EEBCC;
constexpr u32 kTurretStartScripts = 0x060EEBF4, kTurretEndScripts = 0x060EEC04;

// Named alike by the complex's routines: the turret parts' table and count,
// the first tracked depth, and the fragment and final group of a part going
// down.
constexpr u32 kPartSignalsB = 0x060F1348, kComplexKind119Count = 0x060F1374, kComplexDepth = 0x060F137C;
constexpr u32 kBossPartFragment = 0x060ECA3C, kBossPartFinalGroup = 0x060ECC44;
} // namespace p_arcade_5
