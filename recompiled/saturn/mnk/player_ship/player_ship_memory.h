// Game memory of the players' ships: the player_block variables of the ship
// sequence, the per-player masks and slot ranges of the game image, the bomb
// family's tables and the projectiles' tables. SH-2 addresses; multi-byte
// values are big-endian. Per-player bytes lie at base + p, words at base + 2p,
// longs at base + 4p.
#pragma once
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// player_block, besides the flags and ship words of the main loop's memory.
constexpr u32 kLoadedShipBytes = 0x060C5578;
constexpr u32 kLaunchCounts = 0x060C55B0;
constexpr u32 kPlayFrameLowByte = kSecondPassCounter + 3;

// Flags word bits.
constexpr u32 kForceChoice = 0x0020; // confirms a running choice, refuses joins
constexpr u32 kRefuseJoins = 0x4000;

// Ship word bits of fixed meaning.
constexpr u32 kOutOfPlayBits = 0x0030;
constexpr u32 kOnePlayerOut = 0x0040;
constexpr u32 kGameOver = 0x0080;
constexpr u32 kCountdownBits = 0x0300;
constexpr u32 kCaptionBit = 0x0400;

// ship_word_masks of the game image, a word per player (the first a byte).
constexpr u32 kFirstShipTable = 0x0606B0AE;
constexpr u32 kOutOfPlayMask = 0x0606B0B4;
constexpr u32 kPartnerOutMask = 0x0606B0B8;
constexpr u32 kCountdownMask = 0x0606B0BC;
constexpr u32 kShipClashMask = 0x0606B0C0;
constexpr u32 kContinueOfferMask = 0x0606B0C4;
constexpr u32 kShipLostMask = 0x0606B0C8; // tested against the flags word
constexpr u32 kChoiceStartMask = 0x0606B0CC;
constexpr u32 kChoiceRequestMask = 0x0606B0D0;

// input_source_state: the players' buttons pressed this frame.
constexpr u32 kInputPressed = 0x060C967E;
constexpr u32 kStart = 0x0800;
constexpr u32 kButtonA = 0x0400;
constexpr u32 kButtonsABC = 0x0700;
constexpr u32 kRight = 0x8000;
constexpr u32 kLeft = 0x4000;

// continue_countdown, shared by both players, and choice_countdown, a pair
// of words per player: digit, then frame timer.
constexpr u32 kContinueTimer = 0x060C5B12;
constexpr u32 kChoiceCountdown = 0x060C5B14;

// game_state_block.
constexpr u32 kStartingBombs = 0x06090143;
constexpr u32 kControlRecordSize = 30;
constexpr u32 kLaunchButtonWord = 2;
constexpr u32 kLockButtonWord = 8;

// Ship files: two name pointers per ship, one destination per player.
constexpr u32 kShipFileNames = 0x06075418;
constexpr u32 kShipFileDestinations = 0x06075430;
constexpr u32 kExtraFileName = 0x0606CB20;
constexpr u32 kExtraFileDestination = 0x0023EE00;

// object_table: the ship slots, and the per-player ranges of the game image.
constexpr u32 kShipSlot0 = 14;
constexpr u32 kShipHandler = 0x0601BA40;
constexpr u32 kBombFirstSlot = 0x0606B13E;
constexpr u32 kBombRange = 44;
constexpr u32 kCleanUpRange = 84;
constexpr u32 kShardFirstSlot = 0x0606B146;
constexpr u32 kShardRange = 84;
constexpr u32 kMarkerRange = 24;
constexpr u32 kOverseerSlot = 0x0606B14E;
constexpr u32 kBombBitMasks = 0x0606B152; // word per player, in the ship word

// Object kinds and handlers of the bomb family and the projectiles.
constexpr u32 kBombKind = 5;
constexpr u32 kShardKind = 6;
constexpr u32 kOverseerKind = 7;
constexpr u32 kMissileKind = 10;
constexpr u32 kSeekerKind = 16;
constexpr u32 kPairedShotHandler = 0x06019426;
constexpr u32 kMissileHandler = 0x060196A4;
constexpr u32 kOverseerHandler = 0x06019AE8;
constexpr u32 kSeekerHandler = 0x06019B96;
constexpr u32 kShardHandler = 0x06019F18;
constexpr u32 kBombHandler = 0x0601A6F2;
constexpr u32 kExplosionSpriteHandler = 0x0602C780;

