// Game memory of the stage backgrounds: the five background entries and their
// fields, the plane buffer pool beside them, the stage's script starts, the
// background driver's slot fields, the row streamer's working words and the
// game data records an entry is set up from. SH-2 addresses; big-endian.
// The camera and the screen size are the render queue's (render_queue_memory.h).
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv::stage_background {

// linked_entry_table: five records of 0x140 bytes.
constexpr u32 kEntrySize = 0x140;
constexpr u32 kEntries = 5;
constexpr u32 entry_address(u32 index) {
    return kLinkedEntryTable + index * kEntrySize;
}

namespace entry {
constexpr u32 kFlags = 0x00; // 0 = free
constexpr u32 kId = 0x02;    // the screen selector
constexpr u32 kMapWidth = 0x04;
constexpr u32 kMapHeight = 0x06;
constexpr u32 kPlaneWidth = 0x08;
constexpr u32 kPlaneHeight = 0x0A;
constexpr u32 kScrollX = 0x0C;
constexpr u32 kScrollY = 0x10;
constexpr u32 kViewDepth = 0x14;
constexpr u32 kPositionX = 0x18;
constexpr u32 kPositionY = 0x1C;
constexpr u32 kPositionZ = 0x20;
constexpr u32 kPreviousX = 0x24;
constexpr u32 kPreviousY = 0x28;
constexpr u32 kPreviousZ = 0x2C;
constexpr u32 kVelocityX = 0x30;
constexpr u32 kVelocityY = 0x34;
constexpr u32 kVelocityZ = 0x38;
constexpr u32 kTargetVelocityX = 0x3C; // each target 12 bytes after its velocity
constexpr u32 kVelocityStepX = 0x48;   // each step 24 bytes after its velocity
constexpr u32 kUnitDepth = 0x54;
constexpr u32 kMapPageTable = 0x58;
constexpr u32 kMapCells = 0x5C;
constexpr u32 kPlanePages = 0x60; // 16 longs
constexpr u32 kGraphicsItem = 0xA0;
constexpr u32 kCellSize = 0xA2;
constexpr u32 kRowScript = 0xA4;
constexpr u32 kRowScriptState = 0xA8; // two words
constexpr u32 kSpareWords = 0xAC;     // two words
constexpr u32 kHandlerWord = 0xB0;
constexpr u32 kCharacterOffset = 0xB2;
constexpr u32 kCharacterOffsetLong = 0xB4;
constexpr u32 kCharacterMask = 0xB8;
constexpr u32 kCharacterShift = 0xBC;
constexpr u32 kHandlerAControl = 0xBD;
constexpr u32 kHandlerBControl = 0xBE;
constexpr u32 kColourCode = 0xBF;
constexpr u32 kHandlerA = 0xC0;
constexpr u32 kHandlerB = 0xC4;
constexpr u32 kScrollOffsetX = 0xCC;
constexpr u32 kScrollOffsetY = 0xD0;
constexpr u32 kScrollOffsetZ = 0xD4;
constexpr u32 kLastScrollX = 0xD8;
constexpr u32 kLastScrollY = 0xDC;
constexpr u32 kLastViewDepth = 0xE0;
constexpr u32 kPlacementList = 0xE4;
constexpr u32 kAttributeTable = 0xE8;
constexpr u32 kAttributePages = 0xEC; // 16 longs
constexpr u32 kScaledHalfWidth = 0x12C;
constexpr u32 kScaledHalfHeight = 0x130;
constexpr u32 kDepthRange = 0x134;
constexpr u32 kRingWidth = 0x138;
constexpr u32 kRingHeight = 0x13C;
} // namespace entry

namespace flag {
constexpr u32 kInUse = 0x8000;
constexpr u32 kDepthZoom = 0x2000;
constexpr u32 kFreeMotion = 0x1000;
constexpr u32 kZoomOnly = 0x0800;
constexpr u32 kFollow = 0x0400;
constexpr u32 kMapKind = 0x0300;
constexpr u32 kPlacementObjects = 0x0080;
constexpr u32 kMotionMode = 0x0060;
constexpr u32 kDividedMotion = 0x0040;
constexpr u32 kMultipliedMotion = 0x0020;
constexpr u32 kMapCopy = 0x0008;
constexpr u32 kPlainScroll = 0x0004;
} // namespace flag

// The screen selectors the update treats apart.
constexpr u32 kRbg0 = 1;
constexpr u32 kNbg0 = 4;
constexpr u32 kNbg1 = 8;
constexpr u32 kNbg2 = 16;
constexpr u32 kNbg3 = 32;

// plane_buffer_pool: 16 buffers of 0x800 bytes, then a used byte for each.
constexpr u32 kPlaneBufferPool = 0x060C21F4;
constexpr u32 kPlaneBufferSize = 0x800;
constexpr u32 kPlaneBuffers = 16;
constexpr u32 kPlaneBufferUsed = 0x060CA1F4;


// map_stream_state: the row streamer's working words, left in place.
namespace stream {
constexpr u32 kPageColumn = 0x060CA214;
constexpr u32 kCellColumn = 0x060CA218;
constexpr u32 kPlanePageColumn = 0x060CA21C;
constexpr u32 kPlanePageRow = 0x060CA21E;
constexpr u32 kMapPageColumn = 0x060CA220;
constexpr u32 kPageRow = 0x060CA222;
constexpr u32 kTargetAddress = 0x060CA224;
constexpr u32 kSourceAddress = 0x060CA228;
} // namespace stream

// edge_refresh_work: the edge refresh's working words, left in place between
// calls (a layout that sets nothing keeps what the last block wrote).
namespace edge {
constexpr u32 kCentrePageColumn = 0x060CA22C;
constexpr u32 kCentrePageRow = 0x060CA22E;
constexpr u32 kCentreCellColumn = 0x060CA230;
constexpr u32 kCentreCellRow = 0x060CA232;
constexpr u32 kGridColumn = 0x060CA234;
constexpr u32 kGridRow = 0x060CA236;
constexpr u32 kBlockPageColumn = 0x060CA238;
constexpr u32 kBlockPageRow = 0x060CA23A;
constexpr u32 kDestination = 0x060CA23C;
constexpr u32 kSource = 0x060CA240;
constexpr u32 kStripColumn = 0x060CA244;
constexpr u32 kStripRow = 0x060CA246;
} // namespace edge

// pad_state's held byte of player 2, active-high: bits 7-4 stick left, right,
// up and down, bits 0-2 the buttons.

// The sprite set loader's fields in its object slot.
namespace set_loader {
constexpr u32 kEntry = 16; // the current load entry
constexpr u32 kItemTable = 20;
constexpr u32 kSetNumber = 24; // 0xFFFF when started on a list address
constexpr u32 kItem = 26;
constexpr u32 kItemStep = 28;
constexpr u32 kCharacter = 30;
constexpr u32 kCharacterStep = 32;
constexpr u32 kColour = 34;
constexpr u32 kItemsLeft = 36;
} // namespace set_loader
// A load entry of a sprite set's load list (16 bytes); 0xFFFF first ends it.
namespace load_entry {
constexpr u32 kSize = 16;
constexpr u32 kItem = 0, kItemStep = 2, kCharacter = 4, kCharacterStep = 6, kColour = 8, kCount = 10,
              kItemTable = 12;
} // namespace load_entry

// The VDP2 item stream's fields in its object slot.
namespace item_stream {
constexpr u32 kItem = 24;
constexpr u32 kBytesLeft = 40; // raw items only
constexpr u32 kChunk = 44;
constexpr u32 kSource = 48;
constexpr u32 kDestination = 52;
} // namespace item_stream
// graphics_index's sixth long: the VDP2 item table (8-byte entries).
namespace vdp2_item {
constexpr u32 kTag = 0, kDestination = 2, kData = 4, kSize = 8;
} // namespace vdp2_item

// The background driver's fields in its object slot.
namespace driver {
constexpr u32 kPhase = 2; // byte
constexpr u32 kWaitScript = 16;
constexpr u32 kFrameScript = 20;
constexpr u32 kFrameCount = 24;
constexpr u32 kWaitCount = 26;
constexpr u32 kWaitScriptState = 28;  // two words
constexpr u32 kFrameScriptState = 32; // two words
} // namespace driver

// follow_id_table: four signed entry ids of the game image.
constexpr u32 kFollowIdTable = 0x06064698;
// The long that holds map_table's address (graphics_index's fifth pointer).
constexpr u32 kMapTablePointer = 0x0608DF04;
constexpr u32 kMapRecordSize = 16;

// background_description fields beyond those copied to the same offsets.
namespace description {
constexpr u32 kDepthRange = 0x58;
constexpr u32 kGraphicsItem = 0xA0;
constexpr u32 kMapRecord = 0xA2;
} // namespace description
// scroll_screen_config fields the set-up reads.
namespace config {
constexpr u32 kPatternNameSize = 2;
constexpr u32 kColourCode = 5;
constexpr u32 kSupplement = 8;
constexpr u32 kPlanes = 12; // 16 longs
} // namespace config



// The background command lists: the handler table, the memory the commands read and write, and the
// routines they reach by address.
constexpr u32 kCommandTable = 0x06020A84; // s16 per opcode
constexpr u32 kCommandBase = 0x06020A72;  // handler = base + entry
constexpr u32 kCommandCount = 42;
constexpr u32 kGameMode = 6;
constexpr u32 kDemoItems = 0x060645FC;
constexpr u32 kSpawnRecordHandler = 0x06032D04;
constexpr u32 kStreamHandler = 0x060240B8;
constexpr u32 kLinkKind13 = 0x0601AEF0;
constexpr u32 kReleaseCharacter = 0x06058746;
constexpr u32 kColourOffsets = 0x0605D668;
constexpr u32 kColourOffsetFade = 0x0605D514;
constexpr u32 kRatioFade = 0x0605B30C;
constexpr u32 kScreenPriority = 0x0605B17C;
constexpr u32 kCyclePatterns = 0x0605C164;
// Placement list records and the fields of the objects they create.
namespace placement {
constexpr u32 kFlags = 0, kX = 2, kY = 4, kZ = 6, kHandler = 8, kWord5E = 12, kWord70 = 14;
constexpr u32 kRecordSize = 16;
constexpr u32 kEnd = 0xFFFF;
constexpr u32 kTakesPart = 0x8000;
constexpr u32 kObjectX = 0x4C, kObjectY = 0x50, kObjectZ = 0x54;
} // namespace placement

} // namespace p_stv::stage_background
