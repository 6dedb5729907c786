// Game memory of the display list and its helpers: the per-frame list of
// records to draw, the pool of borrowed records, the drawable record's fields
// and the heading tables. Addresses are SH-2 addresses; words are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/frame.h"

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
constexpr u32 kGraphicsDecodeBuffer = 0x060951A4; // 0x10000 bytes
constexpr u32 kShipDecodeBuffer = 0x060B51A4;     // 0x804 bytes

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
