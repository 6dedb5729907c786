// Game memory of the large-enemy kit: the record and slot fields its routines
// give meanings to, the stage words they read and the routines they reach by
// address. SH-2 addresses; multi-byte values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers_memory.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The BGON word of vdp2_register_image: bits 0-5 display NBG0-NBG3, RBG0, RBG1.
constexpr u32 kBgonImage = kVdp2RegisterImage + 0x20;
constexpr u32 kScreenBits = 63;

// scroll_speed: the stage's depth scroll a frame (16.16), kept by the overlays.
constexpr u32 kScrollSpeed = 0x06090100;
// The low word of play_frame_counter, which picks the flame's pattern.
constexpr u32 kFrameCounterLow = kFrameCounter + 2;
// The main program's shared pattern table; patterns 13-16 are a flame's frames.
constexpr u32 kCommonPatternTable = kFlightDrawing;
constexpr u32 kFlamePattern = 13;
constexpr u32 kFlameMode = 0x0080; // end codes off, nothing else

// sprite_record fields as the kit uses them.
namespace kit_record {
constexpr u32 kSize = 0; // byte; 0 in a shot_lists record: free
constexpr u32 kDrawState = 1;
constexpr u32 kPattern = 4;
constexpr u32 kMode = 6;
constexpr u32 kColour = 8; // bit 15: outside the depth band
constexpr u32 kScreenX = 12;
constexpr u32 kScreenY = 14;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kVelocityX = 48;
constexpr u32 kVelocityY = 52;
constexpr u32 kVelocityZ = 56;
constexpr u32 kGlideMidpoint = 68;  // 0 while no glide is under way
constexpr u32 kGlideDirection = 76; // signed halfword, +1 or -1
constexpr u32 kHeading = 78;
constexpr u32 kSizeWord = 82;
constexpr u32 kBaseColour = 86;
constexpr u32 kPatternTable = 92;
constexpr u32 kRecordSize = 96;
} // namespace kit_record

// object_table slot fields (the slot's own record begins at +16).
namespace kit_slot {
constexpr u32 kParent = 8;
constexpr u32 kRecord = 16;
constexpr u32 kSize = 16; // byte
constexpr u32 kPattern = 20;
constexpr u32 kMode = 22;
constexpr u32 kColour = 24;
constexpr u32 kX = 52;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kSecondX = 76; // braking steps, or a part's offsets from its frame
constexpr u32 kSecondY = 80;
constexpr u32 kSecondZ = 84;
constexpr u32 kHeading = 94;
constexpr u32 kBaseColour = 102;
constexpr u32 kPatternTable = 108;
constexpr u32 kLink = 0xA0;      // long: the linked frame
constexpr u32 kSpeedSeen = 0xAC; // scroll_speed when the depth glide last looked
constexpr u32 kRun = 0xBC;       // long: the record run's first record
} // namespace kit_slot

// The keep-mask bits of the motion reset.
constexpr u32 kKeepVelocity = 0x0001;
constexpr u32 kKeepSecondGroup = 0x0010;
constexpr u32 kKeepExtraVelocity = 0x0100;

// A record index word: the record in its low 14 bits, the frame above them.
constexpr u32 kRecordIndexMask = 0x3FFF;
constexpr u32 kOnSecondSurface = 0x4000;
constexpr u32 kOnSurface = 0x8000;

// Offset lists end at an x word of magnitude 256 or more.
constexpr u32 kOffsetListEnd = 0x100;

// Colour word bit 15 and the depth band inside which it is clear.
constexpr u32 kDepthRangeFlag = 0x8000;
constexpr u32 kBandNear = 0xFFF00000; // -16.0
constexpr u32 kBandFar = 0x00500000;  // 80.0

// Gravity of a leap, 16.16 units per frame per frame.
constexpr u32 kLeapGravity = 0x3EB8;

// Control word bits of the depth glide controllers.
namespace glide_control {
constexpr u32 kFirstLeg = 0x0001;
constexpr u32 kTwoLegs = 0x0002;
constexpr u32 kGliding = 0x0004;
constexpr u32 kCoast = 0x0008;
} // namespace glide_control

// The hold band of the distance keepers is never narrower than 2.0; the
// velocity they set stays within 4.0.
constexpr u32 kHoldBand = 0x20000;
constexpr u32 kVelocityLimit = 0x40000;

// Screen y below which the proximity tests look at the players.
constexpr u32 kProximityScreenY = 56;

// Routines of other subsystems the kit reaches by address.
namespace kit_callee {
constexpr u32 kIntToFixed = 0x0605B2F4;      // r4 << 16
constexpr u32 kNearestDistance = 0x0604E228; // record r4: x, y distance to the nearer player, 0 none
constexpr u32 kPlayerDirection = 0x06031B90; // record r4: heading toward the chosen player
constexpr u32 kOffScreen = 0x0604EC70;       // record r4, margin r5: 0 on screen, -1 off
} // namespace kit_callee

} // namespace p_mnk
