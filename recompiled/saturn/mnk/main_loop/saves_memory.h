// Game memory of the save and record keeping: the two saved blocks and their
// fields, the backup library's work area, the play records and the game-image
// tables these routines read. Addresses are SH-2 addresses; multi-byte fields
// are big-endian.
#pragma once
#include "recompiled/saturn/mnk/main_loop/modes_memory.h"
#include "runtime/core/types.h"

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
constexpr u32 kSettingsSave = 0x060901A0;
constexpr u32 kSettingsLength = 0x628;
constexpr u32 kSettingsChecksum = 0x060907C8;
constexpr u32 kSettingsFileSize = 0x62C;
constexpr u32 kScoresSave = 0x060907CC;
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
constexpr u32 kDifficultySetting = 0x060901A0; // long; its low word read alone
constexpr u32 kDifficultyWord = 0x060901A2;
constexpr u32 kCustomMode = 0x060901A4;
constexpr u32 kSoundLevel = 0x060901A5;
constexpr u32 kCountSetting = 0x060901A6;
constexpr u32 kPlayTimeCounts = 0x060901A8;   // 16 words
constexpr u32 kStartHourCounts = 0x060901C8;  // 24 words
constexpr u32 kEndStageCounts = 0x060901F8;   // 2 x 6 words
constexpr u32 kStartStageCounts = 0x06090210; // 2 x 6 words
constexpr u32 kTopTenTables = 0x06090228;     // 8 tables of 10 records
constexpr u32 kTopTenTableSize = 160;
constexpr u32 kTopTenEntries = 10;
constexpr u32 kEventCounts = 0x06090728;     // 3 words
constexpr u32 kControlPreset = 0x0609072E;   // 2 bytes
constexpr u32 kStageRankAdjust = 0x06090730; // 6 bytes
constexpr u32 kCustomControls = 0x06090736;  // 2 x 2 x 30 bytes
constexpr u32 kOptionBits = 0x060907AE;      // 8 bytes
constexpr u32 kOptionByte1 = 0x060907AF;
constexpr u32 kOptionByte2 = 0x060907B0;
constexpr u32 kLockFlags = 0x060907B1;
constexpr u32 kPresetLocks = 0x060907B2;
constexpr u32 kStageProgress = 0x060907B3;
constexpr u32 kShipClearFlags = 0x060907B4;
constexpr u32 kScoreTotal = 0x060907B8;
constexpr u32 kCreationDay = 0x060907BC;
// Fields of scores_save.
constexpr u32 kStageTables = 0x060907CC; // 8 groups of 6 tables of 5 records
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
constexpr u32 kStageState = 0x06090110; // long: 0 first pass, 1 second
constexpr u32 kStageStateByte = 0x06090113;
constexpr u32 kStageNumberByte = 0x06090117;
constexpr u32 kGameStateBytes = 0x0609014C;
constexpr u32 kPlayerScores = 0x060C55B4;    // long per player
constexpr u32 kTopScore = 0x060C55BC;
constexpr u32 kPlayerStartMarks = 0x06075414; // byte per player

// Working variables the play set-up fills from the option bytes.
constexpr u32 kStartingLives = 0x0609013C;
constexpr u32 kOptionValue = 0x06090140;
constexpr u32 kPlayerTypeRow = 0x06090144;
constexpr u32 kPlayFlagA = 0x060C5B2C;
constexpr u32 kPlayFlagB = 0x060C5B20;
constexpr u32 kPlayFlagC = 0x06090148;
constexpr u32 kBombKeepFlag = 0x060C5B28;
constexpr u32 kPlayFlagD = 0x06090158;
constexpr u32 kPlayFlagE = 0x06090124;

// Game-image tables.
constexpr u32 kDefaultTopTen = 0x06068F10;      // 10 records
constexpr u32 kDefaultStageTables = 0x06068FB0; // 6 x 5 records
constexpr u32 kDefaultOptionBits = 0x060691D0;  // 8 bytes
constexpr u32 kStageInitials = 0x060691D8;      // 8 x 20 bytes
constexpr u32 kTopTenInitials = 0x06069278;     // 8 x 40 bytes
constexpr u32 kControlSets = 0x0606D5B8;        // 6 x 30 bytes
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
