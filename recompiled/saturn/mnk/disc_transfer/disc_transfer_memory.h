// The low-level disc routines' records in game memory: the library's work
// area, the directory tables and the reader that decodes a directory file.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk::disc {

// Offsets in the work area.
namespace work {
constexpr u32 kPlayOwner = 0xA8;       // the handle the drive plays for, 0 when none
constexpr u32 kPlayStart = 0xAC;       // play_range: the first frame not yet accounted for
constexpr u32 kPlayEnd = 0xB0;         // play_range: where the play ends
constexpr u32 kTransferOwner = 0xB4;   // the handle whose transfer the server runs, 0 when none
constexpr u32 kFinishStepCount = 0xC8; // steps of the finishing loop
constexpr u32 kSectorChunk = 0x438;
constexpr u32 kTransferJob = 0x44C;
constexpr u32 kSectorBuffer = 0x460; // one 2048-byte sector of a directory file
constexpr u32 kLibraryFlags = 0xC4;  // bit 0: the CD layer is started
constexpr u32 kCdLayerWork = 0xCC;
constexpr u32 kHandlePool = 0xC60;
} // namespace work

// The game image's routine tables: four source operations per source kind
// (query, take, prepare, release) and three copy routines per transfer mode
// (start, copy, poll).
constexpr u32 kSourceKindTable = 0x060734D4, kSourceKindRow = 16;
constexpr u32 kTransferModeTable = 0x06073504, kTransferModeRow = 12;

constexpr u32 kSectorBytes = 2048;

// The texts a directory's entries for itself and for its parent are named by,
// in the program image.
constexpr u32 kSelfName = 0x060734CC, kParentName = 0x060734D0;

// file_handle fields (168 bytes).
namespace handle {
constexpr u32 kSource = 12;      // the file_source, 96 bytes
constexpr u32 kSectorCount = 32; // the file's length in whole sectors
constexpr u32 kSourceKind = 40;  // the file_source's kind index
constexpr u32 kTransfer = 108;   // the transfer_record
constexpr u32 kSize = 168;
} // namespace handle

// transfer_record fields (fifteen longs).
namespace transfer {
constexpr u32 kDestination = 0, kCapacity = 4, kWritten = 8, kChunk = 12, kJob = 16, kReadUnit = 20;
constexpr u32 kCount = 24, kDone = 28, kTaken = 32, kCompletionArgument = 36, kCompletionRoutine = 40;
constexpr u32 kUnit = 44, kRequestFlag = 48, kState = 52, kMode = 56;
// States: between copies, chunk held, job held, started, copying, finishing, complete, final.
constexpr u32 kIdle = 0, kChunkHeld = 1, kJobHeld = 2, kStarted = 3, kCopying = 4, kFinishing = 5;
constexpr u32 kComplete = 6, kFinal = 7;
constexpr u32 kCpuMode = 3, kCompletionMode = 4;
constexpr u32 kCompletionUnit = 2048;
} // namespace transfer

// file_source fields (96 bytes at file_handle +12) the range open writes.
namespace source {
constexpr u32 kFileId = 0, kFrame = 4, kSize = 8, kUnitSize = 12, kGapSize = 13, kFileNumber = 14,
              kAttribute = 15;
constexpr u32 kDataBytes = 16, kSectorCount = 20, kShortfall = 24, kState = 28;
constexpr u32 kBufferMode = 76, kReadStatus = 80, kRequested = 84, kAccounted = 88, kMostPerPlay = 92;
} // namespace source

// source_state fields (48 bytes at file_source +28).
namespace src_state {
constexpr u32 kKind = 0, kPartition = 4, kFilter = 12, kCondition = 16, kFilterMode = 24, kToken = 28;
constexpr u32 kBase = 32, kOffset = 36, kPlayFrom = 40, kPlayTo = 44;
constexpr u32 kConditionBytes = 6;
} // namespace src_state

// The CD layer's globals.
constexpr u32 kCdLayerWorkPointer = 0x060DA07C;

// cd_layer_work: the in-use bytes of the CD block's partitions and filters.
namespace layer {
constexpr u32 kPartitionInUse = 0, kFilterInUse = 24;
} // namespace layer

