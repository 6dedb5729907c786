// Game memory that only the player side's routines use: the player variables
// of player_block, the shot record pools, the item chain's and the weapons'
// tables in the program image, and the slot fields of the player-side
// objects. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv::ships {

// player_block; p = player index 0 or 1: bytes at base + p, words at
// base + 2p, longs at base + 4p.
namespace player {
constexpr u32 kShipWord = 0x060BD9A2;  // word; the players' special-weapon bits
constexpr u32 kFireDelay = 0x060BD9EA;
constexpr u32 kInterval = 0x060BD9EC;
constexpr u32 kBurstRemaining = 0x060BD9EE;
constexpr u32 kBurstLength = 0x060BD9F0;
constexpr u32 kWeaponLevel = 0x060BD9F2;
constexpr u32 kLevelUpCount = 0x060BD9F4;
constexpr u32 kBombBonusStep = 0x060BD9F9;     // one byte for both players
constexpr u32 kVolleyScript = 0x060BD9FC;      // longs
constexpr u32 kVolleyScriptStart = 0x060BDA04; // longs
constexpr u32 kSpreadStep = 0x060BDA0C;        // words; ship 3: target heading
constexpr u32 kHeading = 0x060BDA10;           // words, ship 3
constexpr u32 kSpread = 0x060BDA14;            // words, ship 1; bit 15 closing
constexpr u32 kFireButton = 0x0001;
constexpr u32 kTopLevel = 4;
constexpr u32 kMaxLevel = 5;
} // namespace player
// Outside the block: per-player ship-weapon words and the drop counter.
constexpr u32 kWeaponSlotRange = 0x060BDFAC;
constexpr u32 kWeaponFreeSlots = 0x060BDFB0;

// The half-word whose value 9 counts the fourth ship as active.
constexpr u32 kFourthShipWord = 0x06063FF4;
constexpr u32 kFourthShipValue = 9;

// shot_lists: two pools of 128 records of 96 bytes; byte +0 of a record is
// its in-use byte.
constexpr u32 kShotRecords = 128;
constexpr u32 kShotRecordSize = 96;
constexpr u32 kRecordTaken = 0x80;
constexpr u32 kCompanionStages = 0x0606214E; // signed words by stage number
constexpr u32 kCompanionDrawFlags = 0x9080;

// Shadow plane: the two reference entries, the selected flag and the direction.
constexpr u32 kEntryDepth = 32;

// Game data of the program image.
constexpr u32 kBurstList = 0x0606F5F0;
constexpr u32 kBurstDirections = 0x060639F0;  // 32 signed words
constexpr u32 kPlayerSlotRanges = 0x06062056; // first slot by player; also the volleys' first slot
constexpr u32 kItemScripts = 0x06070C1C;
constexpr u32 kScorePatterns = 0x060626E0;
constexpr u32 kScorePatternData = 0x06070B84;
constexpr u32 kLevelNeeds = 0x0606268C;
constexpr u32 kTopLevelBonus = 0x06062694;
constexpr u32 kBombBonus = 0x06062708;
constexpr u32 kCarrierDelays = 0x0606272C;
constexpr u32 kDropLists = 0x0606F650;
constexpr u32 kDropChances = 0x06062B00;
constexpr u32 kVolleyScripts = 0x0606F4B0;
constexpr u32 kVolleyLists = 0x0606F450;
constexpr u32 kFourthVolleyLists = 0x0606F470;
constexpr u32 kVolleyShots = 0x0606223C;
constexpr u32 kVolleySounds = 0x06062010;
constexpr u32 kShotHitBox = 0x06062764;
constexpr u32 kMissileHitBox = 0x0606277C;

// Handlers that the routines install.
constexpr u32 kCarrierHandler = 0x06016274;
constexpr u32 kContainerHandler = 0x060160B0;
constexpr u32 kVolleyShotHandler = 0x06016EFA;
constexpr u32 kPairedShotHandler = 0x06017086;
constexpr u32 kMissileHandler = 0x060172F4;

// Object kinds of the player side.
namespace kind {
constexpr u32 kCarrier = 9;
constexpr u32 kMissile = 10;
constexpr u32 kItem = 11;
constexpr u32 kContainer = 12;
constexpr u32 kLockController = 7;
constexpr u32 kLockObject = 16;
} // namespace kind

