// The player control handler in parts: its phase bodies and the frame tail,
// each a helper of the one routine f_060195A0, with the slot in r14 and the
// frame's registers set. A body says whether the frame ends in the tail.
#pragma once
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv::ships::handler {

enum class Next { tail, exit };

// The handler's frame: a scratch long, then the copy of the entry phases.
constexpr u32 kFrameSize = 32;
constexpr u32 kFramePhases = 4;

// Slot fields of the player object alone.
namespace field {
constexpr u32 kPhase = 0x02;
constexpr u32 kPartsFrame = 0x7A; // also the release flag and the bank counter
constexpr u32 kDestructionFrame = 0x7C;
constexpr u32 kEffectCountdown = 0x82;
constexpr u32 kAttitude = 0x72;
constexpr u32 kFlags = 0x80;
constexpr u32 kDestructionValue = 0x62;
constexpr u32 kWord74 = 0x74, kWord76 = 0x76;
} // namespace field

constexpr u8 kFlyingKind = 17, kDestroyedKind = 18;
constexpr u8 kSetUp = 1, kInPlay = 2;
constexpr u8 kPlayPhase = 3, kDestroyedPhase = 10, kPhaseCount = 11;
constexpr u32 kSoundFlag = 0x100, kRingFlags = 0x700, kEffectsCleared = 0xF8FF;

inline u32 player() {
    return ld32(kCurrentPlayer);
}
// A call on the slot (r4 = r14), direct or by address.
inline u32 on_slot(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    ctx.r[4] = ctx.r[14];
    return direct(ctx, tm, fn, ret);
}
// A call with a fifth argument: the long pushed just before it, dropped after.
inline u32 direct5(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 fifth, u32 ret) {
    push(ctx, fifth);
    direct(ctx, tm, fn, ret);
    ctx.r[15] += 4;
    return ctx.r[0];
}
// The end of an entry's climb: the velocity handed over as a decaying extra
// velocity, the player in play, the engine sound stopped.
void climb_ends(SH2Context& ctx, const Timing& tm, u32 ret);

Next init_phase(SH2Context& ctx, const Timing& tm);
Next wait_phase(SH2Context& ctx, const Timing& tm);
Next entry_flight_phase(SH2Context& ctx, const Timing& tm);
Next play_phase(SH2Context& ctx, const Timing& tm);
Next descent_start_phase(SH2Context& ctx, const Timing& tm);
Next descent_phase(SH2Context& ctx, const Timing& tm);
Next descent_climb_phase(SH2Context& ctx, const Timing& tm);
Next takeoff_start_phase(SH2Context& ctx, const Timing& tm);
Next takeoff_wait_phase(SH2Context& ctx, const Timing& tm);
Next takeoff_climb_phase(SH2Context& ctx, const Timing& tm);
Next destroyed_phase(SH2Context& ctx, const Timing& tm);
void frame_tail(SH2Context& ctx, const Timing& tm);

} // namespace p_stv::ships::handler
