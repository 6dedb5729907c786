// The turret gunship's slot fields and turret record, shared by its handler,
// its steering step and its volley attack, and the handler's shared ends.
// Offsets from the slot.
#pragma once
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o::gunship {
constexpr u32 kDistance = 76;    // long, 16.16: to the nearer player
constexpr u32 kDepthTarget = 80; // long, 16.16
constexpr u32 kFlags = 112;      // dash, turn-away, thrust and sequence bits
constexpr u32 kStay = 114;       // signed halfword: frames left to stay
constexpr u32 kState = 116;      // dash, attack and sequence sub-states
constexpr u32 kDashAim = 118;
constexpr u32 kOptions = 120; // bit 0 negative leave depth, bit 4 attack at any distance
constexpr u32 kBurst = 122;   // four counts of a burst of volleys
constexpr u32 kAttacks = 124; // bits 8-15 attacks left, bit 0 dash request
constexpr u32 kPhaseWord = 126;
constexpr u32 kOffset = 128; // turn-away offset, or the leave heading
constexpr u32 kDelay = 150;  // byte
constexpr u32 kReload = 151; // byte
constexpr u32 kPower = 152;
constexpr u32 kTurret = 188; // long: the turret record

// The turret record.
constexpr u32 kTurretPattern = 4;
constexpr u32 kTurretHeading = 78;
constexpr u32 kTurretScale = 82;

// Flag bits.
constexpr u32 kDashing = 0x0200;
constexpr u32 kTurningAway = 0x0400;
constexpr u32 kThrust = 0x0800;
constexpr u32 kSequenceA = 0x1000;
constexpr u32 kSequenceB = 0x2000;
constexpr u32 kSequences = 0x7000;

constexpr u32 kRestPattern = 9;

inline u32 turret_of(u32 s) {
    return ld32(s + kTurret);
}
// The turret's picture of a heading: eight sectors centred on multiples of
// 0x2000.
inline u32 turret_pattern(u32 heading) {
    return ((((exts16(heading) + 0x1000) >> 8) & 0xFF) >> 5) + 1;
}
// The plain difference of two sign-extended headings.
inline u32 heading_gap(u32 a, u32 b) {
    return exts16(a) - exts16(b);
}

// The handler's shared ends, at the positions of its code.
void drawing_tail(const OverlayCode& c, u32 s);
void destruction(const OverlayCode& c, u32 s);
void removal(const OverlayCode& c, u32 s);
void common_exit(const OverlayCode& c);
void flames(const OverlayCode& c, u32 s, u32 first);
void stay_phases(const OverlayCode& c, u32 s, u32 phase);
} // namespace p_stg_o::gunship
