// Dispatcher states 3, 4 and 5: the end of a play with its records and the
// next mode, the clear of the last stage, and the hand-off to the ship
// selection with the players who join the next game.
#include "recompiled/saturn/mnk/game_state/dispatcher_states.h"
#include "recompiled/saturn/mnk/main_loop/end_of_play.h"
#include "recompiled/saturn/mnk/main_loop/play_record_updates.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk::dispatcher {

namespace {
using namespace flow;
// Moves the game out of play: each of the three states calls the colour offset, chooses the next
// mode by writing the byte at r9, and sets the sub-mode to 0 last. They take their inputs from
// registers set by the caller: r9 addresses the mode byte, r11 the ship word and r13 holds the
// offset value used for all three colours.
constexpr u32 kNotNbg3Back = 0x13D;
constexpr u32 kDemoEnded = 0x0004;

void black(SH2Context& ctx, const Timing& tm, u32 ret) {
    colour_offset(ctx, tm, 0, kNotNbg3Back, ctx.r[13], ctx.r[13], ctx.r[13], ret);
}
// Skips a player whose out bit is set in the ship word. The player number is loaded into r4 again
// before the second call, so that call does not depend on what the first one leaves there.
void stage_reached(SH2Context& ctx, const Timing& tm, u32 player, u32 ret) {
    block(ctx, tm, 4);
    if (ld16(ctx.r[11]) & (player == 0 ? ship_flag::kOut1 : ship_flag::kOut2)) return;
    ctx.r[4] = player;
    polled_call(ctx, tm, f_060068AA, ret);
    block(ctx, tm, 1);
    ctx.r[4] = player;
    polled_call(ctx, tm, f_06006944, ret + 6);
}
} // namespace

void play_end(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    black(ctx, tm, 0x060146F0);
    block(ctx, tm, 4);
    switch (ld8(r[9])) {
    case 6:
        polled_call(ctx, tm, f_06006DF4, 0x060146FE);
        block(ctx, tm, 5);
        // The ship word is read after the call, so a ranked bit changed by that routine already
        // counts in the choice of the next mode.
        st8(r[9], (ld16(r[11]) & ship_flag::kRanked) ? 12 : 2);
        break;
    case 7:
        polled_call(ctx, tm, f_06006CDC, 0x06014716);
        block(ctx, tm, 5);
        st8(r[9], (ld16(r[11]) & ship_flag::kRanked1) ? 13 : 8);
        break;
    case 14:
        block(ctx, tm, 5);
        st8(r[9], (ld16(kJoinBits) & kDemoEnded) ? 2 : 9);
        break;
    // Other modes keep their number and still get the sub-mode reset below.
    default:
        break;
    }
    block(ctx, tm, 2);
    set_sub_mode(ctx, 0);
}

void all_cleared(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    stage_reached(ctx, tm, 0, 0x06014752);
    stage_reached(ctx, tm, 1, 0x0601476A);
    polled_call(ctx, tm, f_06006DF4, 0x06014778);
    black(ctx, tm, 0x0601478E);
    block(ctx, tm, 4);
    st8(r[9], 5);
    set_sub_mode(ctx, 0);
}

void hand_off(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0604FEFC, 0x060147A8);
    black(ctx, tm, 0x060147BE);
    block(ctx, tm, 8);
    st8(kCreditsStale, 1);
    st8(r[9], 11);
    // This writes the whole word, so it must come before the join loop: f_06014DE6 clears the out
    // bit and sets the joined bit of each joining player, and a later write would wipe both.
    st16(r[11], ship_flag::kOut1 | ship_flag::kOut2);
    polled_call(ctx, tm, f_06014B24, 0x060147CA);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 4);
        if (!(ld16(kJoinBits) & (1u << p))) continue;
        r[4] = p;
        polled_call(ctx, tm, f_06014DE6, p == 0 ? 0x060147D6 : 0x060147E2);
    }
    block(ctx, tm, 2);
    set_sub_mode(ctx, 0);
}

} // namespace p_mnk::dispatcher