// Slot offsets of the player-side objects (the sprite record from +16 on).
namespace slot {
constexpr u32 kLockTarget = 0x0C;
constexpr u32 kRecord = 0x10; // the record's leading byte
constexpr u32 kAnimTimer = 0x12;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kScreenX = 0x1C;
constexpr u32 kScreenY = 0x1E;
constexpr u32 kX = 0x34; // 16.16
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelocityX = 0x40;
constexpr u32 kVelocityY = 0x44;
constexpr u32 kVelocityZ = 0x48;
constexpr u32 kStepX = 0x4C; // decay steps, or a second point, or an offset
constexpr u32 kStepY = 0x50;
constexpr u32 kStepZ = 0x54;
constexpr u32 kSpeed = 0x58;
constexpr u32 kBank = 0x5A;
constexpr u32 kBankIndex = 0x5C;
constexpr u32 kDirection = 0x5E;
constexpr u32 kSecondScale = 0x62;
constexpr u32 kSavedColour = 0x66;
constexpr u32 kPatternData = 0x6C;
constexpr u32 kWord112 = 0x70;
constexpr u32 kWord114 = 0x72;
constexpr u32 kWord116 = 0x74;
constexpr u32 kWord118 = 0x76;
constexpr u32 kWord120 = 0x78;
constexpr u32 kWord122 = 0x7A;
constexpr u32 kWord124 = 0x7C;
constexpr u32 kWord126 = 0x7E;
constexpr u32 kWord128 = 0x80;
constexpr u32 kHitSize = 0x8E;
constexpr u32 kOwner = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kDamage = 0x98;
constexpr u32 kLinkKind = 0x99;
constexpr u32 kStruck = 0x9B;
constexpr u32 kWeight = 0x9E;
} // namespace slot

// The routines these reach by address.
namespace callee {
constexpr u32 kSound = 0x06011B44;
constexpr u32 kSharedLevel = 0x06011BA4;
constexpr u32 kProjectFirst = 0x0601382A;
constexpr u32 kProjectSecond = 0x06013894;
constexpr u32 kCountKind = 0x060139F4;
constexpr u32 kFollowLink = 0x06013AA2;
constexpr u32 kAnimStep = 0x0601417A;
constexpr u32 kAnimStart = 0x060141CC;
constexpr u32 kMove = 0x06014380;
constexpr u32 kMovePlanar = 0x06014412;
constexpr u32 kVelocityFromDirection = 0x06014498;
constexpr u32 kPlayArea = 0x06014598;
constexpr u32 kOffScreen = 0x06014634;
constexpr u32 kOffScreenUnlocked = 0x060146B6;
constexpr u32 kTowardPoint = 0x06014974;
constexpr u32 kSteer = 0x06014A06;
constexpr u32 kVelocityAndSteps = 0x06014B54;
constexpr u32 kDecaySteps = 0x06014EFE;
constexpr u32 kDecayX = 0x06014FFA;
constexpr u32 kDecayZ = 0x0601506A;
constexpr u32 kDecayAll = 0x060150BA;
constexpr u32 kDecayPlanar = 0x060150DE;
constexpr u32 kGraphicsLoad = 0x060154D6;
constexpr u32 kGraphicsCopy = 0x060155A8;
constexpr u32 kBankStep = 0x0601A3A2;
constexpr u32 kLockScan = 0x0601BA72;
constexpr u32 kLivesRedraw = 0x0602033A;
constexpr u32 kBombsRedraw = 0x0602040C;
constexpr u32 kHitStep = 0x060247B4;
constexpr u32 kCollector = 0x06024CD8;
constexpr u32 kRegisterHit = 0x060265A0;
constexpr u32 kScenery = 0x06026BD0;
constexpr u32 kAddScore = 0x0602706C;
constexpr u32 kClamp = 0x06027A60;
constexpr u32 kTowardZero16 = 0x06027AA0;
constexpr u32 kTowardZero = 0x06027AD6;
constexpr u32 kLimit = 0x06027B02;
constexpr u32 kRandomRange = 0x06027C6E;
constexpr u32 kTurnToward = 0x06028038;
constexpr u32 kEaseToward = 0x060280A8;
constexpr u32 kDebris = 0x06028CCC;
constexpr u32 kAimAtPlayer = 0x0602E5F8;
constexpr u32 kSpawnList = 0x0602EBDC;
constexpr u32 kVelocityFromHeading = 0x0603157E;
constexpr u32 kDirectionOf = 0x06031E14;
constexpr u32 kUnsignedDivide = 0x0605314C;
constexpr u32 kSignedRemainder = 0x060531F4;
constexpr u32 kUnsignedRemainder = 0x060532BC;
constexpr u32 kByteCopy = 0x0605349C;
constexpr u32 kAbsolute = 0x0605376C;
constexpr u32 kDoubleToInt = 0x06053B68;
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kDoubleMultiply = 0x06053CEC;
constexpr u32 kFixedMultiply = 0x06057B24;
constexpr u32 kFixedDivide = 0x06057B38;
constexpr u32 kRandom = 0x06058176;
} // namespace callee

