// Game memory of the stage messages and events: the event-script and message
// slots' fields, the text layer's cursors and records, the game-image tables
// they read and the library routines they reach by address. SH-2 addresses;
// big-endian.
#pragma once
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The event children and the wipe and frame-streaming objects take the last 64 slots.
constexpr u32 kEventChildFirstSlot = 320;
constexpr u32 kEventChildSlots = 64;

// Kind bytes of the event objects.
namespace event_kind {
constexpr u32 kScript = 0xE2;
constexpr u32 kCaption = 0xE3;
constexpr u32 kTileBlock = 0xE4;
constexpr u32 kSprite = 0xE5;
constexpr u32 kMessage = 0xF3;
} // namespace event_kind

// The event-script object's slot.
namespace event_slot {
constexpr u32 kTail = 0x08; // long: last node of the child list, the object itself while empty
constexpr u32 kHead = 0x0C; // long: first child
constexpr u32 kFillCell = 0x18;
constexpr u32 kChildCount = 0x70;
constexpr u32 kWaitFlag = 0x74;
constexpr u32 kColourTimer = 0x78; // signed
constexpr u32 kWaitCount = 0x7A;   // signed
constexpr u32 kSpriteChildCount = 0x7E;
constexpr u32 kScriptClock = 0x82;
constexpr u32 kCleared90 = 0x90;
constexpr u32 kCleared91 = 0x91;
constexpr u32 kScript = 0xA0; // long: the current entry
} // namespace event_slot

// The cell_animation record, at the same offsets in the event-script object
// and in a tile block (whose frames per run are at +0x76 instead).
namespace cell_anim {
constexpr u32 kFrameSize = 0x34; // long
constexpr u32 kNext = 0x4C;      // long
constexpr u32 kFirst = 0x50;     // long
constexpr u32 kDelay = 0x58;
constexpr u32 kRepeats = 0x5A;
constexpr u32 kPingPong = 0x5C; // bit 15 ping-pong, bit 0 backwards
constexpr u32 kRunFrames = 0x5E;
constexpr u32 kChildRunFrames = 0x76;
constexpr u32 kFramesLeft = 0x72; // signed; non-zero = running
constexpr u32 kCountdown = 0x7C;
constexpr u32 kDestination = 0x84; // long
constexpr u32 kCopying = 0x88;     // long
} // namespace cell_anim

// Fields of a caption or tile-block child.
namespace event_child {
constexpr u32 kPrevious = 0x08; // long
constexpr u32 kNext = 0x0C;     // long, 0 at the end
constexpr u32 kCell = 0x18;     // cell base of a caption, first cell of a tile block
constexpr u32 kColumn = 0x1C;
constexpr u32 kRow = 0x1E;
constexpr u32 kHomeColumn = 0x22;
constexpr u32 kHomeRow = 0x24;
constexpr u32 kColumnStep = 0x28;
constexpr u32 kRowStep = 0x2A;
constexpr u32 kText = 0x34;      // long: caption read pointer
constexpr u32 kTextStart = 0x40; // long
constexpr u32 kDelay = 0x58;     // frames between glyphs minus 1
constexpr u32 kFirstCell = 0x5E;
constexpr u32 kHeight = 0x60;
constexpr u32 kWidth = 0x62; // also a caption's font mode
constexpr u32 kNumber = 0x70;
constexpr u32 kParity = 0x72;
constexpr u32 kState = 0x74; // 0 idle, 1 running, 2 leaving
constexpr u32 kBlocks = 0x7A;
constexpr u32 kPause = 0x7C;
constexpr u32 kBlinks = 0x7E;
constexpr u32 kSound = 0x80;
constexpr u32 kTiles = 0x82;
constexpr u32 kCleared90 = 0x90;
constexpr u32 kCleared91 = 0x91;
constexpr u32 kOwner = 0xBC; // long
} // namespace event_child

// The event-script object's command dispatch: 39 signed offsets in the game image.
constexpr u32 kEventDispatchBase = 0x0603775E;
constexpr u32 kEventDispatchTable = 0x06037774;
constexpr u32 kEventCommands = 39;

// The handlers these routines install or start.
namespace event_handler {
constexpr u32 kLauncher = 0x060372B4;
constexpr u32 kScript = 0x060376AA;
constexpr u32 kCaption = 0x060396A8;
constexpr u32 kTileBlock = 0x06039B34;
constexpr u32 kWipe = 0x06039D50;
constexpr u32 kStageSevenEnemy = 0x060407B4;
} // namespace event_handler

