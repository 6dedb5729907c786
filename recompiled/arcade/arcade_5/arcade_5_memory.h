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

// The complex's part signals: two bytes an entry, the state the part writes
// (a negative state: the part is gone) and the order its controller writes.
constexpr u32 kPartSignalsA = 0x060F1340; // four kind-117 parts
constexpr u32 kPartSignalsB = 0x060F1348; // four kind-119 parts
constexpr u32 kPartSignalsC = 0x060F1350; // two entries nothing owns
constexpr u32 kPartSignalsD = 0x060F1354; // two kind-120 parts
constexpr u32 kPartSignalsE = 0x060F1358; // two pop-up turrets
constexpr u32 kSignalState = 0, kSignalOrder = 1, kSignalBytes = 2;

// The complex's shared words: the stage of its fight and the launch order
// (1 from the director, 0 once a launch bay takes it, -1 with no plate left).
constexpr u32 kComplexStageWord = 0x060F1370, kLaunchSignal = 0x060F136E;

// The attack director's second-stage choices (three state words) and the
// complex's closing group (a linked group list).
constexpr u32 kAttackChoiceTable = 0x060EBC1C, kClosingGroupList = 0x060ECF34;

// The controller's waypoint heights by parts gone (five words) and its four
// fragment records.
constexpr u32 kWaypointYOffsets = 0x060EDA58, kWaypointYOffsetsBytes = 10;
constexpr u32 kFragmentRecordTable = 0x060EED04;

// The controller's slot fields (decimal offsets).
namespace controller {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kX = 52, kY = 56, kZ = 60;
constexpr u32 kXVelocity = 64, kYVelocity = 68, kZVelocity = 72, kXStep = 76, kYStep = 80, kZStep = 84;
constexpr u32 kSpeed = 88, kHeading = 116, kWaypointDistance = 118, kWaypointDirection = 120, kMoveTimer = 122;
constexpr u32 kScoreFlags = 144, kLinkedEntry = 160, kRecords = 188;
// Its child records, 96 bytes apart, and their fields.
constexpr u32 kCompanion = 0, kLayer = 96, kFirstSide = 192, kSecondSide = 288;
constexpr u32 kChildPattern = 4, kChildX = 36, kChildZ = 44, kScrollX = 60, kScrollY = 64, kChildDepth = 68;
constexpr u32 kSideWord = 16;
constexpr u32 kTargetX = 90, kTargetY = 92, kTargetZ = 94, kSidePieceAngle = 112, kDirectorState = 114;
constexpr u32 kFightFrames = 126, kDirectorTimer = 128, kDirectorTimerLow = 129, kChoiceCounter = 130;
} // namespace controller

// Where the controller's tail publishes the nearest player: distance (16.16
// and whole units) and direction from its aim point.
constexpr u32 kNearestPlayerDistanceFixed = 0x060F1388, kNearestPlayerDistance = 0x060F138C;
constexpr u32 kNearestPlayerDirection = 0x060F138E;

// Slot fields the complex's parts share (decimal offsets).
namespace part {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kPattern = 20, kColour = 24, kX = 52, kY = 56, kZ = 60;
constexpr u32 kAngle = 94, kSavedColour = 102, kIndex = 112, kHitKind = 142, kScoreFlags = 144, kHitMask = 145;
constexpr u32 kHitPoints = 146, kRecords = 188;
constexpr u32 kLockOnTarget = 0x20;
} // namespace part

// The pop-up turret's own slot fields, its tables and scripts.
namespace popup {
constexpr u32 kSwings = 114, kSweepsLeft = 116, kBaseAngle = 118, kTurnStep = 120, kTargetAngle = 130;
} // namespace popup
constexpr u32 kPopupHitPoints = 0x060EC944, kPopupFireReloads = 0x060EBEA8, kPopupTurnSteps = 0x060EBEB0;
constexpr u32 kPopupMuzzles = 0x060EBC22, kPopupShotList = 0x060EEBAC, kPopupHitRecord = 0x060EC9CC;
constexpr u32 kPopupEmergeScript = 0x060EB524, kPopupRetractScript = 0x060EB54C, kPopupDeathScripts = 0x060EEC14;

// The pop-up turret's swing half-amplitudes, 16 words by progress >> 4.
constexpr u32 kSwingAmplitudes = 0x060EBE88;

// The controller's z as its tail last set it.
constexpr u32 kComplexViewDepth = 0x060F1380;

// The destructible plate's tables and the weight field it sets.
constexpr u32 kPlateHitPoints = 0x060EC964, kPlateHitRecord = 0x060EC9B4;
constexpr u32 kPartWeight = 158;

