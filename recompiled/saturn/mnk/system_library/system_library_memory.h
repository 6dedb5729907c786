// Game memory of the system libraries at the top of the program: the SMPC
// peripheral library's work area, the SCU DMA copy state, the interrupt
// routine table and the BIOS and device registers they reach. SH-2 addresses;
// big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime_memory.h"
#include "runtime/core/types.h"

namespace p_mnk::syslib {

// peripheral_work: the whole state of the peripheral library.
namespace periph {
constexpr u32 kResetFlag = 0x060D9B90;       // u8
constexpr u32 kAreaCode = 0x060D9B99;        // u8
constexpr u32 kSystemStatus = 0x060D9B9A;    // u16
constexpr u32 kSmem = 0x060D9B9C;            // u32
constexpr u32 kStatusByte = 0x060D9BA0;      // u8
constexpr u32 kUnfinished = 0x060D9BA5;      // u8: unfinished-exchange counter
constexpr u32 kNewClock = 0x060D9BA6;        // u8
constexpr u32 kIreg0Value = 0x060D9BA7;      // u8
constexpr u32 kIreg1Value = 0x060D9BA8;      // u8
constexpr u32 kIreg2Value = 0x060D9BA9;      // u8
constexpr u32 kIreg0Shadow = 0x060D9BAA;     // u8
constexpr u32 kMode = 0x060D9BAB;            // u8
constexpr u32 kInterval = 0x060D9BAC;        // u8
constexpr u32 kWanted = 0x060D9BAE;          // u16: records an exchange may fill
constexpr u32 kCapacity = 0x060D9BB0;        // u8: data bytes per record
constexpr u32 kBuffer = 0x060D9BB4;          // u32
constexpr u32 kFilled = 0x060D9BB8;          // s32: records filled, the record being written
constexpr u32 kIntervalCounter = 0x060D9BBC; // s32
constexpr u32 kFrontRecords = 0x060D9BC0;    // u32
constexpr u32 kBackRecords = 0x060D9BC4;     // u32
constexpr u32 kSwapTemp = 0x060D9BC8;        // u32
constexpr u32 kStaging = 0x060D9BCC;         // u32
constexpr u32 kCopyStride = 0x060D9BD0;      // u8: 1 staging area, 2 output registers
constexpr u32 kCopySource = 0x060D9BD4;      // u32
constexpr u32 kStagingWrite = 0x060D9BD8;    // u32
constexpr u32 kClockCopied = 0x060D9BDC;     // u8
constexpr u32 kClockA = 0x060D9BDD;          // 7 bytes
constexpr u32 kClockB = 0x060D9BE4;          // 7 bytes
constexpr u32 kBackClock = 0x060D9BEC;       // u32
constexpr u32 kPortStatusA = 0x060D9BF0;     // 4 bytes
constexpr u32 kPortStatusB = 0x060D9BF4;     // 4 bytes
constexpr u32 kFrontPorts = 0x060D9BF8;      // u32
constexpr u32 kBackPorts = 0x060D9BFC;       // u32
constexpr u32 kPortSwapTemp = 0x060D9C00;    // u32
constexpr u32 kResetCounter = 0x060D9C04;    // s32
constexpr u32 kOregPointer = 0x060D9C08;     // u32
constexpr u32 kPortsFinished = 0x060D9C0C;   // s32: also the port being parsed
constexpr u32 kStatusBytesRead = 0x060D9C10; // s32
constexpr u32 kRequestState = 0x060D9C14;    // u8
constexpr u32 kLeft = 0x060D9C18;            // s32: peripherals left on the port
constexpr u32 kProgressGuard = 0x060D9C1C;   // s32
constexpr u32 kCopyCount = 0x060D9C20;       // u8
constexpr u32 kDataSize = 0x060D9C21;        // u8
constexpr u32 kKeptToCome = 0x060D9C22;      // u8
constexpr u32 kToSkip = 0x060D9C23;          // u8
constexpr u32 kIdFlag = 0x060D9C24;          // u8 step flags from here
constexpr u32 kExtensionFlag = 0x060D9C25;
constexpr u32 kDataFlag = 0x060D9C26;
constexpr u32 kContinueFlag = 0x060D9C27;
constexpr u32 kCompleteFlag = 0x060D9C28;
constexpr u32 kOverflowFlag = 0x060D9C29;

// Request states.
constexpr u32 kIdle = 0;
constexpr u32 kTableFull = 1;
constexpr u32 kRunning = 2;
constexpr u32 kAbandoned = 3;
constexpr u32 kGivenUp = 4;

constexpr u32 kAbsentType = 0xF0;
constexpr u32 kAbsentSize = 0x0F;
constexpr u32 kNothingConnected = 0xF000; // a port status entry
} // namespace periph

// The SMPC registers the library uses (bytes at odd addresses).
namespace smpc {
constexpr u32 kIreg0 = 0x20100001;
constexpr u32 kIreg1 = 0x20100003;
constexpr u32 kIreg2 = 0x20100005;
constexpr u32 kComreg = 0x2010001F;
constexpr u32 kOreg0 = 0x20100021; // OREGn at kOreg0 + 2n
constexpr u32 kSr = 0x20100061;    // also the address just past OREG31
constexpr u32 kSf = 0x20100063;
constexpr u32 kDdr1 = 0x20100079;
constexpr u32 kDdr2 = 0x2010007B;
constexpr u32 kIosel = 0x2010007D;
constexpr u32 kExle = 0x2010007F;
constexpr u32 kIntback = 0x10;
constexpr u32 kSrPeripheral = 0x80;
constexpr u32 kSrFirst = 0x40;
constexpr u32 kSrMore = 0x20;
constexpr u32 kSrReset = 0x10;
constexpr u32 oreg(u32 n) {
    return kOreg0 + 2 * n;
}
} // namespace smpc

// dma_transfer_state: the last request of the DMA copy helpers.
namespace dma_copy {
constexpr u32 kDestination = 0x060D9C2C; // u32
constexpr u32 kCount = 0x060D9C30;       // u32
constexpr u32 kPath = 0x060D9C34;        // u8: 1 DMA, 0 CPU
constexpr u32 kRequested = 0x060D9C35;   // u8
// The parameter record's values for level 0.
constexpr u32 kReadAdd = 0x100;
constexpr u32 kStartByEnable = 7;
constexpr u32 kWriteBothAddresses = 3;
} // namespace dma_copy

// dma_level_state: per SCU DMA level, what its start took over until its end.
namespace dma_level {
constexpr u32 kSavedHandlers = 0x060DA048; // u32 per level
constexpr u32 kSavedVectors = 0x060DA054;  // u32 per level: the BIOS vector-table word
constexpr u32 kBusy = 0x060DA060;          // u8 per level
constexpr u32 kLevels = 3;
constexpr u32 kRegisterStride = 0x20;
constexpr u32 kEnableAndStart = 0x101;
// Offsets in a dma_level_params record.
constexpr u32 kReadAddress = 0, kWriteAddress = 4, kByteCount = 8, kReadAdd = 12, kWriteAdd = 16, kMode = 20,
              kReadUpdate = 24, kWriteUpdate = 28, kStartFactor = 32, kRegisterSelect = 36;
} // namespace dma_level

// SCU DMA level 0's registers; levels 1 and 2 follow at kRegisterStride.
namespace scu_dma {
constexpr u32 kRead = 0x25FE0000;
constexpr u32 kWrite = 0x25FE0004;
constexpr u32 kCount = 0x25FE0008;
constexpr u32 kAdd = 0x25FE000C;
constexpr u32 kEnable = 0x25FE0010;
constexpr u32 kMode = 0x25FE0014;
} // namespace scu_dma

// The CPU cache: its control register and the address-mapped areas.
namespace cache {
constexpr u32 kControl = 0xFFFFFE92; // CCR, a byte
constexpr u32 kAddressArray = 0x60000000;
constexpr u32 kArrayEntries = 64;
constexpr u32 kLineSize = 16;
constexpr u32 kPurgeArea = 0x40000000;
constexpr u32 kEnable = 0x01, kNoInstructionFill = 0x02, kNoDataFill = 0x04, kTwoWay = 0x08, kPurge = 0x10;
constexpr u32 kWayBits = 0xC0;
} // namespace cache

// The VDP2 library's register images that the screen-mask helpers change.
namespace screen_fields {
constexpr u32 kOutsideOffset = 0x060D94E0; // u32: the offset of the selector kept outside
constexpr u32 kBlockChanged = 0x80;        // in kVdp2ChangedGroups: the images from 0x0E0 on
// Screen selectors.
constexpr u32 kRbg0 = 0x1, kRbg1 = 0x2, kNbg0 = 0x4, kNbg1 = 0x8, kNbg2 = 0x10, kNbg3 = 0x20, kNbg1Too = 0x80,
              kSprite = 0x100, kRotationWindow = 0x10000, kColourWindow = 0x20000, kOutside = 0x40000;
} // namespace screen_fields

// The CD block's registers, the library's copy of the flags it has raised
// and the report the command exchange saved last.
namespace cd_block {
constexpr u32 kHirq = 0x25890008;
constexpr u32 kCr1 = 0x25890018;
constexpr u32 kCr2 = 0x2589001C;
constexpr u32 kCr3 = 0x25890020;
constexpr u32 kCr4 = 0x25890024;
constexpr u32 kDataRegister = 0x25898000;
constexpr u32 kDataPort = 0x25818000;
constexpr u32 kHirqCopy = 0x060DA044;     // u16
// HIRQ flags.
constexpr u32 kCommandReady = 0x0001;
constexpr u32 kDataReady = 0x0002;
constexpr u32 kTransferEnded = 0x0080;
constexpr u32 kResetFlags = 0x0BE1;
// The waits' bounds, in reads.
constexpr u32 kFlagReads = 0x240000;
constexpr u32 kStableReadPasses = 100;
// Status byte.
constexpr u32 kRejected = 0xFF;
constexpr u32 kFailed = 0x80;
constexpr u32 kPeriodic = 0x20;
} // namespace cd_block

// The VDP1 library's command chains: the vdp1_work fields the chain routines read.
namespace vdp1_chains {
constexpr u32 kCommandSize = 32;
constexpr u32 kLinkWord = 2;
constexpr u32 kEmpty = 0xFFFF;
} // namespace vdp1_chains

// slave_job: the job the master hands the slave, and the cells through which
// the start reaches the SMPC and the slave's boot entry.
namespace slave_job {
constexpr u32 kRoutine = 0x0607B210;
constexpr u32 kCleared = 0x0607B214;
constexpr u32 kArgument = 0x0607B218;
constexpr u32 kBootCellPointer = 0x0607B21C;
constexpr u32 kCommandPointer = 0x0607B220;
constexpr u32 kStatusFlagPointer = 0x0607B228;
constexpr u32 kFirstCommand = 0x060734C9;  // u8 of the image
constexpr u32 kSecondCommand = 0x060734C8; // u8 of the image
constexpr u32 kJobLoop = 0x060642DA;
constexpr u32 kSlaveDoorbell = 0x21000000;
constexpr u32 kMasterDoorbell = 0x21800000;
constexpr u32 kTier = 0xFFFFFE10;
constexpr u32 kFtcsr = 0xFFFFFE11;
constexpr u32 kCacheControlWord = 0xFFFFFE92;
constexpr u32 kCapture = 0x80;
constexpr u32 kPurgeRequest = 0x0010;
constexpr u32 kStartDelay = 1000;
constexpr u32 kIpra = 0xFFFFFEE2;
constexpr u32 kIprb = 0xFFFFFE60;
constexpr u32 kUncached = 0x20000000; // the cache-through mirror's offset
constexpr u32 kJobReturn = 0x0606432A;
} // namespace slave_job

// The game image's address of each vector's relay stub.
constexpr u32 kRelayStubTable = 0x0607AE10;

// BIOS service cells: each holds the service routine's address.
constexpr u32 kBiosSetInterrupt = 0x06000300; // SYS_SETUINT
constexpr u32 kBiosGetVector = 0x06000314;    // SYS_GETSINT
constexpr u32 kBiosSetVector = 0x06000310;    // SYS_SETSINT

// Vectors and the SCU mask bits the libraries unmask.
constexpr u32 kSmpcVector = 0x47;
constexpr u32 kUnmaskSmpc = 0xFFFFFF7F;
constexpr u32 kUnmaskDma0End = 0xFFFFF7FF;

// The program's mode word, in whose load screens the DMA helpers let a pending
// DMA-end interrupt in between instructions.
constexpr u32 kModeWord = 0x0608FFB8;
constexpr u32 kLoadScreenMode = 0x0601;

} // namespace p_mnk::syslib