constexpr u32 kDouble65536High = 0x40F00000;

// The players' life cycle in play: the rest of player_block, the countdowns
// outside it, and the mask tables of the program image (a word per player).
namespace player {
constexpr u32 kFrameCounterLow = 0x060BD9AB; // its least significant byte
constexpr u32 kPrevious = 0x060BDA1C; // word, current player
constexpr u32 kLaunched = 0x060BDA2C; // bytes, bombs launched
constexpr u32 kPausePair = 0x0300;    // both players' countdown bits
constexpr u32 kPauseBit = 0x0400;
constexpr u32 kOutPair = 0x0030;
constexpr u32 kOutOrOffered = 0x0040;
constexpr u32 kStopped = 0x0080;
constexpr u32 kEndOfPlay = 0x0001; // game flags
constexpr u32 kNoJoining = 0x0020; // game flags
} // namespace player
namespace masks {
constexpr u32 kDefaultShip = 0x06061FC6; // bytes
constexpr u32 kChoice = 0x06061FC8;
constexpr u32 kOut = 0x06061FCC;
constexpr u32 kHalt = 0x06061FD0;
constexpr u32 kCountdown = 0x06061FD4;
constexpr u32 kRule = 0x06061FD8;
constexpr u32 kOffer = 0x06061FDC;
constexpr u32 kLoss = 0x06061FE0; // in the game flags word
constexpr u32 kChoiceStart = 0x06061FE4;
constexpr u32 kChoiceRequest = 0x06061FE8;
} // namespace masks
constexpr u32 kButtons = 0x07;
constexpr u32 kCountdownTick = 0x060BDF8E;
constexpr u32 kChoiceCount = 0x060BDF90; // signed words, 4 bytes per player
constexpr u32 kChoiceTick = 0x060BDF92;
constexpr u32 kNoContinue = 0x060BDFA8;    // long
constexpr u32 kTextPlane = 0x0608DAA8;     // long
constexpr u32 kLivesSetting = 0x0608DBDB;  // byte
constexpr u32 kExtendSetting = 0x0608DBE0; // long
constexpr u32 kExtendTable = 0x060650E8;   // 12 bytes per setting
constexpr u32 kFourthShipExtension = 0x41000000;

// pad_state's bytes that the players' step and choice read and write.
namespace pad {
constexpr u32 kCounter1 = 0x0606ED36;
constexpr u32 kCounter2 = 0x0606ED3B;
constexpr u32 kPrevious2 = 0x0606ED3C;
} // namespace pad

// Weapon tables of the program image, a word by weapon level: ship 1's
// narrowest spread and ship 3's heading limit.
constexpr u32 kShip1Spread = 0x060620EE;
constexpr u32 kShip3HeadingLimit = 0x0606213E;

// Per-player slot numbers and bits of the program image (a word per player).
constexpr u32 kBlockSlots = 0x0606205E; // first of the 84 burst slots
constexpr u32 kControllerSlots = 0x06062066;
constexpr u32 kSpecialBits = 0x0606206A;       // the bomb bit in the ship word
constexpr u32 kPlayerScripts = 0x0606F5E8;     // longs
constexpr u32 kLaunchOffset = 0x06062794;      // three longs
constexpr u32 kLaunchScript = 0x06063038;
constexpr u32 kPieceScript = 0x0606341C; // also the fast pieces' pattern words
constexpr u32 kBombScript = 0x06063054;
constexpr u32 kBombPieceData = 0x0606F4D0;
constexpr u32 kMarkerSizes = 0x06062ABA;
constexpr u32 kBombSizes = 0x060629E6;
constexpr u32 kWidthLists = 0x06063CA2;
constexpr u32 kRaySegments = 0x06070C8C;
constexpr u32 kDouble10High = 0x40240000;

// web_lock_table: entries of 8 bytes from kWebLockEntries + 64p.

// hit_lists, filled by the hit entry of the explosion pieces.
constexpr u32 kHitLists = 0x060CA248;
constexpr u32 kHitListEntries = 128;

