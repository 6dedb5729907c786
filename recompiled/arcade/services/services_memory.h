// Work RAM of the services program: its record at 0x06000700, the bytes of
// the system table it uses, the port images at the end of its own area, the
// backup RAM bookkeeping block, and the firmware longs it calls through.
// SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_services {

// scu_mask_shadow and the SCU's mask and A-bus acknowledge registers.
constexpr u32 kScuMaskShadow = 0x06000348;
constexpr u32 kScuInterruptMask = 0x25FE00A0;
constexpr u32 kScuAbusAcknowledge = 0x25FE00A8;

// switch_record: current, previous, pressed, released (1 = closed).
namespace switches {
constexpr u32 kPressed = 4;
constexpr u32 kReleased = 6;
constexpr u32 kRecordSize = 8;
constexpr u32 kStartSwitch = 0x0400; // a player record's start switch
} // namespace switches

// services_state and its fields.
constexpr u32 kServicesState = 0x06000700;
constexpr u32 kPlayerSwitches = 0x06000708; // four switch_records
constexpr u32 kSystemSwitches = 0x06000728; // the cabinet's switch_record
constexpr u32 kCoinSwitchByte = 0x06000730; // chutes 0-3, 0 = closed
constexpr u32 kStartPlayerBit = 0x0600073E; // u16, 1 << (12 + p)
constexpr u32 kCreditReport = 0x06000740;   // four credit_records
constexpr u32 kReportModeByte = 0x06000750;
constexpr u32 kStartCostByte = 0x06000751;
constexpr u32 kPendingCoins = 0x06000754; // per chute
// coin_queue and credit_event_queue: rings of 16 bytes with byte indices.
constexpr u32 kCoinQueueRead = 0x0600075C;
constexpr u32 kCoinQueueWrite = 0x0600075D;
constexpr u32 kCreditEventRead = 0x0600075E;
constexpr u32 kCreditEventWrite = 0x0600075F;
constexpr u32 kCoinQueue = 0x06000760;
constexpr u32 kCreditEvents = 0x06000770;
constexpr u32 kCoinUnitsPerCredit = 0x06000790;
constexpr u32 kBonusStep = 0x06000791;        // 0: no bonus units
constexpr u32 kChuteUnits = 0x06000792;       // per chute
constexpr u32 kCoinFlags = 0x06000795;        // bit 0 free play, 1 two-credit start, 2 individual
constexpr u32 kCabinetConfig = 0x06000798;    // bits 0-1 player count - 1
constexpr u32 kCabinetConfigLow = 0x0600079A; // its low half-word
constexpr u32 kServicesHold = 0x06000800;
constexpr u32 kTestSwitchEnable = 0x06000804;
constexpr u32 kBonusAccumulators = 0x06000814; // s16 per slot
constexpr u32 kMeterPulses = 0x0600081C;       // meter 0, meter 1
constexpr u32 kMeterTimers = 0x0600081E;       // meter 0, meter 1
constexpr u32 kStartHold = 0x06000820;         // u16
constexpr u32 kSecondTicks = 0x06000822;       // s16
constexpr u32 kServicesFlags = 0x06000824;
constexpr u32 kInPlayBytes = 0x06000828; // one per player

// credit_record: credits, coin remainder, coin units per credit, start status.
namespace credit {
constexpr u32 kRecordSize = 4;
constexpr u32 kStatus = 3;
constexpr u32 kStartPossible = 2;
} // namespace credit

// Start bits of services_flags.
namespace start {
constexpr u32 kOffered = 0x02;
constexpr u32 kWaiting = 0x04;
constexpr u32 kWaitingBits = 0x0C;
constexpr u32 kHold = 0x10;
constexpr u32 kCountdown = 0x20;
constexpr u32 kStateBits = 0x26;
} // namespace start

// Bytes of the system table.
constexpr u32 kCurrentGame = 0x06000650;
constexpr u32 kBookkeepingDirty = 0x06000653;
constexpr u32 kCountdownWord = 0x06000654; // u16
constexpr u32 kStartSelector = 0x06000656;
// Bits 12-15 select the credit limit.
constexpr u32 kBoardAreaWord = 0x06000248;
constexpr u32 kGameFlags = 0x060006B4; // one byte per game

