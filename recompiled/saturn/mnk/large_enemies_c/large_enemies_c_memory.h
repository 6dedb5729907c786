// Game memory of the large enemies of stage play: the slot fields their
// handlers give meanings to, the game-image tables they read and the kit
// routines they reach by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers_memory.h"
#include "runtime/core/types.h"

namespace p_mnk {

// Slot fields shared by the large enemies (the drawable record at +16).
namespace large_slot {
constexpr u32 kRecord = 16;
constexpr u32 kSize = 16; // byte, whole units
constexpr u32 kPattern = 20;
constexpr u32 kDrawFlags = 22;
constexpr u32 kColour = 24;
constexpr u32 kScreenX = 28; // signed, left by the projection
constexpr u32 kScreenY = 30;
constexpr u32 kX = 52;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVx = 64;
constexpr u32 kVy = 68;
constexpr u32 kOffsetX = 76; // a carried part's offset from its parent
constexpr u32 kSpeed = 88;   // signed
constexpr u32 kPitch = 92;
constexpr u32 kHeading = 94;
constexpr u32 kWord98 = 98; // the record's +82
constexpr u32 kBaseColour = 102;
constexpr u32 kGraphics = 108; // long: the picture set
constexpr u32 kSpawnWord = 112;
constexpr u32 kKindWord = 116;
constexpr u32 kScriptState = 118;
constexpr u32 kStepTimer = 0x8C;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kEntryPower = 0x98;
constexpr u32 kFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kRecordCount = 0x9D;
constexpr u32 kFirstRecord = 0xBC; // long
} // namespace large_slot

// The hit flags' lock-on mark, and the hit mask of a hittable enemy.
constexpr u32 kLockOnMark = 0x20;
constexpr u32 kEnemyHitMask = 0x45;
// The lock-on mark is not set while player 1's frame entry's word +0xB0 is 6.
constexpr u32 kFrameEntryState = 0xB0;
constexpr u32 kFrameEntryUnmarked = 6;
constexpr u32 kFrameEntryDepth = 32;

// Where destroyed large enemies' slots go: one of eight explosions, or the
// plain one while a web lock holds the enemy.
constexpr u32 kExplosionHandlers = 0x06075D0C;
constexpr u32 kPlainExplosion = 0x0602C69E;
constexpr u32 kSmallBlast = 0x0602C28C;

// Slot ranges: the linked children, the volleys.
constexpr u32 kChildFirstSlot = 0xD0;
constexpr u32 kChildSlots = 48;
constexpr u32 kVolleyFirstSlot = 0x100;
constexpr u32 kVolleySlots = 64;

// Library and kit routines reached by their SH-2 entries.
namespace large_callee {
constexpr u32 kClearGroups = 0x0604432E;     // r4 slot, r5 groups kept
constexpr u32 kMarkRecord = 0x06044370;      // r4 slot, r5 record index
constexpr u32 kPlaceInView = 0x060444D4;     // r4 slot, r5 record, r6/r7 shift, stack view
constexpr u32 kStepLong = 0x06045120;        // r4 long, r5 target, r6 step
constexpr u32 kSidePart = 0x060458F0;        // r4 record, r5/r6 shift, r7 word, stack heading
constexpr u32 kFirePermission = 0x06045E40;  // r4 record, r5 distance, r6 margin
constexpr u32 kHeadingVelocity = 0x06045F14; // r4 pair, r5 heading, r6 length
constexpr u32 kShotPattern = 0x060464A8;     // r4 record, r5 pattern
constexpr u32 kAimedHeading = 0x0604751E;    // r4 record
constexpr u32 kCarryOnParent = 0x0604831E;   // r4 part, r5 angle, r6 record, r7 flag
constexpr u32 kNearAxes = 0x06048760;        // r4, r5 points, r6 tolerance
constexpr u32 kPlaceAhead = 0x0604E7D4;      // r4 position, stack placement_args
constexpr u32 kPlaceFlat = 0x0604E930;
constexpr u32 kOffScreen = 0x0604ED24;       // r4 slot
constexpr u32 kRecordOffScreen = 0x0604ED9E; // r4 record, r5 margin
constexpr u32 kLinkedChildren = 0x0603242C;  // r4 parent, r5 list, r6 first slot, r7 count
constexpr u32 kTowardWord = 0x06031D96;      // r4 value, r5 target, r6 step
constexpr u32 kAimHeading = 0x06031B90;      // r4 record
constexpr u32 kPhaseWord = 0x06031A92;       // r4 phase word, r5 step, r6 limit
constexpr u32 kDivide = 0x06056594;          // r1 / r0
constexpr u32 kSignedRemainder = 0x060566F0; // r1 % r0
constexpr u32 kToFixed = 0x0605B2F4;         // r4 << 16
constexpr u32 kBlockCopy = 0x060568D8;       // r0 bytes, r1 to, r2 from
constexpr u32 kRandom = 0x0605B91E;
} // namespace large_callee

// The flying enemy.
namespace flyer {
constexpr u32 kKind = 0xEE;
constexpr u32 kVolleyTable = 0x0607160C; // 60 bytes: list A at +0, list B at +36
constexpr u32 kVolleyTableBytes = 60;
constexpr u32 kVolleyListB = 36;
constexpr u32 kChildList = 0x06071648; // 24 bytes
constexpr u32 kChildListBytes = 24;
constexpr u32 kFirstStep = 0x060426E0;
constexpr u32 kHitPointTable = 0x06077220; // words by progress >> 4
constexpr u32 kHitBlock = 0x06077138;
constexpr u32 kPictures = 0x06078288;
constexpr u32 kPicturesB = 0x06078388; // spawn bit 8
constexpr u32 kPicturesC = 0x06078488; // kinds 0, 1, 5, 19, 22
// Slot fields of its own.
constexpr u32 kTargetShip = 8;
constexpr u32 kLoopTarget = 76;
constexpr u32 kSavedVy = 80;
constexpr u32 kLoopMidpoint = 84;
constexpr u32 kLoopStage = 92;
constexpr u32 kLoopDepth = 114;
constexpr u32 kRollCounter = 122;
constexpr u32 kLoopTicks = 124;
constexpr u32 kInvertedMark = 126;
constexpr u32 kVolleyDelay = 130;
// spawn_word bits.
constexpr u32 kSpawnKind = 0x007F;
constexpr u32 kSpawnPicturesB = 0x0100;
constexpr u32 kSpawnPattern49 = 0x0200;
constexpr u32 kSpawnDriftOut = 0x0400;
constexpr u32 kSpawnChildren = 0x0800;
constexpr u32 kSpawnTimedVolleys = 0x1000;
constexpr u32 kSpawnCopy = 0x2000;
// kind_word bits.
constexpr u32 kHeldLoop = 0x0080;
constexpr u32 kRollDown = 0x0100;
constexpr u32 kRolling = 0x0200;
constexpr u32 kLoopReversed = 0x0400;
constexpr u32 kVolleyRequest = 0x0800;
constexpr u32 kLoopRequest = 0x3000;
constexpr u32 kLooping = 0x4000;
constexpr u32 kLeaving = 0x8000;
constexpr u32 kPassed = 0x7F;
// The bank frames, 15 signed words by the lateral velocity.
constexpr u32 kBankPatterns = 0x06071660;
} // namespace flyer

// The carried homing part.
namespace carried_part {
constexpr u32 kKind = 0xD3;
constexpr u32 kShiftTable = 0x0607167E; // 8 unsigned whole-unit x shifts
constexpr u32 kHitPointTable = 0x060772C0;
constexpr u32 kHitBlock = 0x06077148;
constexpr u32 kPictures = 0x060785C8;
constexpr u32 kLaunchFlag = 112;
constexpr u32 kLockEntry = 122;
constexpr u32 kCountdown = 0x80;
constexpr u32 kFlightFrames = 0x82;
constexpr u32 kWord9E = 0x9E;
constexpr u32 kScore = 50000;
} // namespace carried_part

// The multi-variant enemy.
namespace variant {
constexpr u32 kKind = 0xED;
constexpr u32 kVolleyTable = 0x06071690; // 120 bytes: lists at +0, +24, +48, +84
constexpr u32 kVolleyTableBytes = 120;
constexpr u32 kFirstStep = 0x060426CC;
constexpr u32 kHitBlock = 0x06077140;
constexpr u32 kShotBaseDelays = 0x06077208; // bytes by progress >> 5
constexpr u32 kHitPointTable = 0x060772A0;  // words by progress >> 4
constexpr u32 kFireDistances = 0x06077210;  // words by progress >> 5, whole units
constexpr u32 kPlacementArgs = 0x06078D9C;  // 20 bytes
constexpr u32 kPictures = 0x0607898C;
constexpr u32 kPicturesMirrored = 0x06078C0C;
// Slot fields of its own.
constexpr u32 kShotHold = 90;
constexpr u32 kTargetDepth = 114;
constexpr u32 kAnimPhase = 122;
constexpr u32 kDriftWord = 124;
constexpr u32 kShotCounter = 0x96;
constexpr u32 kShotBase = 0x97;
// spawn_word bits.
constexpr u32 kMirrored = 0x100;
constexpr u32 kWithRecord = 0x200;
constexpr u32 kAimed = 0x400;
constexpr u32 kFireAtOnce = 0x800;
// kind_word bits.
constexpr u32 kSecondForm = 0x100;
constexpr u32 kShotPending = 0x800;
constexpr u32 kDepthMode = 0x3000;
constexpr u32 kShooting = 0x4000;
constexpr u32 kRemovalTest = 0x8000;
} // namespace variant

// The carrier with two launch bays.
namespace bay_carrier {
constexpr u32 kKind = 0xCA;
constexpr u32 kPartBlock = 0x06071708; // 36 bytes: two part entries and the end mark
constexpr u32 kPartBlockBytes = 36;
constexpr u32 kPictures = 0x06078708;
constexpr u32 kFirstStep = 0x06042618;
constexpr u32 kHitPointTable = 0x06077240; // words by progress >> 4
constexpr u32 kOffsets = 0x06078DB0;
constexpr u32 kHitBlock = 0x06077128;
constexpr u32 kWreckScript = 0x06078DBC;
constexpr u32 kWreckHandlers = 0x06079D54; // 16 longs
constexpr u32 kTrailChild = 0x06077350;    // long: the trail child description
constexpr u32 kScore = 20000;
// Slot fields of its own.
constexpr u32 kOffsetZ = 84;
constexpr u32 kWord90 = 90;
constexpr u32 kJitterBits = 92;
constexpr u32 kBayCooldown = 112; // two words
constexpr u32 kStateWord = 116;
constexpr u32 kMountMode = 120;
constexpr u32 kBayPhase = 122; // two words, 8.8
constexpr u32 kRingTimer = 126;
constexpr u32 kBayOpenings = 130; // bay 0 in the high byte, bay 1 in the low
constexpr u32 kBayState = 150;    // two bytes
constexpr u32 kByte152 = 152;
constexpr u32 kMass = 158;
// spawn_word and state_word bits.
constexpr u32 kMounted = 0x1000;
constexpr u32 kBaysOn = 0x0100;
constexpr u32 kRing = 0x0200;
constexpr u32 kBaysShut = 0x0400;
constexpr u32 kLeaving = 0x1000;
constexpr u32 kDriftMount = 0x0F00;
// Bay record fields.
constexpr u32 kLaunchIndex = 74;
constexpr u32 kLaunchTimer = 76;
constexpr u32 kShadowHeading = 78;
// The bays' and the ring's game-image tables.
constexpr u32 kChildHandlers = 0x0607172C; // 16 longs by progress >> 4
constexpr u32 kChildHandlersBytes = 64;
constexpr u32 kRingShots = 0x0607176C; // 24 bytes
constexpr u32 kRingShotsBytes = 24;
constexpr u32 kDelays = 0x06077150;     // words by progress >> 5
constexpr u32 kBay1Limits = 0x06077160; // words by progress >> 5
constexpr u32 kBay0Limits = 0x06077170; // words by progress >> 5, x 256
constexpr u32 kBayRanges = 0x06077180;  // words by progress >> 5, whole units
constexpr u32 kBay0List = 0x06078DCC;
constexpr u32 kBay1List = 0x06078E14;
// Bay states.
constexpr u32 kIdle = 0;
constexpr u32 kOpening = 1;
constexpr u32 kLaunching = 4;
constexpr u32 kClosing = 14;
constexpr u32 kShut = 0x80;
} // namespace bay_carrier

// The large-enemy routines that these handlers reach and that are not theirs.
namespace large_callee {
constexpr u32 kScaledOnScreen = 0x0604EBFC; // r4 record: 0 on screen
constexpr u32 kReleaseChild = 0x0604E3BE;   // r4 record, r5 entry, r6 heading, r7 index, stack slots
constexpr u32 kTrailSpawner = 0x06048ABA;   // r4 slot, r5 speed, r6 counter, r7 description
} // namespace large_callee

// The weapon-part carrier.
namespace part_carrier {
constexpr u32 kKind = 0xCB;
constexpr u32 kBankPictures = 0x060717E4; // 27 signed words, bank -13 to +13
constexpr u32 kBankPicturesBytes = 54;
constexpr u32 kLevelBank = 13;
// Slot fields of its own.
constexpr u32 kVz = 72;
constexpr u32 kSideSpeed = 76;
constexpr u32 kTurretHold = 90;
constexpr u32 kOptions = 112;
constexpr u32 kSideRamp = 114;
constexpr u32 kStateWord = 116;
constexpr u32 kPartMode = 120;
constexpr u32 kMeshFlags = 122;
constexpr u32 kTrailCounter = 124;
constexpr u32 kScriptCountdown = 140;
constexpr u32 kPartRestTime = 151;
constexpr u32 kMass = 158;
constexpr u32 kPartTableA = 0x06071784; // gun mode; then table B and the child list
constexpr u32 kPartTableB = 0x060717A8; // launch mode
constexpr u32 kChildList = 0x060717CC;
constexpr u32 kImageBlocksBytes = 96;
constexpr u32 kHitBlock = 0x060715CC;
constexpr u32 kBayScript = 0x060715D4;
constexpr u32 kFirstStep = 0x06042604;
constexpr u32 kHitPointTable = 0x06077260;       // words by progress >> 4
constexpr u32 kStage6HitPointTable = 0x060F26D8; // in the stage 6 overlay
constexpr u32 kBayRestTimes = 0x060771B8;        // bytes by progress >> 5
constexpr u32 kGunReloads = 0x06077190;          // bytes by progress >> 5
constexpr u32 kOffsetsA = 0x06078E5C;
constexpr u32 kOffsetsB = 0x06078E68;
constexpr u32 kShadowPictures = 0x060779A8;
constexpr u32 kTrailChild = 0x06077354; // long: the trail child description
constexpr u32 kWreckScript = 0x06078E74;
constexpr u32 kWreckHandlers = 0x06079E34; // 16 longs
constexpr u32 kScore = 10000;
constexpr u32 kWeaponParts = 0x0603F61C; // r4 slot: the two weapon parts' frame
constexpr u32 kMeshSwitch = 0x0604068C;  // r4 slot, r5/r6 records, r7 flags, stack counter and child
// Record fields of the weapon parts.
constexpr u32 kBayListIndex = 72;
constexpr u32 kPartTimer = 74; // the bay timer or the gun counter
constexpr u32 kBayState = 78;  // or the gun heading
constexpr u32 kGunHeading = 78;
// The weapon parts' game-image blocks and tables.
constexpr u32 kShotBlock = 0x0607181C; // 24 bytes
constexpr u32 kShotBlockBytes = 24;
constexpr u32 kLaunchBlock = 0x06071834; // 216 bytes: 18 launch-list entries
constexpr u32 kLaunchBlockBytes = 216;
constexpr u32 kLaunchDistances = 0x060771C0; // words by progress >> 5, whole units
constexpr u32 kListStarts = 0x060771D0;      // words by progress >> 4
constexpr u32 kBurstLengths = 0x06077198;    // words by progress >> 5
constexpr u32 kBurstCycles = 0x060771A8;     // words by progress >> 5
constexpr u32 kLaunchModeBits = 0x000F;
// options bits.
constexpr u32 kLaunchMode = 0x0100;
constexpr u32 kRampLength = 0x000F;
constexpr u32 kRampNegative = 0x0010;
constexpr u32 kPartsHold = 0x0040;
constexpr u32 kRemovalTest = 0x0080;
constexpr u32 kLeaveOptions = 0x00C0;
// part_mode bits.
constexpr u32 kBankFlags = 0x00F0;
constexpr u32 kLeaveBank = 0x0010;
} // namespace part_carrier

// The kind-0xCD turret enemy.
namespace turret_enemy {
constexpr u32 kKind = 0xCD;
constexpr u32 kVolleyList = 0x0607190C; // 36 bytes
constexpr u32 kVolleyListBytes = 36;
constexpr u32 kHitBlock = 0x06077130;
constexpr u32 kFirstStep = 0x0604262C;
constexpr u32 kShadowPictures = 0x06077588;
constexpr u32 kTurretPictures = 0x060775A8;
constexpr u32 kFireIntervals = 0x060771F0;   // bytes by progress >> 5
constexpr u32 kHitPointTable = 0x06077280;   // words by progress >> 4
constexpr u32 kVolleyDistances = 0x060771F8; // words by progress >> 5, whole units
constexpr u32 kTrailChild = 0x0607734C;      // long: the trail child description
constexpr u32 kWreckScript = 0x06078E84;
constexpr u32 kVariantCounter = 0x06078E94; // word
constexpr u32 kScore = 1600;
constexpr u32 kTrailSpawnerByView = 0x06048A3E; // r4 slot, r5 word, r6 counter, the description on the stack
constexpr u32 kNearerPlayerDistance = 0x0604E228; // r4 record
constexpr u32 kChosenPlayer = 0x06031CE8;         // r4 record: player index
// Slot fields of its own.
constexpr u32 kStationX = 76;
constexpr u32 kStationY = 80;
constexpr u32 kLinkDepth = 84;
constexpr u32 kTurretHold = 90;
constexpr u32 kOptions = 112;
constexpr u32 kParameter = 114;
constexpr u32 kStateWord = 116;
constexpr u32 kAnimPhase = 122;
constexpr u32 kTrailCounter = 124;
constexpr u32 kCountdown = 126;
constexpr u32 kFireCountdown = 150;
constexpr u32 kFireInterval = 151;
constexpr u32 kMass = 158;
constexpr u32 kLinkedEntry = 160;
// state_word bits.
constexpr u32 kStateNumber = 0x03FF;
constexpr u32 kGo = 0x0400;
constexpr u32 kFireNow = 0x0800;
constexpr u32 kDepthMode = 0x3000;
constexpr u32 kFireFlag = 0x4000;
constexpr u32 kExit = 0x8000;
// options bits.
constexpr u32 kLinkedVariant = 0xFF;
constexpr u32 kFastDepth = 0x0100;
constexpr u32 kOwnDepth = 0x0200;
constexpr u32 kVeerHeading = 0x0400;
} // namespace turret_enemy

// The drifting sprite field's fixed work area: its header, its one record
// and its 50 sprites.
namespace drift_work {
constexpr u32 kToCreate = 0x060D6ED4;    // signed word
constexpr u32 kStoredCount = 0x060D6ED6; // word: stores since the last clear
constexpr u32 kCreated = 0x060D6ED8;     // signed word
constexpr u32 kRecord = 0x060D6EDC;      // 56 bytes
constexpr u32 kSprites = 0x060D6F14;     // 50 records of 96 bytes
constexpr u32 kSpriteCount = 50;
constexpr u32 kSpriteBytes = 96;
constexpr u32 kReleaseTimer = 0x060D81D4;
} // namespace drift_work
namespace drift_record {
constexpr u32 kFlags = 0;
constexpr u32 kFollows = 0x0001;
constexpr u32 kScattered = 0x1000;
constexpr u32 kVelocity = 4; // three longs
constexpr u32 kXFactor = 16;
constexpr u32 kYFactor = 18;
constexpr u32 kXSpread = 24;
constexpr u32 kYSpread = 28;
constexpr u32 kColour = 36;
constexpr u32 kGraphics = 40;
constexpr u32 kEntryId = 48;
constexpr u32 kFirstDelay = 50;
constexpr u32 kInterval = 52;
} // namespace drift_record

// The wave table: up to two wave records, the member counters, the
// alternation bit, the volley timers and the split heading.
namespace wave_work {
constexpr u32 kCount = 0x060D81D6;       // signed word, 0-2 records
constexpr u32 kCounters = 0x060D81D8;    // four signed words, member 0-3
constexpr u32 kAlternation = 0x060D81E0; // long, 0 or 1
constexpr u32 kRecords = 0x060D81E4;     // two records of 56 bytes
constexpr u32 kVolleyTimers = 0x060D8254;
constexpr u32 kSplitHeading = 0x060D8258;
constexpr u32 kMaxRecords = 2;
} // namespace wave_work

// A 56-byte record passed by value: the drift record and the wave record.
constexpr u32 kByValueRecordBytes = 56;
namespace wave_record {
constexpr u32 kFlags = 0;
constexpr u32 kLowestMember = 0x000F;
constexpr u32 kLaunchPermit = 0x1000;
constexpr u32 kPlacement = 16; // 20 bytes
constexpr u32 kColour = 36;
constexpr u32 kGraphics = 40;
constexpr u32 kGroupSize = 48;
constexpr u32 kFirstDelay = 50;
constexpr u32 kInterval = 52;
constexpr u32 kLifetime = 54;
} // namespace wave_record

// Wave members and their controller by kind byte, and the members' slot words
// that the wave commands touch.
namespace wave_kind {
constexpr u32 kController = 0xC0;
constexpr u32 kFirstMember = 0xC1;
constexpr u32 kLastMember = 0xC4;
} // namespace wave_kind
namespace wave_slot {
constexpr u32 kRecordWord = 114; // its low byte: the member's record
constexpr u32 kScreenFlag = 116;
constexpr u32 kSecondGroup = 118;
constexpr u32 kLimitWord = 122; // a member's in-flight word
constexpr u32 kControllerWord = 124;
constexpr u32 kOpenRecords = 126; // the controller's
constexpr u32 kCounted = 128;
constexpr u32 kSpeed = 0x58;
constexpr u32 kHeading = 0x5E;
constexpr u32 kSpread = 124; // until the set-up: the spread number
constexpr u32 kSpinRate = 124;
constexpr u32 kSpinPhase = 126;
constexpr u32 kPatternBase = 0x70;
constexpr u32 kRecordIndex = 0x73; // signed byte
constexpr u32 kSavedColour = 0x66;
constexpr u32 kGraphics = 0x6C;
constexpr u32 kHitByte = 0x98;
constexpr u32 kFlash = 0x9A;
} // namespace wave_slot
constexpr u32 kCountedMarker = 0x00FF;
constexpr u32 kMemberShotList = 0x060719E8;
constexpr u32 kMemberHitRule = 0x06071D40;
constexpr u32 kMemberHitPoints = 0x06078E98;    // words by progress >> 4
constexpr u32 kLaunchLimits = 0x06071D48;       // bytes by progress >> 5
constexpr u32 kLaunchDirections = 0x06071D50;   // three 16-bit angles
constexpr u32 kStageObjectHandler = 0x060E3DE4; // in the stage 2 overlay
constexpr u32 kStageObjectKind = 0x8B;

// Game-image tables of the wave members.
constexpr u32 kMemberAimBlock = 0x06071D5C; // a 20-byte placement block
constexpr u32 kMemberKinds = 0x06071D56;    // 4 bytes by member index
constexpr u32 kMemberHandlers = 0x06079C64; // 4 longs by member index

// The routines the wave controller and the drifting field reach by address.
namespace wave_callee {
constexpr u32 kDrawWithTest = 0x0604EFCC;      // r4 record, r5 status word
constexpr u32 kKindCount = 0x0604EE18;         // r4 kind, r5 first slot, r6 slots
constexpr u32 kPlaceAtRandom = 0x0604EA7C;     // r4 point, the placement block on the stack
constexpr u32 kProject = 0x0604EEA6;           // r4 record
constexpr u32 kQueueRecord = 0x0604EE74;       // r4 record: onto display_list when in front
constexpr u32 kWithinScreen = 0x0604EC70;      // r4 record, r5 margin: 0 on the screen
constexpr u32 kSpawnMember = 0x06041F48;       // r4 parent, r5 member index
constexpr u32 kUnsignedRemainder = 0x060567B8; // r1 % r0
} // namespace wave_callee
constexpr u32 kPlacementBytes = 20;

} // namespace p_mnk