// sector_chunk fields: the sectors a handle holds in the CD block's buffer.
namespace chunk {
constexpr u32 kSource = 0, kSourceStep = 4, kBytes = 8, kSectors = 12, kBusy = 16;
} // namespace chunk

// transfer_job fields: one copy out of a chunk.
namespace job {
constexpr u32 kDestination = 0, kDestinationStep = 4, kLength = 8, kSectorsTaken = 12, kBusy = 16;
} // namespace job

// The transfer state routines, by address (where tests stand in for them).
namespace state_routine {
constexpr u32 kTakeChunk = 0x06065882; // state 0, r4 handle
constexpr u32 kMakeJob = 0x060658FE;   // state 1, r4 transfer_record
constexpr u32 kStart = 0x06065BF4;     // state 2, r4 transfer_record
constexpr u32 kLaunch = 0x06065C46;    // state 3, r4 handle
constexpr u32 kPoll = 0x06065D08;      // state 4, r4 transfer_record
constexpr u32 kFreeJob = 0x06065DEC;   // r4 transfer_record, r5 job
} // namespace state_routine

// The job routines, by address (where tests stand in for them): free bytes of a
// record, the job claimed.
namespace job_routine {
constexpr u32 kFreeBytes = 0x06065D92; // r4 transfer_record
constexpr u32 kClaimJob = 0x06065DC4;  // r4 transfer_record, r5 length
} // namespace job_routine

// The tail of the latest on-chip DMA copy: its byte count (0-3), source and destination.
constexpr u32 kDmacLeftover = 0x060DA064;
namespace leftover {
constexpr u32 kCount = 0, kSource = 4, kDestination = 8;
} // namespace leftover

// The library's DMA routines, by address.
namespace dma_routine {
constexpr u32 kScuProgram = 0x0606495C;    // r4 scu_dma_setup, r5 level
constexpr u32 kScuStart = 0x060649B0;      // r4 level
constexpr u32 kScuBusy = 0x06064A5C;       // r4 long for the busy byte, r5 level
constexpr u32 kCachePurge = 0x06064C82;    // r4 address, r5 bytes
constexpr u32 kDmacOperation = 0x060684A4; // r4 dmac_operation_setup
constexpr u32 kDmacProgram = 0x060684EC;   // r4 dmac_channel_setup, r5 channel
constexpr u32 kDmacEnable = 0x060685CA;    // r4 channel
constexpr u32 kDmacDisable = 0x060685DC;   // r4 channel
constexpr u32 kDmacEnded = 0x0606860C;     // r4 channel; non-zero once the transfer ended
} // namespace dma_routine

// The CD layer's routines the range open and the start call, by address.
namespace cd_source {
constexpr u32 kStartLayer = 0x06066C08;      // r4 cd_layer_work, r5 flag
constexpr u32 kFileInformation = 0x060675EE; // r4 file id, r5 12-byte record
constexpr u32 kDataBytes = 0x06066446;       // r4 attribute: data bytes per sector
constexpr u32 kOpenRange = 0x06066680;       // r4 file_source; non-zero once open
} // namespace cd_source

// The lower CD routines the sources use, by address.
namespace lower_cd {
constexpr u32 kSeek = 0x06066B34;             // r4 source_state, r5 position record
constexpr u32 kConnect = 0x06066B46;          // r4 source_state: drive to the source's filter; 1 done
constexpr u32 kTakeLock = 0x06066B82;         // r4 source_state; 1 taken
constexpr u32 kHoldsLock = 0x06066BAA;        // r4 source_state; 1 held
constexpr u32 kReleaseLock = 0x06066BB6;      // r4 source_state
constexpr u32 kReservePartition = 0x06066E80; // r4 long for the number
constexpr u32 kReserveFilter = 0x06066E1E;    // r4 long for the number
constexpr u32 kFreePartition = 0x06066EAA;    // r4 partition
constexpr u32 kFreeFilter = 0x06066E50;       // r4 filter
constexpr u32 kFilterSetUp = 0x06066FC0;      // r4 filter, r5 mode, r6 condition, r7 frame, stack count
constexpr u32 kPlay = 0x060670FE;             // r4 play record, r5 token
constexpr u32 kCountRequest =
    0x0606716A;                         // r4 partition, r5 position, r6 most, r7 count long, stack size long
constexpr u32 kGetRequest = 0x060671C4; // r4 partition, r5 position, r6 count
constexpr u32 kDeleteRequest = 0x06067250; // r4 partition, r5 position, r6 count
constexpr u32 kStatusCheck = 0x060672DE;   // r4 12-byte status report; HIRQ
constexpr u32 kConnectFilter = 0x06067506; // r4 filter, r5 partition, r6 false output
constexpr u32 kFreeSectors = 0x060676CC;   // free sectors of the CD block's buffer
constexpr u32 kWaitPause = 0x06068346;
constexpr u32 kDataPort = 0x06064048; // the data port's address
} // namespace lower_cd

