// Work RAM, board words and device registers of the cabinet program's
// operator pages and their test bodies.
#pragma once
#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"

namespace p_cabinet {

// The firmware's work area: the routines that save and reload the work area
// mirroring the serial EEPROM, and the SCU mask as the services last set it.
namespace service {
constexpr u32 kEepromReload = 0x0600061C;
constexpr u32 kEepromRestore = 0x06000620;
constexpr u32 kEepromStore = 0x06000624;
constexpr u32 kSoundQuery = 0x06000678;   // non-zero r0: the sound tests may run
constexpr u32 kPageLeaveRom = 0x000010E0; // firmware ROM long: where the sound page leaves through
} // namespace service
constexpr u32 kScuMaskCopy = 0x06000348;
// kInputBlock (0x06000700): switches held (+40), previous, newly set (+44), newly cleared;
// kInputWord08: bit 0, the scroll-screen page shows one layer at a time.
constexpr u32 kEepromWorkArea = 0x06000780;
constexpr u32 kBoardTestSelect = 0x06000709; // its low three bits all set: the diagnostics memory test

// The sound test page: its leave request and the start-up query's answer.
constexpr u32 kSoundExit = 0x06033464;
constexpr u32 kSoundReady = 0x06033468;
// The sound CPU's command cells in sound RAM.
constexpr u32 kSoundCommand = 0x25A00700;
constexpr u32 kSoundParameter = 0x25A00702;
constexpr u32 kSoundReply = 0x25A00418;

// The program's run-time error word.
constexpr u32 kRuntimeError = 0x06039A90;

// The cartridge windows' size classes, one signed byte each.
constexpr u32 kCartridgeWindowSizes = 0x0603346C;
// A cartridge register the board writes but the runtime does not emulate.
constexpr u32 kCartridgeControl = 0x257FFFFC;

// The SCU's interrupt status, written to drop pending external lines.
constexpr u32 kScuIst = 0x25FE00A4;

// The A-Bus word that the device tests read to pass time.
constexpr u32 kBusDelayWord = 0x25200000;

// The board's backup RAM, its odd bytes through the cache-through alias.
constexpr u32 kBackupBytes = 0x20180001;

// The program's kit: task records, heap, matrix stack and display state.
// The task records: the free list, the two cursors the runner keeps, and the
// root of the live chain with the 127 records behind it.
constexpr u32 kFreeRecords = 0x060335DC;
constexpr u32 kPreviousRecord = 0x060335E0;
constexpr u32 kCurrentTask = 0x060335E4;
constexpr u32 kTaskRecords = 0x060335E8;
constexpr u32 kTaskRecordSize = 32;
constexpr u32 kTaskRecordCount = 128;
// The matrix kit: the program's start matrix, the nine slots, the operand
// and the rotation cells, and the last translation given by position.
constexpr u32 kStartMatrix = 0x060332A4;
constexpr u32 kMatrixStack = 0x06039800;
constexpr u32 kMatrixSize = 48;
constexpr u32 kPointSelector = 0x060399BC;
constexpr u32 kRotationBlock = 0x06039A00;
constexpr u32 kMatrixOperand = 0x06039A70;
constexpr u32 kRotationPair = 0x06039A7C;
constexpr u32 kLastTranslation = 0x06039A84;
constexpr u32 kArctangents = 0x060F2988;
// The VDP2: its registers, the rotation parameter tables in its VRAM, and
// the image's table of sprite-setting code offsets.
constexpr u32 kVdp2Registers = 0x25F80000;
constexpr u32 kRotationVram = 0x25E20000;
constexpr u32 kSpriteSettingOffsets = 0x06024C60;
// The SH-2's cache control and address array, and its division unit.
constexpr u32 kCacheControl = 0xFFFFFE92;
constexpr u32 kCacheAddressArray = 0x60000000;
constexpr u32 kDivisor = 0xFFFFFF00;
constexpr u32 kDividend = 0xFFFFFF04;
constexpr u32 kQuotient = 0xFFFFFF1C;

} // namespace p_cabinet

// The I/O board test, check, settings and bookkeeping pages.
namespace p_cabinet {
constexpr u32 kSwitchWord = 0x0600072C;          // the switches newly pressed
constexpr u32 kSwitchReleased = 0x0600072E;      // the switches newly released
constexpr u32 kSlaveCounter = 0x0603347C;        // counted once by the slave under test
constexpr u32 kCacheThrough = 0x20000000;        // the offset of the cache-through mirror
constexpr u32 kSlaveWorkWord = 0x06000A80;       // cleared before the slave starts
constexpr u32 kEepromSecondCopy = 0x060007C4;
constexpr u32 kSystemVectorService = 0x06000310; // r4 system vector, r5 routine
constexpr u32 kCheckService = 0x0600067C;        // r4 start, r5 length; r0 = check value
constexpr u32 kBackupResetRom = 0x000010D0;      // firmware ROM long

// VDP1 RAM the pages unpack their sprite pictures to.
constexpr u32 kSpriteUnpackTo = 0x25C70200;

// Two cell strings: shown for a bit that reads 0, then for one that reads 1.
constexpr u32 kBitStateTexts = 0x06032378;

// Entry offsets into the logical right shift's unrolled run, by count.
constexpr u32 kLogicalOffsets = 0x06026804;

// Second part of a heading, printed right behind the first.
constexpr u32 kSecondHeading = 0x06032418;

} // namespace p_cabinet
