// Game memory of the main loop, the object table and the front-end screens
// (modes 1, 2, 3 and 9 to 13), the save and record keeping and the ranking
// camera, and the entries of the routines they call. SH-2 addresses;
// multi-byte values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The main loop's table: entry m - 1 is the displacement of mode m's case body
// from kModeSwitchBase.
constexpr u32 kModeTable = 0x06007AD8;
constexpr u32 kModeSwitchBase = 0x06007AB8;

constexpr u32 kShipWord = 0x060C5526;    // bit 2 / bit 3: a place taken by player 0 / 1
constexpr u32 kBlankCell = 0x0A00;

// Longs of game_state_block.
constexpr u32 kAreaCode = 0x06090134;

// Start-up.
constexpr u32 kSmpcStatusPointer = 0x060900B4;
constexpr u32 kPeripheralData = 0x0608FFE4;
constexpr u32 kPeripheralDataSize = 128;
constexpr u32 kScuIst = 0x25FE00A4;
constexpr u32 kSmpcSf = 0x20100063;
constexpr u32 kSmpcComreg = 0x2010001F;
constexpr u32 kSmpcResetEnable = 0x19;

// Mode 1 and mode 3 screens.
constexpr u32 kMode1Timer = 0x06094F60;
constexpr u32 kMode3Timer = 0x06094F64;
constexpr u32 kVdp2RegisterBlock = 0x060D85F4; // the image from +0x28: CHCTLA to MPOPRB
constexpr u32 kVdp2RegisterBlockSize = 72;

// Title screen.
constexpr u32 kTitleChoice = 0x06094F68; // signed byte
constexpr u32 kTitleCountdown = 0x06094F6C;
constexpr u32 kTitleCodeDone = 0x06094F70;
constexpr u32 kTitleCodeMatch = 0x06094F74;
constexpr u32 kTitleMenuTimer = 0x06094F7C;
constexpr u32 kTitlePoint = 0x06094F80; // two halfwords x, y
constexpr u32 kTitleMenuOpen = 0x06094F84;
constexpr u32 kTitleItem2Loaded = 0x06094F88;
constexpr u32 kTitleItem3Loaded = 0x06094F8C;
constexpr u32 kInputSourceMode = 0x060C9678;
constexpr u32 kZoomControlImage = 0x060D8664;

// Test menu.
constexpr u32 kTestMenuLimits = 0x06069A3C;
constexpr u32 kTestMenuCursorCell = 0x25E5E38E; // + item x 0x100
constexpr u32 kTestMenuValueCell = 0x25E5E428;  // + item x 0x100
constexpr u32 kTestMenuLabelCell = 0x25E5E392;  // + item x 0x100
constexpr u32 kCursorMark = 0xCA3E;
constexpr u32 kCursorErased = 0xCA00;
constexpr u32 kCdPlayRecord = 0x06094F90;
constexpr u32 kCdSeekRecord = 0x06094FA4;
constexpr u32 kRecordIndexByte = 0x060901A3;
constexpr u32 kLastCharacterAddress = 0x060B59BC;

// The backup library: the BIOS cell holding its function table, the slots of
// that table, and the status records of bup_work.
constexpr u32 kBupTableCell = 0x06000354;
namespace bup_slot {
constexpr u32 kStat = 12;
constexpr u32 kWrite = 16;
constexpr u32 kRead = 20;
constexpr u32 kSetDate = 40;
} // namespace bup_slot
constexpr u32 kBupStatus = 0x06094EBC; // 2 records of 24 bytes
constexpr u32 kBupStatusSize = 24;
constexpr u32 kStatusFreeSize = 12; // unsigned long in a status record
constexpr u32 kStatusFreeBlocks = 16;
constexpr u32 kBupDeviceCount = 0x06094F18;
constexpr u32 kBupChosenDevice = 0x06094F1C; // 0 or 1; 2 when no device gave a usable file

// Play records: 16 bytes per player; the initials at +10.
constexpr u32 kPlayRecords = 0x06094F3C;

// Shared by the ranking screens (mode 9): signed long, 0 while open.
constexpr u32 kRankingCountdown = 0x06095114;

