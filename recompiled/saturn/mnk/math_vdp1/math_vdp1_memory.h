// Game memory of the run-time library's formatted conversion and double
// routines: the formatted conversion's state block, the error word and the
// game image's tables they read.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

namespace library_error {
constexpr u32 kZeroDivisor = 1102;
constexpr u32 kInfinity = 1100;
constexpr u32 kNotANumber = 1208;
constexpr u32 kNoStream = 1106;
constexpr u32 kStreamClosed = 1300;
constexpr u32 kStreamReadOnly = 1302;
constexpr u32 kBadDirective = 1304;
} // namespace library_error

// format_print_state: fifteen longs, the flags and the pad character being
// bytes at the start of theirs.
namespace format_state {
constexpr u32 kOutputKind = 0x0607AD30; // 1 string, otherwise stream
constexpr u32 kFlags = 0x0607AD34;
constexpr u32 kDestination = 0x0607AD38;
constexpr u32 kCount = 0x0607AD3C;
constexpr u32 kPadChar = 0x0607AD40;
constexpr u32 kWidth = 0x0607AD44;
constexpr u32 kPrecision = 0x0607AD48;
constexpr u32 kFirstPoint = 0x0607AD4C;
constexpr u32 kSecondPoint = 0x0607AD50;
constexpr u32 kFloatPosition = 0x0607AD54;
constexpr u32 kFirstZeros = 0x0607AD58;
constexpr u32 kSecondZeros = 0x0607AD5C;
constexpr u32 kTrailingZeros = 0x0607AD60;
constexpr u32 kPadCount = 0x0607AD64;
constexpr u32 kLengthModifier = 0x0607AD68;
} // namespace format_state
namespace format_flag {
constexpr u32 kStop = 1;
constexpr u32 kLeft = 2;
constexpr u32 kAlternate = 4;
constexpr u32 kPlus = 8;
constexpr u32 kSpace = 16;
constexpr u32 kGeneral = 32;
} // namespace format_flag

// format_put_char_routine: the stream output's put-character routine.
constexpr u32 kPutCharRoutine = 0x060D84C8;
// A stream record's mode byte: bits 1, 2, 4 the mode, 64 the failure bit.
constexpr u32 kStreamModeByte = 16;
constexpr u32 kStreamFailed = 0x40;

// char_class_table: 256 class bytes, 4 marking a decimal digit.
constexpr u32 kCharClassTable = 0x0607317C;
constexpr u32 kDigitClass = 4;

// decimal_weight_table: 8 x 10^k, k = 0-16, 8 bytes each.
constexpr u32 kDecimalWeightTable = 0x0607327C;
// power_of_five_table: 5^k, k = 0-27, 8 bytes each.
constexpr u32 kPowerOfFiveTable = 0x06073304;

// pow10_mantissa_table: normalised mantissas of 10^(27 x 2^i), i = 0-7,
// then of 10^(-27 x 2^i), 8 bytes each; pow10_exponent_table: their
// exponent halfwords in the same order.
constexpr u32 kPowerOfTenMantissas = 0x060733E4;
constexpr u32 kPowerOfTenExponents = 0x06073464;

// curve_arrays: the curve library's array addresses, loaded from the
// caller's set-up record (its words +4 to +36) before each curve.
namespace curve_arrays {
constexpr u32 kIntervals = 0x060D84CC;
constexpr u32 kSlopes = 0x060D84D0;
constexpr u32 kX = 0x060D84D4;
constexpr u32 kY = 0x060D84D8;
constexpr u32 kZ = 0x060D84DC;
constexpr u32 kKnots = 0x060D84E0;
constexpr u32 kCoefficientsX = 0x060D84E4;
constexpr u32 kCoefficientsY = 0x060D84E8;
constexpr u32 kCoefficientsZ = 0x060D84EC;
} // namespace curve_arrays

// long_copy_entry_table: where the unrolled copy starts for each byte count.
constexpr u32 kLongCopyEntryTable = 0x06057BA4;

// random_seed: the generator's whole state.
constexpr u32 kRandomSeed = 0x0607AD6C;

// quarter_sine_table: 91 entries of a slope and a value halfword, one per
// whole degree from 0 to 90.
constexpr u32 kQuarterSineTable = 0x0605B3F4;