// The disc file library: its module-level words, the work area whose address
// disc_file_work holds, and the file_handle record.
namespace p_mnk::syslib::disc {

// Work area offsets.
namespace work {
constexpr u32 kFiles = 0x00;
constexpr u32 kMethods = 0x04; // 16 bytes an access method
constexpr u32 kRequestList = 0x34;
constexpr u32 kRequestCount = 0x94;
constexpr u32 kTableForm = 0x98;
constexpr u32 kTableCapacity = 0x9C;
constexpr u32 kTableEntries = 0xA0;
constexpr u32 kTableInUse = 0xA4;
constexpr u32 kCdSideOwner = 0xA8;
constexpr u32 kCdPosition = 0xAC;
constexpr u32 kCdPositionB = 0xB0;
constexpr u32 kMemorySideOwner = 0xB4;
constexpr u32 kErrorRoutine = 0xB8;
constexpr u32 kErrorArgument = 0xBC;
constexpr u32 kLastError = 0xC0;
constexpr u32 kReadiness = 0xC4;
constexpr u32 kCopySources = 0x438;  // two records of five longs
constexpr u32 kSectorBuffer = 0x460; // 2048 bytes
constexpr u32 kHandles = 0xC60;
constexpr u32 kHandleSize = 0xA8;
} // namespace work

// Access-method entry: the operations' addresses.
namespace method {
constexpr u32 kSeek = 0x08;
constexpr u32 kTell = 0x0C;
} // namespace method

// file_handle offsets.
namespace handle {
constexpr u32 kState = 0x00;
constexpr u32 kKind = 0x04;
constexpr u32 kResult = 0x08;
constexpr u32 kFileRecord = 0x0C;
constexpr u32 kAttribute = 0x1B;
constexpr u32 kSectorBytes = 0x1C;
constexpr u32 kSectorCount = 0x20;
constexpr u32 kMethod = 0x28;
constexpr u32 kRangeEnd = 0x54;
constexpr u32 kOption = 0x58; // the CD-side read mode
constexpr u32 kCdState = 0x5C;
constexpr u32 kCdProgress = 0x64;
constexpr u32 kStepLimit = 0x68;
constexpr u32 kTransfer = 0x6C;
constexpr u32 kPlaced = 0x74;
constexpr u32 kTransferState = 0xA0;
constexpr u32 kTransferMode = 0xA4;
} // namespace handle

// Error codes.
constexpr u32 kNoTable = u32(-4);
constexpr u32 kBadFileCount = u32(-5);
constexpr u32 kTableSet = u32(-7);
constexpr u32 kNoNames = u32(-8);
constexpr u32 kNotFound = u32(-9);
constexpr u32 kBadId = u32(-10);
constexpr u32 kNullHandle = u32(-11);
constexpr u32 kBadPosition = u32(-12);
constexpr u32 kBadOrigin = u32(-13);
constexpr u32 kLoadSeek = u32(-15);
constexpr u32 kBusy = u32(-16);
constexpr u32 kBadCount = u32(-17);
constexpr u32 kNoHandle = u32(-19);
constexpr u32 kWaitedOut = u32(-22);
constexpr u32 kMisaligned = u32(-21);

constexpr u32 kAudio = 0x40; // attribute: CD-DA sectors, no memory side
constexpr u32 kNoReadAheadLimit = 0x7FFFFFFF;
constexpr u32 kWaitPasses = 300000;
constexpr u32 kAudioRefused = u32(-17);

// The disc's boot record as start-up copies it: a directory to load first.
constexpr u32 kBootDirectoryFlag = 0x06000CCC; // u8: 1 names the directory
constexpr u32 kBootDirectoryId = 0x06000CCE;   // u16

// The CD layer's pending drive conditions and the codes a report turns them into.
constexpr u32 kFatalCondition = u32(-16), kNoDiscCondition = u32(-14), kDiscChangedCondition = u32(-13);
constexpr u32 kFatalDrive = u32(-25), kNoDisc = u32(-2), kDiscChanged = u32(-23);
} // namespace p_mnk::syslib::disc