// The run-time's byte copy: r0 bytes from r2 to r1.
constexpr u32 kByteCopy = 0x06056998;

// The run-time's unsigned division: r1 by r0, the quotient in r0.
constexpr u32 kUnsignedDivide = 0x06056648;

// The record the game hands a directory table through.
namespace descriptor {
constexpr u32 kKind = 0; // 0: 12-byte entries, otherwise 24-byte entries with names
constexpr u32 kCapacity = 4;
constexpr u32 kTable = 8;
} // namespace descriptor

// One entry of a directory table; names only in the 24-byte kind.
namespace dir_entry {
constexpr u32 kFrame = 0, kLength = 4, kUnitSize = 8, kGapSize = 9, kFileNumber = 10, kAttribute = 11;
constexpr u32 kName = 12, kNameBytes = 12;
constexpr u32 kShortSize = 12, kNamedSize = 24;
constexpr u8 kEndMark = 0x01, kDirectory = 0x80;
} // namespace dir_entry

// The state of a directory file's decoding (five longs).
namespace dir_reader {
constexpr u32 kHandle = 0, kBuffer = 4, kPosition = 8, kSectorsDone = 12, kSectorCount = 16;
constexpr u32 kSize = 20;
constexpr u32 kNothingLoaded = 0xFFFFFFFF;
} // namespace dir_reader

// One directory record as the decoder leaves it.
namespace dir_record {
constexpr u32 kFrame = 0, kLength = 4, kRecordLength = 8, kAttribute = 9, kUnitSize = 10, kGapSize = 11;
constexpr u32 kName = 12, kFileNumber = 25;
constexpr u32 kSize = 28;
// Logical block 0 of the data track lies at frame address 150.
constexpr u32 kFrameOffset = 150;
// The fixed part of a record before its identifier.
constexpr u32 kFixedBytes = 33;
} // namespace dir_record

// The disc file library's routines the directory code calls, by address.
namespace library {
constexpr u32 kFileInformation = 0x06062A3A;
constexpr u32 kRequestSectors = 0x06062D44;
constexpr u32 kReadSectors = 0x06062B70;
} // namespace library

// The CD layer's routines the directory change calls, by address.
namespace cd_layer {
constexpr u32 kSetCountdown = 0x0606789E;
constexpr u32 kStartDirectory = 0x06067486;
constexpr u32 kServiceStep = 0x060676FC;
constexpr u32 kRunToEnd = 0x060678A6;
constexpr u32 kCountdownSteps = 0x00030000;
constexpr u32 kFileSystemPartition = 23; // the partition and filter of the CD block's own file system
} // namespace cd_layer

} // namespace p_mnk::disc

