// The script message object's slot, its globals and the game-image tables it
// reads: the byte-coded message scripts and their two case-offset tables.
#pragma once
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

namespace script_message {
// Slot fields; words compared signed.
constexpr u32 kFontItem = 20;
constexpr u32 kColour = 24;
constexpr u32 kCursor = 28; // column, row
constexpr u32 kCursorRow = 30;
constexpr u32 kMargin = 34; // column, row
constexpr u32 kMarginRow = 36;
constexpr u32 kGlyphPosition = 40; // column, row in the font map
constexpr u32 kGlyphRow = 42;
constexpr u32 kCounterPosition = 46; // column, row
constexpr u32 kValue = 52;           // long: the percentage shown
constexpr u32 kCharDelay = 88;
constexpr u32 kGlyphSize = 90; // width, height
constexpr u32 kGlyphHeight = 92;
constexpr u32 kCounterStyle = 94;
constexpr u32 kFontPage = 112;
constexpr u32 kStyle = 120;
constexpr u32 kTimer = 122;
constexpr u32 kCounterActive = 124;
constexpr u32 kCounterSound = 126;
constexpr u32 kTypeSound = 0x80;
constexpr u32 kPlane = 0x82;
constexpr u32 kMark = 0x84;   // long
constexpr u32 kScript = 0xA0; // long
constexpr u32 kKind = 0xF3;

// Phases.
constexpr u32 kDisplaying = 2;
constexpr u32 kEnding = 3;
} // namespace script_message

// The script position and the drawn-a-character flag of the running handler.
constexpr u32 kScriptPointer = 0x060D6ED0;
constexpr u32 kScriptDrawnFlag = 0x060D6ECC;

// The two case-offset tables, a word per control code from 0x80; a case
// offset that is no known case is a jump into the handler's code, relative
// to each table's base.
constexpr u32 kPrescanTable = 0x0603B5B4;
constexpr u32 kPrescanBase = 0x0603B5B2;
constexpr u32 kPrescanCodes = 20;
constexpr u32 kDisplayTable = 0x0603B984;
constexpr u32 kDisplayBase = 0x0603B982;
constexpr u32 kDisplayCodes = 21;

// The codes that the drawing step's head carries out by their values.
namespace script_code {
constexpr u32 kEnd = 0x00;
constexpr u32 kFirstControl = 0x80;
constexpr u32 kShowPercent = 0x88;
constexpr u32 kClearRows = 0x89;
constexpr u32 kStepBreak = 0x8D;
constexpr u32 kClearTopRows = 0x92;
constexpr u32 kColon = 0x3A;
constexpr u32 kApostrophe = 0x27;
} // namespace script_code

// The text area that the messages use.
constexpr i32 kMessageColumns = 44;
constexpr i32 kMessageRows = 28;

// The proportional fonts' tables in the game image.
constexpr u32 kGlyphMetrics = 0x06071210;     // signed width, height per glyph
constexpr u32 kGlyphClassStarts = 0x060715A4; // three signed words
constexpr u32 kPunctuationTable = 0x0603BCB8; // 31 signed case offsets, codes 33-63
constexpr u32 kGlyphsPerSet = 74;

// Routines reached by their SH-2 entries.
namespace script_callee {
constexpr u32 kColourCopy = 0x0605E750; // r4 screen, r5 first colour, r6 count, r7 source
} // namespace script_callee

} // namespace p_mnk
