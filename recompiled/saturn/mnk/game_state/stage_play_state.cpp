// Dispatcher state 2, one frame of stage play: the players' step, the VDP1
// list with its clipping and centred origin, one or three object passes, the
// frozen frames of the continue countdown and the game over, pause and
// unpause by Start, the view selection and the display list; then the
// decisions at the end of the frame by mode.
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/game_state/dispatcher_states.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/end_of_play.h"
#include "recompiled/saturn/mnk/main_loop/play_record_updates.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk::dispatcher {

namespace {
using namespace flow;
constexpr u32 kGameOverFile = 0x0606AE75;
constexpr u32 kGameOverFileAt = 0x00200000;
constexpr u32 kPauseAfter = 60;
constexpr u32 kDemoFrames = 1800;
constexpr u32 kXyz = 0x0070;
constexpr u32 kStagesPerLoop = 6;
constexpr u32 kSecondLoopFlags = 0x0030;
constexpr u32 kHalfDark = u32(-127);
constexpr u32 kNotNbg3Back = 0x13D;
constexpr u32 kDemoEnded = 0x0004;
constexpr u32 kInputEnded = 3;

// Chooses one or three object passes for the frame. Three need the running flag, a mode other than
// 14, and either a player still in play holding a button of the fast mask or the latch from an
// earlier frame.
void object_passes(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 flags = ld16(r[10]);
    bool three = false;
    if ((flags & play_flag::kStageRunning) && ld8(r[9]) != 14) {
        block(ctx, tm, 10);
        const u32 ships = ld16(r[11]);
        // The frame slot holds the address of the mask, not the mask, hence the two reads.
        const u32 mask = ld16(ld32(frame_at(ctx, frame::kFastMask)));
        three = (!(ships & ship_flag::kOut1) && (mask & ld16(kPadState))) ||
                (!(ships & ship_flag::kOut2) && (mask & ld16(kHeld2))) || (flags & play_flag::kFastLatched);
    }
    if (three) {
        polled_call(ctx, tm, f_06013E60, 0x060143A0);
        polled_call(ctx, tm, f_06013E60, 0x060143A6);
        polled_call(ctx, tm, f_06013E60, 0x060143AC);
        block(ctx, tm, 5);
        // With the latch set, releasing the button does not return to one pass; that waits until
        // the latch or the running flag is cleared.
        word_bits(r[10], 0xFFFF, play_flag::kFastLatched);
    } else {
        polled_call(ctx, tm, f_06013E60, 0x060143BA);
    }
}

// Prepares the drawing area before the objects run, since their passes add to the same list.
void running_frame(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = 1;
    polled_call(ctx, tm, f_0605C054, 0x0601431A);
    block(ctx, tm, 10);
    const u32 point = frame_at(ctx, frame::kPoint);
    // The clip corner is the last pixel, so each size less one: a 320 by 224 screen gives 319,
    // 223. The +2 picks the low half of a big-endian 32-bit size.
    st16(point, ld16(kScreenWidth + 2) - 1);
    st16(point + 2, ld16(kScreenHeight + 2) - 1);
    r[4] = 0;
    r[5] = point;
    polled_call(ctx, tm, f_0605C29C, 0x06014336);
    block(ctx, tm, 10);
    // The same point is reused for the origin at half the size, 160, 112 for that screen.
    st16(point, ld32(kScreenWidth) >> 1);
    st16(point + 2, ld32(kScreenHeight) >> 1);
    r[4] = 0;
    r[5] = point;
    polled_call(ctx, tm, f_0605C260, 0x06014352);
    object_passes(ctx, tm);
}

// Takes the place of running_frame during the countdown or game over, so no object pass runs. The
// countdown stops at the first test; game over goes on to sub-mode 6 and loads its file.
void frozen_frame(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0604F6DE, 0x060142F4);
    block(ctx, tm, 4);
    if (!(ld16(r[11]) & ship_flag::kGameOver)) return;
    block(ctx, tm, 3);
    r[kFade] = 0;
    set_sub_mode(ctx, 6);
    polled_call(ctx, tm, f_06012BE4, 0x06014302);
    polled_call(ctx, tm, f_060121E6, 0x06014308);
    block(ctx, tm, 3);
    r[4] = kGameOverFile;
    r[5] = kGameOverFileAt;
    polled_call(ctx, tm, f_060121FC, 0x06014312);
}

