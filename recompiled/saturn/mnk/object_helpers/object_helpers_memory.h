// Game memory that the object helpers read and write: the linked scenery
// entries and shadow planes, the play area, the object-slot and drawable-record
// fields the helpers give meanings to, and the entries of the library routines
// they call. SH-2 addresses; multi-byte values are big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_mnk {

// The slot ranges the counts and searches walk: the enemy allocator's 48
// slots and the last 128, where the overlays put their large enemies' parts.
constexpr u32 kEnemySlotsStart = kObjectTable + kEnemyFirstSlot * kObjectSlotSize; // 0x06087AF8
constexpr u32 kLastSlotsStart = kObjectTable + 256 * kObjectSlotSize;              // 0x06089EF8
constexpr u32 kLastSlots = 128;

// linked_entry_table: five scenery entries of 0x140 bytes.
constexpr u32 kLinkedEntryTable = 0x060C970C;
constexpr u32 kLinkedEntrySize = 0x140;
constexpr u32 kLinkedEntries = 5;
namespace linked_entry {
constexpr u32 kFlags = 0; // bit 15: in use
constexpr u32 kInUse = 0x8000;
constexpr u32 kId = 2;
constexpr u32 kX = 24;
constexpr u32 kY = 28;
constexpr u32 kZ = 32;
constexpr u32 kStepX = 48;
constexpr u32 kStepY = 52;
constexpr u32 kScale = 84; // 8.24; its high halfword is the same scale in 8.8
} // namespace linked_entry

// The entries shadows fall on, and the flag their drawers test.
constexpr u32 kShadowPlane1 = 0x060C5534;
constexpr u32 kShadowPlane2 = 0x060C5538;
constexpr u32 kShadowPlaneFlag = 0x060C553C;

// play_bounds: 16.16 longs.
constexpr u32 kPlayXMin = 0x0608FFD0;
constexpr u32 kPlayYMin = 0x0608FFD4;
constexpr u32 kPlayXMax = 0x0608FFD8;
constexpr u32 kPlayYMax = 0x0608FFDC;

// Object-slot fields as the helpers use them (a field's meaning is the
// handler's: a part's offset is another object's decay step).
namespace helper_slot {
constexpr u32 kHalfSize = 16; // byte, pixels
constexpr u32 kColour = 24;   // halfword
constexpr u32 kScreenX = 28;  // signed halfwords left by the projection
constexpr u32 kScreenY = 30;
constexpr u32 kX = 52;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kOffsetX = 76; // of a part; also the velocity's decay steps
constexpr u32 kOffsetY = 80;
constexpr u32 kOffsetZ = 84;
constexpr u32 kSpeed = 88;            // signed halfword
constexpr u32 kSecondAngle = 90;      // halfword
constexpr u32 kHeading = 94;          // halfword, high byte the direction
constexpr u32 kPerspectiveScale = 96; // signed halfword
constexpr u32 kScale = 98;            // signed halfword, 8.8
constexpr u32 kLink = 0xA0;           // long: linked entry
constexpr u32 kExtraX = 0xA4;
constexpr u32 kExtraY = 0xA8;
constexpr u32 kExtraZ = 0xAC;
constexpr u32 kExtraStepX = 0xB0;
constexpr u32 kExtraStepY = 0xB4;
constexpr u32 kExtraStepZ = 0xB8;
} // namespace helper_slot

// Drawable-record fields (record = slot + 16).
namespace helper_record {
constexpr u32 kTimer = 2;     // byte
constexpr u32 kFlags = 3;     // byte; a pattern cycle's period
constexpr u32 kPattern = 4;   // halfword
constexpr u32 kArrivedX = 18; // signed halfwords; a chain link's length, pitch and heading offsets
constexpr u32 kArrivedY = 20;
constexpr u32 kArrivedZ = 22;
constexpr u32 kCycleLast = 24;
constexpr u32 kCycleIndex = 26;
constexpr u32 kCycleDirection = 28;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kVelocityX = 48;
constexpr u32 kVelocityY = 52;
constexpr u32 kVelocityZ = 56;
constexpr u32 kStepX = 60; // decay or seek steps; a motion script's driven values
constexpr u32 kStepY = 64;
constexpr u32 kStepZ = 68;
constexpr u32 kSpeed = 72;        // signed halfword; a seek's speed limit
constexpr u32 kHalfDistance = 74; // eased approach; seek target x
constexpr u32 kPitch = 76;        // seek target y
constexpr u32 kHeading = 78;      // seek target z
constexpr u32 kScript = 88;       // long
} // namespace helper_record

// Library routines the helpers call, by their SH-2 entry.
namespace helper_callee {
constexpr u32 kFixedMultiply = 0x0605B2CC;
constexpr u32 kFixedDivide = 0x0605B2E0;
constexpr u32 kWholePart = 0x0605B2FC;
constexpr u32 kDotProduct = 0x0605B304;
constexpr u32 kFixedRoot = 0x0605A558;
constexpr u32 kPlanarLength = 0x0605A5AA;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kDivide = 0x06056594;
constexpr u32 kAbsolute = 0x06056D1C;
constexpr u32 kIntToDouble = 0x060571A4;
constexpr u32 kUnsignedToDouble = 0x0605740C;
constexpr u32 kDoubleMultiply = 0x0605729C;
constexpr u32 kDoubleToInt = 0x06057118;
constexpr u32 kSine1024 = 0x06011D68;
constexpr u32 kCosine1024 = 0x06011D8A;
constexpr u32 kWebLock = 0x060214E0;
} // namespace helper_callee

} // namespace p_mnk
