// Memory of the self-test: its stacks in work RAM low, the copy blocks and
// status strings of the firmware image, the text plane, and the descriptor
// each test takes. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_diagnostics {

// diagnostics_saved_sp and the top of diagnostics_stack.
constexpr u32 kSavedStackPointer = 0x20287FFC;
constexpr u32 kDiagnosticsStack = 0x2028FFFC;

// copy_block: count of longs, destination, source; six back to back.
constexpr u32 kCopyBlocks = 0x0002F0EC;
constexpr u32 kCopyBlockSize = 12;

// Status strings printed at the label column: before, after a pass, after a
// failure.
constexpr u32 kPendingLabel = 0x0002F820;
constexpr u32 kPassLabel = 0x0002F828;
constexpr u32 kFailLabel = 0x0002F830;
constexpr u32 kLabelColumn = 27;

// cabinet_text_plane in VDP2 VRAM.
constexpr u32 kCabinetTextPlane = 0x25E62000;
constexpr u32 kTextRowBytes = 128;

// diagnostics_error_word: in the ROM image, so a store changes nothing.
constexpr u32 kDiagnosticsErrorWord = 0x0002F838;
constexpr u32 kDivideByZeroError = 0x0000044E;

// memory_test_descriptor fields.
namespace descriptor {
constexpr u32 kStart = 0;
constexpr u32 kSize = 4;
constexpr u32 kProgress = 8;
constexpr u32 kCallback = 12;
constexpr u32 kCellOffset = 16; // 16-bit
constexpr u32 kTextMap = 32;
constexpr u32 kProgressTotal = 36;
} // namespace descriptor

} // namespace p_diagnostics