// Slot fields of the objects here (slot offsets; the sprite_record is +16 on).
namespace obj {
constexpr u32 kRecord = 16;
constexpr u32 kSizeByte = 16;
constexpr u32 kPattern = 20;
constexpr u32 kDrawFlags = 22;
constexpr u32 kColour = 24;
constexpr u32 kCharacter = 26;
constexpr u32 kScreenX = 28;
constexpr u32 kScreenY = 30;
constexpr u32 kDepthBias = 32;
constexpr u32 kPosition = 52; // x, y, z longs
constexpr u32 kX = 52;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocity = 64; // x, y, z longs
constexpr u32 kVx = 64;
constexpr u32 kVy = 68;
constexpr u32 kVz = 72;
constexpr u32 kStep = 76; // stop steps or parent offsets, x, y, z longs
constexpr u32 kSpeed = 88;
constexpr u32 kAccumulator = 90;
constexpr u32 kPitch = 92;
constexpr u32 kHeading = 94;
constexpr u32 kScale = 96;
constexpr u32 kScale2 = 98;
constexpr u32 kScript = 104;
constexpr u32 kDrawing = 108;
constexpr u32 kWord70 = 0x70;
constexpr u32 kWord72 = 0x72;
constexpr u32 kWord74 = 0x74;
constexpr u32 kWord76 = 0x76;
constexpr u32 kWord78 = 0x78;
constexpr u32 kWord7A = 0x7A;
constexpr u32 kWord7C = 0x7C;
constexpr u32 kWord7E = 0x7E;
constexpr u32 kWord80 = 0x80;
constexpr u32 kPatternTable = 0x84;
constexpr u32 kWord88 = 0x88;
constexpr u32 kCredit = 0x90;
constexpr u32 kTargetMask = 0x91;
constexpr u32 kLockedKind = 0x97;
constexpr u32 kDamage = 0x98;
constexpr u32 kParentKind = 0x99;
constexpr u32 kHitFlag = 0x9B;
constexpr u32 kWeight = 0x9E;
constexpr u32 kShipParts = 0xBC; // the ship's run of part records
} // namespace obj
// The ship's launch animation runs on its sixth part record.
constexpr u32 kLaunchRecord = 0x1E0;

// web_lock_table.

// Bomb launch, bomb object, shards, overseer and seekers.
constexpr u32 kLaunchOffset = 0x0606B87C;
constexpr u32 kLaunchScript = 0x0606C120;
constexpr u32 kBombScript = 0x0606C13C;
constexpr u32 kShardDrawing = 0x06073CCC;
constexpr u32 kExplosionDrawing = 0x06073DDC;   // long per player
constexpr u32 kExplosionScripts = 0x06073DE4;   // long per player
constexpr u32 kExplosionCharacter = 0x0606B888; // word per player
constexpr u32 kRayWidthLists = 0x0606CDE0;      // four, 16 bytes apart
constexpr u32 kBombSchedule = 0x0606BACE;
constexpr u32 kRaySegments = 0x060754A8;
constexpr u32 kSeekerScript = 0x0606C504;
constexpr u32 kSeekerSchedule = 0x0606BBA2;

// Paired shot and homing missile.
constexpr u32 kPairedShotTable = 0x0606B244; // 14-byte entries
constexpr u32 kShotEndScripts = 0x06075378;
constexpr u32 kShotHitBox = 0x0606B84C;
constexpr u32 kMissileTable = 0x0606CC40; // 26-byte entries
constexpr u32 kMissileScript = 0x0606C074;
constexpr u32 kMissileExplosionScript = 0x0606BDF0;
constexpr u32 kMissileHitBox = 0x0606B864;

// hit_lists (kHitLists): two lists of 128 entries of kHitEntrySize bytes.
constexpr u32 kHitListStride = 0x1000;
constexpr u32 kHitEntries = 128;

// The bomb stock's cells on the text layer.
constexpr u32 kBombIcon = 0xDAC6;
constexpr u32 kBlankTextCell = 0xCA00;

