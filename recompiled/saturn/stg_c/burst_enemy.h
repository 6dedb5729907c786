// The linked burst-firing enemy: the slot fields its phases share and the
// phases, each in its own file, that its handler dispatches to.
#pragma once
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c::burst_enemy {

constexpr u32 kKindByte = 0xCC;
constexpr u32 kPattern = 20, kDrawMode = 24, kScreenY = 30;
constexpr u32 kStepY = 80, kDepthOffset = 84;
constexpr u32 kBurst = 90, kCountdown = 92, kBaseDrawMode = 102;
constexpr u32 kVariant = 112, kTimer = 114, kBehaviour = 116, kTrailCounter = 122, kShotCounter = 124;
constexpr u32 kAnimation = 126;
constexpr u32 kKillFlags = 0x90, kHitClass = 0x91, kHitPoints = 0x92, kPause = 0x96, kPauseBase = 0x97;
constexpr u32 kEntry = 0xA0;
constexpr u32 kCarried = 0x8000;
constexpr u32 kSeparateKind = 4;
constexpr u32 kForcedEnd = 0x200; // in the player flags word
constexpr u32 kPlayerFlags = 0x060C5524;

// The overlay's tables by game progress.
constexpr u32 kPauseBases = 0x060EB018, kBurstLengths = 0x060EB020, kFirstCountdowns = 0x060EB030;
constexpr u32 kFiringDistances = 0x060EB040, kHitPointTable = 0x060EB050, kWeights = 0x060EB070;

enum Phase : u32 { kSetUp, kCombat, kDestroyed };

inline u32 progress_row(u32 shift) {
    return ld32(p_mnk::kGameProgress) >> shift;
}

// The handler's frame: a scratch long, then PR and r8 to r14.
inline void release_frame(SH2Context& ctx) {
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    for (int i = 8; i <= 14; i++)
        ctx.r[i] = pop(ctx);
}

void set_up(const OverlayCode& c, u32 s);
void combat(const OverlayCode& c, u32 s);
void destroyed(const OverlayCode& c, u32 s);

} // namespace p_stg_c::burst_enemy
