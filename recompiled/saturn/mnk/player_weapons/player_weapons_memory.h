// Game memory of the player weapons: the current player's words of
// player_block, web_lock_table (per-player words, lock flags, the entry lists
// and marker records in both layouts), the web's aim and point list, the
// program-image tables the weapons read, and the object fields they use.
// Addresses are SH-2 addresses; words are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// player_block: more of the current player's words.
constexpr u32 kPlayerIndexByte = 0x060C55A7;

// control_settings fields (words).
namespace control {
constexpr u32 kWebToggleMask = 4;
constexpr u32 kLockOnMask = 8;
constexpr u32 kTurnNegativeMask = 18;
constexpr u32 kTurnPositiveMask = 20;
constexpr u32 kStickFunction = 24;
constexpr u32 kTriggerFunction = 26;
constexpr u32 kRecordSize = 30;
} // namespace control

// web_lock_table: per-player words at the address + 2 x player.
constexpr u32 kRequestedState = 0x060C8BE2;
constexpr u32 kChargeThreshold = 0x060C8BEA;
constexpr u32 kChargeCap = 0x060C8BEE;
constexpr u32 kSearchInterval = 0x060C8BF2;
constexpr u32 kSearchCountdown = 0x060C8BF6;
constexpr u32 kEntryCount = 0x060C8BFA;
// One byte per enemy slot 208-255: 0xFF while an entry names the slot.
constexpr u32 kLockFlags = 0x060C8BFE;
constexpr u32 kLockFlagCount = 48;

// Entry lists and marker records, in the game layout and, in the fourth-ship
// lock state, through the runtime's extension window with room for a ninth.
constexpr u32 kEntriesStride = 64;
constexpr u32 kWideEntriesStride = 128;
constexpr u32 kEntrySize = 8;
constexpr u32 kMarkers = 0x060C8CB0;
constexpr u32 kWideMarkers = 0x41000200;
constexpr u32 kMarkerSize = 96;

inline u32 entry_address(u32 player, u32 i) {
    if (ostrel_has_lock_state()) return kFourthShipLocks + kWideEntriesStride * player + kEntrySize * i;
    return kWebLocks + kEntriesStride * player + kEntrySize * i;
}
// The marker record offsets are formed as signed 16-bit values by the game.
inline u32 marker_address(u32 player, u32 i) {
    const u32 row = ostrel_has_lock_state() ? (3 * player) << 9 : (3 * player) << 8;
    const u32 base = ostrel_has_lock_state() ? kWideMarkers : kMarkers;
    return base + exts16(row) + exts16(kMarkerSize * i);
}

constexpr u32 kWebAimAngle = 0x060C92B0;  // s16 per player
constexpr u32 kWebAimTarget = 0x060C92B4; // s16 per player
constexpr u32 kWebPoints = 0x060C92B8;    // 12-byte 16.16 points
constexpr u32 kWebDirection = 0x060754F4; // three 16.16 longs


// Program-image tables, indexed by web-lock state s or ship type.
constexpr u32 kStanceTimes = 0x0606CFF0;      // s16 by state
constexpr u32 kChargeThresholds = 0x0606CFFC; // s16 by state
constexpr u32 kChargeSteps = 0x0606D008;      // s16 by state
constexpr u32 kLaunchSounds = 0x0606D014;     // long by state
constexpr u32 kWebStyles = 0x0606D02C;        // 30-byte records by state
constexpr u32 kWebStyleSize = 30;
constexpr u32 kStateRows = 0x0606D0E0; // two longs by ship type
constexpr u32 kWideStateRows = 0x410010F0;
constexpr u32 kEntryCounts = 0x0606D100;     // s16 by ship type
constexpr u32 kSearchIntervals = 0x0606D108; // s16 by ship type
constexpr u32 kRangeCurveA = 0x0606D1D0;     // 13 segments of 6 bytes
constexpr u32 kRangeCurveB = 0x0606D21E;     // 14 segments of 6 bytes
constexpr u32 kAimRates = 0x0606D274;        // long by state
constexpr u32 kPadTilts = 0x0606D2AC;        // s16 by direction index
constexpr u32 kPadAngles = 0x0606D2CC;
constexpr u32 kButtonAngles = 0x0606D2EC; // s16 by four-button index
constexpr u32 kButtonTilts = 0x0606D30C;
constexpr u32 kConeBranches = 0x0601F2D8; // s16 offsets from kConeBranchBase
constexpr u32 kConeBranchBase = 0x0601F2D4;
constexpr u32 kMarkerScript = 0x0606C3C8;
constexpr u32 kStrandOffsets = 0x0606D3CE; // (x, y) halfwords by entry index
constexpr u32 kWideStrandOffsets = 0x4100106C;
constexpr u32 kStrandDrawings = 0x0606D32C; // 18-byte drawing entries
constexpr u32 kStrandDrawingSize = 18;
constexpr u32 kStrandFrames = 0x0606D3BC; // signed bytes, negative ends
constexpr u32 kStrandHitBox = 0x0606CF9C;
constexpr u32 kDouble65536High = 0x40F00000;

