// Game memory of the text screens, VDP2 items, colour transfers, sound
// requests, rank and stage start that no other subsystem's routines name.
// SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/types.h"

namespace p_stv::display_text {

// text_plane (named with the test menu's memory) and the page the text
// modes put it on.
constexpr u32 kTextPlane = menu::kTextPlane;
constexpr u32 kTextCellBase = 0xCA00;
constexpr u32 kRowPitch = 0x80;
// screen_size: width and height longs.
constexpr u32 kScreenWidth = 0x0608DA88;
constexpr u32 kScreenHeight = 0x0608DA8C;

// VDP2 registers, the register image and its groups.
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kTvmd = 0x25F80000;
constexpr u32 kLineColourImage = 0x060D0AD4;
// Program-image tables of the text-mode set-up.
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
namespace item {
constexpr u32 kTag = 0, kOffset = 2, kData = 4, kSize = 8;
constexpr u32 kRaw = 0x4244;       // "BD"
constexpr u32 kPacked = 0x4344;    // "CD"
constexpr u32 kGraphicsF = 0x4746; // "GF"
constexpr u32 kGraphicsP = 0x4750; // "GP"
} // namespace item
// stream_window and the upper half the whole-item decode uses.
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
constexpr u32 kDemoPlayBit = 0x0080;
constexpr u32 kDemoSoundOff = 0x0608DBF0;
constexpr u32 kStageMusicTable = 0x06061D94;
constexpr u32 kSoundRequestTable = 0x0606186C;
constexpr u32 kSoundSlots = 8;

// Rank of play.
constexpr u32 kRankBase = 0x0608DBA0;
constexpr u32 kStageAdjustEnable = 0x0608DBA8;
constexpr u32 kRankGrowth = 0x0608DBAC;
constexpr u32 kRankTick = 0x0608DBB0;
constexpr u32 kRankWeapon = 0x0608DBB4;
constexpr u32 kDifficultySetting = 0x0608DBB8;
constexpr u32 kAreaCode = 0x0608DBBC;
constexpr u32 kSecondLoopEnable = 0x0608DBE4;
constexpr u32 kWeaponLevel = 0x060BD9F2; // bytes, player 1 then 2
constexpr u32 kWeaponRankTable = 0x06061EB0;
constexpr u32 kStageClearBonusTable = 0x06061EB6;
constexpr u32 kRankTickPeriod = 1024;

// Stage start: low_ram_top, the load table and
// depth_offset_factors.
constexpr u32 kLowRamTop = 0x060BD9B0;
constexpr u32 kLowRamFloor = 0x00280000;
constexpr u32 kStageLoadTable = 0x0605F93C;
namespace stage_load {
constexpr u32 kImage = 0, kCount = 8, kDestination = 12, kSize = 16;
} // namespace stage_load

// Play-mode frame steps.
constexpr u32 kDisplayListCount = render_queue::kDisplayListCount;
constexpr u32 kPictureFrameLayout = 0x06061EDE; // four (x, y) word pairs

// linked_entry_table: one entry per background scroll screen, and the frame
// entries selected from it (the planes that shadows fall on).
constexpr u32 kLinkedEntries = 5;
constexpr u32 kLinkedEntrySize = 0x140;
namespace linked {
constexpr u32 kFlags = 0, kId = 2;       // words
constexpr u32 kX = 24, kY = 28, kZ = 32; // 16.16 longs
constexpr u32 kStepX = 48, kStepY = 52;  // 16.16 longs
constexpr u32 kScale = 84;               // long; its upper word in 1/256
constexpr u32 kInUse = 0x8000;
} // namespace linked
// shadow_slope is the depth factors' three longs.

// Fields of an object slot that the object library places.
namespace placed {
constexpr u32 kX = 52, kY = 56, kZ = 60; // 16.16 longs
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

// The play state of player_block.
constexpr u32 kStartRequestWord = 0x060BD9A6;
namespace play_flag {
constexpr u32 kEndOfGame = 0x0001, kStageFinished = 0x0002, kFastForward = 0x0040;
constexpr u32 kDemoPlay = 0x0080, kKept = 0x0800, kFastLatched = 0x1000;
} // namespace play_flag
namespace ship_bit {
constexpr u32 kPlayer1Out = 0x0010, kPlayer2Out = 0x0020, kOneOut = 0x0040;
constexpr u32 kClosing = 0x0080, kPause = 0x0400;
constexpr u32 kPlayer1Joined = 0x1000, kPlayer2Joined = 0x2000;
} // namespace ship_bit
// Game settings and the stage-select screen's choice.
constexpr u32 kFreezeSetting = 0x0608DBF4;
constexpr u32 kSoundBankByte = 0x06075FD1;
// Game-image tables of the stage start.
constexpr u32 kStageOrderTable = 0x06060145;
constexpr u32 kStageBankTable = 0x06061EEE; // 8 bytes
constexpr u32 kDemoStageTables[2] = {0x06061ECA, 0x06061ED4};
constexpr u32 kDemoStageEntry = 1; // backup byte entry of demo_stage_counter

// Colour triples of the game image: the plain play offset, the faded-out
// offset and the stage-start tint.
constexpr u32 kTintColour = 0x06070F7C;
constexpr u32 kClosingColour = 0x06070F82;
constexpr u32 kDarkest = 0xFFFFFF01; // -255
// Screen masks of the colour-offset routine.
namespace screens {
constexpr u32 kRbg0 = 0x1, kNbg3 = 0x20, kSprites = 0x100, kBack = 0x80000;
constexpr u32 kPlay = 0x11D; // sprites, RBG0, NBG0-2
constexpr u32 kPlayAndNbg3 = 0x13D;
} // namespace screens
// flash_step_table: ten triples, five for each flash.
constexpr u32 kFlashStepTable = 0x06061EF6;
// Work words of the stage-clear and flash objects' slots.
namespace flash {
constexpr u32 kOffsetA = 112, kOffsetB = 122, kHoldTimer = 128; // words
constexpr u32 kFlashKind = 8;
} // namespace flash
constexpr u32 kStageClearTimer = 122; // word
constexpr u32 kStageClearKind = 14;

// shot_lists: two pools of 128 records of 96 bytes; byte 0 the active byte.
constexpr u32 kShotListRecords = 128;
constexpr u32 kShotListRecordSize = 96;

// pad_state bytes of the menu input repeat, player 2's 5 bytes on.
namespace pad {
constexpr u32 kHeld = 0, kPressed = 1, kRepeat = 2, kPrevious = 3;
} // namespace pad

// The in-game mode: its pass counters, the demonstration's words and tables,
// and the inputs and registers it reads.
constexpr u32 kDemoShipTable = 0x06061EBC; // two bytes per entry
constexpr u32 kDemoSteps = 0x708;
constexpr u32 kPlayer1Held = kPadHeld + pad::kHeld;
constexpr u32 kFastForwardButton = 0x08;
constexpr u32 kFreezeButton = 0x80; // of the system-port edge byte
constexpr u32 kPeripheralResults = 0x0608DB2C; // two longs
// Game-image records the closing sequence passes by address.
constexpr u32 kClosingBackColour = 0x06061DAC;
// The firmware's status and start services.

// The object library's fields of an object_table slot (a slot's own
// sprite_record starts at +16: record offset N is slot offset N + 16), and the
// fields of a sprite_record as the animation, eased-move and approach routines
// take it. A field's meaning is its handler's: a part's offset is another
// object's deceleration step.
namespace library_slot {
constexpr u32 kSize = 16; // byte, pixels
constexpr u32 kPattern = 20;
constexpr u32 kCharacter = 26;    // VDP1 address in 8-byte units
constexpr u32 kScreenX = 28;      // signed words left by the projection
constexpr u32 kScreenY = 30;
constexpr u32 kPictureBytes = 50; // word, read sign-extended
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
constexpr u32 kOffsetX = 76, kOffsetY = 80, kOffsetZ = 84;
constexpr u32 kSpeed = 88;            // signed word
constexpr u32 kSecondHeading = 90;    // word
constexpr u32 kHeading = 94;          // word, direction in bits 8-15
constexpr u32 kDrawingScale = 96;     // signed word
constexpr u32 kScale = 98;            // signed word
constexpr u32 kItemEntries = 0x84;    // long
constexpr u32 kExtraX = 0xA4, kExtraY = 0xA8, kExtraZ = 0xAC;
constexpr u32 kExtraStepX = 0xB0, kExtraStepY = 0xB4, kExtraStepZ = 0xB8;
} // namespace library_slot
namespace library_record {
constexpr u32 kTimer = 2;   // byte
constexpr u32 kFlags = 3;   // byte; a cyclic table's hold period
constexpr u32 kPattern = 4; // word
constexpr u32 kArrivedX = 18, kArrivedY = 20, kArrivedZ = 22; // words; a chain link's length and angle offsets
constexpr u32 kLinkLength = 18, kPitchOffset = 20, kHeadingOffset = 22;
constexpr u32 kCycleLast = 24, kCycleIndex = 26, kCycleDirection = 28;
constexpr u32 kX = 36, kY = 40, kZ = 44;
constexpr u32 kVelocityX = 48, kVelocityY = 52, kVelocityZ = 56;
constexpr u32 kStepX = 60, kStepY = 64, kStepZ = 68; // work longs
constexpr u32 kSpeed = 72;      // signed word; an approach's speed cap; a placement's length
constexpr u32 kHalfLength = 74; // word; an approach's target x
constexpr u32 kPitch = 76;      // word; an approach's target y
constexpr u32 kHeading = 78;    // word; an approach's target z
constexpr u32 kScript = 88;     // long
} // namespace library_record
// play_bounds: signed 16.16 longs.
constexpr u32 kPlayXMax = 0x0608DAA0;
constexpr u32 kPlayYMax = 0x0608DAA4;
// The ship sprites: the sprite-set table's pointer in graphics_index.
constexpr u32 kSpriteSetEntries = 12; // long of a set's record

} // namespace p_stv::display_text