// Routines of the program that these routines call, by their SH-2 entries.
namespace entry {
constexpr u32 kPeripheralRead = 0x06061530;
constexpr u32 kSoftResetCheck = 0x0602231C;
constexpr u32 kGameStateDispatcher = 0x06013FC8;
constexpr u32 kOverlayLoader = 0x06012690;
constexpr u32 kMode9 = 0x0600BF06;
constexpr u32 kMode11 = 0x0600A2B2;
constexpr u32 kMode12And13 = 0x0600B516;
constexpr u32 kMode16 = 0x06051148;
constexpr u32 kMode17 = 0x060548D6;
constexpr u32 kStgMode4 = 0x060E210C;
constexpr u32 kStgMode5 = 0x060E0298;
constexpr u32 kStgMode8 = 0x060E7C88;
constexpr u32 kStgMode15 = 0x060E3B1C;
constexpr u32 kApplyOptions = 0x06006284;
constexpr u32 kSoundFrameHook = 0x0604F6DE;
constexpr u32 kSoundFlush = 0x0604F5DC;
constexpr u32 kReleaseChildren = 0x0601788A;
constexpr u32 kClearTextLayer = 0x06022698;
constexpr u32 kTvMode = 0x0605D4C0;
constexpr u32 kPrintString = 0x06011418;
constexpr u32 kPrintFormat = 0x060116BE;
constexpr u32 kCopyCells = 0x06053D84;
constexpr u32 kFillCells = 0x0603AC5C;
constexpr u32 kSoundRequest = 0x060120EC;
constexpr u32 kVdp2Init = 0x0605CA7C;
constexpr u32 kColourRamMode = 0x0605D1A2;
constexpr u32 kSetColourOffset = 0x06060E0C;
constexpr u32 kStartFade = 0x06060CB8;
constexpr u32 kVramConfig = 0x0605EB50;
constexpr u32 kByteCopy = 0x06056998;
constexpr u32 kCyclePatterns = 0x0605F908;
constexpr u32 kLoadGraphicsSet = 0x0600DEFE;
constexpr u32 kScreenConfig = 0x0605EFC4;
constexpr u32 kPriority = 0x0605E920;
constexpr u32 kBackScreen = 0x06061060;
constexpr u32 kVdp1FrameChange = 0x0605BDA8;
constexpr u32 kClearPlayerRecords = 0x0600637A;
constexpr u32 kFillCellRun = 0x0601145A;
constexpr u32 kLoadGraphicsIndex = 0x0600DA86;
constexpr u32 kVdp2SubReset = 0x06011042;
constexpr u32 kRotationSetup = 0x0605FA48;
constexpr u32 kLoadFile = 0x060121FC;
constexpr u32 kStreamItem = 0x06011822;
constexpr u32 kDisplayOn = 0x0601168A;
constexpr u32 kScreenPassCount = 0x06006EA2;
constexpr u32 kFixedMultiply = 0x0605B2CC;
constexpr u32 kMusicCommand = 0x06012072;
constexpr u32 kScrollOpen = 0x0605CC18;
constexpr u32 kScrollPosition = 0x0605CC70;
constexpr u32 kScrollClose = 0x0605CC2C;
} // namespace entry

} // namespace p_mnk