// The VDP1 library's work area and register images (the names the shared map
// holds already are used from there).
namespace vdp1 {
constexpr u32 kDrawWidth = 0x060D84F0;  // long; its low word is read
constexpr u32 kDrawHeight = 0x060D84F4; // long; its low word is read
constexpr u32 kTvSpare = 0x060D84FE;
constexpr u32 kVramBase = 0x060D8558;
constexpr u32 kGouraudCount = 0x060D8548;
constexpr u32 kGouraudTables = 0x060D854C; // table n at + 8n
constexpr u32 kClutArea = 0x060D8570;      // VRAM; table n at + 32n
constexpr u32 kClutLink = 0x060D8574;
constexpr u32 kCharTable = 0x060D850C; // char_entry n at + 10n
constexpr u32 kOpenArgument = 0x060D851C;
constexpr u32 kClutLinkCopy = 0x060D8544;
constexpr u32 kBufferIndex = 0x060D855C;
constexpr u32 kListHead = 0x060D8560;
// vram_layout.
constexpr u32 kCommandSlots = 0x060D8564;
constexpr u32 kCommandCells = 0x060D8566;
constexpr u32 kGouraudSlots = 0x060D8568;
constexpr u32 kGouraudCells = 0x060D856A;
constexpr u32 kClutCount = 0x060D856C;
constexpr u32 kClutCells = 0x060D856E;
// buffers: two descriptors of 16 bytes.
constexpr u32 kBuffers = 0x060D8580;
namespace buffer {
constexpr u32 kSize = 16;
constexpr u32 kCommands = 0, kCommandsLink = 4, kGouraud = 8, kGouraudLink = 12;
} // namespace buffer
// vdp1_config fields.
namespace config {
constexpr u32 kMaxCommands = 0, kGouraudCount = 2, kClutCount = 4, kCharCount = 6, kLevelCount = 8;
constexpr u32 kCharTable = 12, kCommandArea = 16, kChainTable = 20, kCommandAreaB = 24, kChainTableB = 28;
constexpr u32 kGouraudTables = 32;
} // namespace config
constexpr u32 kSlaveStart = 0x06064268; // the slave CPU's job loop started
constexpr u32 kTransfer = 0x0605C212;   // the chains merged and the staged commands copied
constexpr u32 kFrameOpen = 0x060D8508;
constexpr u32 kBufferCommands = 0x060D8524;
constexpr u32 kBufferGouraud = 0x060D85AC;
constexpr u32 kCommandWriteB = 0x060D8554;
constexpr u32 kCommandCountB = 0x060D8540;
constexpr u32 kSlaveLast = 0x060D85B0;
constexpr u32 kSlaveFirst = 0x060D85B4;
constexpr u32 kPostSlaveJob = 0x0606432E;
constexpr u32 kMergeChains = 0x06064410;
constexpr u32 kWaitSlaveJob = 0x0606433E;
constexpr u32 kCharCount = 0x060D8510;
constexpr u32 kCharArea = 0x060D8578;
constexpr u32 kCharCells = 0x060D857C;
constexpr u32 kFreeList = 0x060D85A0; // the first free_block in VRAM, 0 none
constexpr u32 kLocalX = 0x060D8500;
constexpr u32 kLocalY = 0x060D8504;
constexpr u32 kCommandWrite = 0x060D8550; // the next command record of area A
constexpr u32 kBufferGouraudLink = 0x060D85A8;
// char_entry fields.
namespace char_entry {
constexpr u32 kSize = 10;
constexpr u32 kVramLink = 0; // 0: not registered
constexpr u32 kSizeWord = 2;
constexpr u32 kColourMode = 4;
constexpr u32 kColour = 6;
constexpr u32 kCells = 8;
} // namespace char_entry
// Words of a 32-byte command record.
namespace command {
constexpr u32 kControl = 0;
constexpr u32 kLink = 2;
constexpr u32 kMode = 4;
constexpr u32 kColour = 6;
constexpr u32 kCharAddress = 8;
constexpr u32 kCharSize = 10;
constexpr u32 kAx = 12, kAy = 14, kBx = 16, kBy = 18, kCx = 20, kCy = 22;
constexpr u32 kGouraud = 28;
constexpr u32 kSize = 32;
} // namespace command
// Library routines reached by address.
constexpr u32 kChainLink = 0x060643C4; // the command about to be appended joins level r4
constexpr u32 kCopyWords = 0x060643B2; // r6 words r5 -> r4, ascending
// free_block fields.
constexpr u32 kBlockNext = 0;
constexpr u32 kBlockCells = 4;
constexpr u32 kEraseColour = 0x060D85A4;
constexpr u32 kChangeMode = 0x060D85A6;
constexpr u32 kEwlrImage = 0x0607AD74;
constexpr u32 kEwrrImage = 0x0607AD76;
constexpr u32 kEraseWindowArgs = 0x0607AD78; // colour, x1, y1, x2, y2 as words
constexpr u32 kPixel8Mode = 0x0607AD82;
constexpr u32 kTvSizeTable = 0x0607AD84; // 8 x (width, height) signed words
constexpr u32 kPtmr = 0x25D00004;
constexpr u32 kEwdr = 0x25D00006;
constexpr u32 kEwlr = 0x25D00008;
constexpr u32 kEwrr = 0x25D0000A;
} // namespace vdp1

} // namespace p_mnk
