// Game memory of the status display and the stage backgrounds: the background
// entry table, its attribute page pool, the background controller's globals
// and its slot fields.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// linked_entry_table: one entry per background layer.
inline constexpr u32 linked_entry(u32 index) {
    return kLinkedEntryTable + index * kLinkedEntrySize;
}

namespace entry {
constexpr u32 kFlags = 0x00; // 0 = free; bits below
constexpr u32 kId = 0x02;    // also the layer's VDP2 screen selector
constexpr u32 kMapWidth = 0x04;
constexpr u32 kMapHeight = 0x06;
constexpr u32 kRingWidth = 0x08;
constexpr u32 kRingHeight = 0x0A;
constexpr u32 kScrollX = 0x0C;
constexpr u32 kScrollY = 0x10;
constexpr u32 kDepth = 0x14;
constexpr u32 kPosX = 0x18;
constexpr u32 kPosY = 0x1C;
constexpr u32 kPosZ = 0x20;
constexpr u32 kPrevX = 0x24;
constexpr u32 kPrevY = 0x28;
constexpr u32 kPrevZ = 0x2C;
constexpr u32 kVelX = 0x30;
constexpr u32 kVelY = 0x34;
constexpr u32 kVelZ = 0x38;
constexpr u32 kTargetVelX = 0x3C;
constexpr u32 kTargetVelY = 0x40;
constexpr u32 kTargetVelZ = 0x44;
constexpr u32 kVelStepX = 0x48;
constexpr u32 kVelStepY = 0x4C;
constexpr u32 kVelStepZ = 0x50;
constexpr u32 kRefDepth = 0x54;
constexpr u32 kPageMap = 0x58;
constexpr u32 kPageData = 0x5C;
constexpr u32 kRingPages = 0x60; // 16 longs
constexpr u32 kGraphicsItem = 0xA0;
constexpr u32 kCellSize = 0xA2;
constexpr u32 kEntryProgram = 0xA4;
constexpr u32 kEntryLoopCounters = 0xA8;
constexpr u32 kClearedWords = 0xAC;
constexpr u32 kHookSignal = 0xB0;
constexpr u32 kCellOffsetWord = 0xB2;
constexpr u32 kCellOffsetLong = 0xB4;
constexpr u32 kAttributeMask = 0xB8;
constexpr u32 kAttributeShift = 0xBC;
constexpr u32 kHook1Flags = 0xBD;
constexpr u32 kHook2Flags = 0xBE;
constexpr u32 kColourCount = 0xBF;
constexpr u32 kHook1 = 0xC0;
constexpr u32 kHook2 = 0xC4;
constexpr u32 kHookCounter = 0xC8;
constexpr u32 kScrollOffsetX = 0xCC;
constexpr u32 kScrollOffsetY = 0xD0;
constexpr u32 kScrollOffsetZ = 0xD4;
constexpr u32 kPlacedScrollX = 0xD8;
constexpr u32 kPlacedScrollY = 0xDC;
constexpr u32 kPlacedDepth = 0xE0;
constexpr u32 kPlacementList = 0xE4;
constexpr u32 kAttributeTable = 0xE8;
constexpr u32 kAttributePages = 0xEC; // 16 longs
constexpr u32 kHalfExtentX = 0x12C;
constexpr u32 kHalfExtentY = 0x130;
constexpr u32 kDepthRange = 0x134;
constexpr u32 kRingExtentX = 0x138;
constexpr u32 kRingExtentY = 0x13C;
} // namespace entry

namespace entry_flag {
constexpr u32 kActive = 0x8000;
constexpr u32 kDepthZoom = 0x2000;
constexpr u32 kFreeMotion = 0x1000;
constexpr u32 kHoldPosition = 0x0800;
constexpr u32 kFollowVelocity = 0x0400;
constexpr u32 kMapKind = 0x0300;
constexpr u32 kPlaceObjects = 0x0080;
constexpr u32 kStepMode = 0x0060;
constexpr u32 kFollowIndex = 0x0030;
constexpr u32 kPlainScroll = 0x0004;
} // namespace entry_flag

// attribute_page_pool and the in-use byte of each page (0 free, 0xFF taken).
constexpr u32 kAttributePageSize = 0x800;
constexpr u32 kAttributePageInUse = 0x060D1D4C;
constexpr u32 kAttributePages = 16;

