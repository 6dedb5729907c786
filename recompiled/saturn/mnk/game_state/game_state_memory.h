// Game memory of the game-state dispatcher and the game flow around it (the
// play and ship words, the rank, the view selection, the stage streams and the
// stage-effect objects) and of the text, video-control, sound-request and
// disc-loading routines. Addresses are SH-2 addresses; words are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// Text cells: a character code c shows as the cell kTextCellBase + c.
constexpr u32 kTextCellBase = 0xCA00;

// VDP2 TV screen mode register and the TVMD word of vdp2_register_image.
constexpr u32 kVdp2Tvmd = 0x25F80000;
constexpr u32 kTvmdDisplay = 0x8000;

// VDP2 VRAM, colour RAM, and the graphics items put there.
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kColourRamShadow = 0x0607CDF4;    // 0x1000 bytes, right below the transfer queue
constexpr u32 kSpriteDecodeWindow = 0x060A51A4; // the upper half of the tile window
constexpr u32 kTileStep = 0x20000;
constexpr u32 kCurrentVdp2Item = 0x060C96E2; // word
namespace vdp2_item {
constexpr u32 kTag = 0;    // word: two ASCII letters
constexpr u32 kOffset = 2; // word: VRAM offset in 16-byte units
constexpr u32 kData = 4;   // long
constexpr u32 kSize = 8;
constexpr u32 kRaw = 0x4244;       // "BD"
constexpr u32 kTiles = 0x4344;     // "CD"
constexpr u32 kGraphicsF = 0x4746; // "GF"
constexpr u32 kGraphicsP = 0x4750; // "GP"
} // namespace vdp2_item

// Angle tables of the game image.
constexpr u32 kFineSineTable = 0x06050C48;         // 640 signed words
constexpr u32 kFineCosineTable = 0x06050D48;       // the sine a quarter turn on
constexpr u32 kOctantArctangentTable = 0x0606A5F0; // 256 signed bytes

// The sprite control image (first word of the second register-image block)
// and the window-control images WCTLA-WCTLD.
constexpr u32 kSpriteWindowEnable = 0x10;

// Sound: the held music's effect slot (signed byte, -1 none), the stage music
// codes, and the request table handed to the driver at the start.
constexpr u32 kMusicHandle = 0x060C544C;
constexpr u32 kStageMusicTable = 0x0606AC28;

// disc_file_table and the directory state.
constexpr u32 kStartResult = 0x060916D4;
constexpr u32 kLastReadResult = 0x060916D8;
constexpr u32 kLibraryWork = 0x060916DC;
constexpr u32 kRootRecord = 0x060925DC;
constexpr u32 kGroupRecord = 0x060925E8;
constexpr u32 kFixedRecord = 0x060925F4;
constexpr u32 kRootEntries = 0x06092600;
constexpr u32 kGroupEntries = 0x06092C00;
constexpr u32 kFixedEntries = 0x06092D80;
constexpr u32 kRootCapacity = 64;
constexpr u32 kGroupCapacity = 16;
constexpr u32 kFixedCapacity = 12;
constexpr u32 kFilesOpenAtOnce = 4;
namespace directory_record {
constexpr u32 kType = 0;
constexpr u32 kCapacity = 4;
constexpr u32 kEntries = 8;
constexpr u32 kNamed = 1; // 24-byte entries with names
} // namespace directory_record
constexpr u32 kCurrentDirectoryName = 0x060C5450;
constexpr u32 kDiscWorkNeighbour = 0x060DA03C;
constexpr u32 kDiscWorkNeighbourValue = 0x23000000;
// Game-image strings and tables of the directory routines.
constexpr u32 kRootDirectoryName = 0x0606AC74; // two bytes
constexpr u32 kFixedDirectoryName = 0x0606AC76;
constexpr u32 kDefaultGroupPath = 0x0606AC40;
constexpr u32 kFileGroupPaths = 0x06073664; // groups 1-7
constexpr u32 kLastFileGroupWithPath = 7;
// The stage start's call of the file-group routine, which times the
// directory change of stage phase 6 as combat work.
constexpr u32 kStageStartGroupReturn = 0x06014C9E;

// Disc file library codes this layer acts on.
namespace disc_code {
constexpr u32 kNoDisc = u32(-2);
constexpr u32 kTrayOpened = u32(-23);
constexpr u32 kNotFound = u32(-9);
constexpr u32 kTransient16 = u32(-16);
constexpr u32 kTransient18 = u32(-18);
constexpr u32 kTransient20 = u32(-20);
} // namespace disc_code
constexpr u32 kDrivePaused = 1;
constexpr u32 kDriveStateTries = 10000;
constexpr u32 kSeekPause = 3; // position type of Seek Disc: the pause position
constexpr u32 kFileAttempts = 3;