namespace p_mnk::disc {

// The CD block's registers: interrupt flags, the four command registers.
namespace cd_reg {
constexpr u32 kHirq = 0x25890008;
constexpr u32 kCommandReady = 0x0001, kDataReady = 0x0002, kSectorStored = 0x0004, kBufferFull = 0x0008;
constexpr u32 kPlayEnded = 0x0010, kDiscChanged = 0x0020, kSelectorEnd = 0x0040, kTransferEnd = 0x0080;
constexpr u32 kMoveEnd = 0x0100, kFileSystemEnd = 0x0200, kPeriodicReport = 0x0400;
} // namespace cd_reg

// The status report the command exchange keeps (a 12-byte status record),
// and the play flag a status refresh consumes.
constexpr u32 kCdPlayStarted = 0x060DA080;

// status record: the status byte, then the decoded report from +4.
namespace cd_status {
constexpr u32 kStatus = 0, kFlags = 4, kControl = 5, kTrack = 6, kIndex = 7, kFrame = 8, kSize = 12;
constexpr u32 kAnswerBytes = 8; // a raw answer: the four command registers
constexpr u32 kStateMask = 0x0F;
constexpr u32 kPaused = 1, kStandby = 2, kTrayOpen = 6, kNoDisc = 7, kBusy = 9, kFatal = 10;
} // namespace cd_status

// cd_layer_work beyond the in-use tables.
namespace cd_work {
constexpr u32 kInUseEntries = 24, kReservedEntry = 23;
constexpr u32 kLockHeld = 48, kTransferPartition = 52, kLockSerial = 56, kWaitCountdown = 60;
constexpr u32 kDriveStatus = 64, kReportRoutine = 76, kReportArgument = 80;
constexpr u32 kFilterSetupCount = 84, kFilterSetupState = 88, kFilterSetupQueue = 92;
constexpr u32 kConnectionCount = 476, kConnectionState = 480, kConnectionQueue = 484;
constexpr u32 kDeviceState = 772, kDeviceFilter = 776;
constexpr u32 kSizeState = 780, kTransferState = 808, kDeleteState = 824, kMoveState = 840;
constexpr u32 kDirectoryState = 864;
} // namespace cd_work

// The layer's error codes.
namespace cd_error {
constexpr u32 kPending = u32(-1), kStartFailed = u32(-2), kNoFilter = u32(-3), kNoPartition = u32(-4);
constexpr u32 kBusy = u32(-5), kOutOfRange = u32(-6), kNotTaken = u32(-7), kQueueFull = u32(-8);
constexpr u32 kWrongSerial = u32(-9), kCommandFailed = u32(-10), kFileSystem = u32(-11);
constexpr u32 kReleaseTimedOut = u32(-12), kDiscChanged = u32(-13), kNoDisc = u32(-14);
constexpr u32 kNotData = u32(-15), kFatal = u32(-16);
} // namespace cd_error

// The disc file library's CD block access the layer calls, by address.
namespace cd_library {
constexpr u32 kRawExchange = 0x060640F6;     // r4 end flags, r5 command, r6 answer
constexpr u32 kReadHirq = 0x0606404E;        // HIRQ in r0
constexpr u32 kClearHirq = 0x06064056;       // r4 the value for HIRQ; seen flags kept
constexpr u32 kGetStatus = 0x06063C14;       // r4 status record
constexpr u32 kPeriodicReport = 0x06063C54;  // r4 status record; 0 for a periodic report
constexpr u32 kKeptReport = 0x06063C4E;      // r4 12 bytes
constexpr u32 kSeek = 0x06063FEA;            // r4 position record
constexpr u32 kPlay = 0x06063F4C;            // r4 play record
constexpr u32 kSessionInfo = 0x06063DC0;     // r4 session, r5 long
constexpr u32 kReadDataPort = 0x0606409E;    // r4 words, r5 destination
constexpr u32 kExchange = 0x060683AC;        // the exchange keeping the status byte
constexpr u32 kExchangeKeepAll = 0x060683B0; // the exchange keeping the whole report
} // namespace cd_library

// The request server's kinds, in the order a pass serves them.
namespace cd_request {
constexpr u32 kKinds = 8;
constexpr u32 kCommandsPerPass = 30;
constexpr u32 kTimeout = 0x30000;
constexpr u32 kReportReturn = 0x06067768; // where a pass's report routine returns to
} // namespace cd_request

} // namespace p_mnk::disc