// Routines of the program these routines call by their SH-2 entries.
namespace event_callee {
constexpr u32 kSecondInterpreter = 0x0603824C;
constexpr u32 kCellAnimation = 0x06038B04;
constexpr u32 kRemoveEventObjects = 0x0603B4CE;
constexpr u32 kPaletteCopy = 0x0603BF6E;
constexpr u32 kItemFrame = 0x06039E68;
constexpr u32 kItemFrameWhole = 0x06039F72;
constexpr u32 kDmaCopy = gs_entry::kDmaCopy;     // r4 destination, r5 source, r6 bytes
constexpr u32 kDmaStatus = gs_entry::kDmaStatus; // 0 once no transfer runs
} // namespace event_callee

// The second interpreter's offsets for command words 29 to 47.
constexpr u32 kExtendedDispatchBase = 0x06038286;
constexpr u32 kExtendedDispatchTable = 0x06038290;
constexpr u32 kExtendedFirstCommand = 29;
constexpr u32 kExtendedCommands = 19;

// The VDP2 library's fades and set-ups that the extended commands start.
namespace fade_callee {
constexpr u32 kColourCalc = 0x0605D6D2; // r4 screens, r5 ratio
constexpr u32 kRatioFade = 0x0605EAB0;  // r4 screens, r5 1, r6 frames, r7 start, fifth target
constexpr u32 kOffsetOff = 0x0604E0F4;  // r4 screens
constexpr u32 kOffsetSet = 0x06060E0C;  // r4 set, r5 screens, r6 red, r7 green, fifth blue
constexpr u32 kOffsetFade = 0x06060CB8; // r4 set, r5 1, r6 frames, r7 start triple, fifth target triple
constexpr u32 kIntegerToFixed = 0x0605B2F4;
} // namespace fade_callee

// The sprite children's slot fields beyond the event children's.
namespace sprite_child {
constexpr u32 kRecord = 0x10; // its sprite_record
constexpr u32 kDrawState = 0x11;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kSizeSource = 0x6C; // long
constexpr u32 kSetWord = 0x66;
constexpr u32 kX = 0x34; // 16.16 longs
constexpr u32 kY = 0x38;
constexpr u32 kVelocityX = 0x40;
constexpr u32 kVelocityY = 0x44;
constexpr u32 kTargetX = 0x4C;
constexpr u32 kTargetY = 0x50;
constexpr u32 kMoveFrames = 0x58;
constexpr u32 kHalfWidth = 0x5A;
constexpr u32 kHalfHeight = 0x5C;
constexpr u32 kHeightFactor = 0x60;
constexpr u32 kWidthFactor = 0x62;
constexpr u32 kClip = 0x64;
constexpr u32 kWidthEnd = 0x20;
constexpr u32 kHeightEnd = 0x26;
constexpr u32 kWidthStep = 0x78;
constexpr u32 kWidthFrames = 0x7A;
constexpr u32 kHeightFrames = 0x7C;
constexpr u32 kHeightStep = 0x82;
constexpr u32 kState = 0x72;
constexpr u32 kCleared74 = 0x74;
constexpr u32 kFlags = 0x7E;
constexpr u32 kCharacter = 0x8E;
} // namespace sprite_child
constexpr u32 kSpriteChildHandler = 0x06038BB6;
namespace sprite_callee {
constexpr u32 kSpriteSetLoad = 0x0604DEF0;    // r4 slot, r5 set, r6 character
constexpr u32 kMovementStart = 0x06034380;    // r4 slot, r5 step record
constexpr u32 kDivide = entry::kDivide;       // r1 / r0 toward zero
constexpr u32 kMovementStep = 0x060344D4;     // r4 slot
constexpr u32 kPatternUpload = 0x0604DFE0;    // r4 slot
constexpr u32 kCharacterRelease = 0x0605BEEE; // r4 character number
} // namespace sprite_callee

// The message objects' handlers.
namespace message_handler {
constexpr u32 kRevealing = 0x06038ECE;
constexpr u32 kPrinting = 0x0603B508;
} // namespace message_handler