void pausing(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    // A pause needs a counter of at least 61 and the no-pause flag clear. The stage-clear sequence
    // sets that flag when its fade-out begins.
    if (ld32(kSecondPassCounter) <= kPauseAfter || (ld16(r[10]) & play_flag::kNoPause)) return;
    block(ctx, tm, 6);
    if (!(ld16(r[11]) & ship_flag::kOut1) && (ld16(kPressed1) & kStart)) {
        r[4] = 0;
        polled_call(ctx, tm, f_06013E20, 0x060143FA);
    }
    block(ctx, tm, 6);
    // Tested independently of player one, so Start from both in one frame makes both calls, with 0
    // and then 1.
    if (!(ld16(r[11]) & ship_flag::kOut2) && (ld16(kPressed2) & kStart)) {
        r[4] = 1;
        polled_call(ctx, tm, f_06013E20, 0x06014412);
    }
}

// Runs while kPausePlayer is nonzero: 1 means player one holds the pause, any other value player
// two. Start is read from that player alone, so the other one cannot resume.
void paused_frame(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const bool first = ld8(kPausePlayer) == 1;
    const u32 out = first ? ship_flag::kOut1 : ship_flag::kOut2;
    const u32 pressed = first ? kPressed1 : kPressed2;
    block(ctx, tm, 6);
    if (!(ld16(r[11]) & out) && (ld16(pressed) & kStart)) {
        block(ctx, tm, 3);
        // Relies on the caller keeping zero in r[14]; stage_play takes zero here as not paused.
        st8(kPausePlayer, r[14]);
        r[4] = 0;
        polled_call(ctx, tm, f_06022B4A, first ? 0x0601443A : 0x06014462);
        polled_call(ctx, tm, f_06012108, first ? 0x06014440 : 0x06014468);
    }
    block(ctx, tm, 10);
    // All three bits must be down on the same pad; two on one and one on the other do not count.
    // Either pad will do, whoever paused.
    if ((ld16(kPadState) & kXyz) == kXyz || (ld16(kHeld2) & kXyz) == kXyz) {
        r[4] = 0;
        polled_call(ctx, tm, f_06022B4A, 0x06014494);
    }
}

void end_of_frame_full_game(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 5);
    const u32 flags = ld16(r[10]);
    // Game over is tested first and wins when the stage was also cleared in the same frame.
    if (flags & play_flag::kOver) {
        set_sub_mode(ctx, 3);
        return;
    }
    if (!(flags & play_flag::kCleared)) return;
    polled_call(ctx, tm, f_06006EC6, 0x06014530);
    polled_call(ctx, tm, f_06013936, 0x06014536);
    block(ctx, tm, 8);
    const u32 next = ld32(kStageNumber) + 1;
    st32(kStageNumber, next);
    // Stages count from 0: clearing stage 4 gives 5 and play goes on, clearing stage 5 gives 6 and
    // ends the loop.
    if (i32(next) < i32(kStagesPerLoop)) {
        set_sub_mode(ctx, 1);
        return;
    }
    block(ctx, tm, 14);
    const bool allowed =
        (ld16(kPlayerFlagWord) & kSecondLoopFlags) || (ld8(ld32(frame_at(ctx, frame::kLoopOption))) & 1);
    // The loop number must still be 0, so a second loop is entered once at most; clearing its last
    // stage goes to sub-mode 4.
    if (allowed && ld32(kLoopNumber) == 0 && ld8(kGameVariant) != 0) {
        block(ctx, tm, 6);
        st32(kLoopNumber, ld32(kLoopNumber) + 1);
        st32(kStageNumber, r[14]);
        set_sub_mode(ctx, 1);
    } else {
        block(ctx, tm, 2);
        set_sub_mode(ctx, 4);
    }
}

