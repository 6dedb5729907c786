// Dispatcher states 0 and 1: the players' set-up of a new game by its mode,
// and the start of every stage (object table, VDP1 library, per-stage flags
// and counts, display on, the stage start, the status texts).
#include "recompiled/saturn/mnk/game_state/dispatcher_states.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"

namespace p_mnk::dispatcher {

namespace {
using namespace flow;
constexpr u32 kVdp1Config = 0x06073640;
constexpr u32 kWidth352 = 0x160;
constexpr u32 kHeight224 = 0xE0;
constexpr u32 kAllScreens = 0xFF3F;

// The ship byte is read through the address kept in the dispatcher's frame, so a caller that
// chooses the ship must store it before this call.
void prepare(SH2Context& ctx, const Timing& tm, u32 player, u32 ret) {
    block(ctx, tm, 4);
    ctx.r[4] = player;
    ctx.r[5] = 0;
    ctx.r[6] = ld8(ld32(frame_at(ctx, player == 0 ? frame::kShip1 : frame::kShip2)));
    polled_call(ctx, tm, f_0601B958, ret);
}
} // namespace

// Relies on the registers loaded by the dispatcher's prologue: r9, r10, r11 and r12 hold the
// addresses of the mode byte, player flags, ship word and sub-mode byte, r13 is -255 and r14 is 0.
void game_start(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    if (ld8(r[9]) == 7) {
        // Single-stage play blacks out all screens first, so the change to 352 by 224 below is not
        // seen.
        colour_offset(ctx, tm, 0, kAllScreens, r[13], r[13], r[13], 0x060140B6);
        block(ctx, tm, 4);
        r[4] = 0;
        r[5] = 0;
        r[6] = 1;
        polled_call(ctx, tm, f_0605D4C0, 0x060140C2);
        block(ctx, tm, 6);
        st32(kScreenWidth, kWidth352);
        st32(kScreenHeight, kHeight224);
        r[4] = 1;
        polled_call(ctx, tm, f_0605D1A2, 0x060140D2);
    }
    polled_call(ctx, tm, f_06014A56, 0x060140D8);
    block(ctx, tm, 3);
    st32(kScreenTimer, r[14]);
    polled_call(ctx, tm, f_06014AB0, 0x060140E0);

    block(ctx, tm, 5);
    const u32 mode = ld8(r[9]);
    if (mode == 6) {
        block(ctx, tm, 10);
        // Clears only bits 0x4080 of the player flags and 0x000C of the ship word; the other bits
        // carry over into the new game.
        word_bits(r[10], 0xBF7F, 0);
        word_bits(r[11], 0xFFF3, 0);
        st8(kInputSourceMode, r[14]);
    } else if (mode == 14) {
        block(ctx, tm, 10);
        word_bits(r[10], 0xFFFF, play_flag::kDemo);
        st16(r[11], r[14]);
        st16(kJoinBits, r[14]);
        polled_call(ctx, tm, f_0600637A, 0x06014118);
        block(ctx, tm, 12);
        const u32 s = ld32(kStageNumber);
        // The demo's ships stand in byte pairs by stage number: stage number 3 reads offset 6 for
        // player 1 and offset 7 for player 2. A zero second byte means that player 1 flies alone.
        st8(ld32(frame_at(ctx, frame::kShip1)), ld8(kDemoShips + 2 * s));
        st8(ld32(frame_at(ctx, frame::kShip2)), ld8(kDemoShips + 1 + 2 * s));
        prepare(ctx, tm, 0, 0x0601413E);
        block(ctx, tm, 4);
        if (ld8(ld32(frame_at(ctx, frame::kShip2))) != 0) {
            prepare(ctx, tm, 1, 0x06014150);
        } else {
            block(ctx, tm, 8);
            word_bits(r[11], 0xFFFF, ship_flag::kOut2 | ship_flag::kOneOut);
            word_bits(r[10], 0xFFFF, play_flag::kDemoAlone);
        }
    } else if (mode == 7) {
        block(ctx, tm, 10);
        const u32 ship1 = ld32(frame_at(ctx, frame::kShip1));
        // Steps to the next ship from the stored choice: 0 gives 1, 1 gives 2 and 2 gives 3. A sum
        // that is a multiple of 4 becomes 2, so 3 gives 2, and so does 255, which wraps to 0.
        u32 choice = u8(ld8(ld32(frame_at(ctx, frame::kSingleStage))) + 1);
        if ((choice & 3) == 0) choice = 2;
        st8(ship1, choice);
        prepare(ctx, tm, 0, 0x06014196);
        block(ctx, tm, 8);
        // Both words are written whole and after prepare, so nothing they held before remains.
        st16(r[11], ship_flag::kOut2 | ship_flag::kOneOut);
        st16(r[10], play_flag::kSingleStage);
        st8(kInputSourceMode, r[14]);
    }
    block(ctx, tm, 4);
    // The sub-mode goes up by one here and again at the end of stage_start, so this single pass
    // leads from state 0 to state 2.
    set_sub_mode(ctx, ld8(r[12]) + 1);
    stage_start(ctx, tm);
}

void stage_start(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_06007BE8, 0x060141EE);
    block(ctx, tm, 2);
    r[4] = kVdp1Config;
    polled_call(ctx, tm, f_0605BBB4, 0x060141F6);
    block(ctx, tm, 4);
    r[4] = 0;
    r[5] = 2;
    r[6] = 0;
    polled_call(ctx, tm, f_0605BDA2, 0x06014202);
    block(ctx, tm, 10);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    // The sizes are longs, and +2 reads their low word. Adding 0xFFFF in 16 bits subtracts one,
    // giving the last column and row: 352 becomes 351 and 224 becomes 223.
    r[7] = u16(ld16(kScreenWidth + 2) + 0xFFFF);
    sub_call5(ctx, tm, f_0605BAC2, 0x0601421E, u16(ld16(kScreenHeight + 2) + 0xFFFF));
    block(ctx, tm, 2);
    r[4] = 0;
    polled_call(ctx, tm, f_0605BDB0, 0x06014226);
    block(ctx, tm, 2);
    r[4] = 1;
    polled_call(ctx, tm, f_0605BDA8, 0x0601422E);
    block(ctx, tm, 12);
    // Flags set by game_start last into the stage only where the kept mask includes them.
    word_bits(r[10], play_flag::kKeptAtStageStart, play_flag::kStageRunning);
    st32(kSecondPassCounter, r[14]);
    // The frame tail of this same pass already adds one to the frame counter.
    st32(kFrameCounter, r[14]);
    st8(kPausePlayer, r[14]);
    polled_call(ctx, tm, f_0601168A, 0x0601424E);
    polled_call(ctx, tm, f_06014B3E, 0x06014254);
    block(ctx, tm, 4);
    if (ld8(r[9]) == 6) polled_call(ctx, tm, f_0602278C, 0x06014262);
    polled_call(ctx, tm, f_06022D54, 0x06014268);
    block(ctx, tm, 6);
    set_sub_mode(ctx, ld8(r[12]) + 1);
    // Selector 0 makes the frame tail of this pass start the input sources afresh for the stage.
    st8(frame_at(ctx, frame::kSelector), r[14]);
}

} // namespace p_mnk::dispatcher