// The falling wreck's fields and its two volley lists.
namespace wreck {
constexpr u32 kYVelocity = 68, kZVelocity = 72, kSpeed = 88, kImpactSize = 112, kImpactFlags = 114;
constexpr u32 kParity = 122, kVolleysLeft = 124;
} // namespace wreck
constexpr u32 kWreckVolleyList = 0x060ECD54, kWreckLastVolleyList = 0x060ECD74;
// Of a child record drawn as a shadow.
constexpr u32 kRecordPattern = 4, kRecordColour = 8, kRecordPosition = 36;

// The main program's common explosion, which takes over a plate's slot.
constexpr u32 kExplosionHandler = 0x0602926C;
// The z of a linked entry (the shadow plane's entry among them).
constexpr u32 kLinkedEntryZ = 32, kLinkedEntryYStep = 52;

// The launch bay's fields, its script and lists.
namespace bay {
constexpr u32 kParent = 8, kParentKind = 0x99, kBurstDelay = 122, kBurstsLeft = 124;
} // namespace bay
constexpr u32 kBayLaunchScript = 0x060EB3F0, kLaunchListA = 0x060ECFF8, kLaunchListB = 0x060ED018;
constexpr u32 kBreakUpRecord = 0x060ECA84, kBreakUpList = 0x060ECBA4;

// The kind-117 part's fields, tables and scripts.
namespace p117 {
constexpr u32 kParent = 8, kTimer = 18, kCountdown = 122, kExplosionsLeft = 124, kVelocity = 64;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kWeight = 0x9E;
// Of its child records.
constexpr u32 kChildTimer = 2, kChildPattern = 4, kChildColour = 8, kChildOffset = 60, kChildYWhole = 64;
constexpr u32 kChildBytes = 96;
} // namespace p117
constexpr u32 kP117Patterns = 0x060EBEF8, kP117ChildPatterns = 0x060EBEF0;
constexpr u32 kP117Scripts = 0x060EEC1C, kP117FirstScripts = 0x060EEC3C, kP117SecondScripts = 0x060EEC4C;
constexpr u32 kP117HitPoints = 0x060EC914, kP117HitRecord = 0x060EC9AC, kP117Explosion = 0x060EC9F4;

// The burst pod's and the falling debris' fields and data.
namespace pod {
constexpr u32 kParent = 8, kVelocity = 64, kXOffset = 76, kYOffset = 80, kZOffset = 84, kSpeed = 88;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kParentKind = 0x99, kWeight = 0x9E;
constexpr u32 kRecordFlags = 6;
} // namespace pod
constexpr u32 kPodHitPoints = 0x060EC954, kPodScripts = 0x060EEC5C, kPodHitRecord = 0x060EC9D4;
constexpr u32 kPodGroupList = 0x060ED038, kPodScatterLists = 0x060EED14;
namespace debris {
constexpr u32 kVelocity = 64, kYVelocity = 68, kZVelocity = 72, kXStep = 76, kImpactSize = 112, kImpactFlags = 114;
} // namespace debris
constexpr u32 kDebrisPatternLists = 0x060EEC6C;

// The controller's work longs, its tables and the image's phase offsets.
constexpr u32 kComplexKind119Count = 0x060F1374, kComplexProgressValue = 0x060F1378, kComplexDepth = 0x060F137C;
constexpr u32 kComplexHitPoints = 0x060EC8F4, kComplexProgressTable = 0x060EBDF0, kComplexPartList = 0x060ECDC4;
constexpr u32 kComplexRbg0Screen = 0x060ED680, kComplexNbg0Screen = 0x060ED798, kComplexNbg2Screen = 0x060ED824;
constexpr u32 kWanderSpeedTable = 0x060ECFD4;
constexpr u32 kControllerPhaseTable = 0x060E2A1C, kControllerPhaseBase = 0x060E2A12;

// The stage 5 boss's part-pair tables: two entries each, the state byte
// first (negative: the part is gone), then the orders the body writes.
constexpr u32 kPairA = 0x060F135C, kPairAEntry = 4, kTrackTarget = 1, kSegmentMode = 2, kSweepOrder = 3;
constexpr u32 kPairB = 0x060F1364, kPairBEntry = 2, kVolleyCount = 1;
constexpr u32 kPairC = 0x060F1368, kPairCEntry = 3, kAim = 1, kFireCycles = 2;

