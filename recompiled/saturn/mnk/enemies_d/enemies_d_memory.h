// Game memory of the large-enemy kit: the record and slot fields its routines
// give meanings to, the stage words they read and the routines they reach by
// address. SH-2 addresses; multi-byte values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers_memory.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The display bits of the BGON word (NBG0-NBG3, RBG0, RBG1).
constexpr u32 kScreenBits = 63;

// scroll_speed: the stage's depth scroll a frame (16.16), kept by the overlays.
constexpr u32 kScrollSpeed = 0x06090100;
// The main program's shared pattern table; patterns 13-16 are a flame's frames.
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

// The kit's handlers: the parts and effects on a parent, the fragments and
// the one-shot sprites. Slot fields they share (a field's meaning is the
// handler's; the sprite record begins at +16).
namespace kit_part {
constexpr u32 kHalfSize = 16; // byte
constexpr u32 kPattern = 20;
constexpr u32 kMode = 22;
constexpr u32 kColour = 24;
constexpr u32 kX = 52;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kOffsetX = 76; // from the anchor, or the slow-down steps
constexpr u32 kOffsetY = 80;
constexpr u32 kHeight = 84; // a fragment's height above its level
constexpr u32 kSpeed = 88;
constexpr u32 kPartMask = 90; // a parent's attached parts, one bit each
constexpr u32 kAngle = 92;    // the anchor angle, or a fragment's pitch
constexpr u32 kHeading = 94;
constexpr u32 kScale = 96;
constexpr u32 kSecondScale = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kPatternTable = 108;
constexpr u32 kFlags = 112; // spawn flags
constexpr u32 kWord114 = 114;
constexpr u32 kPointIndex = 116; // attach-point word index
constexpr u32 kPointX = 118;     // extra attach-point offsets, whole units
constexpr u32 kPointY = 120;
constexpr u32 kPartBit = 126;
constexpr u32 kPartBitClear = 128;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kPlayerBits = 0x90;
constexpr u32 kHitResponse = 0x91;
constexpr u32 kEffectRecord = 0xA0; // long: an effect parameter record, or 0
} // namespace kit_part

// effect_parameters: 18-byte records of the game image.
namespace effect_parameters {
constexpr u32 kMode = 0; // byte
constexpr u32 kPatternTable = 4;
constexpr u32 kColour = 8;
constexpr u32 kSpeed = 10;
constexpr u32 kScript = 12;
constexpr u32 kSize = 16;
} // namespace effect_parameters

// Camera z; the depth of a record is camera z - its z.
// The default looks of the kit's sprites.
constexpr u32 kKitMode = 0x0080;
constexpr u32 kKitColour = 0x0670;
// A depth of the draw-priority reference 2.0 nearer the camera.
constexpr u32 kNearerBy = 0x00020000;
constexpr u32 kScaleOneAndHalf = 0x00018000;
// Sized sprites: a size word of at least this many 1/256 units.
constexpr u32 kSizedFrom = 64;

// linked_entry_table fields the fragments read.
constexpr u32 kEntryFalling = 176; // signed halfword

namespace kit_callee {
constexpr u32 kChoosePlayer = 0x06031CE8; // record r4: 0 or 1
constexpr u32 kPhaseWord = 0x06031A92;    // r4 phase word, r5 step, r6 pictures
constexpr u32 kSpawnAt = 0x0603217A;      // handler r4 at r5, r6, r7; four stack longs
constexpr u32 kKeepOnParent = 0x0604831E; // r4 slot, r5 angle, r6 record, r7 select: 1 parent gone
constexpr u32 kRangeTest = 0x0604ECF0;    // record r4: -1 out of range
constexpr u32 kScrollPush = 0x0604E1BC;   // record r4, divisor r5
constexpr u32 kChildNormal = 0x06048ABA;  // children of the normal mode
constexpr u32 kChildFalling = 0x06048B8E; // children of the falling mode
constexpr u32 kChildSide = 0x0604903A;    // children with a side word
} // namespace kit_callee
// Handlers the kit hands slots and templates to.
constexpr u32 kFreeFlyer = 0x0603052A;
constexpr u32 kFragmentExplosion = 0x0602EE38;
constexpr u32 kNormalChild = 0x06048C3A;
constexpr u32 kFallingChild = 0x06048EE0;
constexpr u32 kLandingChild = 0x0604923A;


// The spawn steps near a scenery entry: their descriptor, the words they
// leave in a child and the depths they measure against.
namespace spawn_step {
namespace descriptor {
constexpr u32 kOffsetX = 0;
constexpr u32 kOffsetY = 4;
constexpr u32 kSpreadX = 12;
constexpr u32 kSpreadY = 16;
constexpr u32 kHandler = 24;
constexpr u32 kMode = 28;   // bits 0-3 mode, 4-7 child flag, 8-15 child parameter
constexpr u32 kSpread = 30; // heading spread; the child's size
} // namespace descriptor
namespace child_word {
constexpr u32 kSize = 112;
constexpr u32 kFlag = 114;
constexpr u32 kMarker = 118;
constexpr u32 kBoxX = 0xB0; // the spawn box's half-widths
constexpr u32 kBoxY = 0xB4;
} // namespace child_word
constexpr u32 kSizeMarker = 0x00FF;
constexpr u32 kEveryCall = 0x00FF; // a side word that spawns on every call
constexpr u32 kCrossingMode = 1;
constexpr u32 kStopMode = 1;
constexpr u32 kChildFirstSlot = 0x140;
constexpr u32 kChildSlots = 64;
constexpr u32 kStopHeight = 0x00010000;     // 1.0
constexpr u32 kWindowDepth = 0x00200000;    // 32.0
constexpr u32 kBandDepth = 0x00300000;      // 48.0
constexpr u32 kBandEntryLimit = 0xFFF00000; // -16.0
constexpr u32 kBandSideNear = 0xFFE80000;   // -24.0
// The stage phase at which the selector takes the second-entry step.
constexpr u32 kSecondEntryStage = 5;
// linked_entry_table: the state word the scenery script sets.
constexpr u32 kEntryState = 0xB0;
} // namespace spawn_step

} // namespace p_mnk