namespace p_mnk {

constexpr u32 kSelectItemTable = 0x06069D04;  // five pairs of item words, entry language at +2
constexpr u32 kPad1Pressed = kPadState + pad_word::kPressed;
constexpr u32 kPad1Repeat = kPadState + pad_word::kRepeat;
constexpr u32 kPad2Pressed = kPadState + kPadStateSize + pad_word::kPressed;
constexpr u32 kPad2Repeat = kPadState + kPadStateSize + pad_word::kRepeat;
constexpr u32 kBlack = 0xFFFFFF01; // colour offset -255

// line_scroll_table: 28 records of (horizontal, vertical, increment), 16.16.
constexpr u32 kLineScrollTable = 0x06094FAC;
constexpr u32 kLineScrollRecords = 28;
constexpr u32 kLineScrollRecordSize = 12;
constexpr u32 kPlayerBandStart = 0x0606A034;
constexpr u32 kPlayerBandCount = 0x0606A03C;
constexpr u32 kShipBlockSource = 0x0606A068;
constexpr u32 kShipBlockTarget = 0x0606A074;
constexpr u32 kNbg1FirstPlane = 0x06069EF8;
constexpr u32 kNbg3FirstPlane = 0x06069F84;

// frontend_state.
constexpr u32 kBandScroll = 0x060950FC;
constexpr u32 kBandSpeed = 0x06095100;
constexpr u32 kSlidePhase = 0x06095104;   // byte
constexpr u32 kStampDisplay = 0x06095105; // byte
constexpr u32 kSlidePosition = 0x06095108;
constexpr u32 kSlideSpeed = 0x0609510C;
constexpr u32 kEntryIdleFrames = 0x06095110;
constexpr u32 kEntryCursor = 0x06095118; // per player 8 bytes: position, char_index
constexpr u32 kTablePlane = 0x06095128;
constexpr u32 kEntryFieldAddress = 0x0609512C; // long per player
constexpr u32 kEntryDoneMask = 0x06095134;     // halfword
constexpr u32 kEntryName = 0x06095136;         // 3 bytes per player, 4 apart

// Ship selection object slots and their fields.
constexpr u32 kCarouselSlot = 14; // + player
constexpr u32 kPictureSlot = 16;  // + player
namespace select_slot {
constexpr u32 kActive = 0x00;
constexpr u32 kPhase = 0x02;
constexpr u32 kRecord = 0x10; // the slot's own sprite_record
constexpr u32 kCentre = 0x34; // x, y, z; the picture change keeps its progress in x
constexpr u32 kStep = 0x40;   // the picture change's progress step
constexpr u32 kAngle = 0x5C;  // carousel_angle
constexpr u32 kPlayer = 0x70; // select_player
constexpr u32 kShownShip = 0x72;
constexpr u32 kNextShip = 0x74;
constexpr u32 kBlinkCounter = 0x7A;
constexpr u32 kRecordRun = 0xBC;
} // namespace select_slot

// Name entry.
constexpr u32 kEntryCharset = 0x0606A4C4;
constexpr u32 kEntryPlayerMasks = 0x0606A4F0;
constexpr u32 kScreenBlockTable = 0x06073608;

// Routines of other parts of the program, by their entries.
namespace entry {
constexpr u32 kIntToFixed = 0x0605B2F4;
constexpr u32 kWordCopy = 0x0605D17E;
constexpr u32 kBlockCells = 0x06011498;
constexpr u32 kRemainder = 0x060566F0;
constexpr u32 kMusicStart = 0x06011FF4;
constexpr u32 kPadRepeat = 0x060154E6;
constexpr u32 kDisplayOff = 0x060116A8;
constexpr u32 kDirectoryReady = 0x060121E6;
constexpr u32 kClearRecordPools = 0x060176E0;
constexpr u32 kVdp1Setup = 0x0605BBB4;
constexpr u32 kVdp1TvMode = 0x0605BDA2;
constexpr u32 kEraseWindow = 0x0605BAC2;
constexpr u32 kEraseColour = 0x0605BDB0;
constexpr u32 kSpriteShadow = 0x0605E598;
constexpr u32 kEmptyParts = 0x0600DF0C;
constexpr u32 kOpenCommandList = 0x0605C054;
constexpr u32 kSystemClip = 0x0605C29C;
constexpr u32 kLocalCoordinates = 0x0605C260;
constexpr u32 kRenderDisplayList = 0x060107F4;
constexpr u32 kCloseCommandList = 0x0605C0FC;
constexpr u32 kGraphicsSet = 0x0600DDDC;
constexpr u32 kResetLinkedEntries = 0x060252AC;
constexpr u32 kPrintCredits = 0x0602278C;
constexpr u32 kLoadFileGroup = 0x0601250E;
constexpr u32 kLoadFixedFiles = 0x06012D24;
constexpr u32 kJoin = 0x06014DE6;
constexpr u32 kShipStep = 0x0601B100;
constexpr u32 kShipNormalise = 0x0601B096;
constexpr u32 kReserveRecords = 0x060177E4;
constexpr u32 kEasedTurn = 0x0602B3C8;
constexpr u32 kPartOffset = 0x0603518C;
constexpr u32 kDrawAttached = 0x0600ED8C;
constexpr u32 kDrawAt = 0x0600E89C;
constexpr u32 kFillLongs = 0x06011666;
constexpr u32 kScoreDigits = 0x06022DBE;
constexpr u32 kScoreLarge = 0x06022FD4;
constexpr u32 kPlacePicture = 0x060231E0;
} // namespace entry

} // namespace p_mnk