// Ends on either flag. A clear first runs two updates for each player still in play, even if the
// over flag is set too, unlike the full game.
void end_of_frame_single_stage(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 flags = ld16(r[10]);
    if (!(flags & (play_flag::kOver | play_flag::kCleared))) return;
    if (flags & play_flag::kCleared) {
        block(ctx, tm, 4);
        if (!(ld16(r[11]) & ship_flag::kOut1)) {
            r[4] = 0;
            polled_call(ctx, tm, f_0600686C, 0x060145BA);
            block(ctx, tm, 1);
            r[4] = 0;
            polled_call(ctx, tm, f_06006944, 0x060145C0);
        }
        block(ctx, tm, 4);
        if (!(ld16(r[11]) & ship_flag::kOut2)) {
            r[4] = 1;
            polled_call(ctx, tm, f_0600686C, 0x060145D2);
            block(ctx, tm, 1);
            r[4] = 1;
            polled_call(ctx, tm, f_06006944, 0x060145D8);
        }
    }
    block(ctx, tm, 2);
    set_sub_mode(ctx, 3);
}

void end_of_frame_demo(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 16);
    const u32 flags = ld16(r[10]);
    const bool request = ld8(kDemoEndRequest) != 0;
    // The counter test is strict, so the time limit first ends the demo at 1801.
    if ((flags & (play_flag::kOver | play_flag::kCleared)) || ld8(kInputSourceMode) == kInputEnded ||
        request || ld32(kSecondPassCounter) > kDemoFrames) {
        block(ctx, tm, 6);
        set_sub_mode(ctx, 3);
        // The sub-mode is the same for every way of ending; this bit tells a requested end from
        // the others.
        if (ld8(kDemoEndRequest) != 0) word_bits(kJoinBits, 0xFFFF, kDemoEnded);
        return;
    }
    polled_call(ctx, tm, f_06022C34, 0x06014660);
    block(ctx, tm, 4);
    if (ld16(kPressed1) & kStart) {
        colour_offset(ctx, tm, 0, kNotNbg3Back, kHalfDark, kHalfDark, kHalfDark, 0x06014684);
        block(ctx, tm, 4);
        // Start leaves the demo by changing the mode byte itself and beginning that mode at
        // sub-mode 0.
        st8(r[9], 2);
        set_sub_mode(ctx, 0);
    }
    block(ctx, tm, 4);
    if (ld16(kPressed2) & kStart) {
        block(ctx, tm, 4);
        st8(r[9], 2);
        set_sub_mode(ctx, 0);
    }
}
} // namespace

// Expects the caller's registers: r[9] the address of the mode byte, r[10] the play flags, r[11]
// the ship word and r[14] zero. Paused frames still go through the display list calls and the
// decisions below.
void stage_play(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    if (ld8(kPausePlayer) == 0) polled_call(ctx, tm, f_0601B8A4, 0x060142C8);
    block(ctx, tm, 6);
    // The count is cleared before anything is drawn, so the frame's list starts empty.
    st16(kDisplayListCount, r[14]);
    // Read again rather than kept from above, since the players' step has run in between.
    if (ld8(kPausePlayer) != 0) {
        paused_frame(ctx, tm);
    } else {
        block(ctx, tm, 4);
        if (ld16(r[11]) & (ship_flag::kGameOver | ship_flag::kCountdown))
            frozen_frame(ctx, tm);
        else
            running_frame(ctx, tm);
        block(ctx, tm, 4);
        const u32 mode = ld8(r[9]);
        // Pausing is looked at after the frame has run, so the frame in which Start is pressed
        // still moves the objects.
        if (mode == 6 || mode == 7) pausing(ctx, tm);
    }
    block(ctx, tm, 4);
    if (ld32(kViewSelect) != 0) polled_call(ctx, tm, f_06013DE8, 0x060144A8);
    polled_call(ctx, tm, f_060107F4, 0x060144AE);
    polled_call(ctx, tm, f_0605C0FC, 0x060144B4);

    block(ctx, tm, 4);
    switch (ld8(r[9])) {
    case 6:
        end_of_frame_full_game(ctx, tm);
        break;
    case 7:
        end_of_frame_single_stage(ctx, tm);
        break;
    case 14:
        end_of_frame_demo(ctx, tm);
        break;
    default:
        break;
    }
    block(ctx, tm, 3);
    st8(frame_at(ctx, frame::kSelector), 1);
}

} // namespace p_mnk::dispatcher
