// The stage 2 boss's handler split by concern: its frame, phase dispatch and
// cases beside the common tail that every case ends in.
#pragma once
#include "recompiled/saturn/stg_a/stg_a.h"

namespace p_stg_a::boss {

// The boss's slot fields beyond the ones its subroutines share.
constexpr u32 kBossKind = 127;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kBossFlags = 112; // bit 0: the glow part is drawn
constexpr u32 kAttackState = 114;
constexpr u32 kSpinSide = 120;
constexpr u32 kElapsedFrames = 126;
constexpr u32 kPhaseTimer = 130;
constexpr u32 kAttackTimer = 140;
constexpr u32 kHitPointsMax = 148;
constexpr u32 kFireTimer = 150;
constexpr u32 kFireInterval = 151;
constexpr u32 kMass = 158;
constexpr u32 kAttackScript = 160;
constexpr u32 kChild = 188; // long: the child record

constexpr u32 kLocalBytes = 28;

// Where a case continues in the common tail.
enum class Next { attack, store, hit, drift, draw, removal, exit };

// One frame's walk: the code, the slot and the locals at r15.
struct Walk {
    const OverlayCode& c;
    u32 s;
    u32 local;
    // A call whose JSR stands n calls into the code at the SH-2 address at.
    template <typename... Args> u32 call(SH2Fn fn, u32 at, u32 n, Args... args) const {
        return c.call(fn, at - c.base + 2 + 8 * n, args...);
    }
    u32 random(u32 at, u32 n) const { return c.random(at - c.base + 2 + 8 * n); }
};

// The tail from its entry until the routine's exit; the caller then returns.
void tail(const Walk& w, Next from);

} // namespace p_stg_a::boss