// Handlers and kinds of the burst pieces, bombs and markers.
constexpr u32 kShipHandler = 0x060195A0;
constexpr u32 kPlayerSlot = 14; // player 1's ship; player 2's is the next
constexpr u32 kPieceHandler = 0x06029328;
constexpr u32 kFastPieceHandler = 0x06017B56;
constexpr u32 kPlainBombHandler = 0x060182FA;
constexpr u32 kLockControllerHandler = 0x06017738;
constexpr u32 kMarkerHandler = 0x060177E6;
namespace kind {
constexpr u32 kPiece = 1;
constexpr u32 kPlainBomb = 5;
constexpr u32 kFastPiece = 6;
} // namespace kind
namespace slot {
constexpr u32 kPitch = 0x5C;
constexpr u32 kHeading = 0x5E;
constexpr u32 kScale = 0x60;
constexpr u32 kSize = 0x62;
constexpr u32 kPartBlock = 0xBC;
constexpr u32 kWord130 = 0x80;
constexpr u32 kLockEntry = 0x88;
constexpr u32 kTargetKind = 0x97;
constexpr u32 kChildren = 0x9D;
constexpr u32 kEffectRecord = 0x1E0; // in the part block
} // namespace slot

// The routines of other subsystems these reach by address.
namespace callee {
constexpr u32 kStatusRows = 0x0601F71C;
constexpr u32 kScoreLine = 0x0601FD3E;
constexpr u32 kInputRepeat = 0x0601352E;
constexpr u32 kFullScreen = 0x060206D8;
constexpr u32 kTextAreaReset = 0x0602089A;
constexpr u32 kStatusText = 0x0601F514;
constexpr u32 kFill = 0x0601101E;
constexpr u32 kBlock2x2 = 0x0602050E;
constexpr u32 kChoiceLabel = 0x06020524;
constexpr u32 kChoiceCell = 0x06020590;
constexpr u32 kCaption = 0x0602062C;
constexpr u32 kPrompt = 0x0601FA84;
constexpr u32 kSoundSet = 0x0604B5CA;
constexpr u32 kMusic = 0x06011A38;
constexpr u32 kHitEntry = 0x06026680;
constexpr u32 kScrollVelocity = 0x060277D4;
constexpr u32 kScrollPosition = 0x06027808;
constexpr u32 kVelocity3d = 0x0603162C;
constexpr u32 kStepAmounts = 0x06014E84;
constexpr u32 kPull = 0x06014746;
constexpr u32 kUnmarkedCount = 0x0601C3AE;
constexpr u32 kNextLock = 0x0601C2C8;
constexpr u32 kMarkerSpawn = 0x0601C788;
} // namespace callee

} // namespace p_stv::ships

// The ships' movement, the camera and the players' published positions.
namespace p_stv::ships {
constexpr u32 kShipBounds = 0x060639A0;  // 16-byte entries: x min, x max, y min, y max
constexpr u32 kCameraKind = 13;
constexpr u32 kCameraSlots = 7; // the camera lives in one of slots 0-6
namespace bounds {
constexpr u32 kEntrySize = 16;
constexpr u32 kXMin = 0, kXMax = 4, kYMin = 8, kYMax = 12;
} // namespace bounds
namespace slot {
constexpr u32 kLinked = 0x08;
constexpr u32 kExtraX = 0xA4, kExtraY = 0xA8, kExtraZ = 0xAC;
constexpr u32 kDecayStepX = 0xB0, kDecayStepY = 0xB4, kDecayStepZ = 0xB8;
} // namespace slot
} // namespace p_stv::ships

// The ship's attitude, its attached parts and its hit intake.
namespace p_stv::ships {
constexpr u32 kShipBankPatterns = 0x06063D10;      // 64 signed bytes
constexpr u32 kPartsShipPatterns = 0x06063D50; // 17 bytes
constexpr u32 kPartsPatterns = 0x06063D62;     // 8 words
constexpr u32 kPartsOffsets = 0x06063D74;      // 24 bytes a ship
constexpr u32 kCurrentShipByte = 0x060BDA27;
constexpr u32 kPlayerFlagBits = 0x06061FEC; // words by player
constexpr u32 kNormalHitBoxes = 0x0606EEDC; // longs by player
constexpr u32 kFlaggedHitBoxes = 0x0606EEE8;
constexpr u32 kDouble1High = 0x3FF00000;
namespace slot {
constexpr u32 kFlash = 0x9A;
constexpr u32 kHitWord = 0x7E;
constexpr u32 kHitFrames = 0x7F;
} // namespace slot
namespace callee {
constexpr u32 kBlockCopy = 0x060533DC;
} // namespace callee
} // namespace p_stv::ships