// The fourth ship's lock state and its nine-entry list.
constexpr u32 kFourthEntryCount = 9;

// More object_table fields, used by the weapons.
namespace slot {
constexpr u32 kTarget = 12;
constexpr u32 kSprite = 16;
constexpr u32 kScreenX = 28;
constexpr u32 kScreenY = 30;
constexpr u32 kPosition = 0x34; // x, y, z
constexpr u32 kVelocity = 0x40;
constexpr u32 kLaunchPoint = 0x4C; // also the strand's last target position and steps
constexpr u32 kIndex = 0x72;
constexpr u32 kMovement = 0x72; // a ship's movement state: 3 leaving, 4 in the lock stance
constexpr u32 kPlayer = 0x74;
constexpr u32 kVariant = 0x78;
constexpr u32 kCounter = 0x7A;
constexpr u32 kEntryIndex = 0x7C;
constexpr u32 kHomingStart = 0x7E;
constexpr u32 kShipFlags = 0x80;
constexpr u32 kAge = 130;
constexpr u32 kEntry = 0x88;
constexpr u32 kFlags = 0x90; // bit 0x20: may be locked
constexpr u32 kHitMask = 0x91;
constexpr u32 kPower = 0x98;
constexpr u32 kClear9B = 0x9B;
constexpr u32 kVolley = 0x9C;
constexpr u32 kStrandWord = 0x9E;
constexpr u32 kLockable = 0x20;
} // namespace slot
// The ship's flag word +0x80 and movement word +0x72.
constexpr u32 kShipCharged = 0x4000;
constexpr u32 kShipInStance = 0x1000;
constexpr u32 kShipLeaveStance = 0x0800;

constexpr u32 kFirstEnemySlot = 0x06087AF8; // slot 208

// weapon_trails: 32 rings of 32 points (x, y, z 16.16 longs), then a claim
// byte, a write-position word and a count word per ring. A point whose x is
// -1 is a gap in the trail.
constexpr u32 kTrailPoints = 0x060C5B38;
constexpr u32 kTrailClaims = 0x060C8B38;
constexpr u32 kTrailHeads = 0x060C8B58;
constexpr u32 kTrailCounts = 0x060C8B98;
constexpr u32 kTrailRings = 32;
constexpr u32 kTrailRingPoints = 32;
constexpr u32 kTrailRingSize = 0x180;
constexpr u32 kTrailPointSize = 12;
constexpr u32 kGapPoint = 0xFFFFFFFF;

// The lock shots' fields of an object_table slot.
namespace lock_shot {
constexpr u32 kAimPoint = 0x4C; // then the brake steps
constexpr u32 kHeading = 0x5E;
constexpr u32 kSpawnIndex = 0x70;
constexpr u32 kLaunchWord = 0x72;
constexpr u32 kVariant = 0x78;
constexpr u32 kTrailIndex = 0x7A;
constexpr u32 kHitsLeft = 0x7C;
constexpr u32 kHitsBase = 0x7E;
constexpr u32 kTrailCut = 0x80;
constexpr u32 kFlightTime = 0x82;
constexpr u32 kWebLockEntry = 0x88;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitLevel = 0x98;
constexpr u32 kHitNote = 0x9B;
constexpr u32 kShotWord = 0x9E;
} // namespace lock_shot

// Program-image tables of the lock shots.
constexpr u32 kLaunchFlashPatterns = 0x0606D420; // s16 by a ring's write position
constexpr u32 kLockShotHitBox = 0x0606CFB4;      // six 16.16 longs
constexpr u32 kTrailDriftVector = 0x0606CFE4;    // three 16.16 longs
constexpr u32 kRibbonOffsets = 0x0606D110;       // 12-byte 16.16 points by launch word
constexpr u32 kRibbonColours = 0x0606D3EE;       // s16 by segment
constexpr u32 kRibbonWidths = 0x0606D400;        // long by segment
constexpr u32 kTrailShotOffsets = 0x0606D170;    // 12-byte 16.16 points by launch word
constexpr u32 kWideTrailShotOffsets = 0x41001000;
constexpr u32 kTrailShotColours = 0x0606D460; // rows of eight s16 by variant
constexpr u32 kWideTrailShotColours = 0x410011E0;
constexpr u32 kTrailShotWidths = 0x0606D480;     // long by segment
constexpr u32 kTrailSparkPatterns = 0x0606D4A0;  // twelve s16
constexpr u32 kTrailShotStartTimes = 0x0606D4B8; // s16 by variant
constexpr u32 kTrailShotHitLevels = 0x0606D4BC;  // signed byte by variant
constexpr u32 kSpreadHeadings = 0x0606D4BE;      // eight s16
constexpr u32 kSpreadPattern = 0x0606D4CE;       // s16
constexpr u32 kSpreadTrailPatterns = 0x0606D4D0; // seven s16
constexpr u32 kSpreadHitBox = 0x0606CFCC;        // six 16.16 longs
constexpr u32 kSpreadImpactScripts = 0x06073F18; // long by variant
// Callees of the lock shots in other subsystems, reached at their SH-2 addresses.
namespace lock_shot_entry {
constexpr u32 kUnsignedRemainder = 0x060567B8;
constexpr u32 kReserveChildren = 0x060177E4;
constexpr u32 kReleaseChildren = 0x0601788A;
} // namespace lock_shot_entry

