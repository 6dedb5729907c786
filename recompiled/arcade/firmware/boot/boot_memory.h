// Memory that the firmware's start-up road, its sound driver load and
// mailbox, its library leaves and its boot program service name: the
// system vectors in low work RAM, the firmware's own work variables, the
// tables of its ROM image, and the device registers it drives. SH-2
// addresses; big-endian.
#pragma once
#include "recompiled/arcade/firmware/library/library_memory.h"
#include "runtime/core/types.h"

namespace p_firmware::boot {

// system_vectors: 0x600 bytes from 0x06000200, rebuilt from the ROM's lists
// at every reset.
constexpr u32 kSystemVectors = 0x06000200;
constexpr u32 kSlaveReleaseWord = 0x06000240; // "2RDY" lets the slave go
constexpr u32 kSlaveAnswerWord = 0x06000244;
constexpr u32 kBootFlags = 0x06000248;
constexpr u32 kCdWaitFlag = 0x0600024C; // 0: wait for the CD block at power-on
constexpr u32 kSlaveEntryVector = 0x06000250;
constexpr u32 kBootEntryVector = 0x06000254;
constexpr u32 kEmptyVector268 = 0x06000268, kEmptyVector26C = 0x0600026C;
constexpr u32 kVector280 = 0x06000280;
constexpr u32 kVector288 = 0x06000288;
constexpr u32 kBootServiceVector = 0x0600028C;
constexpr u32 kBootSourceKind = 0x06000290;
constexpr u32 kSlaveStackVector = 0x060002AC;
constexpr u32 kRestartVector = 0x060002C4;
constexpr u32 kBootDriverSetUpVector = 0x060002E4;
constexpr u32 kChecksumVector = 0x0600067C;
constexpr u32 kSlaveRelease = 0x32524459; // "2RDY"
constexpr u32 kDefaultSlaveStack = 0x060FE000;
constexpr u32 kMasterStack = 0x06100000;

// Firmware work variables.
constexpr u32 kTailSelector = 0x06000650; // 4 sends the road's tail to the cabinet program
constexpr u32 kByte656 = 0x06000656;
constexpr u32 kSmpcPort2Shadow = 0x0600065B; // bit 4 holds the sound CPU
constexpr u32 kTickAccumulator = 0x06000758;
constexpr u32 kEepromImage = 0x06000780;
constexpr u32 kEepromWord13 = 0x0600079A;
constexpr u32 kSlotEntries = 0x0600079C, kSlotEntrySize = 10; // slot_records: 10 bytes a slot
constexpr u32 kEepromSettings = 0x06000788, kEepromSettingsCopy = 0x060007C4; // eeprom_settings, twice
constexpr u32 kSettingsCheckedBytes = 56, kSettingsHalves = 30;
constexpr u32 kSlotGameIds = 0x060006B8; // slot_game_ids: one word per slot
constexpr u32 kBackupChecksumService = 0x06000600;
constexpr u32 kBackupCommonDirty = 0x06000653;
constexpr u32 kBookkeepingBlock = 0x20183D00; // backup_common_block, first copy
constexpr u32 kSlotBlocks = 0x20183D80; // backup_slot_block of slots 0-3
constexpr u32 kStateHalf = 0x06000820;
constexpr u32 kSoundPointers = 0x06002CA0; // ten longs
constexpr u32 kSoundCommandArea = 0x06002CA8;
constexpr u32 kSoundAreaMap = 0x06002CAC;
constexpr u32 kSoundCommandSlot = 0x06002CC4;
constexpr u32 kFirmwareErrno = 0x06002FC4;

// Firmware state bits.
namespace state {
constexpr u32 kModeBit = 0x02, kCabinetReturned = 0x04, kRestarted = 0x10, kMinusThree = 0x20;
constexpr u32 kRunning = 0x200, kPowerOnRoad = 5;
} // namespace state

// Tables of the firmware ROM image.
constexpr u32 kFillRecords = 0x494, kZeroFillRecord = 0x4AC, kCopyRecords = 0x4B4;
constexpr u32 kFirstStack = 0x510;
constexpr u32 kVectorOffsets = 0x530, kVectorValues = 0x564;
constexpr u32 kBootDriverCopies = 0x35C0;
constexpr u32 kIdString = 0x500;
constexpr u32 kHeaderRegionsOwn = 0xF84, kHeaderRegionsVector = 0xFA4, kBankSizes = 0xFC4;
constexpr u32 kSoundDriverStream = 0x32000;
constexpr u32 kSlotSourceBases = 0x47A0; // a slot's data base, one per bus kind
constexpr u32 kSegaWord = 0x53454741; // "SEGA"

// On-chip registers.
constexpr u32 kCcr = 0xFFFFFE92;
constexpr u32 kCacheArray = 0x60000000;
constexpr u32 kBcr1 = 0xFFFFFFE0, kBcr2 = 0xFFFFFFE4, kWcr = 0xFFFFFFE8, kMcr = 0xFFFFFFEC;
constexpr u32 kRtcsr = 0xFFFFFFF0, kRtcor = 0xFFFFFFF8, kSdramMode = 0xFFFF8888;
constexpr u32 kOnChipBase = 0xFFFFFE00;

// Devices.
constexpr u32 kScuRsel = 0x25FE00C4;
constexpr u32 kSmpcComreg = 0x2010001F, kSmpcOreg31 = 0x2010005F, kSmpcPdr2 = 0x20100077;
constexpr u32 kBoardInput = 0x20400005;
constexpr u32 kScspControl = 0x25B00400;
constexpr u32 kSoundRam = 0x25A00000;
constexpr u32 kBackupRam = 0x20180000;
constexpr u32 kCartridge = 0x22000000;
namespace smpc {
constexpr u32 kSysres = 0x0D, kResenab = 0x19, kResdisa = 0x1A, kIntbackDone = 0xF0;
} // namespace smpc

// The board's set-up: SMPC ports, the state area, the credit counters.
constexpr u32 kSmpcSf = 0x20100063, kSmpcPdr1 = 0x20100075, kSmpcDdr1 = 0x20100079, kSmpcDdr2 = 0x2010007B;
constexpr u32 kSmpcIosel = 0x2010007D, kSmpcExle = 0x2010007F;
constexpr u32 kSmpcPortShadow = 0x0600065A; // smpc_port_shadow: PDR1, then PDR2
constexpr u32 kPortWriteService = 0x06000690;
constexpr u32 kFirmwareSoundMailbox = 0x25A004F0;
constexpr u32 kCreditBookkeeping = 0x06000814; // four halves
constexpr u32 kIoDirection = 0x20400011, kIoPort3 = 0x20400007;
constexpr u32 kCreditLimits = 0x06002810; // credit_limit_table: 16 signed longs by area nibble
constexpr u32 kCreditCounters = 0x20183D05; // four signed bytes, every second address

// Interrupt set-up and the vector words.
constexpr u32 kSlaveVectorBase = 0x06000400;
constexpr u32 kSlaveSetUpMark = 0x44325244;
constexpr u32 kDmaor = 0xFFFFFFB0;
namespace onchip {
constexpr u32 kIcr = 0xFFFFFEE0, kIpra = 0xFFFFFEE2, kIprb = 0xFFFFFE60, kVcra = 0xFFFFFE62;
constexpr u32 kVcrb = 0xFFFFFE64, kVcrc = 0xFFFFFE66, kVcrd = 0xFFFFFE68, kVcrwdt = 0xFFFFFEE4;
constexpr u32 kVcrdma1 = 0xFFFFFFA8, kVcrdma0 = 0xFFFFFFA0, kVcrdiv = 0xFFFFFF0C, kTier = 0xFFFFFE10;
} // namespace onchip
constexpr u32 kScuUserHandlers = 0x06000A00; // user_handler_words of vectors 0x40-0x5F
constexpr u32 kEmptyHandler = 0x44FC;
constexpr u32 kScuIst = 0x25FE00A4, kScuAiack = 0x25FE00A8;
constexpr u32 kCheckSequenceWord = 0x060002C0, kCheckEnableWord = 0x060002B0;
constexpr u32 kCheckVectorA = 0x060002CC, kCheckVectorB = 0x06000258, kCheckVectorC = 0x060002C8;
constexpr u32 kCheckVectorD = 0x060002D4;
constexpr u32 kOtherStartVector = 0x060002E8;
constexpr u32 kRestartMarkWord = 0x0600027C;

// The base state.
constexpr u32 kScuMaskCopy = 0x06000348;
constexpr u32 kVblankInHandlerWord = 0x06000618;
constexpr u32 kLowVectorWord = 0x06000100, kLowVectorSource = 0x0700;
constexpr u32 kUserPriorityTable = 0x0370;
constexpr u32 kBaseStateCopies = 0x354C; // two block descriptors
constexpr u32 kScuBase = 0x25FE0000;
constexpr u32 kWorkRamHigh = 0x06000000;
constexpr u32 kAbusRegister = 0x257FFFFC;
constexpr u32 kVdp2Tvmd = 0x25F80000, kVdp2Tvstat = 0x25F80004;
constexpr u32 kGetUserHandler = 0x06000304;
constexpr u32 kSystemClockSetting = 0x06000324;

} // namespace p_firmware::boot

namespace p_firmware::boot {

// The boot driver's vector block, each long a routine address read afresh
// at every call.
namespace driver {
constexpr u32 kAttach = 0x060003C0, kStatus = 0x060003C4, kHeader = 0x060003C8, kReadBlock = 0x060003CC;
constexpr u32 kStart = 0x060003D4, kStop = 0x060003D8, kBufferAddress = 0x060003DC;
} // namespace driver
// The A-bus boot area's record chain, read through its cache-through view.
constexpr u32 kAbusBootArea = 0x24020000;

} // namespace p_firmware::boot