// The background controller's globals, right after the pool.
constexpr u32 kSequenceStart = 0x060D1D5C;
constexpr u32 kCueStart = 0x060D1D60;
constexpr u32 kBackgroundDistance = 0x060D1D64;

// map_stream_work: the row streamer's words from 0x060D1D6C, the window
// streamer's from 0x060D1D84; each call writes what it reads.
namespace row_work {
constexpr u32 kBlockColumn = 0x060D1D6C;
constexpr u32 kCellColumn = 0x060D1D70;
constexpr u32 kWindowColumn = 0x060D1D74;
constexpr u32 kWindowRow = 0x060D1D76;
constexpr u32 kMapColumn = 0x060D1D78;
constexpr u32 kMapRow = 0x060D1D7A;
constexpr u32 kDestination = 0x060D1D7C;
constexpr u32 kSource = 0x060D1D80;
} // namespace row_work
namespace window_work {
constexpr u32 kBlockColumn = 0x060D1D84;
constexpr u32 kBlockRow = 0x060D1D86;
constexpr u32 kCellColumn = 0x060D1D88;
constexpr u32 kCellRow = 0x060D1D8A;
constexpr u32 kWindowColumn = 0x060D1D8C;
constexpr u32 kWindowRow = 0x060D1D8E;
constexpr u32 kMapColumn = 0x060D1D90;
constexpr u32 kMapRow = 0x060D1D92;
constexpr u32 kDestination = 0x060D1D94;
constexpr u32 kSource = 0x060D1D98;
constexpr u32 kStripX = 0x060D1D9C;
constexpr u32 kStripY = 0x060D1D9E;
} // namespace window_work

// A map_objects record: kind in the low four bits of its first word, which is
// 0xFFFF at the list's end; bit 15 lets it take part.
namespace map_object {
constexpr u32 kSize = 16;
constexpr u32 kKind = 0;
constexpr u32 kX = 2;
constexpr u32 kY = 4;
constexpr u32 kZ = 6;
constexpr u32 kHandler = 8;
constexpr u32 kWord12 = 12;
constexpr u32 kWord14 = 14;
} // namespace map_object

// The fields of an object that a map object record sets up.
namespace placed_object {
constexpr u32 kX = 76;
constexpr u32 kY = 80;
constexpr u32 kZ = 84;
constexpr u32 kWord94 = 94;
constexpr u32 kWord112 = 112;
} // namespace placed_object

// The sprite set loader's fields in its object slot.
namespace set_loader {
constexpr u32 kRun = 16;
constexpr u32 kItemTable = 20;
constexpr u32 kSetNumber = 24; // above 256: the starter set kRun itself
constexpr u32 kItem = 26;
constexpr u32 kItemStep = 28;
constexpr u32 kCharacter = 30;
constexpr u32 kCharacterStep = 32;
constexpr u32 kColour = 34;
constexpr u32 kLoadsLeft = 36;
constexpr u32 kRunSize = 16;
} // namespace set_loader

// The VDP2 item streamer's fields in its object slot.
namespace item_streamer {
constexpr u32 kItem = 24;
constexpr u32 kBytesLeft = 40;
constexpr u32 kChunk = 44;
constexpr u32 kSource = 48;
constexpr u32 kDestination = 52;
} // namespace item_streamer

// The controller's fields in its object slot.
namespace controller {
constexpr u32 kState = 2;
constexpr u32 kSequencePointer = 16;
constexpr u32 kCuePointer = 20;
constexpr u32 kCueClock = 24;
constexpr u32 kSequenceWait = 26;
constexpr u32 kSequenceLoopCounters = 28;
constexpr u32 kCueLoopCounters = 32;
} // namespace controller