// The camera handler's globals and tables.
namespace p_stv::ships {
namespace camera {
constexpr u32 kTarget = 0x0608DB64;   // x, y, z longs
constexpr u32 kHalfSize = 0x0608DA90; // x, y longs
constexpr u32 kPlayerWords = 0x060BD9C2; // x, y signed words, 4 bytes a player
constexpr u32 kSpeedTable = 0x06063DD4;  // 2 rows of 17 words
constexpr u32 kSpeedRows = 0x06063E18;   // 5 longs, by mode
constexpr u32 kSpeedTableBytes = 68;
constexpr u32 kSpeedRowsBytes = 20;
// Slot fields of the camera object.
constexpr u32 kPlayers = 0x70;
constexpr u32 kHold = 0x7A;
constexpr u32 kWord5E = 0x5E;
} // namespace camera
namespace callee {
constexpr u32 kSignedDivide = 0x06053098;
constexpr u32 kIntegerPart = 0x06057B54;
constexpr u32 kDistance = 0x06014816;
} // namespace callee
} // namespace p_stv::ships

// The player control handler: its tables in the program image, the player
// variables it writes and the routines it reaches by address.
namespace p_stv::ships::control {
constexpr u32 kEntryPhases = 0x06063CF4; // seven longs, by stage
constexpr u32 kPhaseTable = 0x06019674;  // eleven signed word offsets
constexpr u32 kPhaseBase = 0x0601964E;
constexpr u32 kInputPrevious = 0x060C1AFE;
constexpr u32 kShipSpeeds = 0x06062000;  // signed words by ship
constexpr u32 kSpeedBits = 0x06061FF0;   // words by player
constexpr u32 kBombsSetting = 0x0608DBDF;
constexpr u32 kShipGraphics[2] = {0x0606EF20, 0x0606F0A0};
constexpr u32 kPartRecords = 0x060BDA4C;
constexpr u32 kPartRecordSize = 96;
constexpr u32 kPartBlockSize = 672;
constexpr u32 kBarrierPatterns = 0x06062008; // words: 4 x side + 2 x player
constexpr u32 kStageFourSplashes[2] = {0x06062E70, 0x06062E94};
constexpr u32 kStageFiveSplash = 0x06062EB8;
constexpr u32 kRingParameters = 0x06062EDC; // 32 bytes by ship - 1
constexpr u32 kRollAngles = 0x06062028;     // bytes by roll frame
constexpr u32 kDestructionScript = 0x060628EC;
constexpr u32 kDestructionFrames = 0x06062968;
constexpr u32 kEngineSound = 0x060BD9E4; // words by player
} // namespace p_stv::ships::control
namespace p_stv::ships::callee {
constexpr u32 kSurfaceTest = 0x06026D5C;
constexpr u32 kRing = 0x060278D6;
constexpr u32 kExtraDecay = 0x060151AC;
constexpr u32 kDecayAmounts = 0x06014F80;
constexpr u32 kTrackedSound = 0x0604C3DC;
constexpr u32 kStopTracked = 0x0604C4F8;
constexpr u32 kHalfDistance = 0x06014C24;
constexpr u32 kEasedVelocity = 0x06014C80;
constexpr u32 kFlightVelocity = 0x06014A9E;
constexpr u32 kLockOnWeapon = 0x0601B070;
} // namespace p_stv::ships::callee

// The lock-on weapon: web_lock_table's per-player words, its tables in the
// program image and the routines it reaches by address.
namespace p_stv::ships::lock {
constexpr u32 kMarkers = 0x060C112C; // 96 bytes an entry, 768 a player
constexpr u32 kMarkerWindow = 0x41000200;
constexpr u32 kChargeRates = 0x06063EF8;
constexpr u32 kPatterns = 0x06063F1C; // 30-byte records
constexpr u32 kVolleySounds = 0x06063F04;
constexpr u32 kRecovery = 0x06063E80;
constexpr u32 kMarkerScript = 0x060632E0;
constexpr u32 kAreaPoints = 0x060C1734;
constexpr u32 kFrameByte = 0x0608DB93;
constexpr u32 kVolleyFrameWord = 0x060BD9AA;
} // namespace p_stv::ships::lock
namespace p_stv::ships::callee {
constexpr u32 kUnsignedToDouble = 0x06053E5C;
constexpr u32 kFlatCircle = 0x0601ECA4;
constexpr u32 kLevelCircle = 0x0601ED0C;
constexpr u32 kTurnZ = 0x0601EC4C;
constexpr u32 kTurnY = 0x0601EBF0;
constexpr u32 kTurnX = 0x0601EB84;
constexpr u32 kTurnThree = 0x0601EA3C;

} // namespace p_stv::ships::callee
