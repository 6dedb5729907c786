// What the two stage 3 craft share: the start of their wreck when the hit
// handling destroys them, and the parts drawn beside the body for the change
// of velocity that the orientation vector carries across calls.
#pragma once
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_arcade_2::craft {

constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kColour = 0x18, kVelocityX = 0x40, kVelocityY = 0x44;
constexpr u32 kVectorX = 0x4C, kVectorY = 0x50, kBaseColour = 0x66, kWreckFrame = 0x7A, kPartCounter = 0x7E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91;
constexpr u32 kWreckKind = 0xFF, kScore = 5000;
constexpr u32 kDebrisList = 0x060667F8, kHighSlots = 0x140, kSlotsDown = 0xFFFF8040;
constexpr u32 kPartIndexes = 0x060ED354, kPartDescriptors = 0x060ED304;

// Score, debris at the body and the wreck's fields; the calls stand at
// award_at and debris_at.
inline void wreck_begins(const StageCode& c, u32 s, u32 wreck_phase, u32 award_at, u32 debris_at) {
    c.call(p_stv::f_06026F26, award_at, s, kScore);
    c.run(award_at + 4, debris_at + 2, 7);
    c.call(p_stv::f_0602EABA, debris_at, s + kRecord, kDebrisList, kHighSlots, kSlotsDown);
    c.run(debris_at + 4, debris_at + 0x2E, 26);
    st16(s + kColour, ld16(s + kBaseColour));
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st8(s + kKind, kWreckKind);
    st8(s + kPhase, wreck_phase);
    st16(s + kWreckFrame, 0);
    st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
}

// The part drawing, its call at parts_at: between frames the vector holds
// minus the velocity of the last drawn frame.
inline void draw_parts(const StageCode& c, u32 s, u32 parts_at) {
    st32(s + kVectorX, ld32(s + kVectorX) + ld32(s + kVelocityX));
    st32(s + kVectorY, ld32(s + kVectorY) + ld32(s + kVelocityY));
    c.call(p_stv::f_0602D8B0, parts_at, s + kRecord, kPartIndexes, kPartDescriptors, s + kPartCounter);
    c.run(parts_at + 4, parts_at + 0x18, 10);
    st32(s + kVectorX, 0 - ld32(s + kVelocityX));
    st32(s + kVectorY, 0 - ld32(s + kVelocityY));
}

} // namespace p_arcade_2::craft
