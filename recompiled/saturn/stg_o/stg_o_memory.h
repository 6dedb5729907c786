// Game memory of the stage 3 overlay's object routines: the slot fields they
// give meanings to, in their own slots and their parents', and the overlay
// image's tables they read. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_stg_o {

// Slot fields shared by the stage 3 objects. The drawable record starts at
// +16, so a record offset is the slot offset less 16.
namespace o_slot {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;    // unsigned byte
constexpr u32 kHandler = 4;  // long
constexpr u32 kParent = 8;   // long: the parent's slot
constexpr u32 kRecord = 16;  // the drawable record
constexpr u32 kSize = 16;    // byte: half size of the off-screen tests
constexpr u32 kPattern = 20; // halfword
constexpr u32 kDrawFlags = 22;
constexpr u32 kColour = 24;
constexpr u32 kScreenX = 28; // signed halfwords, left by the draw routines
constexpr u32 kScreenY = 30;
constexpr u32 kX = 52; // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kOffsetX = 76; // mounting offsets of a linked object
constexpr u32 kOffsetY = 80;
constexpr u32 kOffsetZ = 84;
constexpr u32 kSpeed = 88;       // signed halfword
constexpr u32 kAngle = 92;       // signed halfword: pitch or angle to the parent
constexpr u32 kHeading = 94;     // signed halfword
constexpr u32 kSecondScale = 98; // halfword
constexpr u32 kSavedColour = 102;
constexpr u32 kScript = 104;       // long: animation script
constexpr u32 kPatternTable = 108; // long
constexpr u32 kBusy = 112;         // halfword: busy or hold flags
constexpr u32 kCount = 114;        // signed halfword
constexpr u32 kCommand = 116;      // halfword: a parent's command bits
constexpr u32 kHitShape = 142;     // halfword
constexpr u32 kCredit = 144;       // byte
constexpr u32 kHitClass = 145;     // byte
constexpr u32 kDurability = 146;   // signed halfword
constexpr u32 kCountdown = 150;    // unsigned byte
constexpr u32 kDamage = 152;       // byte
constexpr u32 kParentKind = 153;   // byte: the parent's kind at linking
constexpr u32 kFlash = 154;        // byte
constexpr u32 kLockOns = 156;      // byte
} // namespace o_slot

// The debris list of the main program that the mounted parts scatter.
constexpr u32 kDebrisList = 0x0606FB40;
constexpr u32 kExplosionHandler = 0x0602C5C0;
// The step the main program's 16-bit approach applied in its last call.
constexpr u32 kApproachStep = 0x060D6E6A;

// Spawn ranges: first slot and count word (bit 15: searched downward).
constexpr u32 kShotSlots = 256;
constexpr u32 kDebrisSlots = 320;
constexpr u32 kDownward64 = 0xFFFF8040;

// Overlay image tables: pattern tables of the stage.
constexpr u32 kTurretPatterns = 0x060EF178;
constexpr u32 kPodPatterns = 0x060EF538;

// Energies by game progress >> 4 (signed words).
constexpr u32 kEnergyTable = 0x060EF7E8;

// Intervals by game progress >> 5 (a word each; its low byte is used).
constexpr u32 kIntervalTable = 0x060ED310;

// Durabilities by game progress.
constexpr u32 kDurabilityTable = 0x060ECE4C;

} // namespace p_stg_o