// stream_state and its neighbouring words.
constexpr u32 kCh0Handle = 0x060C54D0;
constexpr u32 kCh1Handle = 0x060C54D4;
constexpr u32 kCh1Phase = 0x060C54D8;
constexpr u32 kCh0Phase = 0x060C54DC;
constexpr u32 kCh0Unit = 0x060C54E0;
constexpr u32 kCh1Sector = 0x060C54E4;
constexpr u32 kCh0Rewind = 0x060C54E8;
constexpr u32 kCh1Open = 0x060C54EC;
constexpr u32 kCh1Request = 0x060C54F0;
constexpr u32 kCh1Write = 0x060C54F4;
constexpr u32 kCh0FileName = 0x060C54F8;
constexpr u32 kCh1FileName = 0x060C54FC;
constexpr u32 kCh0UnitCount = 0x060C5500;
constexpr u32 kCh0UnitSectors = 0x060C5504;
constexpr u32 kStreamResult = 0x060C5508;
constexpr u32 kStreamTransferState = 0x060C550C;
constexpr u32 kStreamBytes = 0x060C5510;
constexpr u32 kStreamPollChannel = 0x060C5514;
constexpr u32 kCh0Destination = 0x060C5518;
constexpr u32 kCh0Write = 0x060C551C;
constexpr u32 kStallLast = 0x06073698;
constexpr u32 kStallCount = 0x0607369C;
constexpr u32 kCh1FileTable = 0x060736A0; // 8 name addresses; entry 7 the fixed file
constexpr u32 kCh1FixedEntry = 7;
constexpr u32 kCh1WindowSectors = 16;
constexpr u32 kStreamIdle = 0xFF;
constexpr u32 kPollWait = 0x80;
constexpr u32 kPollFailed = 3;
constexpr u32 kReadingAhead = 2; // transfer state of a read-ahead
constexpr u32 kSectorBytes = 0x800;
// An open-file record of the disc file library.
namespace open_file {
constexpr u32 kInUse = 0;
} // namespace open_file
// Loader objects live in slots 7-13 of object_table.
constexpr u32 kLoaderFirstSlot = 7;
constexpr u32 kLoaderSlots = 7;
constexpr u32 kCh1LoaderKind = 2;
namespace loader_slot {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kScratch0 = 0x90;
constexpr u32 kScratch1 = 0x91;
} // namespace loader_slot

// Fixed file loads.
constexpr u32 kScreenProgramName = 0x0606AE10;
constexpr u32 kScreenProgramAddress = 0x06068E5C; // long
constexpr u32 kScreenProgramGroup = 7;

// Routines of the program that these routines call, by their SH-2 entries.
namespace gs_entry {
constexpr u32 kFormatPrint = 0x06057490;
constexpr u32 kStringCompare = 0x060569D0;
constexpr u32 kStringCopy = 0x06056A34;
constexpr u32 kDmaPrepare = 0x060621CC;
constexpr u32 kDmaCopy = 0x0606220E;
constexpr u32 kDmaStatus = 0x0606232E;
constexpr u32 kSpriteWindowScreens = 0x06060FB0;
constexpr u32 kSoundStop = 0x0604FD5C;
constexpr u32 kSoundLevel = 0x06050608;
constexpr u32 kSoundPause = 0x06050540;
constexpr u32 kSoundResume = 0x06050594;
constexpr u32 kSoundSetup = 0x0604F314;
constexpr u32 kDiscStart = 0x06062440;
constexpr u32 kReadDirectory = 0x06062528;
constexpr u32 kSetDirectory = 0x060625B4;
constexpr u32 kFindFile = 0x060625F8;
constexpr u32 kOpenFile = 0x06062796;
constexpr u32 kCloseFile = 0x06062840;
constexpr u32 kSeekFile = 0x0606285E;
constexpr u32 kLoadFileById = 0x06062AC6;
constexpr u32 kRequestTransfer = 0x06062C66;
constexpr u32 kReadAhead = 0x06062D44;
constexpr u32 kStopTransfer = 0x06062E18;
constexpr u32 kFileStatus = 0x06062E70;
constexpr u32 kTransferServer = 0x06062EFC;
constexpr u32 kDriveStatus = 0x06063C54;
constexpr u32 kInitCdSystem = 0x06063E02;
constexpr u32 kSeekDisc = 0x06063FEA;
constexpr u32 kCh0Step = 0x06012F2E;
constexpr u32 kCh1Start = 0x0601311C;
constexpr u32 kCh1Step = 0x0601342C;
constexpr u32 kCh1Loader = 0x060135C4;
constexpr u32 kStageDataStart = 0x0601360E;
constexpr u32 kStageDataLoader = 0x060136B0;
} // namespace gs_entry

} // namespace p_mnk