// The status display, the players' input sources and control sets. Text-layer
// positions are byte offsets from the name table that kTextPlane holds; the
// ship word, ship bytes, credit count, input mode, clock reading and play mode
// are named in main_loop/main_loop_memory.h, the player flags in the memory map.
namespace status {
// player_block fields.
constexpr u32 kTopScore = 0x060C55BC;
constexpr u32 kShownScores = 0x060C55C0; // long per player: the score last printed
// Ship word bits; the per-player ones are shifted left by the player.
constexpr u32 kOutOfPlay = 0x0010;
constexpr u32 kJoining = 0x1000;
constexpr u32 kRowsHeld = 0x0100;
constexpr u32 kAllStateRows = 0x0080;
constexpr u32 kContinueScreen = 0x0400;

// game_state_block.
constexpr u32 kAreaLowByte = 0x0609013B;
constexpr u32 kStageIndex = 0x06090116;   // s16
constexpr u32 kRankingBlockSize = 0x1E0;
constexpr u32 kStageRankingSize = 80;

// input_source_state, per player p at the address + 2p (words), + 4p (longs)
// or + p (bytes).
constexpr u32 kInputPressed = 0x060C967E;
constexpr u32 kInputPrevious = 0x060C9682;
constexpr u32 kRecordPointer = 0x060C968C;
constexpr u32 kRecordsWritten = 0x060C9694;
constexpr u32 kRecordFrames = 0x060C969C;
constexpr u32 kLongestRecording = 0x400;
constexpr u32 kRecordWritten = 0x40;
constexpr u32 kRecordLast = 0x80;
constexpr u32 kRecordBuffers = 0x06075500;   // two longs a row, six rows
constexpr u32 kRecordFileNames = 0x06075530; // the same layout
constexpr u32 kStageSeeds = 0x0606D4E4;      // long per stage phase AND 7
constexpr u32 kRandomSeed = 0x0607AD6C;

// control_set_table and the program image's presets and masks.
constexpr u32 kControlSetSize = 30;
constexpr u32 kControlSetWords = 15;
constexpr u32 kControlWordMasks = 0x0606D66C;

// status_flash: code and timer words per player.
constexpr u32 kFlashCodes = 0x060C96E4;
constexpr u32 kFlashTimers = 0x060C96E8;
constexpr u32 kLongestFlash = 120;
constexpr u32 kFlashBlank = 0x06075578;
constexpr u32 kFlashOneDigit = 0x0607557D;
constexpr u32 kFlashTwoDigits = 0x06075582;
constexpr u32 kFlashFraction = 0x06075587;

constexpr u32 kTextRequest = 0x060C96E1; // byte: state rows at the next update

// Texts and tables of the game image.
constexpr u32 kPlayerMessages = 0x06075560;
constexpr u32 kStatusRowTable = 0x06075650; // 24-byte entries of three row strings
constexpr u32 kStatusRowSize = 24;
constexpr u32 kRowDigitCell = 0x06075646;
constexpr u32 kCounterTexts = 0x060755E8;
constexpr u32 kCounterFixedText = 0x0606D6BC;
constexpr u32 kStatusMessages = 0x06075770;
constexpr u32 kCaptionTexts = 0x060757A8;
constexpr u32 kCaptionTableB = 0x060757B8;
constexpr u32 kCaptionTableC = 0x060757C8;
constexpr u32 kShipMessages = 0x060757D8;
constexpr u32 kScoreFormat = 0x0606D860;
constexpr u32 kPlayerLabels = 0x0606D869; // player 1's 13 bytes later
constexpr u32 kTopCaption = 0x0606D883;
constexpr u32 kLargeNumberFormat = 0x0606D890;
constexpr u32 kLargeNumberScratch = 0x060C96EC;
constexpr u32 kLivesIcons = 0x0606D898;
constexpr u32 kPanelLabel = 0x0606D8A0;
constexpr u32 kPanelLabelSize = 13;
constexpr u32 kShipIconPlaces = 0x0606D8AE;
constexpr u32 kShipIconCells = 0x0606D8B4;
constexpr u32 kRatioFixedText = 0x0606D8EC;
constexpr u32 kRatioFormat = 0x0606D900;
constexpr u32 kPlaceLabels = 0x06073618;
constexpr u32 kContinueItems = 0x0606D914;
constexpr u32 kContinuePartItems = 0x0606D922;
constexpr u32 kLargeDigitCells = 0x0606D930;
constexpr u32 kCaptionPalettes = 0x0606D944;

// Text cells.
constexpr u32 kBlankTextCell = 0xCA00;
constexpr u32 kDigitCell = 0xCA30;
constexpr u32 kClearedCells = 0x0A000A00;
} // namespace status

// Callees of other subsystems, reached at their SH-2 addresses.
namespace status_entry {
constexpr u32 kDivide = 0x06056594;
constexpr u32 kRemainder = 0x060566F0;
constexpr u32 kUnsignedRemainder = 0x060567B8;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kSetSeed = 0x0605B918;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kRemoveEffects = 0x0603B4CE;
} // namespace status_entry

} // namespace p_mnk