// Routines of the program these routines reach by address.
namespace ship_entry {
constexpr u32 kPadRepeat = 0x060154E6;
constexpr u32 kCaption = 0x06022BDC;
constexpr u32 kStatusRowText = 0x060227E0;
constexpr u32 kPrintCredits = 0x0602278C;
constexpr u32 kScoreLabel = 0x06022CA8;
constexpr u32 kNewPlayer = 0x0601B958;
constexpr u32 kPlayScreenReload = 0x06023846;
constexpr u32 kCloseFiles = 0x06062748;
constexpr u32 kMusic = 0x06011FF4;
constexpr u32 kContinueDisplay = 0x06023698;
constexpr u32 kShowCountdown = 0x060228AC;
constexpr u32 kTakeCredit = 0x060139E8;
constexpr u32 kShipFolder = 0x0601252C;
constexpr u32 kStreamRead = 0x060129A4;
constexpr u32 kShipIcon = 0x06023550;
constexpr u32 kShipText = 0x060235EC;
constexpr u32 kChoiceLabel = 0x060234E4;
constexpr u32 kGlyph = 0x060234CE;
constexpr u32 kFileGroup = 0x0601250E;
constexpr u32 kFillArea = 0x060114DA;
constexpr u32 kAnimStep = 0x0601612A;
constexpr u32 kAnimStart = 0x0601617C;
constexpr u32 kAbs = 0x06056D1C;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kSoundStart = 0x060505D4;
constexpr u32 kCountLocks = 0x0601F442;
constexpr u32 kNextLock = 0x0601F35C;
constexpr u32 kSpawnMarker = 0x0601F848;
constexpr u32 kMove3 = 0x06016330;
constexpr u32 kMove2 = 0x060163C2;
constexpr u32 kSlow = 0x0601706A;
constexpr u32 kScrollRecord = 0x0602AB28;
constexpr u32 kScrollVelocity = 0x0602AAF4;
constexpr u32 kVelocity3 = 0x06034DD0;
constexpr u32 kVelocity2 = 0x06034D22;
constexpr u32 kStopSteps = 0x06016E34;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kVelocityFromDirection = 0x06016448;
constexpr u32 kDoubleMultiply = 0x0605729C;
constexpr u32 kDoubleToInt = 0x06057118;
constexpr u32 kIntToDouble = 0x060571A4;
constexpr u32 kFixedMultiply = 0x0605B2CC;
constexpr u32 kLoadSpriteSet = 0x0601755E;
constexpr u32 kFollowParent = 0x06015A52;
constexpr u32 kTransferPattern = 0x06017684;
constexpr u32 kCountKind = 0x060159A4;
constexpr u32 kSteer = 0x060166F6;
constexpr u32 kScenery = 0x06029EF0;
constexpr u32 kHitBox = 0x060298C0;
constexpr u32 kRemainder = 0x060566F0;
constexpr u32 kTurn = 0x0602B358;
constexpr u32 kTowardZero = 0x0602ADF6;
constexpr u32 kLockScan = 0x0601E5B2;
constexpr u32 kPlayAreaTest = 0x06016548;
constexpr u32 kShards = 0x0601A430;
constexpr u32 kBombStockCells = 0x060233CC;
constexpr u32 kHitCube = 0x060299A0;
constexpr u32 kRay = 0x06010D24;
constexpr u32 kLevelValue = 0x06013704;
constexpr u32 kClampMagnitude = 0x0602AE22;
constexpr u32 kTowardZeroBy = 0x0602ADC0;
constexpr u32 kTurnToward = 0x0602B3C8;
constexpr u32 kSpawn = 0x06007C38;
constexpr u32 kDebris = 0x0602BFEC;
constexpr u32 kPerspectiveDepth = 0x0600E454;
constexpr u32 kPlainDraw = 0x0600F03E;
} // namespace ship_entry

// The weapons: per-player state of the main shot and the second weapon.
constexpr u32 kVolleyInterval = 0x060C556C;    // byte
constexpr u32 kVolleysLeft = 0x060C556E;       // byte
constexpr u32 kVolleysPerBurst = 0x060C5570;   // byte
constexpr u32 kFireStepPointer = 0x060C557C;   // long
constexpr u32 kFireSequenceStart = 0x060C5584; // long
constexpr u32 kSweepStep = 0x060C558C;         // word: kind 1 sweep step, kind 3 steering target
constexpr u32 kSteerHeading = 0x060C5590;      // word
constexpr u32 kSweepAngle = 0x060C5594;        // word: bit 15 while falling
constexpr u32 kSecondRange = 0x060C5B30;       // word: slots of the second-weapon range
constexpr u32 kSecondFreeNeeded = 0x060C5B34;  // word
constexpr u32 kFireSequenceTable = 0x06073CAC; // long per level
// Per-level word tables of the second weapon.
namespace level_table {
constexpr u32 kKind2Range = 0x0606B156;
constexpr u32 kKind2Free = 0x0606B166;
constexpr u32 kKind3Range = 0x0606B176;
constexpr u32 kKind3Free = 0x0606B186;
constexpr u32 kKind1Range = 0x0606B196;
constexpr u32 kKind1Free = 0x0606B1A6;
constexpr u32 kKind1Step = 0x0606B1B6;
constexpr u32 kKind1High = 0x0606B1C6;
constexpr u32 kKind1Low = 0x0606B1D6;
constexpr u32 kKind1Interval = 0x0606B1E6;
constexpr u32 kKind1Volleys = 0x0606B1F6;
constexpr u32 kKind3Interval = 0x0606B206;
constexpr u32 kKind3Volleys = 0x0606B216;
constexpr u32 kKind3SteerLimit = 0x0606B226;
} // namespace level_table
constexpr u32 kSecondFirstSlot = 0x0606B142; // word per player
constexpr u32 kSteerChanges = 0x0606D28C;    // 16 signed words by direction nibble
constexpr u32 kKind1ShotWords = 0x06075468;  // long per level
constexpr u32 kKind2ShotWords = 0x06075448;
constexpr u32 kKind3ShotWords = 0x06075488;
// Main shot: volley lists, shot entries, sounds, the shot's handler and data.
constexpr u32 kVolleyTable = 0x06073C4C; // 8 longs per ship kind
constexpr u32 kFourthVolleyTable = 0x06073C6C;
constexpr u32 kShipShotTable = 0x0606B324; // 12-byte entries
constexpr u32 kShotSounds = 0x0606B0F8;    // long per level
constexpr u32 kMainShotHandler = 0x060192A8;
constexpr u32 kMainShotRange = 44;
constexpr u32 kMainShotBurstScript = 0x0606C024;
constexpr u32 kShipKind2Word = 0x0606D104; // 0x0009 while the fourth ship plays as kind 2

