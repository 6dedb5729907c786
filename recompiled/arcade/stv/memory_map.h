// Game memory of the arcade main program that several routines share: the
// mode bytes, the firmware's service vectors in low work RAM and the game's
// area of backup memory. Addresses are SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_stv {

// mode_byte and sub_mode_byte: the top-level mode (1-14) and its sub-state.
constexpr u32 kModeByte = 0x0608DA80;
constexpr u32 kSubModeByte = 0x0608DA81;
constexpr u32 kDemoPlayMode = 12;

// Longs the board firmware fills with the addresses of its service routines;
// the program reads one just before each call.
namespace service {
constexpr u32 kInterruptInstall = 0x06000300; // r4 vector, r5 handler
constexpr u32 kClockChange = 0x06000320;      // r4 bit 0: 352-dot clock
constexpr u32 kInterruptMask = 0x06000344;    // mask := (mask | r5) & r4
constexpr u32 kGameSettings = 0x06000634;     // r4 = record to fill
constexpr u32 kAreaBase = 0x0600063C;         // r0 = backup_area base
constexpr u32 kTimeCount = 0x06000640;        // r0 = firmware time count
constexpr u32 kLaneAccess = 0x06000644;       // r4 op, r5 address, r6 value
} // namespace service

// lane_access_service operations on the odd byte lane of backup memory.
namespace lane {
constexpr u32 kRead16 = 0;
constexpr u32 kRead32 = 1;
constexpr u32 kWrite16 = 2;
constexpr u32 kWrite32 = 3;
} // namespace lane

// backup_area_base: the area's base as area_base_service last gave it.
constexpr u32 kBackupAreaBase = 0x0608DC0C;
// bookkeeping_fault_flag: 0xFF while the bookkeeping part is known bad.
constexpr u32 kBookkeepingFaultFlag = 0x0608DCD6;

// backup_area: address offsets from its base (one stored byte per odd address).
namespace area {
constexpr u32 kSettings = 0x000; // settings_block byte s at +1 + 2s
constexpr u32 kRanking = 0x00C;  // ten record images
constexpr u32 kPlayTimeCounters = 0x110;
constexpr u32 kShipCounters = 0x150;
constexpr u32 kHourCounters = 0x15C;
constexpr u32 kStageMarkCounters = 0x1BC;
constexpr u32 kStageStartCounters = 0x1EC;
constexpr u32 kPlayLog = 0x21C;
constexpr u32 kPlayLogNext = 0xE4D; // the next-slot byte
constexpr u32 kSettingsChecksum = 0xEE0;
constexpr u32 kBookkeepingChecksum = 0xEE8;
constexpr u32 kByteEntries = 0xEF1; // entry i at +0xEF1 + 2i
constexpr u32 kSettingsBytes = 0x88;
constexpr u32 kBookkeepingBytes = 0x69F;
constexpr u32 kBlankTestBytes = 0x778;
constexpr u32 kAllBytes = 0x780;
constexpr u32 kRecordImageSize = 0x1A;
constexpr u32 kPlayLogRecords = 120;
} // namespace area

// ranking_table: ten 16-byte records, place 1 first; settings_block: six
// signed per-stage rank offsets; top_score: the first place's score.
constexpr u32 kRankingTable = 0x0608DC30;
constexpr u32 kRankingEntries = 10;
constexpr u32 kRecordSize = 16;
constexpr u32 kSettingsBlock = 0x0608DCD0;
constexpr u32 kSettingsBlockBytes = 6;
constexpr u32 kTopScore = 0x060BDA38;
// default_ranking: 160 bytes of the cartridge's program image.
constexpr u32 kDefaultRanking = 0x0605F9C8;

} // namespace p_stv
