// Game memory of the text screens, VDP2 items, colour transfers, sound
// requests, rank and stage start that no other subsystem's routines name.
// SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/types.h"

namespace p_stv::display_text {

// text_plane (named with the test menu's memory) and the page the text
// modes put it on.
constexpr u32 kTextPlane = menu::kTextPlane;
constexpr u32 kTextPage = 0x25E5E000;
constexpr u32 kTextCellBase = 0xCA00;
constexpr u32 kRowPitch = 0x80;
// screen_size: width and height longs.
constexpr u32 kScreenWidth = 0x0608DA88;
constexpr u32 kScreenHeight = 0x0608DA8C;

// VDP2 registers, the register image and its groups.
constexpr u32 kVdp2Vram = 0x25E00000;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kTvmd = 0x25F80000;
constexpr u32 kTvmdImage = 0x060D0A2C;
constexpr u32 kScrollImage = 0x060D0A9C; // registers 0x70-0xAF
constexpr u32 kLineColourImage = 0x060D0AD4;
constexpr u32 kBackScreenImage = 0x060D0AD8;
constexpr u32 kSpctlImage = 0x060D18FC;
constexpr u32 kChangeMarks = 0x060D193C;
// Program-image tables of the text-mode set-up.
constexpr u32 kScreenRegisterDefaults = 0x06061708; // 16 longs
constexpr u32 kTextCyclePatterns = 0x060616F8;      // 8 words
// The records the text-mode set-up fills for the VDP2 library.
constexpr u32 kTextVramConfig = 0x06078D0C;
constexpr u32 kTextNbg0Config = 0x06078D1C;
constexpr u32 kTextNbg1Config = 0x06078DA8;
constexpr u32 kTextNbg2Config = 0x06078E34;
constexpr u32 kTextRbg0Config = 0x06078EC0;
namespace screen_config {
constexpr u32 kOn = 0, kCharacterSize = 1, kNameSize = 2, kPlaneSize = 3, kBitmapSize = 4;
constexpr u32 kColours = 5, kBitmap = 6, kOverMode = 7, kSupplement = 8;
constexpr u32 kControlBits = 10; // word
constexpr u32 kPlanes = 12;      // longs
} // namespace screen_config
namespace vram_config {
constexpr u32 kFirstOffset = 0, kSplitA = 8, kSplitB = 9, kRotationUse = 10, kCoefficients = 14;
} // namespace vram_config

// vdp2_item_table (through graphics_index) and its entries.
constexpr u32 kItemTablePointer = 0x0608DF08;
constexpr u32 kPaletteTablePointer = render_queue::kPaletteTable;
constexpr u32 kGraphicsSetPointer = render_queue::kPaletteSetTable;
constexpr u32 kCurrentVdp2Item = 0x060C1B8A; // word
namespace item {
constexpr u32 kTag = 0, kOffset = 2, kData = 4, kSize = 8;
constexpr u32 kRaw = 0x4244;       // "BD"
constexpr u32 kPacked = 0x4344;    // "CD"
constexpr u32 kGraphicsF = 0x4746; // "GF"
constexpr u32 kGraphicsP = 0x4750; // "GP"
} // namespace item
// stream_window and the upper half the whole-item decode uses.
constexpr u32 kStreamWindow = render_queue::kDecodeBuffer;
constexpr u32 kStreamWindowSize = 0x20000;
constexpr u32 kWholeItemBuffer = 0x060A4998;

// Angle tables of the game image.
constexpr u32 kHeadingTable = 0x0604C7D0;
constexpr u32 kHeadingTableQuarter = 0x0604C8D0;
constexpr u32 kOctantAngleTable = 0x06061768;

// vram_transfer_queue and palette_blend_buffer below it.
constexpr u32 kTransferQueue = 0x0607B8BC;
constexpr u32 kTransferEntries = 16;
constexpr u32 kTransferEntrySize = 16;
constexpr u32 kCopyLimit = 0x1000; // counts above this are graphics lists
constexpr u32 kGraphicsListKind = 0x10000;
namespace transfer {
constexpr u32 kKind = 0, kList = 4, kSource = 8, kDestination = 12;
} // namespace transfer
constexpr u32 kBlendBuffer = 0x0607A8BC;

// Sound requests.
constexpr u32 kMusicHandle = 0x060BD99C; // signed byte, -1 none
constexpr u32 kPlayFlags = 0x060BD9A0;   // player_block's flags word
constexpr u32 kDemoPlayBit = 0x0080;
constexpr u32 kDemoSoundOff = 0x0608DBF0;
constexpr u32 kStageMusicTable = 0x06061D94;
constexpr u32 kSoundRequestTable = 0x0606186C;
constexpr u32 kSoundSlots = 8;

// Rank of play.
constexpr u32 kRankBase = 0x0608DBA0;
constexpr u32 kRankValue = 0x0608DBA4;
constexpr u32 kStageAdjustEnable = 0x0608DBA8;
constexpr u32 kRankGrowth = 0x0608DBAC;
constexpr u32 kRankTick = 0x0608DBB0;
constexpr u32 kRankWeapon = 0x0608DBB4;
constexpr u32 kDifficultySetting = 0x0608DBB8;
constexpr u32 kAreaCode = 0x0608DBBC;
constexpr u32 kSecondLoopEnable = 0x0608DBE4;
constexpr u32 kPlayOptionFlags = 0x060BD9A4;
constexpr u32 kPresence = 0x060BD9C0;    // bytes, player 1 then 2
constexpr u32 kWeaponLevel = 0x060BD9F2; // bytes, player 1 then 2
constexpr u32 kEnemyAppearCount = 0x060CC264;
constexpr u32 kEnemyDestroyCount = 0x060CC268;
constexpr u32 kWeaponRankTable = 0x06061EB0;
constexpr u32 kStageClearBonusTable = 0x06061EB6;
constexpr u32 kRankTickPeriod = 1024;

// Stage start: the stage program's number, low_ram_top, the load table and
// depth_offset_factors.
constexpr u32 kPlayedStage = 0x0608DB9C; // stage_number, 1-7
constexpr u32 kLowRamTop = 0x060BD9B0;
constexpr u32 kLowRamFloor = 0x00280000;
constexpr u32 kStageLoadTable = 0x0605F93C;
namespace stage_load {
constexpr u32 kImage = 0, kCount = 8, kDestination = 12, kSize = 16;
} // namespace stage_load
constexpr u32 kDepthFactorX = 0x0608DB4C;
constexpr u32 kDepthFactorY = 0x0608DB50;
constexpr u32 kDepthUnit = 0x0608DB54;

// Play-mode frame steps.
constexpr u32 kPlayFrameCount = render_queue::kPlayFrameCounter;
constexpr u32 kDisplayListCount = render_queue::kDisplayListCount;
constexpr u32 kPictureFrameLayout = 0x06061EDE; // four (x, y) word pairs
constexpr u32 kCountdown = 0x060BDF8C;          // player 1's word

// linked_entry_table: one entry per background scroll screen, and the frame
// entries selected from it (the planes that shadows fall on).
constexpr u32 kLinkedEntryTable = 0x060C1BB4;
constexpr u32 kLinkedEntries = 5;
constexpr u32 kLinkedEntrySize = 0x140;
namespace linked {
constexpr u32 kFlags = 0, kId = 2;            // words
constexpr u32 kX = 24, kY = 28, kZ = 32;      // 16.16 longs
constexpr u32 kStepX = 48, kStepY = 52;       // 16.16 longs
constexpr u32 kScale = 84;                    // long; its upper word in 1/256
constexpr u32 kInUse = 0x8000;
} // namespace linked
constexpr u32 kFirstFrameEntry = 0x060BD9B4;
constexpr u32 kSecondFrameEntry = 0x060BD9B8;
constexpr u32 kFrameEntriesOn = 0x060BD9BC; // byte
// shadow_slope is the depth factors' three longs.
constexpr u32 kShadowSlopeX = kDepthFactorX;
constexpr u32 kShadowSlopeY = kDepthFactorY;
constexpr u32 kShadowDivisor = kDepthUnit;

// Fields of an object slot that the object library places.
namespace placed {
constexpr u32 kX = 52, kY = 56, kZ = 60;                // 16.16 longs
constexpr u32 kOffsetX = 76, kOffsetY = 80, kOffsetZ = 84;
constexpr u32 kHeading = 94; // word, direction in bits 8-15
constexpr u32 kScale = 98;   // signed word
constexpr u32 kLink = 0xA0;  // long: the linked entry
// A sprite_record's position and offset, as a slot carries it from +16.
constexpr u32 kRecordX = 36, kRecordOffsetX = 60;
} // namespace placed
// The object ranges the searches look at.
constexpr u32 kFirstRangeSlot = 208;
constexpr u32 kFirstRangeSlots = 48;
constexpr u32 kSecondRangeSlot = 256;
constexpr u32 kSecondRangeSlots = 128;

} // namespace p_stv::display_text
