// The stage's large enemy: the fields of its slot that its routines share.
#pragma once
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c::large_enemy {

constexpr u32 kFacingMode = 38;
constexpr u32 kStepX = 76, kStepY = 80, kSpeedLimit = 88, kTargetX = 90, kTargetY = 92;
constexpr u32 kAttack = 112, kMovementMode = 114, kAgeLevel = 116, kPartLoss = 118, kRetarget = 120;
constexpr u32 kCommandBurst = 122, kCommandTurret = 124, kAge = 126, kCommandGun = 128, kCommandChain = 130;
constexpr u32 kActionTimer = 140;

constexpr u32 kShipAreaLock = 0x060900FC; // long: while non-zero the area stays

inline u32 progress_row() {
    return ld32(p_mnk::kGameProgress) >> 5;
}

} // namespace p_stg_c::large_enemy

namespace p_stg_c::large_enemy {

constexpr u32 kEntry = 0x060E3D88;
constexpr u32 kDepthRate = 42, kDriven = 48;
constexpr u32 kEnemyState = 0x060EB4C4; // 0 fighting, 1 short exit, -1 timed exit
constexpr u32 kCameraX = 0x060900E0, kCameraZ = 0x060900E8;

// What follows a block of the handler.
enum class After { tail, removal, done };

// The offset from the call's entry address of a call site of the handler.
constexpr u32 site(u32 address) {
    return address - kEntry;
}

// The combat blocks by their offset in the phase table; false when the
// offset is not one of theirs.
bool combat_block(const OverlayCode& c, u32 s, u32 offset, After& after);

} // namespace p_stg_c::large_enemy