// The stage 5 track: the class of each of its 36 positions, the route
// matrix by classes, the action offsets in the stepper's code and the poses
// of the two pieces at every position (two tables of 36 x 2 records).
constexpr u32 kTrackClassTable = 0x060EDA64, kTrackClassBytes = 144;
constexpr u32 kTrackRouteMatrix = 0x060EDAF4, kTrackRouteBytes = 81;
constexpr u32 kTrackActionTable = 0x060E427C;
constexpr u32 kTrackPoses = 0x060EC354, kTrackPosesSecond = 0x060EC624, kTrackPoseBytes = 10;
namespace track {
constexpr u32 kPosition = 116, kTarget = 118, kAction = 120, kTimer = 126, kPeriod = 128;
} // namespace track

// The attached pieces' pattern loops: rows of four words.
constexpr u32 kPieceLoops = 0x060EC21C;
// Of a child record: loop counter, local offsets, loop row, own rotation.
namespace piece {
constexpr u32 kCounter = 2, kPattern = 4, kWord16 = 16, kPosition = 36, kOffset = 60, kRow = 72, kRotation = 78;
} // namespace piece

// The stage 5 boss body's target and seek fields the pickers write.
namespace boss {
constexpr u32 kTarget = 12, kX = 52, kStepX = 76, kStepY = 80, kStepZ = 84, kSpeed = 88, kSeekX = 90, kSeekY = 92;
constexpr u32 kTurnTarget = 118, kReversalTimer = 122, kWanderTimer = 124, kFrames = 126;
constexpr u32 kParent = 8, kWord32 = 32, kY = 56, kZ = 60, kXVelocity = 64, kYVelocity = 68, kZVelocity = 72;
constexpr u32 kHeading = 94, kTurn = 120, kCounter = 122, kRepeats = 128, kFinalPhase = 130, kHitShape = 142;
constexpr u32 kWeight = 158;
} // namespace boss
// The stage 5 boss body's depth in stage coordinates, its dispatch offsets,
// hit points by progress >> 5, unfolding tables and the block they rewrite,
// hit record, order tables by progress, dash speeds, groups and fragments.
constexpr u32 kBossDepth = 0x060F1384;
constexpr u32 kBossDispatchTable = 0x060E4D64, kBossDispatchBase = 0x060E4D56;
constexpr u32 kBossHitPoints = 0x060EC904, kBossHitRecord = 0x060EC9A4;
constexpr u32 kUnfoldT1 = 0x060EA052, kUnfoldT2 = 0x060EA092, kUnfoldT3 = 0x060EA0D2, kUnfoldBlock = 0x060EE3A8;
constexpr u32 kBossSweepsAllGone = 0x060EC1E0, kBossFireCycles = 0x060EC058, kBossVolleys = 0x060EBFA8;
constexpr u32 kBossTopSpeeds = 0x060EBF80, kBossEndSpeeds = 0x060EBF60, kBossSweepsAfterDash = 0x060EC1E8;
constexpr u32 kBossRecoilGroup = 0x060ECCE4, kBossSpawnPairs = 0x060ED450, kBossSpawnLists = 0x060EED34;
constexpr u32 kBossFallFragment = 0x060ECAA8, kBossSinkFragment = 0x060ECACC;

// The launcher part's script and its launch lists by progress >> 4.
constexpr u32 kLauncherScript = 0x060EB920, kLauncherLists = 0x060EEC94;

// The seeker's script, its tables by progress and its fields.
constexpr u32 kSeekerScript = 0x060EB998, kSeekerOuterDistances = 0x060EC150, kSeekerPowers = 0x060EC170;
constexpr u32 kSeekerRows = 0x060EC180, kSeekerRowBytes = 12;
namespace seeker {
constexpr u32 kSize = 16, kSpeed = 88, kHeading = 94, kSide = 112, kFar = 114, kNear = 116, kDistance = 118;
constexpr u32 kAim = 120, kDeceleration = 122, kMinimum = 124, kAcceleration = 126, kMaximum = 128, kTurn = 130;
constexpr u32 kHitFlags = 144, kHitClass = 145, kHoming = 150, kPower = 152;
} // namespace seeker

// Boss part C's data: phase offsets, hit points by progress >> 5, opening
// scripts by side, the moving-in steps, firing script and burst, hit record,
// fragment and final group, wreck patterns and the body's recoil headings.
constexpr u32 kPartCPhaseTable = 0x060E39BC, kPartCPhaseBase = 0x060E39B4;
constexpr u32 kPartCHitPoints = 0x060EC984, kPartCOpenings = 0x060EEC8C, kPartCSteps = 0x060EC068;
constexpr u32 kPartCFireScript = 0x060EB9E8, kPartCBurst = 0x060EC088, kPartCHitRecord = 0x060EC9E4;
// The fragment and final group of a boss part B or C going down.
constexpr u32 kBossPartFragment = 0x060ECA3C, kBossPartFinalGroup = 0x060ECC44;
constexpr u32 kPartCWreckPatterns = 0x060EC07E, kPartCRecoilHeadings = 0x060EC082;
namespace part_c {
constexpr u32 kParent = 8, kWord32 = 32, kXOffset = 76, kYOffset = 80, kWatch = 90, kDistance = 118;
constexpr u32 kDirection = 120, kCounter = 122, kBarrel = 124, kBursts = 126, kHitShape = 142;
// The parent's recoil heading.
constexpr u32 kParentRecoil = 120;
} // namespace part_c

