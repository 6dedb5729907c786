// Game memory of the arcade program's math library and VDP1 sprite library:
// the random seed, the curve library's array block, the VDP1 library's work
// record with its layout block and buffer descriptors, the erase/write and
// frame-change words, and the game image's tables these routines read.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv {

// degree_sine_table: 91 entries of a slope word and a base word, one per
// whole degree from 0 to 90.
constexpr u32 kDegreeSineTable = 0x06057C4C;
// decimal_power_table: unsigned 64-bit entries, 8 bytes each.
constexpr u32 kDecimalPowerTable = 0x0606EB94;
// ten_power_mantissas and ten_power_exponents: row 0 entry i 10^(27 x 2^i),
// row 1 entry i 10^-(27 x 2^i), i = 0-7; 8-byte mantissas, exponent words.
constexpr u32 kTenPowerMantissas = 0x0606EC74;
constexpr u32 kTenPowerExponents = 0x0606ECF4;

// curve_tables: the array addresses of the curve being built, copied from
// the caller's curve_work record (its words +4 to +36).
namespace curve_tables {
constexpr u32 kWidths = 0x060D092C; // H
constexpr u32 kSlopes = 0x060D0930; // D
constexpr u32 kX = 0x060D0934;
constexpr u32 kY = 0x060D0938;
constexpr u32 kZ = 0x060D093C;
constexpr u32 kParameters = 0x060D0940; // T
constexpr u32 kSecondX = 0x060D0944;
constexpr u32 kSecondY = 0x060D0948;
constexpr u32 kSecondZ = 0x060D094C;
constexpr u32 kSlots = 9;
} // namespace curve_tables
// curve_work fields.
namespace curve_work {
constexpr u32 kCapacity = 0;
constexpr u32 kArrays = 4; // nine addresses in curve_tables' order
} // namespace curve_work

// vdp1_work: the VDP1 library's record.
namespace vdp1 {
constexpr u32 kScreenWidth = 0x060D0950;  // long; its low word 0x060D0952 is read
constexpr u32 kScreenHeight = 0x060D0954; // long; its low word 0x060D0956 is read
constexpr u32 kTvSpare = 0x060D095E;
constexpr u32 kLocalX = 0x060D0960; // long; its low word 0x060D0962 is read
constexpr u32 kLocalY = 0x060D0964;
constexpr u32 kOpenMark = 0x060D0968;
constexpr u32 kCharacterCount = 0x060D0970;
constexpr u32 kOpenArgument = 0x060D097C;
constexpr u32 kTableAddress = 0x060D0984; // the current buffer's command table
constexpr u32 kStreamCountB = 0x060D09A0;
constexpr u32 kClutLinkCopy = 0x060D09A4;
constexpr u32 kGouraudCount = 0x060D09A8;
constexpr u32 kGouraudTables = 0x060D09AC; // table n at + 8n
constexpr u32 kStreamWrite = 0x060D09B0;
constexpr u32 kStreamWriteB = 0x060D09B4;
constexpr u32 kVramBase = 0x060D09B8;
constexpr u32 kBufferIndex = 0x060D09BC;
constexpr u32 kSystemSlot = 0x060D09C0;
// The VRAM layout block.
constexpr u32 kCommandSlots = 0x060D09C4; // C, then its copy at +2
constexpr u32 kCommandSlotsCopy = 0x060D09C6;
constexpr u32 kGouraudRounded = 0x060D09C8;
constexpr u32 kGouraudUnits = 0x060D09CA;
constexpr u32 kClutCount = 0x060D09CC; // Lc, then its copy at +2
constexpr u32 kClutCountCopy = 0x060D09CE;
constexpr u32 kClutArea = 0x060D09D0; // VRAM; table n at + 32n
constexpr u32 kClutLink = 0x060D09D4;
constexpr u32 kCharacterArea = 0x060D09D8;
constexpr u32 kCharacterUnits = 0x060D09DC;
// Two buffer descriptors of 16 bytes.
constexpr u32 kBuffers = 0x060D09E0;
namespace buffer {
constexpr u32 kSize = 16;
constexpr u32 kTable = 0, kTableLink = 4, kGouraud = 8, kGouraudLink = 12;
} // namespace buffer
constexpr u32 kFreeList = 0x060D0A00; // the first vram_free_block, 0 none
constexpr u32 kEraseColour = 0x060D0A04;
constexpr u32 kChangeMode = 0x060D0A06;
constexpr u32 kGouraudLink = 0x060D0A08;
constexpr u32 kGouraudArea = 0x060D0A0C;
// What the slave's half of the frame close leaves for the master: the last
// command of the lower chains (0: none) and the link of their first.
constexpr u32 kSlaveTail = 0x060D0A10;
constexpr u32 kSlaveHead = 0x060D0A14;

// The configuration record's fields.
namespace config {
constexpr u32 kCommands = 0, kGouraudCount = 2, kClutCount = 4, kCharacterCount = 6, kLevelCount = 8;
constexpr u32 kCharacterTable = 12, kStreamBuffer = 16, kChainTable = 20, kStreamBufferB = 24;
constexpr u32 kChainTableB = 28, kGouraudTables = 32;
} // namespace config

// character_entry fields.
namespace character {
constexpr u32 kSize = 10;
constexpr u32 kLink = 0; // 0: no pattern
constexpr u32 kSizeWord = 2;
constexpr u32 kColourMode = 4;
constexpr u32 kColour = 6;
constexpr u32 kUnits = 8;
} // namespace character
// vram_free_block fields.
constexpr u32 kBlockNext = 0;
constexpr u32 kBlockUnits = 4;

// Words of a 32-byte VDP1 command.
namespace command {
constexpr u32 kControl = 0, kLink = 2, kMode = 4, kColour = 6, kCharAddress = 8, kCharSize = 10;
constexpr u32 kXa = 12, kYa = 14, kXb = 16, kYb = 18, kXc = 20, kYc = 22, kXd = 24, kYd = 26, kGouraud = 28;
constexpr u32 kSize = 32;
} // namespace command

// Library words outside the record.
constexpr u32 kEwlrImage = 0x0607883C;
constexpr u32 kEwrrImage = 0x0607883E;
constexpr u32 kEraseArguments = 0x06078840; // colour, left, top, right, bottom words
constexpr u32 kPixel8Mode = 0x0607884A;
constexpr u32 kScreenSizes = 0x0607884C; // 8 x (width, height) signed words

// VDP1 VRAM and registers.
constexpr u32 kVramEnd = 0x80000;
constexpr u32 kTvmr = 0x25D00000;
constexpr u32 kFbcr = 0x25D00002;
constexpr u32 kPtmr = 0x25D00004;
constexpr u32 kEwdr = 0x25D00006;
constexpr u32 kEwlr = 0x25D00008;
constexpr u32 kEwrr = 0x25D0000A;
} // namespace vdp1

// The on-chip division unit of the running CPU.
namespace divider {
constexpr u32 kDvsr = 0xFFFFFF00;
constexpr u32 kDvdnth = 0xFFFFFF10;
constexpr u32 kDvdntl = 0xFFFFFF14;
} // namespace divider

} // namespace p_stv
