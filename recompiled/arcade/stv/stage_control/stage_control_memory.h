// Game memory of the stage briefing and the text-layer printers that no other
// subsystem's routines name. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "runtime/core/types.h"

namespace p_stv::stage_control {

// text_plane and the VDP2 item table's pointer, named with the display kit.
constexpr u32 kTextPlane = display_text::kTextPlane;
constexpr u32 kRowPitch = 0x80;
// The text screen the cursors move over, and the plane 0x10000 bytes below
// text_plane that the number printer's style can pick.
constexpr u32 kColumns = 44;
constexpr u32 kRows = 28;
constexpr u32 kAlternatePlane = 0x10000;
// Every text printer takes its font sheet from this VDP2 item.
constexpr u32 kFontItem = 0x81;

// cell_cursor and cell_block_size records.
namespace cursor {
constexpr u32 kColumn = 0, kRow = 2;
}
namespace block_size {
constexpr u32 kWidth = 0, kHeight = 2, kSize = 4;
}

// glyph_size_table (222 width/height pairs), glyph_row_starts (three words)
// and the punctuation branch table with its base, all in the program image.
constexpr u32 kGlyphSizeTable = 0x06067EC8;
constexpr u32 kGlyphRowStarts = 0x0606825C;
constexpr u32 kPunctuationTable = 0x06038224;
constexpr u32 kGlyphsPerFont = 74;
constexpr u32 kUnmappedRow = 24;
// digit_characters: the character of each digit value.
constexpr u32 kDigitCharacters = 0x06072888;
// number_glyph and char_glyph: width, height, sheet column, sheet row.
constexpr u32 kNumberGlyph = 0x060CF364;
constexpr u32 kCharGlyph = 0x060CF36C;
namespace glyph {
constexpr u32 kWidth = 0, kHeight = 2, kColumn = 4, kRow = 6;
}
// short_text_table: ten-byte texts, entry 1 first.
constexpr u32 kShortTextTable = 0x0606815C;
constexpr u32 kShortTextLength = 10;

// Block-digit size tables and symbol blocks of the program image.
constexpr u32 kBlockDigits = 0x06067E68;
constexpr u32 kUnitBlock = 0x06067E90;
constexpr u32 kPercentBlock = 0x06067E94;
constexpr u32 kNarrowBlockDigits = 0x06067E98;
constexpr u32 kPercentCode = 0x75;
constexpr u32 kPercentCharacter = 37;

// The three stage palettes in cartridge ROM, 16 colours each.
constexpr u32 kStagePalettes = 0x22AAE910;
constexpr u32 kPaletteBytes = 32;
constexpr u32 kSpriteScreen = 0x100;

// The briefing start's inputs: language_word, stage_number, the pointer to
// the last clock_reading and month_length_table.
constexpr u32 kMonthLengths = 0x06068144;
constexpr u32 kBriefingKind = 0xF3;
constexpr u32 kBriefingFirstSlot = 0x140;
constexpr u32 kBriefingSlots = 64;
// The percentage bonus tables of the program image: eleven decade longs, then
// six stage longs, for the block-digit and the English forms.
constexpr u32 kBonusByDecade = 0x060681D4;
constexpr u32 kBonusByStage = 0x06068200;
constexpr u32 kEnglishBonusByDecade = 0x06068218;
constexpr u32 kEnglishBonusByStage = 0x06068244;
// The message objects' slot fields that the briefing start writes.
namespace message {
constexpr u32 kFontItem = 0x14, kItem = 0x18, kPercent = 0x34, kDelay = 0x58, kPage = 0x70, kTimer = 0x7A,
              kSound = 0x80;
constexpr u32 kByte90 = 0x90, kByte91 = 0x91, kScript = 0xA0;
constexpr u32 kColumn = 0x1C, kRow = 0x1E, kHomeColumn = 0x22, kHomeRow = 0x24;
} // namespace message

// The English stage message object's own fields (with those of message::).
namespace stage_message {
constexpr u32 kGlyphColumn = 0x28, kGlyphRow = 0x2A, kRollColumn = 0x2E, kRollRow = 0x30;
constexpr u32 kGlyphWidth = 0x5A, kGlyphHeight = 0x5C, kRollStyle = 0x5E;
constexpr u32 kStyle = 0x78, kWait = 0x7A, kRollStop = 0x7C, kRollSound = 0x7E;
constexpr u32 kTypingSound = 0x80, kPlaneFlag = 0x82, kMark = 0x84;
constexpr u32 kFontItem = 0x14, kDelay = 0x58;
} // namespace stage_message
// message_script_cursor and message_glyph_drawn: valid within one call.
constexpr u32 kScriptCursor = 0x060CF378;
constexpr u32 kGlyphDrawn = 0x060CF374;
// The two command tables of the message handler, a signed word per code from
// 0x80; the set-up run's handlers lie at its base plus the entry, the
// interpreter's at its base minus 2 plus the entry.
constexpr u32 kSetupTable = 0x06037B34;
constexpr u32 kSetupCommands = 20;
constexpr u32 kStepTable = 0x06037EF8;
constexpr u32 kStepCommands = 21;
constexpr u32 kFontPageBytes = 0x2000;

// The briefing child list: the briefing script object heads it; each child
// holds its predecessor, its successor and the head.
constexpr u32 kScriptObjectKind = 0xE2;
namespace child {
constexpr u32 kPrevious = 8, kNext = 12, kHead = 188;
constexpr u32 kSerial = 112, kState = 116;
} // namespace child

// The scene script object: its fields, its command table (a signed offset
// per command word 0-35 from the body base) and the extended command table
// (per code 29-46 from its own base), the cell-graphics area and the child
// slots its commands spawn into.
namespace scene_object {
constexpr u32 kTail = 8, kHead = 12, kFillCell = 24;
constexpr u32 kBlockSize = 52, kSource = 76, kFirstSource = 80, kDelay = 88, kRepeat = 90;
constexpr u32 kPingPong = 92, kCycleSteps = 94, kStepsLeft = 114, kCountdown = 124;
constexpr u32 kDestination = 0x84, kLastSource = 0x88;
constexpr u32 kChildCount = 112, kWaitFlag = 116, kColourCountdown = 120, kWaitCounter = 122;
constexpr u32 kActorCount = 126, kClock = 130, kScript = 0xA0;
constexpr u32 kPictureCycleSteps = 118; // a cell picture's reload of its steps
} // namespace scene_object
constexpr u32 kSceneKind = kScriptObjectKind;
constexpr u32 kActorKind = 0xE5, kWriterKind = 0xE3, kPictureKind = 0xE4, kMessageKind = 0xF3;
constexpr u32 kFillCellCode = 0xCA00;
constexpr u32 kCommandTable = 0x06033FA4, kCommandBase = 0x06033F8C, kCommandWords = 36;
constexpr u32 kExtendedTable = 0x06034A70, kExtendedBase = 0x06034A66;
constexpr u32 kFirstExtended = 29, kExtendedCodes = 18;
constexpr u32 kCellGraphics = 0x25E78000;
constexpr u32 kSceneFirstSlot = 0x140, kSceneSlots = 64;
constexpr u32 kNbg3 = 0x20, kOffsetScreens = 0x011F;

// A sprite actor's fields past the child ones.
namespace actor {
constexpr u32 kHalfWidth = 90, kHalfHeight = 92, kVerticalScale = 96, kHorizontalScale = 98;
constexpr u32 kNumber = 112, kState = 114, kFlags = 126, kCharacter = 0x8E;
constexpr u32 kWidthTarget = 32, kHeightTarget = 38, kWidthStep = 120, kWidthFrames = 122;
constexpr u32 kHeightStep = 130, kHeightFrames = 124;
constexpr u32 kTargetX = 76, kTargetY = 80, kVelocityX = 64, kVelocityY = 68, kMoveFrames = 88;
constexpr u32 kX = 52, kY = 56, kGraphics = 108, kStyle = 102;
constexpr u32 kAnimation = 0x4000, kScript = 0x2000, kMove = 0x1000;
constexpr u32 kWidthChange = 0x0100, kHeightChange = 0x0010;
} // namespace actor

// The briefing: its scripts by stage, language and variant, and the stage 7
// set-up's item, palettes and large enemy.
constexpr u32 kBriefingLanguageHook = 0x06033B54;
constexpr u32 kBriefingEntry = 0x06033B10;
constexpr u32 kResultMode = 12, kStage7 = 7;
constexpr u32 kLargeEnemy = 0x0603CCE8;

} // namespace p_stv::stage_control
