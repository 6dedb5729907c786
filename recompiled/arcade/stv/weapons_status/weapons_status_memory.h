// Game memory of the players' lock-on weapons: the current player's words of
// player_block, web_lock_table (per-player words, lock bytes, entries in the
// work-RAM and the fourth-ship layouts, aim angles), the lock cone's axis,
// shot_trail_table and lock_on_slots, the program-image tables the weapons
// read and the routines of other parts of the program they reach by address;
// press_history, input_source_state, status_flash and the credit line's
// texts and blocks. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/types.h"

namespace p_stv::weapons {

// player_block: the current player's index (0 or 1) and ship (0-3; the
// fourth ship is ship 2), held buttons and newly pressed buttons; and the
// presence bytes of both players.
constexpr u32 kSwitchButton = 0x0004;

// web_lock_table: per-player words at the address + 2 x player.
constexpr u32 kWeaponKindNext = 0x060C105E;
constexpr u32 kChargeCap = 200;
// lock_bytes: one per enemy slot 208-255, shared by both players.
constexpr u32 kLockBytes = 0x060C107A;
constexpr u32 kLockByteCount = 48;
// web_lock_entry blocks: normally 8 entries a player in work RAM; with the
// fourth ship's lock state 9 in the runtime's extension window.
constexpr u32 kWideEntries = 0x41000000;
constexpr u32 kEntryStride = 64;
constexpr u32 kWideEntryStride = 128;
constexpr u32 kEntrySize = 8;
namespace entry {
constexpr u32 kKind = 0;   // target's kind byte; 0 = free
constexpr u32 kAge = 1;    // marker age
constexpr u32 kFired = 2;  // 0xFF once a shot flies at the target
constexpr u32 kMisses = 3; // failed candidate tests in a row
constexpr u32 kTarget = 4; // long: the target's slot
} // namespace entry
constexpr u32 kLockAimTarget = 0x060C1730; // s16 per player
// lock_direction: the lock cone's axis, three longs.
constexpr u32 kLockDirection = 0x06070CD8;

// shot_trail_table: 32 records of 32 points, then the in-use bytes, write
// positions and fill counts.
constexpr u32 kTrailPoints = 0x060BDFB4;
constexpr u32 kTrailRecordSize = 384;
constexpr u32 kTrailPointSize = 12;
constexpr u32 kTrailRecords = 32;
constexpr u32 kTrailInUse = 0x060C0FB4;
constexpr u32 kTrailWrite = 0x060C0FD4; // s16 per record
constexpr u32 kTrailFill = 0x060C1014;  // s16 per record
constexpr u32 kAbsentX = 0xFFFFFFFF;

// The enemies that can be locked: object_table slots 208-255.
constexpr u32 kEnemySlots = 0x060855C0;
constexpr u32 kEnemySlotFirst = 208;
constexpr u32 kEnemySlotCount = 48;

// Fields of object_table slots that the weapons use.
namespace slot {
constexpr u32 kTarget = 12;         // long
constexpr u32 kSprite = 16;         // the slot's own sprite_record
constexpr u32 kDrawMode = 22;       // sprite word +6
constexpr u32 kColour = 24;         // sprite word +8
constexpr u32 kScreenX = 28;        // sprite word +12
constexpr u32 kPosition = 52;       // x, y, z
constexpr u32 kVelocity = 64;
constexpr u32 kSaved = 76;          // a saved point or the per-axis steps
constexpr u32 kBendX = 90;          // sprite words +74, +76
constexpr u32 kAngle = 94;          // sprite word +78
constexpr u32 kShipWord = 0x70;
constexpr u32 kRangeIndex = 112;    // word
constexpr u32 kLaunchIndex = 114;   // word
constexpr u32 kPlayer = 116;        // word
constexpr u32 kShotKind = 120;      // word
constexpr u32 kCount = 122;         // word: countdown, sequence or trail record
constexpr u32 kHitPhase = 124;      // word
constexpr u32 kReference = 126;     // word
constexpr u32 kCut = 128;           // word
constexpr u32 kAge = 130;           // word
constexpr u32 kShipPhase = 0x72;    // word
constexpr u32 kPhaseTimer = 0x7A;   // word
constexpr u32 kShipFlags = 0x80;    // word
constexpr u32 kEntry = 0x88;        // long: the shot's web-lock entry
constexpr u32 kFlags = 0x90;        // byte; 0x20 lockable
constexpr u32 kHitClass = 0x91;     // byte
constexpr u32 kHitStrength = 0x98;  // byte
constexpr u32 kOwnerKind = 0x99;    // byte
constexpr u32 kHitReport = 0x9B;    // byte
constexpr u32 kLaunchCount = 0x9C;  // byte
constexpr u32 kWord9E = 0x9E;       // word
constexpr u32 kLockable = 0x20;
} // namespace slot
// Ship flags of word +0x80.
constexpr u32 kPhaseRuns = 0x1000;
constexpr u32 kEndPhase = 0x0800;

// Program-image tables.
constexpr u32 kKindTable = 0x06063FD0;       // long by ship and mode
constexpr u32 kWideKindTable = 0x410010F0;
constexpr u32 kThresholds = 0x06063E8C;      // word by kind
constexpr u32 kCapacities = 0x06063FF0;      // word by ship
constexpr u32 kIntervals = 0x06063FF8;       // word by ship
constexpr u32 kConeSegmentBase = 0x0601C240; // displacements from +4
constexpr u32 kRangeTableA = 0x060640C0;     // 13 entries of 6 bytes
constexpr u32 kRangeTableB = 0x0606410E;     // 14 entries of 6 bytes
constexpr u32 kSteering = 0x06063E98;        // s16 by stick
constexpr u32 kStickAngles = 0x06063ED8;     // s16 by stick
constexpr u32 kWeaponNames = 0x06070CE4;     // string address by kind
constexpr u32 kTextPlane = 0x0608DAA8;       // long
// The beam shot's styles, release sequence, bend offsets and hit box.
constexpr u32 kBeamStyles = 0x06064162;
constexpr u32 kReleaseSequence = 0x060641F2;
constexpr u32 kBendOffsets = 0x06064204;
constexpr u32 kWideBendOffsets = 0x4100106C;
constexpr u32 kBeamHitBox = 0x06063E2C;
// The trail shot's launch offsets, segment words and widths, tail patterns,
// hit box and drift vector; the shot graphics' pattern table.
constexpr u32 kLaunchOffsets = 0x06064000;
constexpr u32 kSegmentWords = 0x06064224;
constexpr u32 kSegmentWidths = 0x06064234;
constexpr u32 kTailPatterns = 0x06064254;
constexpr u32 kTrailHitBox = 0x06063E44;
constexpr u32 kDriftVector = 0x06063E74;

// Routines of other parts of the program, reached by address.
constexpr u32 kCosine = 0x06057BDC;
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kDoubleMultiply = 0x06053CEC;
constexpr u32 kDoubleToInt = 0x06053B68;
constexpr u32 kAbsolute = 0x0605376C;
constexpr u32 kSignedDivide = 0x06053098;    // r0 = r1 / r0
constexpr u32 kSignedRemainder = 0x060531F4; // r0 = r1 % r0
constexpr u32 kByteCopy = 0x0605349C;        // r0 bytes from r2 to r1
constexpr u32 kFixedMultiply = 0x06057B24;
constexpr u32 kFixedDivide = 0x06057B38;
constexpr u32 kToFixed = 0x06057B4C;
constexpr u32 kRandom = 0x06058176;
constexpr u32 kSoundEffect = 0x06011B44;
constexpr u32 kTextPrint = 0x06010F5C;
constexpr u32 kMove = 0x06014380;
constexpr u32 kOffScreen = 0x06014634;
constexpr u32 kMoveToward = 0x06014746;
constexpr u32 kVectorToward = 0x06014974;
constexpr u32 kStepToward = 0x06014A06;
constexpr u32 kAxisSteps = 0x06014E84;
constexpr u32 kDecay = 0x060150BA;
constexpr u32 kParentCheck = 0x06015462;
constexpr u32 kHitEntry = 0x060265A0;
constexpr u32 kStepToZero = 0x06027AA0;
constexpr u32 kLimit = 0x06027B02;
constexpr u32 kTurnToward = 0x06028038;
constexpr u32 kEase = 0x060280A8;
constexpr u32 kDirection = 0x06031E14;
constexpr u32 kTakeTrail = 0x0601E116;
constexpr u32 kLength = 0x0604A550;
constexpr u32 kCellCopy = 0x06010F48;
constexpr u32 kCleared = 0x0605EDC8;

// lock_on_slots: the enemies' bank of point rings, laid out as
// shot_trail_table.

// pad_state: player p's held and previous-frame held bytes (the newly
// pressed ones are core_modes'), five bytes a player.
constexpr u32 kPadStride = 5;

// press_history: the index byte per player, then 16 words per player; the
// hidden sequence in the program image.
constexpr u32 kPressIndex = 0x060C1B46;
constexpr u32 kPressHistory = 0x060C1B48;
constexpr u32 kPressRow = 32;
constexpr u32 kPressSlots = 16;
constexpr u32 kPressSequence = 0x06064338;

// input_source_state: the mode byte, then per-player words and longs.
constexpr u32 kInputPrevious = 0x060C1AFE; // 16 bits per player
constexpr u32 kRecordBuffers = 0x060C1B04; // 32 bits by slot and player
constexpr u32 kRecordPointer = 0x060C1B34; // 32 bits per player
constexpr u32 kRecordsWritten = 0x060C1B3C;
constexpr u32 kRunCounter = 0x060C1B44; // byte per player
namespace input_record {
constexpr u32 kFlags = 0;
constexpr u32 kFrames = 1;
constexpr u32 kInput = 2;
constexpr u32 kWritten = 0x40;
constexpr u32 kLast = 0x80;
} // namespace input_record
constexpr u32 kRecordLimit = 1024;
constexpr u32 kBufferSize = 0x1000;
constexpr u32 kSeedTable = 0x06064318;
constexpr u32 kRecordedInput = 0x221E6000;
constexpr u32 kRecordPool = 0x00240000;
constexpr u32 kRecordPoolSize = 0xD000;

// status_flash: code and timer words per player; the factor texts.
constexpr u32 kFlashCode = 0x060C1B8C;
constexpr u32 kFlashTimer = 0x060C1B90;
constexpr u32 kFactorPlain = 0x06070CFC;
constexpr u32 kFactorOne = 0x06070D01;
constexpr u32 kFactorTwo = 0x06070D06;
constexpr u32 kFactorDivisor = 0x06070D0B;

// credit_record's fields and the credit line's texts, offsets and message blocks.
constexpr u32 kCreditFlags = 16;
constexpr u32 kCreditCost = 17;
constexpr u32 kCreditLabels = 0x06070D6C;
constexpr u32 kCreditDigitOffsets = 0x06064388;
constexpr u32 kFreePlayText = 0x06064390;
constexpr u32 kMessageBlocks = 0x06070DD4;
constexpr u32 kCreditsNeededCell = 0x06070D84;


// The homing laser's tables: launch offsets, segment-word rows by variant,
// segment thicknesses, burn-sprite patterns, starting ages and hit-entry
// strengths by variant; the fourth ship's offsets and rows in the runtime's
// window.
constexpr u32 kLaserOffsets = 0x06064060;
constexpr u32 kWideLaserOffsets = 0x41001000;
constexpr u32 kLaserRows = 0x06064294;
constexpr u32 kWideLaserRows = 0x410011E0;
constexpr u32 kLaserWidths = 0x060642B4;
constexpr u32 kBurnPatterns = 0x060642D4;
constexpr u32 kLaserStartAges = 0x060642EC;
constexpr u32 kLaserStrengths = 0x060642F0;
constexpr u32 kUnsignedRemainder = 0x060532BC;


// The homing shot's tables: launch angles by slot position, head and
// segment patterns, the spark's animation scripts by variant, the hit box;
// the spark's drawing table; the routines it reaches by address.
constexpr u32 kSpreadAngles = 0x060642F2;
constexpr u32 kSpreadHeadPattern = 0x06064302;
constexpr u32 kSpreadSegmentPatterns = 0x06064304;
constexpr u32 kSparkScripts = 0x0606F71C;
constexpr u32 kSpreadHitBox = 0x06063E5C;
constexpr u32 kSparkPatterns = 0x0606F6D0;
constexpr u32 kReserveChildren = 0x060156EC;
constexpr u32 kReleaseChildren = 0x06015792;
constexpr u32 kVelocityFromAngle = 0x06014498;
constexpr u32 kFollowParent = 0x06013AA2;
constexpr u32 kAnimationStep = 0x0601417A;
constexpr u32 kAnimationStart = 0x060141CC;


// The status display: player_block's words, scores and counts, the text
// request byte, the in-play flags' service and the cells and texts of the
// status rows, counters, prompts, score line, ship choice and continue
// screen; the large-digit work cells and the place pictures' labels.
constexpr u32 kStageEnds = 0x20;
constexpr u32 kShownScores = 0x060BDA3C;   // long per player
constexpr u32 kTextRequest = 0x060C1B89;
constexpr u32 kLanguageByte = 0x0608DBC3;
constexpr u32 kVBlankCounter = 0x0606ED44;
constexpr u32 kScoreFormat = 0x06064518;
constexpr u32 kPlayerLabels = 0x06064521;  // player 2's 13 bytes on
constexpr u32 kTopScoreLabel = 0x0606453B;
constexpr u32 kLivesIcons = 0x06064550;    // word per ship
constexpr u32 kBombIcon = 0xDAC6;
constexpr u32 kCountdownDigitCell = 0x06070DCA;
constexpr u32 kContinueCostCell = 0x06070D9E;
constexpr u32 kLargeDigits = 0x060645E8;   // ten words
constexpr u32 kPromptTexts = 0x06070F20;
constexpr u32 kStartCreditTexts = 0x06070F30;
constexpr u32 kContinueCreditTexts = 0x06070F40;
constexpr u32 kStartCreditDigit = 0x06070EF4;
constexpr u32 kContinueCreditDigit = 0x06070F0A;
constexpr u32 kNoContinueCostText = 0x06064500;
constexpr u32 kChoiceHeading = 0x06064558;
constexpr u32 kIconPositions = 0x06064566;
constexpr u32 kIconCells = 0x0606456C;
constexpr u32 kShipTexts = 0x06070F50;
constexpr u32 kContinuePictures = 0x060645CC; // word per stage
constexpr u32 kContinueParts = 0x060645DA;    // word per stage
constexpr u32 kNumberFormat = 0x06064548;
constexpr u32 kLargeNumberCells = 0x060C1B94;
constexpr u32 kPlaceLabels = 0x0606EE90;
constexpr u32 kRateOverText = 0x060645A4;
constexpr u32 kRateFormat = 0x060645B8;
constexpr u32 kRemoveScreenObjects = 0x06037A3A;

} // namespace p_stv::weapons
