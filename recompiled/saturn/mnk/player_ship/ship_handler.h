// The ship object's handler in parts: its phase blocks, the common frame
// tail and the common exit, each a helper of the one routine
// update_player_input_0601BA40. A block says where the frame goes on.
#pragma once
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/player_weapons/ship_flight.h"

namespace p_mnk {

void update_player_input_0601BA40(SH2Context& ctx); // ship object handler, r4 the slot

// Routines of other subsystems the blocks call directly.
void f_0600DE8C(SH2Context& ctx);
void f_0600E6E6(SH2Context& ctx);
void f_0600F03E(SH2Context& ctx);
void f_0601075E(SH2Context& ctx);
void f_06004320(SH2Context& ctx);
void f_060120EC(SH2Context& ctx);
void f_060157DA(SH2Context& ctx);
void f_06015844(SH2Context& ctx);
void f_0601612A(SH2Context& ctx);
void f_0601617C(SH2Context& ctx);
void f_06016A4E(SH2Context& ctx);
void f_06016BD4(SH2Context& ctx);
void f_06016C30(SH2Context& ctx);
void f_06016F30(SH2Context& ctx);
void f_0601715C(SH2Context& ctx);
void f_060067E4(SH2Context& ctx);
void f_0602B58E(SH2Context& ctx);

namespace ship_handler {

enum class Next { tail, exit };

// The stack frame the handler builds: a scratch long, the copy of
// stage_entry_phases, then the caller's MACL, PR and r8-r14.
constexpr u32 kFrameSize = 0x20;
constexpr u32 kFrameScratch = 0;
constexpr u32 kFramePhases = 4;

inline u32 player() {
    return ld32(kCurrentPlayer);
}

// Ship slot fields of the handler alone.
constexpr u32 kNormalColour = 0x66;
constexpr u32 kPatternTable = 0x6C; // the record's long +0x5C
constexpr u32 kWord74 = 0x74, kWord76 = 0x76;
constexpr u32 kEffectCountdown = 0x82;
constexpr u32 kWord9E = 0x9E;
constexpr u32 kDestructionValue = 0x62;

constexpr u8 kLiveShip = 0x11, kDyingShip = 0x12;
constexpr u8 kDemonstrationMode = 14, kPlayMode = 6;
constexpr u8 kPresent = 1, kInPlay = 2;
constexpr u8 kPlayPhase = 3, kDestructionPhase = 10, kPhaseCount = 11;

// Calls of the blocks: direct, and by address, each with the poll of a call.
inline void call_slot(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    ctx.r[4] = ctx.r[14];
    polled_call(ctx, tm, fn, ret);
}
inline void call_slot_via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    ctx.r[4] = ctx.r[14];
    polled_via(ctx, tm, target, ret);
}

Next setup_phase(SH2Context& ctx, const Timing& tm);
Next play_phase(SH2Context& ctx, const Timing& tm);
Next wait_phase(SH2Context& ctx, const Timing& tm);
Next glide_phase(SH2Context& ctx, const Timing& tm);
Next drop_phase(SH2Context& ctx, const Timing& tm);
Next approach_phase(SH2Context& ctx, const Timing& tm);
Next drop_climb_phase(SH2Context& ctx, const Timing& tm);
Next hold_phase(SH2Context& ctx, const Timing& tm);
Next hold_count_phase(SH2Context& ctx, const Timing& tm);
Next hold_climb_phase(SH2Context& ctx, const Timing& tm);
Next destruction_phase(SH2Context& ctx, const Timing& tm);
void frame_tail(SH2Context& ctx, const Timing& tm);

} // namespace ship_handler
} // namespace p_mnk
