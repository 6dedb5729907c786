// The player control handler, once a frame for each player object: it
// publishes the player's index, ship and input words in current_player,
// dispatches on the phase byte through the phase table of the program image,
// and returns through the common exit.
#include "recompiled/arcade/stv/player_ships/player_handler.h"

namespace p_stv {

Routine r_060195A0{module, 0x060195A0, f_060195A0, 1792};

namespace ships::handler {
namespace {
constexpr u32 kEntryPhaseLongs = 7;

void frame_part(SH2Context& ctx) {
    u32* r = ctx.r;
    open_full_frame(ctx, kFrameSize);
    r[14] = r[4];
    for (u32 k = 0; k < kEntryPhaseLongs; k++)
        st32(r[15] + kFramePhases + 4 * k, ld32(control::kEntryPhases + 4 * k));
    const u32 s = r[14];
    const u32 p = ld16(s + slot::kWord112) & 1;
    st32(kCurrentPlayer, p);
    const u32 ship = (lds16(s + slot::kWord112) >> 8) & 3;
    st32(kCurrentShip, ship > 3 ? 3 : ship);
    st16(kHeldButtons, ld16(kInputCurrent + 2 * p));
    st16(kPressedButtons, ld16(kInputPressed + 2 * p));
    st16(player::kPrevious, ld16(control::kInputPrevious + 2 * p));
    // The registers every body starts with.
    r[13] = kCurrentPlayer;
    r[12] = 0;
    r[11] = 0x80;
    r[10] = 1;
    r[9] = kCurrentShip;
    r[8] = 0x100;
}

void common_exit(SH2Context& ctx) {
    close_full_frame(ctx, kFrameSize);
    rts(ctx);
}
} // namespace
} // namespace ships::handler

void f_060195A0(SH2Context& ctx) {
    using namespace ships::handler;
    const Timing tm = core_entry(ctx, r_060195A0);
    frame_part(ctx);
    const u32 phase = ld8(ctx.r[14] + field::kPhase);
    if (phase >= kPhaseCount) return common_exit(ctx);

    // The computed jump through the phase table, read afresh every call.
    const u32 offset = lds16(ships::control::kPhaseTable + 2 * phase);
    branch_poll(ctx, tm);
    Next next;
    switch (offset) {
    case 60:
        next = init_phase(ctx, tm);
        break;
    case 1042:
        next = wait_phase(ctx, tm);
        break;
    case 1104:
        next = entry_flight_phase(ctx, tm);
        break;
    case 1670:
        next = play_phase(ctx, tm);
        break;
    case 1366:
        next = descent_start_phase(ctx, tm);
        break;
    case 1404:
        next = descent_phase(ctx, tm);
        break;
    case 1510:
        next = descent_climb_phase(ctx, tm);
        break;
    case 1150:
        next = takeoff_start_phase(ctx, tm);
        break;
    case 1188:
        next = takeoff_wait_phase(ctx, tm);
        break;
    case 1214:
        next = takeoff_climb_phase(ctx, tm);
        break;
    case 3186:
        next = destroyed_phase(ctx, tm);
        break;
    default:
        return jump_via(ctx, ships::control::kPhaseBase + offset);
    }
    if (next == Next::tail) frame_tail(ctx, tm);
    common_exit(ctx);
}

} // namespace p_stv
