// Game memory of the render queue: the frame's display list, the scratch-record
// pool, the camera and the fields of the drawable record that the queueing
// routines read and write. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/types.h"

namespace p_stv::render_queue {

// display_list: a count word and up to 256 record addresses.
constexpr u32 kDisplayListCount = 0x0608DF0E;
constexpr u32 kDisplayList = 0x0608DF10;
constexpr u32 kDisplayListEntries = 256;
// The draw routine of each draw state, one long each (game image data).
constexpr u32 kDrawRoutineTable = 0x060616B8;

// part_pool: 128 scratch records, then the count of those handed out.
constexpr u32 kPartPool = 0x060B4998;
constexpr u32 kPartPoolCount = 0x060B7998;
constexpr u32 kPartPoolRecords = 128;

// camera_position: x, y, z as 16.16 longs.
constexpr u32 kCameraY = 0x0608DB5C;
constexpr u32 kCameraZ = 0x0608DB60;

// sprite_record, 96 bytes.
namespace sprite {
constexpr u32 kSize = 96;
constexpr u32 kDrawState = 1;  // byte
constexpr u32 kPattern = 4;    // word; 0 draws nothing
constexpr u32 kDrawMode = 6;   // word
constexpr u32 kColour = 8;     // word
constexpr u32 kScreenX = 12;   // word
constexpr u32 kScreenY = 14;   // word
constexpr u32 kScreenX2 = 18;  // word, a line's second end
constexpr u32 kScreenY2 = 20;  // word
// The four 6-byte corner slots (x word, y word, a third word) from +12.
constexpr u32 kCorners = 12;
constexpr u32 kCornerSize = 6;
constexpr u32 kDepthBias = 16; // word, whole units
constexpr u32 kX = 36;         // 16.16
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kOffsetX = 60;   // 16.16 offset of a part from its anchor
constexpr u32 kOffsetY = 64;
constexpr u32 kOffsetZ = 68;
constexpr u32 kStartOffsetX = 74; // signed words, whole units: a beam's start
constexpr u32 kStartOffsetY = 76;
constexpr u32 kElevation = 76;    // word: a tilted beam's elevation, high byte
constexpr u32 kAngle = 78;     // word: direction in the high byte
constexpr u32 kScale = 80;     // word, 256 = natural size
constexpr u32 kSizeWord = 82;  // signed word, 256 = 1.0
constexpr u32 kPriority = 84;  // word
constexpr u32 kModel = 88;     // long
constexpr u32 kDataPointer = 88; // the same long, for draw state 13
constexpr u32 kPatternTable = 92; // long
} // namespace sprite

// screen_size: width and height in pixels, two longs.
constexpr u32 kScreenWidth = 0x0608DA88;
constexpr u32 kScreenHeight = 0x0608DA8C;
// The scroll block of the VDP2 library's register image, and the game's
// defaults for it (game image data), 16 longs each.
constexpr u32 kScrollBlockLongs = 16;

// direction_x_table and direction_y_table: the sine and cosine of the 256
// directions, 8 fraction bits; the second begins a quarter turn into the first.

// The cartridge's index of graphics tables (read through the bus) and
// graphics_index, its first six longs copied into work RAM.
constexpr u32 kCartridgeIndex = 0x22560000;
constexpr u32 kGraphicsIndex = 0x0608DEF4;
constexpr u32 kGraphicsIndexLongs = 6;
// The VRAM address word of the last character the entry loader loaded.
constexpr u32 kLastCharacterAddress = 0x0608DF0C;
// Where compressed sprite items are decoded before their registration.
// The play-frame counter that the in-game frame step advances.

// A list of sprite set entries or palette entries ends at this first word.
constexpr u32 kListEnd = 0xFFFF;

// Routines of other parts of the program that the queue reaches by address.
constexpr u32 kIntegerPart = 0x06057B54; // r0 = floor(r4 / 65536)
constexpr u32 kFixedDivide = 0x06057B38; // r0 = r4 / r5 in 16.16
// The VDP1 library: register a character, its VRAM address word, release it,
// and append a distorted sprite; the VDP2 library's colour load.
constexpr u32 kRegisterCharacter = 0x06058676;
constexpr u32 kCharacterAddress = 0x060587E4;
constexpr u32 kReleaseCharacter = 0x06058746;
constexpr u32 kDistortedSprite = 0x06058EB0;
constexpr u32 kLoadColours = 0x0605AFAC;
// The VDP1 library's other command writers, and the run-time signed division
// (r0 = r1 / r0).
constexpr u32 kLine = 0x06058B64;
constexpr u32 kPolyline = 0x06058C0C;
constexpr u32 kPolygon = 0x06058C84;
constexpr u32 kNormalSprite = 0x06058D1C;
constexpr u32 kScaledSprite = 0x06058DC0;
constexpr u32 kRuntimeDivide = 0x06053098;
// Vector and point helpers of the object library: a 2-vector rescaled to a
// length, a point moved toward another by a fraction, and a step of a given
// length from one point toward another.
constexpr u32 kRescale = 0x06015494;
constexpr u32 kMoveToward = 0x06014746;
constexpr u32 kStepToward = 0x06014A06;
// The C run time: absolute value, and the conversions and product of doubles.
constexpr u32 kAbsolute = 0x0605376C;
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kUnsignedToDouble = 0x06053E5C;
constexpr u32 kDoubleMultiply = 0x06053CEC;
constexpr u32 kDoubleToInt = 0x06053B68;
// The VDP2 library's reset of its per-screen settings.
constexpr u32 kVdp2Reset = 0x06059ED4;

} // namespace p_stv::render_queue
