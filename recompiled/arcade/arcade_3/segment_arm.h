// The segment-chain arm's handler split in two: its own file has the frame,
// the set-up, the chain, the head steps and the hit stage; the phase program
// lives beside it.
#pragma once
#include "recompiled/arcade/arcade_3/arcade_3.h"

namespace p_arcade_3::segment_arm {

// Return offsets inside the handler are taken from its entry.
constexpr u32 kHandler = 0x060E11F0;

// The arm's slot fields (hexadecimal offsets).
namespace arm {
constexpr u32 kKind = 0x00, kPhase = 0x02, kParent = 0x08, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16,
              kColour = 0x18;
constexpr u32 kX = 0x34, kY = 0x38, kZ = 0x3C, kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kTurn = 0x5A, kPitch = 0x5C, kHeading = 0x5E, kScale = 0x62, kSavedColour = 0x66,
              kPatternTable = 0x6C;
constexpr u32 kSide = 0x70, kExplosion = 0x74, kDistance = 0x76, kAim = 0x78, kCounter = 0x7C,
              kPitchTimer = 0x7E, kLengthTimer = 0x80, kHeadingTimer = 0x82, kCore = 0x84;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kCountdown = 0x96, kInterval = 0x97,
              kWeight = 0x9E, kRun = 0xBC;
} // namespace arm

// The boss core's fields the arm reads: its phase and its command.
constexpr u32 kCorePhase = 0x02, kCoreCommand = 0x82;
// The parent's heading word.
constexpr u32 kParentHeading = 0x5E;

constexpr u32 kArmKind = 122, kRecordSize = 96;

// Where a phase step goes on: the end of the frame, the retract check, the
// easing, the chain update, the tracking tail, or code at an address.
enum class Cont { end, retract, ease, chain, track, via };

struct Arm {
    const Calls& c;
    u32 s, parent, core;
    u32 via = 0; // the address of Cont::via

    u32 record(u32 k) const { return ld32(s + arm::kRun) + kRecordSize * k; }
    // The core's command, read afresh at each test.
    i32 command() const { return i16(ld16(core + kCoreCommand)); }
    u32 band() const;
};

// The phase step by its word of the phase-step table (phases 1 to 15).
Cont phase_step(Arm& a, u32 word);
// The two tails that several phases share: both end in the easing.
Cont retract_check(const Arm& a);
Cont tracking_tail(const Arm& a);

} // namespace p_arcade_3::segment_arm