// The ship object's handler and the player set-up.
constexpr u32 kPreviousHeld = 0x060C559C;
constexpr u32 kShipNumberWord = 0x060C55AA; // its low word
constexpr u32 kInputPrevious = 0x060C9682;
constexpr u32 kEntrySounds = 0x060C5564; // entry_sound_numbers, word per player
constexpr u32 kShipPartRecords = 0x060C55D0; // seven 96-byte records per player
constexpr u32 kShipPartRecordsStride = 0x2A0;
constexpr u32 kShipPartCount = 7;
constexpr u32 kStartingLives = 0x0609013F;

// Game-image tables of the handler.
constexpr u32 kStageEntryPhases = 0x0606CE34; // 7 longs by stage_number
constexpr u32 kPhaseTable = 0x0601BC4C;       // 11 signed words, offsets from kPhaseBase
constexpr u32 kPhaseBase = 0x0601BC42;
constexpr u32 kBaseSpeeds = 0x0606B0E8;     // s16 by ship number
constexpr u32 kRollBanks = 0x0606B110;      // byte by roll frame
constexpr u32 kDeathScript = 0x0606B9D4;
constexpr u32 kDestructionTable = 0x0606BA50; // s16 by frame, 0 ends
constexpr u32 kFlashPatterns = 0x0606B0F0;    // s16 by row and player
constexpr u32 kSurfaceEffect0 = 0x0606BF58;
constexpr u32 kSurfaceEffect1 = 0x0606BF7C;
constexpr u32 kSurfaceEffect2 = 0x0606BFA0;
constexpr u32 kRingOffsets = 0x0606BFC4;     // 32 bytes by ship type - 1
constexpr u32 kShipPatternData = 0x0607371C; // the ship's pattern table, player 1
constexpr u32 kShipPatternData2 = 0x0607389C;

// The ship handler's callees of other subsystems, at their SH-2 entries.
namespace handler_entry {
constexpr u32 kWeaponLevel = 0x060193E4;
constexpr u32 kLoadSprite = 0x06017486;
constexpr u32 kMainShot = 0x06018ACC;
constexpr u32 kShipWeapon = 0x06018D48;
constexpr u32 kCopyPattern = 0x06017612;
constexpr u32 kSurfaceTest = 0x0602A07C;
constexpr u32 kUnsignedRemainder = 0x060567B8;
constexpr u32 kRingSprites = 0x0602ABF6;
constexpr u32 kTrackedSound = 0x0605068C;
constexpr u32 kStopTrackedSound = 0x060507A6;
constexpr u32 kLowerCounter = 0x0601396A;
constexpr u32 kDestructionEffects = 0x060179D0;
} // namespace handler_entry

inline u32 object_slot(u32 number) {
    return kObjectTable + number * kObjectSlotSize;
}

// A player's word of a per-player table.
inline u32 player_word(u32 table, u32 p) {
    return ld16(table + 2 * p);
}
// Read, OR or AND, store of a whole 16-bit word, as the game changes its bits.
inline void or16(u32 at, u32 bits) {
    st16(at, ld16(at) | bits);
}
inline void and16(u32 at, u32 bits) {
    st16(at, ld16(at) & bits);
}

} // namespace p_mnk