// The message object's slot.
namespace message {
constexpr u32 kCellBase = 0x14;
constexpr u32 kItem = 0x18;
constexpr u32 kCursor = 0x1C; // column, row: the cursor record
constexpr u32 kCursorRow = 0x1E;
constexpr u32 kMarginColumn = 0x22;
constexpr u32 kMarginRow = 0x24;
constexpr u32 kStampColumn = 0x28;
constexpr u32 kStampRow = 0x2A;
constexpr u32 kRollColumn = 0x2E;
constexpr u32 kRollRow = 0x30;
constexpr u32 kShownValue = 0x34; // long
constexpr u32 kStepDelay = 0x58;
constexpr u32 kSourcePage = 0x70;
constexpr u32 kDrawMode = 0x78;
constexpr u32 kCountdown = 0x7A;
constexpr u32 kRollEnd = 0x7C;
constexpr u32 kSettleSound = 0x7E;
constexpr u32 kStepSound = 0x80;
constexpr u32 kEntryList = 0xA0; // long
} // namespace message
// The message object's two code tables: 23 offsets each, for codes -22 to 0.
constexpr u32 kSetUpCodeBase = 0x06038F66;
constexpr u32 kSetUpCodeTable = 0x06038F68;
constexpr u32 kRunningCodeBase = 0x060394A0;
constexpr u32 kRunningCodeTable = 0x060394A4;
namespace message_callee {
constexpr u32 kFillRows = 0x0603ACB4;   // r4 record, r5 width, r6 rows, r7 cell
constexpr u32 kPrintValue = 0x0603AD14; // r4 record, r5 value, r6 cell base
constexpr u32 kPrintTwo = 0x0603AD4C;   // r4 record, r5 value, r6 cell base
constexpr u32 kPrintBonus = 0x0603AE7A; // r4 record, r5 percentage, r6 cell base
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kRemainder = 0x060567B8; // unsigned r1 % r0
constexpr u32 kSoundRequest = 0x060120EC;
} // namespace message_callee

// The launcher's hook point, where the English option puts its briefing font.
constexpr u32 kLauncherHookPoint = 0x06037664;

// The text layer's name table: 64 rows of 64 cells of one word each.
namespace text_layer {
constexpr u32 kRowBytes = 0x80;
constexpr u32 kCellBytes = 2;
// The typewriter area that the block writer and the character printer wrap at.
constexpr i32 kColumns = 44;
constexpr i32 kRows = 28;
} // namespace text_layer

// text_cursor: two signed halfwords owned by the caller.
namespace text_cursor {
constexpr u32 kColumn = 0;
constexpr u32 kRow = 2;
} // namespace text_cursor

// block_size: signed width then height in cells; digit_size_table is ten of them.
namespace block_size {
constexpr u32 kWidth = 0;
constexpr u32 kHeight = 2;
constexpr u32 kSize = 4;
} // namespace block_size

// glyph_box: signed width, height, source column and row, in cells; the
// number printer's and the character printer's own boxes.
namespace glyph_box {
constexpr u32 kWidth = 0;
constexpr u32 kHeight = 2;
constexpr u32 kSourceColumn = 4;
constexpr u32 kSourceRow = 6;
} // namespace glyph_box
constexpr u32 kNumberGlyphBox = 0x060D6EBC;
constexpr u32 kCharGlyphBox = 0x060D6EC4;
// The character code of each digit value, signed bytes in the game image.
constexpr u32 kDigitGlyphCodes = 0x0607711C;
// The lower plane lies this far below text_plane.
constexpr u32 kLowerPlaneOffset = 0x10000;
// A font sheet is a cell map of 64 cells a row.
constexpr u32 kFontSheetRowBytes = 0x80;

// Routines of the program these routines reach by their SH-2 entries.
namespace text_callee {
constexpr u32 kGlyphLookup = 0x0603BC30; // r4 source words, r5 font, r6 code, r7 size words
constexpr u32 kRemainder = 0x060566F0;   // r1 % r0, signed
constexpr u32 kLoadColours = 0x0603BF6E; // r4 colour entry, r5 colour set
constexpr u32 kDmaPrepare = 0x060621CC;  // unmasks the DMA end interrupt
constexpr u32 kDmaStart = 0x0606220E;    // r4 destination, r5 source, r6 bytes
constexpr u32 kDmaState = 0x0606232E;    // 0 once the last copy has ended
} // namespace text_callee

// The glyph size area of the block digits in the game image: the main
// digit_size_table, the lone blocks of the date caption and of the suffix,
// and the two-digit table.
constexpr u32 kDigitSizes = 0x060711B0;
constexpr u32 kDateBlockSize = kDigitSizes + 40;
constexpr u32 kSuffixBlockSize = 0x060711DC;
constexpr u32 kTwoDigitSizes = 0x060711E0;
// The first character index of the block digits (after the blank) and of the suffix.
constexpr u32 kFirstDigitIndex = 1;
constexpr u32 kSuffixIndex = 117;

// The percentage printers' fixed choices: font sheet item, and the percent
// sign's code, font and attribute word.
constexpr u32 kTextFontItem = 0x81;
constexpr u32 kPercentCode = 37;
constexpr u32 kPercentFont = 2;
constexpr u32 kPercentAttribute = 0xEC00;

// percent_bonus_tables in the game image: eleven base words then six stage
// words per member, signed longs.
constexpr u32 kBlockBonusBase = 0x0607151C;
constexpr u32 kBlockBonusStages = 0x06071548;
constexpr u32 kFontBonusBase = 0x06071560;
constexpr u32 kFontBonusStages = 0x0607158C;
constexpr u32 kBonusBaseWords = 11;
constexpr u32 kBonusStageWords = 6;

