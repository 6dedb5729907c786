// Game memory of the display list and its helpers: the per-frame list of
// records to draw, the pool of borrowed records, the drawable record's fields,
// the heading tables, and what only the appends, the renderer, the screen
// set-up and the colour offset reset use. SH-2 addresses; multi-byte values
// are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/frame.h"
#include "runtime/core/types.h"

namespace p_mnk {

// part_pool: 128 records of 96 bytes, the count word directly behind them.
constexpr u32 kPartPool = 0x060BC448;
constexpr u32 kPartRecordSize = 96;
constexpr u32 kPartPoolRecords = 128;
constexpr u32 kPartPoolCount = 0x060BF448;

// The draw routine of each draw state, read by the renderer.
constexpr u32 kDrawRoutineTable = 0x0606A540;

// The file's name in the image, and its tables in low work RAM.
constexpr u32 kGraphicsIndexName = 0x0606A538;
constexpr u32 kGraphicsFile = 0x002FD000;
constexpr u32 kPaletteTable = 0x002FD000;
constexpr u32 kPaletteSetTable = 0x002FD800;
constexpr u32 kSpriteSetTable = 0x002FF000;
constexpr u32 kObjectGraphicsTable = 0x002FF400;
constexpr u32 kVdp2ItemTable = 0x002FF800;

// Where compressed sprite patterns are expanded before registration; the
// tile decoder and the picture transfers use the first buffer as well.

// sprite_record fields.
namespace record {
constexpr u32 kDrawState = 1; // byte: index into the draw routine table
constexpr u32 kPattern = 4;   // 0: not drawn
constexpr u32 kModeWord = 6;
constexpr u32 kColourWord = 8;
constexpr u32 kScreenX = 12;
constexpr u32 kScreenY = 14;
constexpr u32 kEndX = 18;
constexpr u32 kEndY = 20;
constexpr u32 kDepthBias = 16; // whole units off the depth that ranks the parts
constexpr u32 kPositionX = 36;
constexpr u32 kPositionY = 40;
constexpr u32 kPositionZ = 44;
constexpr u32 kOffsetX = 60;
constexpr u32 kOffsetY = 64;
constexpr u32 kOffsetZ = 68;
constexpr u32 kAngleWord = 78; // high byte: direction in 1/256 of a turn
constexpr u32 kZoomWord = 80;
constexpr u32 kZoomFactor = 82;
constexpr u32 kPriorityWord = 84; // 0x1FF front-most
constexpr u32 kAnimScript = 88;
constexpr u32 kPatternTable = 92; // long: each pattern's part list
} // namespace record

// The end of every queueing routine: the record's address into the next
// entry and the count raised, the count read afresh for each.
inline void queue_record(u32 rec) {
    st32(kDisplayList + 4 * ld16(kDisplayListCount), rec);
    st16(kDisplayListCount, ld16(kDisplayListCount) + 1);
}

} // namespace p_mnk

namespace p_mnk {

// sprite_record fields the appends touch.
namespace sprite_field {
constexpr u32 kDrawState = 1; // byte
constexpr u32 kPattern = 4;   // word; 0 = nothing to draw
constexpr u32 kScale = 84;    // word; the draw priority
constexpr u32 kData = 88;     // long; the model of draw state 13
} // namespace sprite_field

// Corner slots: screen x and y words, then a word the projection leaves.
constexpr u32 kCornerSlots[4] = {12, 18, 24, 30};

// Routines the quads call, by their SH-2 entries.
namespace quad_entry {
constexpr u32 kSideOffset = 0x06017444;
constexpr u32 kIntegerPart = 0x0605B2FC;
} // namespace quad_entry

// In the changed-groups byte of the VDP2 register image's second block, the
// bit of the colour-offset group (CLOFEN, CLOFSL, COAR..COBB).
constexpr u32 kColourOffsetChanged = 0x04;

// The screen set-up's game data and records.
constexpr u32 kDefaultScrollSettings = 0x0606A590; // 16 longs
constexpr u32 kDefaultCyclePatterns = 0x0606A580;  // 8 words
constexpr u32 kScrollBlockLongs = 16;
constexpr u32 kVramConfigRecord = 0x0607B244;
constexpr u32 kNbg0Record = 0x0607B254;
constexpr u32 kNbg1Record = 0x0607B2E0;
constexpr u32 kNbg2Record = 0x0607B36C;
constexpr u32 kRbg0Record = 0x0607B3F8;

// VRAM areas of the front-end screen that the full set-up serves.
constexpr u32 kSetupBackScreenWord = 0x25E6FFFE;
constexpr u32 kSetupLineColourTable = 0x00037FFE;
constexpr u32 kSetupBackScreenTable = 0x00037FFF;

// The VDP2 library's screen selectors.
namespace screen_selector {
constexpr u32 kRbg0 = 1, kNbg0 = 4, kNbg1 = 8, kNbg2 = 16, kNbg3 = 32;
}

// Library routines the screen set-up calls, by their SH-2 entries.
namespace screen_entry {
constexpr u32 kSubSettingsReset = 0x0605D67C;
constexpr u32 kVramConfigClear = 0x0605EB38;
constexpr u32 kVramConfig = 0x0605EB50;
constexpr u32 kOpenChange = 0x0605CC18;
constexpr u32 kScreenConfigClear = 0x0605EF90;
constexpr u32 kScreenConfig = 0x0605EFC4;
constexpr u32 kCyclePatterns = 0x0605F908;
constexpr u32 kCloseChange = 0x0605CC2C;
constexpr u32 kScrollPosition = 0x0605CC70;
constexpr u32 kZoom = 0x0605CED6;
constexpr u32 kPriority = 0x0605E920;
constexpr u32 kClearTextLayer = 0x06022698;
} // namespace screen_entry

} // namespace p_mnk
