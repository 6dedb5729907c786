// Memory of the stage 3 overlay that its own routines name: tables of the
// loaded image and the slot fields of its enemies. SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_arcade_2 {

// The enemy fighter's part list for a volley: nine longs of 12-byte entries,
// copied into the firing cycle's frame on every call.
constexpr u32 kFighterVolleyList = 0x060ED730, kFighterVolleyListBytes = 36;

// The opening gun enemy's fan list: twelve longs of 12-byte entries, copied
// into its cycle's frame on every call; and the main program's aimed list.
constexpr u32 kGunFanList = 0x060ED754, kGunFanListBytes = 48;
constexpr u32 kGunAimedList = 0x06068A64;

// The enemy fighter's slot fields (offsets from the slot).
namespace fighter {
constexpr u32 kPattern = 0x14, kX = 0x34, kDistance = 0x4C, kSpeed = 0x58, kHeading = 0x5E;
constexpr u32 kFlags = 0x70, kMode = 0x74, kOptions = 0x78, kVolley = 0x7A, kCycles = 0x7C;
constexpr u32 kPhaseWord = 0x7E, kVeer = 0x80, kDelay = 0x96, kReload = 0x97, kRecord = 0xBC;
constexpr u32 kStay = 0x72;
// Bits of the spawn-flags word while the fighter cruises.
constexpr u32 kVeering = 0x0400, kThrust = 0x0800, kBurst = 0x1000, kBrakingTurn = 0x2000;
constexpr u32 kManoeuvres = 0x7000;
// The head record's heading word.
constexpr u32 kRecordHeading = 0x4E;
} // namespace fighter

// The opening gun enemy's slot fields (offsets from the slot).
namespace gun {
constexpr u32 kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kZ = 0x3C, kHold = 0x5A, kFanAngle = 0x5C;
constexpr u32 kSpawnFlags = 0x70, kLastFan = 0x72, kBehaviour = 0x74, kScratch = 0x7A, kStep = 0x7C;
constexpr u32 kPhaseWord = 0x7E;
} // namespace gun

} // namespace p_arcade_2
