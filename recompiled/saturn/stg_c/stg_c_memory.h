// Game memory of the stage 4 overlay's routines: the layer and object fields
// they give meanings to, the overlay image's data they pass by address and the
// main program's routines they reach by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_stg_c {

// The stage course: how far is still to go, and the advance per frame.
constexpr u32 kCourseDistance = 0x060D1D64;    // signed 16.16
constexpr u32 kScrollSpeed = 0x06090100;       // signed 16.16
constexpr u32 kTravelSpeedTarget = 0x06090104; // signed 16.16
constexpr u32 kTravelSpeedStep = 0x06090108;   // 16.16, 0 holds the speed
constexpr u32 kScrollStepZ = 0x060900D0;       // signed 16.16, a quarter of the speed
constexpr u32 kShipAreaIndex = 0x060900F8;     // long
constexpr u32 kFrameCounter = 0x060C552C;      // long

// Overlay words just past the image that the boss routines keep.
constexpr u32 kCoreFireMode = 0x060EB4C6;    // signed: < 0 fire, 0 hold, > 0 destroyed
constexpr u32 kBossDamageStage = 0x060EB4C8; // signed

// A background layer's fields (an entry of the linked entry table).
namespace layer {
constexpr u32 kPosition = 32;         // long, 16.16 along the view axis
constexpr u32 kPriorityChoice = 0xB0; // word
constexpr u32 kNameOffset = 0xB2;     // word, added to every one-word pattern name
constexpr u32 kControl = 0xBD;        // byte: bit 7 handler on, bits 0-6 its phase
constexpr u32 kHandler = 0xC0;        // long
} // namespace layer

// VDP2 register images: CCCTL (register 0xEC) and the changed byte of the
// block that holds it.
constexpr u32 kCcctlImage = 0x060D949C + 12;
constexpr u32 kRegisterImagesChanged = 0x060D94DC;

// Main program routines not translated in this build, reached by address.
namespace stg_c_callee {
constexpr u32 kScreenPriority = 0x0605E920; // screens r4 get display priority r5
constexpr u32 kStreamItem = 0x06027264;     // graphics streaming object's handler
} // namespace stg_c_callee

// The 96-byte records of a chain's run and the four vectors of three words
// each that the chain arm's record routines address.
constexpr u32 kRecordSize = 0x60;
constexpr u32 kRecordVectors = 12;

// Common fields of the stage's part objects (object table slots).
namespace part {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kParent = 8;
constexpr u32 kDrawFlags = 22;
constexpr u32 kColour = 24;
constexpr u32 kX = 52;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kSpeed = 88;
constexpr u32 kAim = 92;
constexpr u32 kHeading = 94;
constexpr u32 kSize = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kGraphics = 108;
constexpr u32 kFlags = 112;
constexpr u32 kLossFlags = 118; // the controller's destroyed-part flags
constexpr u32 kController = 132;
constexpr u32 kLockFlags = 144;
constexpr u32 kHitClass = 145;
constexpr u32 kParentKind = 153;
} // namespace part

// Spawn lists of the main program's explosions.
constexpr u32 kExplosionShots = 0x0606FB40;
constexpr u32 kExplosionPieces = 0x0606FB60;

// The large enemy's parts' graphics table.
constexpr u32 kPartGraphics = 0x060E7F04;

// Hit points by game progress.
constexpr u32 kHitPointTable = 0x060E5B10;

} // namespace p_stg_c
