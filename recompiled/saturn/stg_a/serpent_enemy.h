// The serpent enemy's handler split by concern: its frame, set-up, steering
// phases and hit step beside the survival step that moves it and draws its
// body along the path its heading took.
#pragma once
#include "recompiled/saturn/stg_a/stg_a.h"

namespace p_stg_a::serpent {

// The serpent's slot fields beyond the common ones.
constexpr u32 kSizeByte = 16;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kSpeed = 88;
constexpr u32 kAimAngle = 90;
constexpr u32 kTurnStep = 112;
constexpr u32 kBankCounter = 118;
constexpr u32 kAimRadius = 120;
constexpr u32 kTrailRing = 122;
constexpr u32 kApproachTimer = 124;
constexpr u32 kBody = 188; // long: the first of the six body records

constexpr u32 kBodyParts = 6;
constexpr u32 kBodyRecordSize = 96;
constexpr u32 kCruiseSpeed = 1536;

// The handler's frame below its saved registers: locals, then the hit descriptor copy.
constexpr u32 kFrameBytes = 24;
constexpr u32 kHitDescriptorCopy = 16;

// The nearest of the 256 table directions to a 16-bit angle.
inline u32 direction_index(u32 angle) {
    return u32(i32(exts16(angle)) + 128) >> 8 & 0xFF;
}
inline u32 dx(u32 angle) {
    return lds16(p_mnk::kDirectionXTable + 2 * direction_index(angle));
}
inline u32 dy(u32 angle) {
    return lds16(p_mnk::kDirectionYTable + 2 * direction_index(angle));
}

// What follows the hit step for an object that survived: movement, the
// leaving test with its release, the turn record and the drawing.
void survive(const OverlayCode& c, u32 s);

} // namespace p_stg_a::serpent