// Callees of other subsystems, reached at their SH-2 addresses.
namespace weapon_entry {
constexpr u32 kDivide = 0x06056594;
constexpr u32 kRemainder = 0x060566F0;
constexpr u32 kByteCopy = 0x06056998;
constexpr u32 kAbsolute = 0x06056D1C;
constexpr u32 kDoubleToInt = 0x06057118;
constexpr u32 kIntToDouble = 0x060571A4;
constexpr u32 kDoubleMultiply = 0x0605729C;
constexpr u32 kUnsignedToDouble = 0x0605740C;
constexpr u32 kFixedMultiply = 0x0605B2CC;
constexpr u32 kFixedDivide = 0x0605B2E0;
constexpr u32 kIntToFixed = 0x0605B2F4;
constexpr u32 kCosine = 0x0605B384;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kDrawStrand = 0x06010848;
constexpr u32 kSoundRequest = 0x060120EC;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kMove = 0x06016330;
constexpr u32 kOffScreen = 0x060165E4;
constexpr u32 kMoveToward = 0x060166F6;
constexpr u32 kVelocityToward = 0x06016924;
constexpr u32 kStepToward = 0x060169B6;
constexpr u32 kStepCounts = 0x06016E34;
constexpr u32 kDecelerate = 0x0601706A;
constexpr u32 kParentCheck = 0x06017412;
constexpr u32 kTurnThree = 0x06021AFC;
constexpr u32 kRingXY = 0x06021D64;
constexpr u32 kRingXZ = 0x06021DCC;
constexpr u32 kDirectionLength = 0x06022370;
constexpr u32 kStateText = 0x060226E0;
constexpr u32 kHitEntry = 0x060298C0;
constexpr u32 kStepToZero = 0x0602ADC0;
constexpr u32 kLimit = 0x0602AE22;
constexpr u32 kTurnToward = 0x0602B358;
constexpr u32 kEase = 0x0602B3C8;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kSound = 0x060505D4;
} // namespace weapon_entry

// Handlers of the attack objects.
constexpr u32 kSpreadShotHandler = 0x06020C02;
constexpr u32 kStrandHandler = 0x0601F5CA;
constexpr u32 kHomingHandler = 0x060205BC;
constexpr u32 kLockShotHandler = 0x0601FF28;

// button_history: per pad a write position byte and a ring of 16 held words.
constexpr u32 kButtonPositions = 0x060C969E;
constexpr u32 kButtonRings = 0x060C96A0;
constexpr u32 kButtonRingSize = 32;
constexpr u32 kButtonRingEntries = 16;
// The sequence to detect, newest press first, at most 16 words.
constexpr u32 kButtonSequenceTable = 0x0606D504;
constexpr u32 kButtonSequenceWords = 16;

// The ship's flight, its camera and its hit entry.
namespace control {
constexpr u32 kShotMask = 0;
constexpr u32 kSlideNegativeMask = 14;
constexpr u32 kSlidePositiveMask = 16;
} // namespace control
constexpr u32 kPadDirectionAngles = 0x0606CF14; // 16 words by the direction bits
constexpr u32 kPadDirectionMoving = 0x0606CF34; // 16 bytes: 0 does not move
constexpr u32 kBankPatterns = 0x0606CE50;       // 64 signed bytes by bank index
constexpr u32 kPosePatterns = 0x0606CE90;       // 17 bytes by pose step
constexpr u32 kPartPatterns = 0x0606CEA2;       // 8 words
constexpr u32 kPartOffsets = 0x0606CEB4;        // two x, y, z triples by ship type
constexpr u32 kPartOffsetsSize = 0x60;
constexpr u32 kCameraStepLengths = 0x0606CF44; // two rows of 17 words
constexpr u32 kCameraStepLengthsSize = 68;
constexpr u32 kCameraModeRows = 0x0606CF88; // long by camera_mode
constexpr u32 kHitBoxes = 0x060736D8;       // long per player: box of six longs
constexpr u32 kWideHitBoxes = 0x060736E4;
constexpr u32 kShipClass = 0xA5;
constexpr u32 kCameraKind = 13;
namespace weapon_entry {
constexpr u32 kBlockCopy = 0x060568D8;
constexpr u32 kIntegerPart = 0x0605B2FC;
} // namespace weapon_entry

} // namespace p_mnk