namespace p_mnk {

constexpr u32 kRankingNextMode = 0x0609513E; // byte
constexpr u32 kRankingCamera = 0x06095140;
constexpr u32 kRankingItemTable = 0x0606A4BC; // words, by the screen value
constexpr u32 kRankingMusic = 0x806B;
constexpr u32 kRankingShip = 0x0070;
constexpr u32 kRankingTimeOut = 720;

// The fields of ranking_camera that its handler uses (the object-slot layout).
namespace ranking_camera {
constexpr u32 kPhase = 6;  // signed word
constexpr u32 kX = 36;     // 16.16 position x, y, z
constexpr u32 kVx = 48;    // 16.16 velocity x, y, z
constexpr u32 kTimer = 84; // word, in calls
} // namespace ranking_camera

// The camera's path in the program image: three 16.16 longs per point.
constexpr u32 kCameraStart = 0x0606A0E0;
constexpr u32 kCameraPointA = 0x0606A0EC;
constexpr u32 kCameraPointB = 0x0606A0F8;
constexpr u32 kCameraYLimit = 0x0606A108;

// NBG1's coordinate increments in the VDP2 register image.
constexpr u32 kNbg1YIncrement = 0x060D863C + 28;

namespace entry {
constexpr u32 kRankingCameraStep = 0x0600BCDC;
constexpr u32 kRankingSetUp = 0x0600B2CC;
constexpr u32 kDrawRankingTable = 0x0600BC36;
constexpr u32 kNbg0Motion = 0x0600B1D6;
constexpr u32 kPlayMusic = 0x06012004;
constexpr u32 kFillCellRows = 0x060114DA;
constexpr u32 kItemTransfer = 0x06011A3E;
constexpr u32 kCaption = 0x06022C34;
constexpr u32 kHalfDistance = 0x06016BD4;
constexpr u32 kFlyToward = 0x06016C30;
constexpr u32 kFixedDivide = 0x0605B2E0;
constexpr u32 kUnsignedToDouble = 0x0605740C;
constexpr u32 kDoubleMultiply = 0x0605729C;
constexpr u32 kDoubleToInt = 0x06057118;
} // namespace entry

} // namespace p_mnk