// VDP2 item blocks: where each copy mode's block n starts in the item's data,
// and how much it copies; every block goes to the item's VRAM position.
constexpr u32 kSheetBlockOffset = 0x200;
constexpr u32 kSheetBlockStride = 0x2000;
constexpr u32 kItemBlockBytes = 0xB00;
constexpr u32 kLargeBlockBytes = 0x1000;
constexpr u32 kTransferHandler = 0x06039FBC;
// The transfer object's own fields.
namespace transfer_slot {
constexpr u32 kProgress = 60;     // long, 4-byte units
constexpr u32 kDestination = 132; // long
constexpr u32 kSource = 160;      // long
constexpr u32 kPieceBytes = 128;
constexpr u32 kEnd = kItemBlockBytes / 4;
} // namespace transfer_slot
constexpr u32 kMessageFirstSlot = 320;
constexpr u32 kMessageSlots = 64;

// message_record: a text message's or cell block's slot; the wipe reads some
// fields under its own meanings.
namespace message_record {
constexpr u32 kOlderLink = 8;  // long; the head for the oldest child
constexpr u32 kNewerLink = 12; // long; 0 for the newest child
constexpr u32 kCellBase = 24;
constexpr u32 kCursorColumn = 28;
constexpr u32 kCursorRow = 30;
constexpr u32 kDelay = 88;
constexpr u32 kRows = 96;    // wipe: the last row offset
constexpr u32 kColumns = 98; // wipe: the last column offset
constexpr u32 kId = 112;     // wipe: cells per step
constexpr u32 kWait = 122;
constexpr u32 kColumnOffset = 124; // wipe
constexpr u32 kRowOffset = 126;    // wipe
constexpr u32 kParent = 188;       // long
// Cell block fields.
constexpr u32 kHomeColumn = 34;
constexpr u32 kHomeRow = 36;
constexpr u32 kColumnStep = 40;
constexpr u32 kRowStep = 42;
constexpr u32 kFrameBytes = 52;  // long
constexpr u32 kFrameSource = 76; // long
constexpr u32 kFirstFrame = 80;  // long
constexpr u32 kCyclesLeft = 90;
constexpr u32 kCycleMode = 92; // bit 15 ping-pong, bit 0 backwards
constexpr u32 kFirstCell = 94;
constexpr u32 kFramesLeft = 114;
constexpr u32 kState = 116; // 0 idle, 1 run, 2 remove
constexpr u32 kCycleFrames = 118;
constexpr u32 kBlockCount = 122;
constexpr u32 kFrameWait = 124;
constexpr u32 kCellCounter = 126;
constexpr u32 kSound = 128;
constexpr u32 kFrameTarget = 132;     // long
constexpr u32 kFrameInTransfer = 136; // long
} // namespace message_record
// The head's ends of its children's list.
constexpr u32 kHeadNewest = 8;
constexpr u32 kHeadOldest = 12;

// A character's data in VDP2 memory.
constexpr u32 kCharacterBytes = 32;

// caption_object fields that the stage result message writes.
namespace caption {
constexpr u32 kFontItem = 20; // English: font sheet item
constexpr u32 kWord24 = 24;   // English: attribute word; Japanese: picture item
constexpr u32 kValue = 52;    // long
constexpr u32 kDelay = 88;
constexpr u32 kBlock = 112; // English: font page; Japanese: picture block
constexpr u32 kWait = 122;
constexpr u32 kSound = 128;
constexpr u32 kCleared144 = 144;
constexpr u32 kCleared145 = 145;
constexpr u32 kScript = 160; // long
} // namespace caption
constexpr u32 kEnglishCaptionHandler = 0x0603B508;
constexpr u32 kJapaneseCaptionHandler = 0x06038ECE;

// The stage caption's inputs: the clock reading's address, the month tables
// of the game image, and the hook point where the English stage 1 caption
// script is put in r4.
constexpr u32 kMonthLengths = 0x0607148C; // 12 signed halfwords
constexpr u32 kMonthNames = 0x060714A4;   // 12 entries of 10 bytes
constexpr u32 kMonthNameBytes = 10;
constexpr u32 kCaptionHook = 0x0603A15C;
constexpr u32 kStageOneEnglishCaption = 0x060F1BCC;

// The object kinds of the stage messages in object_table.
namespace message_kind {
constexpr u32 kEventHead = 0xE2;
constexpr u32 kTextMessage = 0xE3;
constexpr u32 kCellBlock = 0xE4;
constexpr u32 kHeadListObject = 0xE5;
constexpr u32 kCaption = 0xF3;
} // namespace message_kind

} // namespace p_mnk
