// The low-level disc routines' records in game memory: the library's work
// area, the directory tables and the reader that decodes a directory file.
#pragma once
#include "runtime/core/types.h"

namespace p_mnk::disc {

// The long that holds the disc file library's work area address.
constexpr u32 kFileWork = 0x060DA038;

// Offsets in the work area.
namespace work {
constexpr u32 kSectorBuffer = 0x460; // one 2048-byte sector of a directory file
} // namespace work

constexpr u32 kSectorBytes = 2048;

// The texts a directory's entries for itself and for its parent are named by,
// in the program image.
constexpr u32 kSelfName = 0x060734CC, kParentName = 0x060734D0;

// file_handle fields the directory routines read.
namespace handle {
constexpr u32 kSectorCount = 32; // the file's length in whole sectors
} // namespace handle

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