// Boss part B's data: hit points by progress >> 5, hit record, firing
// scripts and fired groups by side, wreck patterns and recoil headings.
constexpr u32 kPartBHitPoints = 0x060EC994, kPartBHitRecord = 0x060EC9EC;
constexpr u32 kPartBScripts = 0x060EEC7C, kPartBGroups = 0x060EEC84;
constexpr u32 kPartBWreckPatterns = 0x060EBFA0, kPartBRecoilHeadings = 0x060EBFA4;
namespace part_b {
constexpr u32 kBurstDelay = 122, kBursts = 124, kVolleys = 128;
} // namespace part_b

// Boss part A's data: hit points and sweep step periods by progress >> 5,
// recoil headings by side, hit record, fragment, final group, its two spawn
// descriptors (one list), base patterns by side, and the pieces' offsets by
// side and angles by track position when they hang on the body.
constexpr u32 kPartAHitPoints = 0x060EC974, kPartAPeriods = 0x060EC1F0, kPartARecoilHeadings = 0x060EC200;
constexpr u32 kPartAHitRecord = 0x060EC9DC, kPartAFragment = 0x060ECA60, kPartAFinalGroup = 0x060ECC94;
constexpr u32 kPartASpawnFirst = 0x060EECD4, kPartASpawnSecond = 0x060EECE4;
constexpr u32 kPartABasePatterns = 0x060EDB46, kPartABodyOffsets = 0x060EC204, kPartABodyAngles = 0x060EC234;
namespace part_a {
constexpr u32 kSweepDirection = 122, kReversals = 124, kBurstDelay = 122, kBursts = 124, kBoth = 150;
constexpr u32 kRecordFlags = 6;
} // namespace part_a

// The movement programs' fields (the twin-gun flyer's slot).
namespace motion {
constexpr u32 kPattern = 20, kX = 52, kY = 56, kZ = 60, kXVelocity = 64, kYVelocity = 68, kSideTarget = 80;
constexpr u32 kDepthReference = 84, kSpeed = 88, kHeading = 94, kSpawnWord = 112, kStations = 114, kWord = 116;
constexpr u32 kTimer = 122, kTurnSide = 130;
} // namespace motion

// The homing projectile's braking steps by progress >> 5, its scripts and
// its pattern table.
constexpr u32 kHomingBrakes = 0x060EE398, kHomingBrakesBytes = 16;
constexpr u32 kHomingLaunchScript = 0x060EDCF8, kHomingFlightScript = 0x060EDD14, kHomingPatterns = 0x060F11C4;
namespace homing {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kZ = 60, kVelocity = 64, kSpeed = 88, kHeading = 94, kScale = 98, kSavedColour = 102;
constexpr u32 kDrawing = 108, kFlagWord = 112, kStage = 116, kStraight = 122, kKindWord = 142, kScoreFlags = 144;
constexpr u32 kHitMask = 145;
} // namespace homing
// Stage 5's set-up, layer callbacks, depth scroll and linked parts.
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

// The depth-scroll controller's follow speeds (32 longs by whole distance);
// the second depth it follows is the boss body's (kBossDepth).
constexpr u32 kFollowSpeeds = 0x060ED9C8, kFollowSpeedBytes = 128;

// The stage's drawing set-up for a record: its piece table.
constexpr u32 kStagePieces = 0x060EE404;

// The random-script effect's pieces and its four scripts.
constexpr u32 kEffectPieces = 0x060EEB5C, kEffectScripts = 0x060EEB9C;

// The velocity-pattern part's two pattern pairs by side.
constexpr u32 kSidePatterns = 0x060EEBEC;

// The volley part's data; its table (two entries by side: state, command) is
// the kind-120 parts' signals, kPartSignalsD.
constexpr u32 kVolleyPartHitPoints = 0x060EC924, kVolleyPartIntervals = 0x060EBEC0, kVolleysPerCycle = 0x060EBEC8;
constexpr u32 kVolleyStartScript = 0x060EB2A4, kVolleyEndScript = 0x060EB2BC, kVolleyPartSpread = 0x060EBED8;
constexpr u32 kVolleyPartHitRecord = 0x060EC9BC;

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

} // namespace p_arcade_5
