// Game memory of the stage 1 overlay's routines: the fields they give
// meanings to in the large enemy's slot, the overlay image's tables and the
// main program's routines they reach by address. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/types.h"

namespace p_stg_b {

// The large enemy's slot fields beyond the object table's common ones.
namespace large_slot {
constexpr u32 kParent = 8;   // long: the parent's slot
constexpr u32 kScreenY = 30; // signed halfword
constexpr u32 kX = 52;       // longs, 16.16
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kModeFlags = 112;   // halfword; the low byte is the movement mode
constexpr u32 kLeaveTimer = 114;  // signed halfword
constexpr u32 kEntryPhase = 116;  // signed halfword
constexpr u32 kDriftLevel = 124;  // signed halfword
constexpr u32 kHoverHeight = 126; // signed halfword, whole units
constexpr u32 kHoverCount = 128;  // signed halfword
constexpr u32 kRecordRun = 188;   // long: child record 0
} // namespace large_slot

// The stage 1 boss's slot fields that its frame tail uses.
namespace boss_slot {
constexpr u32 kPhase = 2;         // byte: the state
constexpr u32 kBody = 16;         // the body's drawable record
constexpr u32 kCourseToGoal = 92; // signed halfword
constexpr u32 kTimeLevel = 116;   // signed halfword
constexpr u32 kLifeFrames = 126;  // signed halfword
constexpr u32 kScoreFlags = 144;  // byte
constexpr u32 kHitClass = 145;    // byte
constexpr u32 kHitPoints = 146;   // signed halfword
constexpr u32 kRecords = 188;     // long: the layer record, then the four part records
} // namespace boss_slot

// The boss handler's locals below its saved PR and r8-r14.
constexpr u32 kBossLocals = 20;
// Overlay bytes just past the image that the boss's states set for its tail.
constexpr u32 kPartTurnMode = 0x060F2074; // signed: 1 toward the goal course, 2 to rest
constexpr u32 kLayerRecordOn = 0x060F2075;
// Overlay image data: the boss's hit parameters and its part table (per part
// record 1-4: rest angle, arc start, arc end, signed halfwords).
constexpr u32 kBossHitBlock = 0x060E7D96;
constexpr u32 kBossPartTable = 0x060E7E38;

// Child records of a run: 96 bytes each.
constexpr u32 kChildRecordSize = 96;
namespace child_record {
constexpr u32 kPattern = 4; // halfword
constexpr u32 kAngle = 78;  // signed halfword
} // namespace child_record

// The parent's halfword whose bits 10 and 11 hold the large enemy's sideways push.
constexpr u32 kParentWord = 112;
constexpr u32 kParentHoldsDrift = 0x0C00;

// Overlay image tables, nine halfwords each, indexed by speed band + 4.
constexpr u32 kBodyPatterns = 0x060EA758;
constexpr u32 kFrontPartAngles = 0x060EA734; // child records 5 and 6
constexpr u32 kRearPartAngles = 0x060EA746;  // child records 7 and 8
constexpr u32 kBandTableBytes = 18;

// Main program routines not translated in this build, reached by address.
namespace stg_b_callee {
constexpr u32 kDivide = 0x06056594;     // r1 / r0, truncated
constexpr u32 kRemainder = 0x060566F0;  // r1 % r0, sign of r1
constexpr u32 kPlaceChild = 0x060488D4; // child r5 placed about leader r4 and queued
constexpr u32 kPlacePart = 0x06048948;  // part r5 turned about parent r4 and queued
} // namespace stg_b_callee

} // namespace p_stg_b
