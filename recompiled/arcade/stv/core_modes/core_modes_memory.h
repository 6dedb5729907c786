// Game memory that only the arcade program's core routines use: the play
// records, the ranking places, the stage longs and clock pointer they read,
// and the program-image tables of start-up and bookkeeping. SH-2 addresses;
// big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv {

// play_records: player p's 16-byte record at kPlayRecords + 16p.
constexpr u32 kPlayRecords = 0x0608DC10;
namespace record {
constexpr u32 kFlags = 0;
constexpr u32 kStages = 1;
constexpr u32 kStartHour = 2;
constexpr u32 kStartMinute = 3;
constexpr u32 kScore = 4;    // long
constexpr u32 kPlayTime = 8; // word
constexpr u32 kName = 10;    // three characters
constexpr u32 kInUse = 0x80;
constexpr u32 kStatusBit = 0x40;
constexpr u32 kContinue = 0x20;
constexpr u32 kPlayerBit = 0x10;
constexpr u32 kTakenOut = 0x08;
constexpr u32 kShipBits = 0x03;
// A record with one of these flags never enters the ranking.
constexpr u32 kRefused = 0x64;
} // namespace record

// record_image offsets in backup memory (one stored byte per odd address).
namespace image {
constexpr u32 kHeadBytes = 0x01; // record bytes 0-3 at +1, +3, +5, +7
constexpr u32 kScore = 0x08;
constexpr u32 kPlayTime = 0x10;
constexpr u32 kName = 0x15; // record bytes 10-12 at +0x15, +0x17, +0x19
} // namespace image

// ranking_places: the index each player's play took, 0xFF for none.
constexpr u32 kRankingPlaces = 0x0608DCD7;
// The ship word of player_block: bits 2 and 3 mark the players who placed.
constexpr u32 kShipWord = 0x060BD9A2;
constexpr u32 kPlayer1Placed = 0x0004;
constexpr u32 kPlayer2Placed = 0x0008;
// Flags word whose bits 6 and 7 give the stage state; the records reset clears it.

// The lowest byte of the stage counter long (0-5).
constexpr u32 kStageCounterLow = 0x0608DB9B;
// firmware_status_buffer: player p's byte at +p.
constexpr u32 kFirmwareStatusBuffer = 0x06070C18;
// Time counts at each player's play start and last stage mark.
constexpr u32 kPlayStartCounts = 0x0608DBFC;
constexpr u32 kPlayEndCounts = 0x0608DC04;
// player_scores: player p's unsigned score long.
constexpr u32 kPlayerScores = 0x060BDA30;
// The program image's 16 play-time band thresholds.
constexpr u32 kPlayTimeBands = 0x0605FA68;
constexpr u32 kPlayTimeBandCount = 16;

// math_scratch_vector: three longs, or three difference words from its start.
constexpr u32 kMathScratchVector = 0x060045F4;

} // namespace p_stv

namespace p_stv {

// object_table: 384 slots of 192 bytes; the first byte after the last slot
// is the end address that the runner stops at and the fixed-range
// allocators return when nothing is free.
constexpr u32 kObjectTable = 0x0607B9C0;
constexpr u32 kObjectSlotSize = 0xC0;
constexpr u32 kObjectSlots = 384;
constexpr u32 kObjectTableEnd = kObjectTable + kObjectSlotSize * kObjectSlots;
namespace object {
constexpr u32 kKind = 0x00; // 0 = free
constexpr u32 kHeader1 = 0x01;
constexpr u32 kPhase = 0x02;
constexpr u32 kHeader3 = 0x03;
constexpr u32 kHandler = 0x04;
constexpr u32 kParent = 0x08;
constexpr u32 kStartWord = 0x70;
constexpr u32 kParentKind = 0x99;
constexpr u32 kChildCount = 0x9D;
constexpr u32 kChildPointer = 0xBC;
} // namespace object
// Linked children are allocated in slots 208-255.
constexpr u32 kChildSlotFirst = 208;
constexpr u32 kChildSlotCount = 48;

// credit_record, filled by the firmware's credit service.
constexpr u32 kCreditRecord = 0x0608DBC4;
namespace credit {
constexpr u32 kPlayer1Start = 3;
constexpr u32 kPlayer2Start = 7;
constexpr u32 kCoinMode = 16;
constexpr u32 kMayStart = 2;
} // namespace credit
namespace service {
constexpr u32 kCredit = 0x06000660; // r4 = credit_record
} // namespace service
// Pressed bytes of pad_state; bit 3 is the start button.
constexpr u32 kStartButton = 0x08;
// start_event_byte: not 0 when the firmware reported a start in this frame.

} // namespace p_stv

namespace p_stv {

// The option screen's rows: option_values (rows 0-7), option_limits (the
// number of values of each row), the text tables of rows 0-2 and the number
// formats of rows 3-7, all program data; the mark and value cells of row r on
// the text layer lie 256 bytes (two text rows) apart.
constexpr u32 kOptionRows = 8;
constexpr u32 kOptionLimits = 0x0606013C;
constexpr u32 kOptionTexts[3] = {0x0606ED88, 0x0606EDA4, 0x0606EDC4};
constexpr u32 kOptionFormats[5] = {0x06060354, 0x06060364, 0x06060374, 0x06060388, 0x0606039C};
constexpr u32 kOptionMarkCell = 0x25E5E38E;
constexpr u32 kOptionValueCell = 0x25E5E428;
constexpr u32 kOptionRowStride = 0x100;
constexpr u32 kOptionMark = 0xCA3E;
constexpr u32 kOptionNoMark = 0xCA00;

// The game's settings record, filled by the firmware's service.
constexpr u32 kGameSettingsRecord = 0x0608DBE8;

} // namespace p_stv