// Service slots: longs of the system table that the firmware image fills.
namespace slot {
constexpr u32 kTestSwitch = 0x06000604;
constexpr u32 kStartCodes = 0x0600060C;
constexpr u32 kBackupAccess = 0x06000644; // r4 op, r5 bus address, r6 value
constexpr u32 kBooksChanged = 0x06000648;
constexpr u32 kCoinSound = 0x06000668;   // r0 = next coin_sound_queue event
constexpr u32 kStartBuffer = 0x0600066C; // r4 = buffer
} // namespace slot

// backup access operations of slot kBackupAccess.
namespace backup_op {
constexpr u32 kRead16 = 0;
constexpr u32 kRead32 = 1;
constexpr u32 kWrite16 = 2;
constexpr u32 kWrite32 = 3;
} // namespace backup_op

// Longs of the firmware image holding routine addresses.
constexpr u32 kFirmwareStartGate = 0x000010E4; // r0 non-zero: yes
constexpr u32 kFirmwareFrameWork = 0x000010E8;
constexpr u32 kFirmwareSoundRequest = 0x000010F8;

// CPU vector defaults in the firmware ROM, the SCU handler and level words
// (by vector number, 0x40 and up), the semaphore bytes and the handler that
// only ends the interrupt.
constexpr u32 kVectorDefaults = 0x20000600;
constexpr u32 kScuHandlers = 0x06000900;
constexpr u32 kScuLevels = 0x06000980;
constexpr u32 kScuLevelTable = 0x06000A80; // its first word, vector 0x40
constexpr u32 kSemaphores = 0x06000B00;
constexpr u32 kInterruptEnd = 0x06002052;
constexpr u32 kCachePurge = 0x40000000;

// The coin switch byte that a clock change carries in sound RAM.
constexpr u32 kCarriedCoinSwitches = 0x25A004F1;

// The menu pages' text map: 64 cells of 16 bits a row.
constexpr u32 kCabinetTextMap = 0x060FA000;

// The services program's own tables behind its code.
constexpr u32 kBackupOpTable = 0x0600141C;
constexpr u32 kLeftShiftTable = 0x06002574;
constexpr u32 kArithmeticShiftTable = 0x06002634;
constexpr u32 kLogicalShiftTable = 0x0600274C;
constexpr u32 kStartCountTable = 0x0600280C;
constexpr u32 kCreditLimitTable = 0x06002810;
constexpr u32 kInputMappingTable = 0x06002850; // by cabinet_config bits 0-1
constexpr u32 kPortImages = 0x06002864;        // six longs, (NOT byte) AND 0xFF

// The switch inputs, in the order of port_images, and the coin-meter port.
constexpr u32 kPortPlayer1 = 0x20400001;
constexpr u32 kPortPlayer2 = 0x20400003;
constexpr u32 kPortCabinet = 0x20400005;
constexpr u32 kPortMeters = 0x20400007;
constexpr u32 kPortPlayer3 = 0x20400009;
constexpr u32 kPortPlayer4 = 0x2040000B;
constexpr u32 kSmpcPortData2 = 0x20100077;

// bookkeeping_block in backup RAM (one data byte per odd bus address) and
// its mirror.
constexpr u32 kBookkeepingBlock = 0x20183D00;
constexpr u32 kBookkeepingData = 0x20183D04; // the CRC's half-words start here
constexpr u32 kBookkeepingCrcBytes = 380;
constexpr u32 kBookkeepingMirror = 0x20183E80;
constexpr u32 kBookkeepingLongs = 96;
constexpr u32 kPlayerCredits = 0x20183D05;   // data byte of player p at + 2p
constexpr u32 kCoinRemainders = 0x20183D5D;  // data byte of player p at + 2p
constexpr u32 kSlotCoinTallies = 0x20183D0C; // coin slot k at + 8k
constexpr u32 kCoinTally = 0x20183D2C;
constexpr u32 kServiceCreditTotal = 0x20183D34;
constexpr u32 kCreditTotal = 0x20183D3C;
constexpr u32 kStartTotal = 0x20183D44;
// slot_play_record of backup slot s at + 64s: starts at + 4, continues at + 12.
constexpr u32 kSlotPlayRecords = 0x20183D80;

} // namespace p_services