namespace p_mnk::flow {

// player_block.
constexpr u32 kShipWord = 0x060C5526;    // word
constexpr u32 kJoinBits = 0x060C552A;    // word
constexpr u32 kInputSourceMode = 0x060C9678; // byte, player 1

namespace play_flag {
constexpr u32 kOver = 0x0001;
constexpr u32 kCleared = 0x0002;
constexpr u32 kDemoAlone = 0x0020;
constexpr u32 kStageRunning = 0x0040;
constexpr u32 kDemo = 0x0080;
constexpr u32 kFastLatched = 0x1000;
constexpr u32 kSingleStage = 0x4000;
constexpr u32 kNoPause = 0x8000;
constexpr u32 kKeptAtStageStart = 0x4880;
} // namespace play_flag
namespace ship_flag {
constexpr u32 kRanked = 0x000C;
constexpr u32 kRanked1 = 0x0004;
constexpr u32 kOut1 = 0x0010;
constexpr u32 kOut2 = 0x0020;
constexpr u32 kOneOut = 0x0040;
constexpr u32 kGameOver = 0x0080;
constexpr u32 kCountdown = 0x0400;
constexpr u32 kJoined1 = 0x1000;
constexpr u32 kJoined2 = 0x2000;
} // namespace ship_flag

// game_state_block.
constexpr u32 kRankBase = 0x0609011C;
constexpr u32 kRankTimeFrames = 0x0609012C;
constexpr u32 kRankWeapon = 0x06090130;
constexpr u32 kAreaCode = 0x06090134;
constexpr u32 kFastForwardMask = 0x0609017A;   // word +22 of player 1's control settings
constexpr u32 kSingleStageChoice = 0x060916CC; // ship, stage, difficulty bytes
constexpr u32 kViewSelect = 0x060900FC;
constexpr u32 kControlSettingsSize = 30;
namespace control {
constexpr u32 kViewFirst = 10;
constexpr u32 kViewSecond = 12;
constexpr u32 kViewControl = 28;
constexpr u32 kAxisView = 4;
} // namespace control
constexpr u32 kAnalogDevice = 2;
constexpr u32 kAxisByte = 6; // of a peripheral record

// Pad words.
constexpr u32 kPressed1 = 0x06073536;
constexpr u32 kHeld2 = 0x0607353E;
constexpr u32 kPressed2 = 0x06073540;
constexpr u32 kStart = 0x0800;

// Game-image tables.
constexpr u32 kStageRankTables = 0x0606AE7F; // area 1; areas 2, 4, 12 every 0x30
constexpr u32 kLoopRankTables = 0x0606AF3F;  // area 1; areas 2, 4, 12 every 0x10
constexpr u32 kWeaponRankTable = 0x0606AF7F;
constexpr u32 kStageClearBonusTable = 0x0606AF85;
constexpr u32 kDemoShips = 0x0606AF8B;      // two bytes per stage index
constexpr u32 kDemoStageLists = 0x0606AF99; // two lists of 10 bytes
constexpr u32 kViewTableFirst = 0x0606AFB0;
constexpr u32 kViewTableSecond = 0x0606AFBC;
constexpr u32 kGameOverLayout = 0x0606AFC8;
constexpr u32 kStageBankTable = 0x0606AFD8;
constexpr u32 kStagePhaseTable = 0x06069A45;
constexpr u32 kBossFlashTables = 0x0606AFE0;
constexpr u32 kEndFlashTables = 0x0606AFFE;
constexpr u32 kWhiteColour = 0x0607580A;

// Colour-offset images of vdp2_register_image.
constexpr u32 kNbg3Offset = 0x0008;
constexpr u32 kColourOffsetsChanged = 0x04;

// Slot fields of the stage-effect objects.
namespace effect_slot {
constexpr u32 kOffsetA = 0x70;
constexpr u32 kOffsetB = 0x7A;
constexpr u32 kTimer = 0x7A;
constexpr u32 kHold = 0x80;
} // namespace effect_slot
constexpr u32 kFlashKind = 8;
constexpr u32 kStageClearKind = 14;

// Stage streams.
constexpr u32 kStageStreamDestination = 0x060C5520;
constexpr u32 kStageStreamNames = 0x060736C0;
constexpr u32 kBackgroundLoaderKind = 2;
constexpr u32 kBackgroundDone = 16;

// Routines of the program these routines reach by their SH-2 entries.
namespace via {
constexpr u32 kFrameWait = 0x0606116E;
constexpr u32 kPeripheralRead = 0x06061530;
constexpr u32 kSoftResetCheck = 0x0602231C;
constexpr u32 kInputSourcesStart = 0x0602200E;
constexpr u32 kInputSourcesStep = 0x0602210C;
constexpr u32 kStatusUpdate = 0x0602294A;
constexpr u32 kColourOffset = 0x06060E0C;
constexpr u32 kColourFade = 0x06060CB8;
constexpr u32 kTvMode = 0x0605D4C0;
constexpr u32 kColourRamMode = 0x0605D1A2;
constexpr u32 kPrepareShip = 0x0601B958;
constexpr u32 kVdp1Init = 0x0605BBB4;
constexpr u32 kVdp1TvMode = 0x0605BDA2;
constexpr u32 kEraseWindow = 0x0605BAC2;
constexpr u32 kEraseColour = 0x0605BDB0;
constexpr u32 kFrameChange = 0x0605BDA8;
constexpr u32 kPrintCredits = 0x0602278C;
constexpr u32 kPrintRecord = 0x06022D54;
constexpr u32 kOpenList = 0x0605C054;
constexpr u32 kClipping = 0x0605C29C;
constexpr u32 kLocalOrigin = 0x0605C260;
constexpr u32 kNormalSprite = 0x0605C4C4;
constexpr u32 kCloseList = 0x0605C0FC;
constexpr u32 kSoundFrameHook = 0x0604F6DE;
constexpr u32 kStatusMessage = 0x06022B4A;
constexpr u32 kDemoCaption = 0x06022C34;
constexpr u32 kStopAllSound = 0x0604FEFC;
constexpr u32 kPriority = 0x0605E920;
constexpr u32 kClearCharacters = 0x0605BF32;
constexpr u32 kScrollScreen = 0x0605EFC4;
constexpr u32 kBackScreen = 0x06061060;
constexpr u32 kRemainder = 0x060566F0;
constexpr u32 kClearShots = 0x060176E0;
constexpr u32 kResetHitLists = 0x060277BC;
constexpr u32 kSelectBank = 0x0604F438;
constexpr u32 kClearLockLists = 0x060211A0;
constexpr u32 kEnemyCounts = 0x0602A6F2;
constexpr u32 kClearFlashWords = 0x060225C4;
constexpr u32 kRecordedInput = 0x06021F52;
constexpr u32 kMultiplyDouble = 0x0605729C;
constexpr u32 kDoubleToInt = 0x06057118;
constexpr u32 kAbs = 0x06056D1C;
constexpr u32 kSwapHitLists = 0x060277D0;
constexpr u32 kDrainSoundQueue = 0x0604F668;
constexpr u32 kUnsignedDivide = 0x06056648;
constexpr u32 kUnsignedRemainder = 0x060567B8;
constexpr u32 kClearShotCounter = 0x0601BA38;
constexpr u32 kSoundRequest = 0x060505D0;
constexpr u32 kMoveToward = 0x0602ADC0;
constexpr u32 kFindFile = 0x060625F8;
constexpr u32 kStopTransfer = 0x06062E18;
constexpr u32 kCloseFile = 0x06062840;
constexpr u32 kOpenFile = 0x06062796;
constexpr u32 kSectorInfo = 0x0606325E;
constexpr u32 kSetTransferMode = 0x0606309A;
constexpr u32 kSetReadUnit = 0x0606316A;
constexpr u32 kSetHandleParameter = 0x06063032;
constexpr u32 kReadAmount = 0x06062AB8;
constexpr u32 kSeekFile = 0x0606285E;
constexpr u32 kLinkedEntryRunner = 0x06024D34;
constexpr u32 kCamera = 0x0601D4AC;
constexpr u32 kKind9Spawner = 0x06017B78;
} // namespace via

// Sound mailbox.
constexpr u32 kMailboxFlag = 0x25A004E0;
constexpr u32 kMailboxCommands = 0x25A00700;

} // namespace p_mnk::flow