namespace p_mnk::saves {

// BIOS cells of the backup library.
constexpr u32 kBupInitCell = 0x06000358; // address of BUP_Init
constexpr u32 kBupLibraryArea = 0x060DC000;
constexpr u32 kBupLibraryWork = 0x06092EB0;

// bup_work.
constexpr u32 kBupConfig = 0x06094EB0;     // 3 entries of 4 bytes, a device word first
constexpr u32 kBupWriteEntry = 0x06094EEC; // 36-byte directory entry
constexpr u32 kBupResults = 0x06094F20;    // 2 longs, one per device
constexpr u32 kMessageScreenFirstUse = 0x06094F28;
namespace write_entry {
constexpr u32 kName = 0;     // 12 bytes
constexpr u32 kComment = 12; // 11 bytes
constexpr u32 kLanguage = 23;
constexpr u32 kDate = 24; // minutes since 1980; 0 asks for the stamp
constexpr u32 kDataSize = 28;
} // namespace write_entry

// Answers of the backup library as the game uses them.
constexpr u32 kBupNoDevice = 1;
constexpr u32 kBupUnusable = 2;
constexpr u32 kBupDamaged = 8;

// The saved blocks, each followed by its checksum long.
constexpr u32 kSettingsLength = 0x628;
constexpr u32 kSettingsChecksum = 0x060907C8;
constexpr u32 kSettingsFileSize = 0x62C;
constexpr u32 kScoresLength = 0xF04;
constexpr u32 kScoresChecksum = 0x060916D0;
constexpr u32 kScoresFileSize = 0xF08;
constexpr u32 kBothFilesSize = 0x1534;
// Names and comments of the two files in the game image.
constexpr u32 kSettingsFileName = 0x060693B8;
constexpr u32 kSettingsComment = 0x060693C4;
constexpr u32 kScoresFileName = 0x060693CF;
constexpr u32 kScoresComment = 0x060693DB;

// save_enable_flags.
constexpr u32 kSaveEnableSettings = 0x06090161;
constexpr u32 kSaveEnableScores = 0x06090162;

// Fields of settings_save.
constexpr u32 kPlayTimeCounts = 0x060901A8;   // 16 words
constexpr u32 kStartHourCounts = 0x060901C8;  // 24 words
constexpr u32 kEndStageCounts = 0x060901F8;   // 2 x 6 words
constexpr u32 kStartStageCounts = 0x06090210; // 2 x 6 words
constexpr u32 kTopTenTableSize = 160;
constexpr u32 kTopTenEntries = 10;
constexpr u32 kEventCounts = 0x06090728;     // 3 words
constexpr u32 kStageProgress = 0x060907B3;
constexpr u32 kShipClearFlags = 0x060907B4;
constexpr u32 kScoreTotal = 0x060907B8;
constexpr u32 kCreationDay = 0x060907BC;
// Fields of scores_save.
constexpr u32 kStageGroupSize = 0x1E0;
constexpr u32 kStageTableSize = 80;
constexpr u32 kStageEntries = 5;
constexpr u32 kStageLimit = 0x060916CF;

// Play records: 16 bytes per player, also the entry format of both tables.
constexpr u32 kRecordSize = 16;
namespace record {
constexpr u32 kFlags = 0;
constexpr u32 kStage = 1;
constexpr u32 kHour = 2;
constexpr u32 kMinute = 3;
constexpr u32 kScore = 4;
constexpr u32 kPlayTime = 8;
constexpr u32 kInitials = 10; // 3 bytes
constexpr u32 kYear = 13;
constexpr u32 kMonth = 14;
constexpr u32 kDay = 15;
} // namespace record
constexpr u32 kStartStamps = 0x06094F2C; // long per player
constexpr u32 kEndStamps = 0x06094F34;
constexpr u32 kEntryPositions = 0x06094F5D; // byte per player, 0xFF none

// Clock cells of the SMPC library.
namespace clock {
constexpr u32 kSecond = 0, kMinute = 1, kHour = 2, kDay = 3, kMonth = 4, kYearLow = 5, kYearHigh = 6;
}

// Game state the records read.
constexpr u32 kStageStateByte = 0x06090113;
constexpr u32 kStageNumberByte = 0x06090117;
constexpr u32 kTopScore = 0x060C55BC;

// Working variables the play set-up fills from the option bytes.
constexpr u32 kStartingLives = 0x0609013C;
constexpr u32 kOptionValue = 0x06090140;
constexpr u32 kPlayFlagB = 0x060C5B20;
constexpr u32 kPlayFlagD = 0x06090158;

// Game-image tables.
constexpr u32 kDefaultTopTen = 0x06068F10;      // 10 records
constexpr u32 kDefaultStageTables = 0x06068FB0; // 6 x 5 records
constexpr u32 kDefaultOptionBits = 0x060691D0;  // 8 bytes
constexpr u32 kStageInitials = 0x060691D8;      // 8 x 20 bytes
constexpr u32 kTopTenInitials = 0x06069278;     // 8 x 40 bytes
constexpr u32 kMonthTable = 0x060693E6;         // 16 bytes
constexpr u32 kPlayTimeThresholds = 0x06069190; // 16 longs
constexpr u32 kUnlockTable = 0x06068E8C;        // 12-byte entries

// The SMPC handshake of the reset button.
constexpr u32 kResEnab = 0x19;
constexpr u32 kResDisa = 0x1A;

constexpr u32 kModeDemonstration = 14;
constexpr u32 kModeStagePlay = 7;
constexpr u32 kModeTopTenEntry = 12;
constexpr u32 kModeStageEntry = 13;

} // namespace p_mnk::saves
