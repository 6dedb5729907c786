// Game memory of the status display and the stage backgrounds: the background
// entry table, its attribute page pool, the background controller's globals
// and its slot fields.
#pragma once
#include "runtime/core/types.h"

namespace p_mnk {

// linked_entry_table: one entry per background layer.
constexpr u32 kLinkedEntryTable = 0x060C970C;
constexpr u32 kLinkedEntries = 5;
constexpr u32 kLinkedEntrySize = 0x140;
inline constexpr u32 linked_entry(u32 index) {
    return kLinkedEntryTable + index * kLinkedEntrySize;
}

namespace entry {
constexpr u32 kFlags = 0x00; // 0 = free; bits below
constexpr u32 kId = 0x02;    // also the layer's VDP2 screen selector
constexpr u32 kMapWidth = 0x04;
constexpr u32 kMapHeight = 0x06;
constexpr u32 kRingWidth = 0x08;
constexpr u32 kRingHeight = 0x0A;
constexpr u32 kScrollX = 0x0C;
constexpr u32 kScrollY = 0x10;
constexpr u32 kDepth = 0x14;
constexpr u32 kPosX = 0x18;
constexpr u32 kPosY = 0x1C;
constexpr u32 kPosZ = 0x20;
constexpr u32 kPrevX = 0x24;
constexpr u32 kPrevY = 0x28;
constexpr u32 kPrevZ = 0x2C;
constexpr u32 kVelX = 0x30;
constexpr u32 kVelY = 0x34;
constexpr u32 kVelZ = 0x38;
constexpr u32 kTargetVelX = 0x3C;
constexpr u32 kTargetVelY = 0x40;
constexpr u32 kTargetVelZ = 0x44;
constexpr u32 kVelStepX = 0x48;
constexpr u32 kVelStepY = 0x4C;
constexpr u32 kVelStepZ = 0x50;
constexpr u32 kRefDepth = 0x54;
constexpr u32 kPageMap = 0x58;
constexpr u32 kPageData = 0x5C;
constexpr u32 kRingPages = 0x60; // 16 longs
constexpr u32 kGraphicsItem = 0xA0;
constexpr u32 kCellSize = 0xA2;
constexpr u32 kEntryProgram = 0xA4;
constexpr u32 kEntryLoopCounters = 0xA8;
constexpr u32 kClearedWords = 0xAC;
constexpr u32 kHookSignal = 0xB0;
constexpr u32 kCellOffsetWord = 0xB2;
constexpr u32 kCellOffsetLong = 0xB4;
constexpr u32 kAttributeMask = 0xB8;
constexpr u32 kAttributeShift = 0xBC;
constexpr u32 kHook1Flags = 0xBD;
constexpr u32 kHook2Flags = 0xBE;
constexpr u32 kColourCount = 0xBF;
constexpr u32 kHook1 = 0xC0;
constexpr u32 kHook2 = 0xC4;
constexpr u32 kHookCounter = 0xC8;
constexpr u32 kScrollOffsetX = 0xCC;
constexpr u32 kScrollOffsetY = 0xD0;
constexpr u32 kScrollOffsetZ = 0xD4;
constexpr u32 kPlacedScrollX = 0xD8;
constexpr u32 kPlacedScrollY = 0xDC;
constexpr u32 kPlacedDepth = 0xE0;
constexpr u32 kPlacementList = 0xE4;
constexpr u32 kAttributeTable = 0xE8;
constexpr u32 kAttributePages = 0xEC; // 16 longs
constexpr u32 kHalfExtentX = 0x12C;
constexpr u32 kHalfExtentY = 0x130;
constexpr u32 kDepthRange = 0x134;
constexpr u32 kRingExtentX = 0x138;
constexpr u32 kRingExtentY = 0x13C;
} // namespace entry

namespace entry_flag {
constexpr u32 kActive = 0x8000;
constexpr u32 kDepthZoom = 0x2000;
constexpr u32 kFreeMotion = 0x1000;
constexpr u32 kHoldPosition = 0x0800;
constexpr u32 kFollowVelocity = 0x0400;
constexpr u32 kMapKind = 0x0300;
constexpr u32 kPlaceObjects = 0x0080;
constexpr u32 kStepMode = 0x0060;
constexpr u32 kFollowIndex = 0x0030;
constexpr u32 kPlainScroll = 0x0004;
} // namespace entry_flag

// attribute_page_pool and the in-use byte of each page (0 free, 0xFF taken).
constexpr u32 kAttributePagePool = 0x060C9D4C;
constexpr u32 kAttributePageSize = 0x800;
constexpr u32 kAttributePageInUse = 0x060D1D4C;
constexpr u32 kAttributePages = 16;

// The background controller's globals, right after the pool.
constexpr u32 kSequenceStart = 0x060D1D5C;
constexpr u32 kCueStart = 0x060D1D60;
constexpr u32 kBackgroundDistance = 0x060D1D64;

// The controller's fields in its object slot.
namespace controller {
constexpr u32 kState = 2;
constexpr u32 kSequencePointer = 16;
constexpr u32 kCuePointer = 20;
constexpr u32 kCueClock = 24;
constexpr u32 kSequenceWait = 26;
constexpr u32 kSequenceLoopCounters = 28;
constexpr u32 kCueLoopCounters = 32;
} // namespace controller

} // namespace p_mnk
