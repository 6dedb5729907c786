// Game memory of the main loop, the object table and the front-end screens
// (modes 1, 2, 3 and 10), and the entries of the routines they call. SH-2
// addresses; multi-byte values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The main loop's table: entry m - 1 is the displacement of mode m's case body
// from kModeSwitchBase.
constexpr u32 kModeTable = 0x06007AD8;
constexpr u32 kModeSwitchBase = 0x06007AB8;

constexpr u32 kPlayerFlags = 0x060C5524; // halfword of player_block
constexpr u32 kShipWord = 0x060C5526;    // bit 2 / bit 3: a place taken by player 0 / 1
constexpr u32 kPlayerFlagWord = 0x060C5528;
constexpr u32 kShipBytes = 0x060C5576; // byte per player
constexpr u32 kBlankCell = 0x0A00;

// Longs of game_state_block.
constexpr u32 kAreaCode = 0x06090134;
constexpr u32 kPlayFlag = 0x06090154;
constexpr u32 kTestMenuStart = 0x0609015C;
constexpr u32 kCreditCount = 0x06090160;   // byte; 0xFF unlimited
constexpr u32 kSpecialSwitch = 0x060901A4; // byte
constexpr u32 kCreditSetting = 0x060901A6; // halfword, 0-9

// Start-up.
constexpr u32 kBiosChangeClockCell = 0x06000320;
constexpr u32 kBiosChangeScuMaskCell = 0x06000344;
constexpr u32 kSmpcStatusReady = 0x060D9BA4;
constexpr u32 kSmpcStatusRecord = 0x060D9B98;
constexpr u32 kSmpcStatusPointer = 0x060900B4;
constexpr u32 kPeripheralData = 0x0608FFE4;
constexpr u32 kPeripheralDataSize = 128;
constexpr u32 kStartTimeStamp = 0x060900BC;
constexpr u32 kSmpcClockReading = 0x060D9B94;
constexpr u32 kScuIst = 0x25FE00A4;
constexpr u32 kSmpcSf = 0x20100063;
constexpr u32 kSmpcComreg = 0x2010001F;
constexpr u32 kSmpcResetEnable = 0x19;

// Mode 1 and mode 3 screens.
constexpr u32 kMode1Timer = 0x06094F60;
constexpr u32 kMode3Timer = 0x06094F64;
constexpr u32 kScreenPassCounts = 0x0609014C;
constexpr u32 kColourOffsetShown = 0x060757F8;
constexpr u32 kColourOffsetDark = 0x060757FE;
constexpr u32 kColourOffsetDimmed = 0x06075804;
constexpr u32 kVdp2RegisterBlock = 0x060D85F4; // the image from +0x28: CHCTLA to MPOPRB
constexpr u32 kVdp2RegisterBlockSize = 72;
constexpr u32 kTitleTextPlane = 0x25E72000;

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
constexpr u32 kScreenTimer = 0x0608FFBC; // signed long
constexpr u32 kRecordMenuByte = 0x060907B1; // bit 7: the menu has items 0-2 only
constexpr u32 kCodeSoundOption = 0x06090148;
constexpr u32 kInputSourceMode = 0x060C9678;
constexpr u32 kZoomControlImage = 0x060D8664;
constexpr u32 kMenuCellMap = 0x002F8F00;

// Test menu.
constexpr u32 kTestMenuValues = 0x060735D0; // bytes, items 0-7
constexpr u32 kTestMenuLimits = 0x06069A3C;
constexpr u32 kTestMenuCursorCell = 0x25E5E38E; // + item x 0x100
constexpr u32 kTestMenuValueCell = 0x25E5E428;  // + item x 0x100
constexpr u32 kTestMenuLabelCell = 0x25E5E392;  // + item x 0x100
constexpr u32 kCursorMark = 0xCA3E;
constexpr u32 kCursorErased = 0xCA00;
constexpr u32 kCdPlayRecord = 0x06094F90;
constexpr u32 kCdSeekRecord = 0x06094FA4;
constexpr u32 kRecordIndexByte = 0x060901A3;
constexpr u32 kRecordIndexLong = 0x060901A0;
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