namespace p_mnk::disc {
// The request blocks of the partition size and sector transfer requests.
namespace cd_size {
constexpr u32 kState = 780, kPartition = 784, kPosition = 788, kLimit = 792, kSpare = 796;
constexpr u32 kCountAt = 800, kBytesAt = 804;
} // namespace cd_size
namespace cd_transfer {
constexpr u32 kState = 808, kPartition = 812, kPosition = 816, kCount = 820;
} // namespace cd_transfer
// The layer's buffer commands, by address.
namespace cd_command {
constexpr u32 kSectorCount = 0x06068952;   // r4 partition, r5 long
constexpr u32 kCalculateSize = 0x06068996; // r4 partition, r5 position, r6 count
constexpr u32 kGetSize = 0x060689C4;       // r4 long: words
constexpr u32 kSectorInfo = 0x06068A28;    // r4 partition, r5 position, r6 record
constexpr u32 kBufferSize = 0x06068904;    // r4 total, r5 byte, r6 free
constexpr u32 kWaitData = 0x06063EAC;      // r4 mode
} // namespace cd_command
} // namespace p_mnk::disc

namespace p_mnk::disc {
// A read channel's record as the CD layer sees it.
namespace cd_channel {
constexpr u32 kPartition = 4, kFilter = 12, kSerial = 28, kPosition = 36;
} // namespace cd_channel
namespace cd_device {
constexpr u32 kNoFilter = 0xFF;
constexpr u32 kStep = 0x06067A40; // r4 counter
} // namespace cd_device
constexpr u32 kCdEndTransfer = 0x06063EF6; // r4 long: words transferred
} // namespace p_mnk::disc

namespace p_mnk::disc {
namespace cd_delete {
constexpr u32 kState = 824, kPartition = 828, kPosition = 832, kCount = 836;
constexpr u32 kResetSelector = 0x060688CE; // r4 flags, r5 partition
constexpr u32 kClearBufferFull = u32(-9);
} // namespace cd_delete
} // namespace p_mnk::disc

namespace p_mnk::disc {
namespace cd_directory {
constexpr u32 kState = 864, kFileId = 868, kFilter = 870, kResult = 872;
constexpr u32 kTestScope = 1, kWaitRead = 2, kChange = 3, kWaitChange = 4;
constexpr u32 kReadFilter = 23;
constexpr u32 kRoot = 0xFFFFFFFF;
} // namespace cd_directory
// cd_file_info_record's attribute byte and the library's bits in it.
namespace cd_file_info {
constexpr u32 kAttribute = 11;
constexpr u8 kBlockDirectory = 0x02, kDirectory = 0x80, kLastFile = 0x01;
} // namespace cd_file_info
} // namespace p_mnk::disc

namespace p_mnk::disc {
namespace cd_filter {
constexpr u32 kSetupEntry = 16, kQueueLength = 24;
constexpr u32 kSetupStep = 0x060678C6;
constexpr u32 kSetRange = 0x060686D0;      // r4 filter, r5 frame, r6 count
constexpr u32 kSetConditions = 0x0606874A; // r4 filter, r5 conditions // r4 counter
constexpr u32 kConnectionEntry = 12;
constexpr u32 kConnect = 0x0606884C;       // r4 filter, r5 flags, r6 pass, r7 fail
constexpr u32 kSetMode = 0x060687DE;       // r4 filter, r5 mode
constexpr u32 kGetMode = 0x06068808;       // r4 filter, r5 long
constexpr u32 kGetConditions = 0x06068788; // r4 filter, r5 record
constexpr u32 kUnchanged = u32(-2), kNone = 0xFF;
} // namespace cd_filter
namespace cd_move {
constexpr u32 kState = 840, kFilter = 844, kPartition = 848, kPosition = 852, kCount = 856, kMode = 860;
} // namespace cd_move
} // namespace p_mnk::disc

namespace p_mnk::disc {
// The CD layer's start-up: its bounds and the table of contents it reads.
namespace cd_start {
constexpr u32 kSetLengthRetries = 0x30000; // more retries than this give up
constexpr u32 kSelectorWaits = 0x30000;    // tests of the selector-end flag
constexpr u32 kMostReports = 600;          // periodic reports awaited for a stopped drive
constexpr u32 kStatusBusy = 9;             // a drive state that fails the start-up
constexpr u32 kTocOffset = 0x460;          // the table of contents in the library's work area
constexpr u32 kDataTrack = 0x40000000;     // a track's control bit for data
constexpr u32 kEcc = 4, kRetries = 15;
constexpr u32 kResetAll = 0xFC, kNoPartition = 0xFF, kPutUnchanged = 0xFF;
} // namespace cd_start
} // namespace p_mnk::disc
