// The in-game mode: a whole game or demonstration play, one pass per frame
// for as long as mode_byte holds 6 or 12. Each pass runs the block of its
// sub-state and then the frame end (frame wait, peripherals, input sources,
// status display, pass counters). The runtime meets play at the loop head: a
// waiting capture runs there, a loaded player state resumes there, and the
// combat timing is switched there for play.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "runtime/tools/player_state.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

// Runs play as a state machine: the entry routine builds a stack frame, then repeats a pass that
// looks up the sub-state's block, runs it and ends the frame. Blocks pass data on through emulated
// registers, slots of that stack frame and game memory. A block picks its successor by writing the
// sub-state byte and ends play by writing another mode, which is tested only after the frame end.
// Setup falls from state 0 through 1 into 2, the play state; from there control goes to 1 for
// another stage, 3, 4 or 5 to leave, or 6 to 9 for the closing pictures.
Routine r_06012206{module, 0x06012206, f_06012206, 1113};

namespace {
using namespace display_text;

constexpr u32 kOffsetTable = 0x06012288;
// Distances count from this address, two bytes below the table itself: stage_start's 220 gives
// 0x06012286 + 0xDC = 0x06012362.
constexpr u32 kOffsetBase = 0x06012286;
constexpr u32 kStageStartHook = 0x06012362;
constexpr u32 kPlay = 6;
constexpr u32 kPlayStates = 10;

// The 32-byte frame below the saved registers.
namespace frame {
constexpr u32 kAnimation = 0; // word: the closing picture number
constexpr u32 kShip2 = 4, kShip1 = 8;
constexpr u32 kFullWhite = 12; // word
constexpr u32 kStatus2 = 16, kStatus1 = 20;
constexpr u32 kSelector = 24; // byte: 0 the input sources, 1 their second form
constexpr u32 kPoint = 28;    // two words
// The point's two words fill bytes 28 to 31, so another slot needs a larger size. The prologue and
// the epilogue both move r15 by this value and must agree.
constexpr u32 kSize = 32;
} // namespace frame

// The loop-carried registers.
constexpr int kFade = 8; // fade_level, then the hold's frame count
// These three registers hold addresses that the prologue loads, while r8 holds a value. A block
// that changes one of them breaks the accessors below for the later passes too.
constexpr int kShip = 10, kFlags = 11, kSubMode = 13;
constexpr u32 kMinus255 = kDarkest;
constexpr u32 kHalfDark = 0xFFFFFF81; // -127

// Slots are found from r15 itself, so an offset is right only while nothing is pushed below the
// frame. An argument pushed for a call has to be dropped before the next slot is read.
u32 at(const SH2Context& ctx, u32 offset) {
    return ctx.r[15] + offset;
}
void set_sub_mode(SH2Context& ctx, u32 state) {
    st8(ctx.r[kSubMode], state);
}
u32 flags(const SH2Context& ctx) {
    return ld16(ctx.r[kFlags]);
}
void set_flags(SH2Context& ctx, u32 v) {
    st16(ctx.r[kFlags], v);
}
u32 ship_word(const SH2Context& ctx) {
    return ld16(ctx.r[kShip]);
}
// Only the low 16 bits of r8 count, read as signed: 0xFFFFFF01 and 0x0000FF01 both give -255.
i32 fade_level(const SH2Context& ctx) {
    return i32(i16(ctx.r[kFade]));
}
bool in_play_mode(u32 mode) {
    return mode == kPlay || mode == kDemoPlayMode;
}
void call4(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 r4, u32 ret) {
    ctx.r[4] = r4;
    polled_call(ctx, tm, target, ret);
}
// Gives the three colour components the same value. The 4 added to r15 drops the argument that
// colour_offset leaves on the stack; without it each call would shift the frame slots.
void offset_all(SH2Context& ctx, const Timing& tm, u32 offset, u32 mask, u32 v, u32 ret) {
    colour_offset(ctx, tm, offset, mask, v, v, v, ret);
    ctx.r[15] += 4;
}
void fade(SH2Context& ctx, const Timing& tm, u32 offset, u32 frames, u32 from, u32 to, u32 ret) {
    ctx.r[4] = offset;
    ctx.r[5] = 1;
    ctx.r[6] = frames;
    ctx.r[7] = from;
    mode_calls::via5(ctx, tm, f_0605D514, to, ret);
}
void report(SH2Context& ctx, const Timing& tm, u32 code, u32 ret) {
    ctx.r[4] = code;
    service_call(ctx, tm, service::kPlayReport, ret);
}
// For each player still in play: the stage mark, the play log and the end
// of the player's play reported.
void players_leave(SH2Context& ctx, const Timing& tm, SH2Fn mark, u32 ret) {
    for (u32 p = 0; p < 2; p++) {
        if ((ship_word(ctx) & (p == 0 ? ship_bit::kPlayer1Out : ship_bit::kPlayer2Out)) != 0) continue;
        ctx.r[4] = p;
        polled_call(ctx, tm, mark, ret + 0x20 * p);
        ctx.r[4] = p;
        polled_call(ctx, tm, f_060054C2, ret + 0x20 * p + 8);
        report(ctx, tm, 0x20 + p, ret + 0x20 * p + 0x14);
    }
}

// r8 gets no value here: play zeroes it when the closing begins, before any block reads it. The
// epilogue undoes these steps in reverse, so the order of the pushes must match there.
void prologue(SH2Context& ctx) {
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= frame::kSize;
    st32(at(ctx, frame::kShip2), kShipBytes + 1);
    st32(at(ctx, frame::kShip1), kShipBytes);
    st16(at(ctx, frame::kFullWhite), 0x00FF);
    st32(at(ctx, frame::kStatus2), kFirmwareStatusBuffer + 1);
    st32(at(ctx, frame::kStatus1), kFirmwareStatusBuffer);
    st8(at(ctx, frame::kSelector), 0);
    r[9] = 1;
    r[10] = kShipWord;
    r[11] = kGameFlags;
    r[12] = kMinus255;
    r[13] = kSubModeByte;
    r[14] = 0;
}
void epilogue(SH2Context& ctx) {
    ctx.r[15] += frame::kSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Prepares one stage and moves the sub-state on by one. It is reached as state 1 from play, or
// directly from game_start in the same pass.
void stage_start(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    r[2] = 0x06005C88;
    hook(ctx, kStageStartHook);
    polled_call(ctx, tm, f_06005C88, 0x06012368);
    call4(ctx, tm, f_0605840C, kVdp1LibraryConfig, 0x06012372);
    r[4] = 0;
    r[5] = 2;
    r[6] = 0;
    polled_call(ctx, tm, f_060585FA, 0x0601237E);
    r[4] = r[5] = r[6] = 0;
    // Adding 0xFFFF takes one off in the low 16 bits only: a width of 320 becomes 0x1013F, whose
    // low word is 319. The height is treated alike and goes on the stack, to be dropped after the
    // call.
    r[7] = lds16(kScreenWidth + 2) + 0xFFFF;
    push(ctx, lds16(kScreenHeight + 2) + 0xFFFF);
    polled_call(ctx, tm, f_0605831A, 0x06012398);
    r[15] += 4;
    call4(ctx, tm, f_06058608, 0, 0x060123A0);
    call4(ctx, tm, f_06058600, 1, 0x060123A8);
    // Flag bits outside this mask are cleared for the new stage, then the fast-forward window is
    // opened.
    set_flags(ctx, (flags(ctx) & (play_flag::kKept | play_flag::kDemoPlay)) | play_flag::kFastForward);
    st32(kPlayFrameCounter, 0);
    st32(kStageFrameCounter, 0);
    st8(kFreezeByte, 0);
    polled_call(ctx, tm, f_060110CE, 0x060123C6);
    polled_call(ctx, tm, f_06012C0C, 0x060123CC);
    polled_call(ctx, tm, f_0601F498, 0x060123D2);
    polled_call(ctx, tm, f_0601FDB8, 0x060123D8);
    set_sub_mode(ctx, ld8(r[kSubMode]) + 1);
    // The stage-start pass itself still ends with the first form of the input sources; play
    // switches to the second at its own end.
    st8(at(ctx, frame::kSelector), 0);
}

// Sets up a new game in mode 6, or the players of a demonstration in the other mode. It raises the
// sub-state from 0 to 1 and calls stage_start, which raises it to 2, so the next pass already
// plays.
void game_start(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0600D78A, 0x060122A2);
    polled_call(ctx, tm, f_06012B4C, 0x060122A8);
    st32(kModeTimer, 0);
    polled_call(ctx, tm, f_06012B9C, 0x060122B4);
    if (ld8(kModeByte) == kPlay) {
        set_flags(ctx, flags(ctx) & 0xFF7F);
        st16(r[kShip], ship_word(ctx) & 0xFFF3);
        st8(kInputSourceMode, 0);
    } else {
        set_flags(ctx, flags(ctx) | play_flag::kDemoPlay);
        st16(r[kShip], 0);
        st16(kStartRequestWord, 0);
        polled_call(ctx, tm, f_060050A0, 0x060122E6);
        // Two bytes for each stage, player 1's ship and then player 2's: stage 3 reads offsets 6
        // and 7. A zero second byte makes a one-player demonstration; the first byte is used
        // untested.
        const u32 entry = kDemoShipTable + 2 * ld32(kStageCounter);
        st8(kShipBytes, ld8(entry));
        st8(kShipBytes + 1, ld8(entry + 1));
        r[4] = 0;
        r[5] = 0;
        r[6] = ld8(kShipBytes);
        polled_call(ctx, tm, f_060194B8, 0x06012320);
        if (ld8(kShipBytes + 1) == 0) {
            st16(r[kShip], ship_word(ctx) | ship_bit::kPlayer2Out | ship_bit::kOneOut);
        } else {
            r[4] = 1;
            r[5] = 0;
            r[6] = ld8(kShipBytes + 1);
            polled_call(ctx, tm, f_060194B8, 0x06012350);
        }
    }
    set_sub_mode(ctx, ld8(r[kSubMode]) + 1);
    stage_start(ctx, tm);
}

// The frame's VDP1 list opened with its clipping and origin, and the game
// steps: three in a row while a player in play holds fast-forward in an open
// window, or once it has latched.
void play_frame(SH2Context& ctx, const Timing& tm) {
    // The same two words serve both calls, so the origin may be stored only after the first call.
    // For a 320 by 224 screen they hold 319 and 223, then 160 and 112.
    u32* r = ctx.r;
    call4(ctx, tm, f_060588AC, 1, 0x06012484);
    const u32 point = at(ctx, frame::kPoint);
    st16(point, ld16(kScreenWidth + 2) - 1);
    st16(point + 2, ld16(kScreenHeight + 2) - 1);
    r[4] = 0;
    r[5] = point;
    polled_call(ctx, tm, f_06058AF4, 0x0601249E);
    st16(point, ld32(kScreenWidth) >> 1);
    st16(point + 2, ld32(kScreenHeight) >> 1);
    r[4] = 0;
    r[5] = point;
    polled_call(ctx, tm, f_06058AB8, 0x060124B6);
    const u32 ship = ship_word(ctx);
    // A player who is out cannot trigger this. The latch stands in for the button, but does not
    // replace the other two conditions below: an open window and mode 6. A demonstration therefore
    // runs one step a frame.
    const bool held =
        ((ship & ship_bit::kPlayer1Out) == 0 && (ld8(kPlayer1Held) & kFastForwardButton) != 0) ||
        ((ship & ship_bit::kPlayer2Out) == 0 && (ld8(kPlayer2Held) & kFastForwardButton) != 0) ||
        (flags(ctx) & play_flag::kFastLatched) != 0;
    if ((flags(ctx) & play_flag::kFastForward) == 0 || ld8(kModeByte) != kPlay || !held) {
        polled_call(ctx, tm, f_06012094, 0x060124EC);
        return;
    }
    polled_call(ctx, tm, f_06012094, 0x0601251E);
    polled_call(ctx, tm, f_06012094, 0x06012524);
    polled_call(ctx, tm, f_06012094, 0x0601252A);
    set_flags(ctx, flags(ctx) | play_flag::kFastLatched);
}

// A demonstration player's start asked of the firmware; true when granted.
bool start_granted(SH2Context& ctx, const Timing& tm, u32 player, u32 ret) {
    // The player's status byte is cleared before the firmware is asked, through the pointer the
    // prologue stored in the frame. The answer is the second call's r0, where any non-zero value
    // grants the start.
    st8(ld32(at(ctx, player == 0 ? frame::kStatus1 : frame::kStatus2)), 0);
    ctx.r[4] = kFirmwareStatusBuffer;
    service_call(ctx, tm, kInPlayService, ret);
    ctx.r[4] = player;
    return service_call(ctx, tm, kStartVector, ret + 0x0C) != 0;
}

// One pass of play: the game step or what stands in for it, the work common to both, then the
// tests that leave this state. Later tests overwrite an earlier choice of sub-state, so their
// order decides which one wins.
void play(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    if (ld8(kFreezeByte) == 0) polled_call(ctx, tm, f_060193B8, 0x06012436);
    st16(kDisplayListCount, 0);
    // Releasing and setting the freeze lie in opposite branches, so one press cannot do both in a
    // pass. The pass that releases it runs no game step; the next one does.
    if (ld8(kFreezeByte) != 0) {
        if ((ld8(kSystemPressed) & kFreezeButton) != 0) st8(kFreezeByte, 0);
    } else {
        if ((ship_word(ctx) & (ship_bit::kClosing | ship_bit::kPause)) != 0) {
            polled_call(ctx, tm, f_0604B8B2, 0x06012466);
            if ((ship_word(ctx) & ship_bit::kClosing) != 0) {
                // fade_out counts down from this zero; r8 is not set anywhere before this point.
                r[kFade] = 0;
                set_sub_mode(ctx, 6);
            }
        } else {
            play_frame(ctx, tm);
        }
        if ((ld8(kSystemPressed) & kFreezeButton) != 0 && ld32(kFreezeSetting) != 0)
            st8(kFreezeByte, ld8(kFreezeByte) | 1);
    }
    if ((ld16(kPlayOptionFlags) & 0x300) != 0) polled_call(ctx, tm, f_06012ABA, 0x06012572);
    polled_call(ctx, tm, f_06010460, 0x06012578);
    polled_call(ctx, tm, f_06058954, 0x0601257E);

    // The byte is read again, so a freeze set just above already opens these controls. Button 0x02
    // ends the game; 0x01 only raises the stage-finished flag, which the tests below act on in the
    // same pass.
    if (ld8(kFreezeByte) != 0) {
        const u32 pressed = ld8(kPlayer1Pressed);
        if ((pressed & 0x02) != 0) {
            players_leave(ctx, tm, f_060053E8, 0x06012598);
            report(ctx, tm, 1, 0x060125E2);
            set_sub_mode(ctx, 3);
            polled_call(ctx, tm, f_06011AF2, 0x060125EE);
        }
        if ((ld8(kPlayer1Pressed) & 0x01) != 0) set_flags(ctx, flags(ctx) | play_flag::kStageFinished);
    }

    if (ld8(kModeByte) == kPlay) {
        // This return skips the selector store at the end, so the frame end uses the selector left
        // by the pass before.
        if ((flags(ctx) & play_flag::kEndOfGame) != 0) {
            set_sub_mode(ctx, 3);
            return;
        }
        if ((flags(ctx) & play_flag::kStageFinished) != 0) {
            polled_call(ctx, tm, f_06011DD6, 0x0601261C);
            // The count is raised before the test: from 4 to 5 starts another stage, from 5 to 6
            // does not. At 6 the first loop returns to stage 0 as loop 1 if both the setting and
            // the option bits allow it; otherwise state 4 follows.
            st32(kStageCounter, ld32(kStageCounter) + 1);
            if (ld32(kStageCounter) < 6) {
                set_sub_mode(ctx, 1);
            } else if (ld32(kLoopCounter) == 0 && ld32(kSecondLoopEnable) != 0 &&
                       (ld16(kPlayOptionFlags) & 0x30) != 0) {
                st32(kLoopCounter, ld32(kLoopCounter) + 1);
                st32(kStageCounter, 0);
                set_sub_mode(ctx, 1);
            } else {
                set_sub_mode(ctx, 4);
            }
        }
    } else {
        const u32 f = flags(ctx);
        // The demonstration ends when its game ends, the input source mode reaches 3, a start
        // event arrives or the step limit is passed. Only the start event adds bit 4 to the
        // request, which makes end_of_game choose mode 2 instead of 7.
        if ((f & (play_flag::kEndOfGame | play_flag::kStageFinished)) != 0 || ld8(kInputSourceMode) == 3 ||
            ld8(kStartEventByte) != 0 || ld32(kPlayFrameCounter) > kDemoSteps) {
            set_sub_mode(ctx, 3);
            if (ld8(kStartEventByte) != 0) st16(kStartRequestWord, ld16(kStartRequestWord) | 4);
        } else {
            polled_call(ctx, tm, f_0601FCAA, 0x060126A6);
            // The firmware is asked only after the button test succeeds, so a pass without a press
            // makes no start call. A granted start goes on to state 5, which reads the player from
            // the request word.
            if ((ld8(kPlayer1Pressed) & 0x08) != 0 && start_granted(ctx, tm, 0, 0x060126BC)) {
                st16(kStartRequestWord, 1);
                offset_all(ctx, tm, 0, screens::kPlayAndNbg3, kHalfDark, 0x060126E8);
                set_sub_mode(ctx, 5);
            }
            if ((ld8(kPlayer2Pressed) & 0x08) != 0 && start_granted(ctx, tm, 1, 0x0601270C)) {
                st16(kStartRequestWord, 2);
                set_sub_mode(ctx, 5);
            }
        }
    }
    st8(at(ctx, frame::kSelector), 1);
}

// Darkens the screen and picks the next mode: after a game 11 if either player has a placing, else
// 2. Sub-state 0 is left behind, so play begins with game_start if it is entered again with that
// byte unchanged.
void end_of_game(SH2Context& ctx, const Timing& tm) {
    offset_all(ctx, tm, 0, screens::kPlayAndNbg3, kMinus255, 0x06012784);
    if (ld8(kModeByte) == kPlay) {
        polled_call(ctx, tm, f_0600577C, 0x06012792);
        st8(kModeByte, (ship_word(ctx) & (kPlayer1Placed | kPlayer2Placed)) != 0 ? 11 : 2);
    } else {
        st8(kModeByte, (ld16(kStartRequestWord) & 4) != 0 ? 2 : 7);
    }
    set_sub_mode(ctx, 0);
}

void all_cleared(SH2Context& ctx, const Timing& tm) {
    players_leave(ctx, tm, f_06005422, 0x060127F0);
    polled_call(ctx, tm, f_0600577C, 0x0601282C);
    report(ctx, tm, 1, 0x06012834);
    offset_all(ctx, tm, 0, screens::kPlayAndNbg3, kMinus255, 0x06012840);
    st8(kModeByte, 5);
    set_sub_mode(ctx, 0);
}

// Turns a granted start into mode 10. Both players are marked out before the calls for the
// requested ones, so whatever those calls put into the ship word is kept.
void from_demonstration(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0604BF34, 0x06012850);
    offset_all(ctx, tm, 0, screens::kPlayAndNbg3, kMinus255, 0x06012860);
    st8(kCounterRedraw, 1);
    st8(kModeByte, 10);
    st16(ctx.r[kShip], ship_bit::kPlayer1Out | ship_bit::kPlayer2Out);
    polled_call(ctx, tm, f_06012BF2, 0x06012872);
    if ((ld16(kStartRequestWord) & 1) != 0) {
        ctx.r[4] = 0;
        polled_call(ctx, tm, f_06012E2A, 0x0601287C);
    }
    if ((ld16(kStartRequestWord) & 2) != 0) {
        ctx.r[4] = 1;
        polled_call(ctx, tm, f_06012E2A, 0x06012886);
    }
    set_sub_mode(ctx, 0);
}

// Goes down by 7 a pass: the 36th gives -252 and the 37th would give -259, held at -255. That
// limit is what lets the equality test below succeed. The closing screens are set up in that same
// pass, while the level is at its lowest.
void fade_out(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const i32 next = fade_level(ctx) - 7;
    r[kFade] = u32(next <= -255 ? -255 : next);
    st16(kColourOffsetEnable, ld16(kColourOffsetEnable) & 0xFFF7);
    st8(kRegisterChanges, ld8(kRegisterChanges) | 0x04);
    offset_all(ctx, tm, 1, 0x8011D, r[kFade], 0x060128BE);
    if (fade_level(ctx) == -255) {
        r[4] = 29;
        r[5] = 0;
        polled_call(ctx, tm, f_0605B17C, 0x060128CE);
        r[4] = 0xF00;
        r[5] = 5;
        polled_call(ctx, tm, f_0605B17C, 0x060128D8);
        polled_call(ctx, tm, f_0605878A, 0x060128DE);
        constexpr u32 kClosingScreens[] = {4, 8, 16, 1};
        for (u32 k = 0; k < 4; k++) {
            r[5] = kClosingScreenConfig;
            r[4] = kClosingScreens[k];
            polled_call(ctx, tm, f_0605B820, 0x060128EA + 8 * k);
        }
        r[4] = ld32(kTextPlane) + 0x1000;
        r[5] = 1;
        r[6] = kClosingBackColour;
        polled_call(ctx, tm, f_0605D8BC, 0x06012916);
        r[4] = 73;
        polled_call(ctx, tm, f_0600DA48, 0x0601291E);
        r[4] = 39;
        polled_call(ctx, tm, f_0600DB6A, 0x06012926);
        st16(at(ctx, frame::kAnimation), 0);
        set_sub_mode(ctx, 7);
    }
    polled_call(ctx, tm, f_060121C0, 0x06012946);
}

// Starts from the -255 that fade_out left in r8 and reaches 0 after 51 passes of 5. The picture
// number stays 0 meanwhile, and the zero in r8 becomes the frame count of the next state.
void fade_in(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const i32 next = fade_level(ctx) + 5;
    r[kFade] = u32(next >= 0 ? 0 : next);
    offset_all(ctx, tm, 0, screens::kSprites, r[kFade], 0x06012962);
    r[4] = ld16(at(ctx, frame::kAnimation));
    polled_call(ctx, tm, f_060120E2, 0x0601296A);
    if (fade_level(ctx) >= 0) set_sub_mode(ctx, 8);
    polled_call(ctx, tm, f_060121C0, 0x0601297C);
}

// The picture number advances every fourth frame up to 33, then the hold
// counts on to 720 before the last fade.
void animation(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 counter = at(ctx, frame::kAnimation);
    if (lds16(counter) < 33) {
        r[1] = exts16(r[kFade]);
        r[0] = 4;
        polled_call(ctx, tm, f_060531F4, 0x06012990);
        // The remainder belongs to the count before it is raised. Counts 0, 4, 8 and so on advance
        // the picture, so the first pass already shows number 1 and count 128 brings number 33.
        const u32 remainder = r[0];
        r[kFade] = exts16(r[kFade] + 1);
        if (remainder == 0) {
            st16(counter, ld16(counter) + 1);
            if (lds16(counter) == 33) {
                // On the last picture, colour offset 1 goes to 255 in all three components, then a
                // 30-frame fade takes it from the closing colour to zero. This happens once, as
                // later passes take the other branch.
                r[4] = 1;
                r[5] = 0x8001D;
                r[6] = r[7] = 255;
                push(ctx, ld16(at(ctx, frame::kFullWhite)));
                polled_call(ctx, tm, f_0605D668, 0x060129C2);
                r[15] += 4;
                fade(ctx, tm, 1, 30, kClosingColour, kOffsetsZero, 0x060129DA);
            }
        }
    } else {
        // The count is not reset after the pictures: it goes on from 129, and the pass that finds
        // 721 starts the 60-frame fade to black and selects the hold.
        if (fade_level(ctx) > 720) {
            fade(ctx, tm, 0, 60, kOffsetsZero, kOffsetsBlack, 0x06012A02);
            set_sub_mode(ctx, 9);
        }
        r[kFade] = exts16(r[kFade] + 1);
    }
    r[4] = ld16(counter);
    polled_call(ctx, tm, f_060120E2, 0x06012A1C);
    polled_call(ctx, tm, f_060121C0, 0x06012A22);
}

// Writes neither the mode nor the sub-state, so play stays here until one of the two bytes is
// changed elsewhere.
void hold(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_060121C0, 0x06012A46);
}

// Runs after each block, also when that block has just changed the mode. A selector other than 0
// or 1 would read neither input source. Both counters go up in frozen and closing passes too, so
// the stage counter is 1 after the stage-start pass.
void frame_end(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0605D9CA, 0x06012A4A);
    r[4] = kPeripheralResults;
    r[5] = kPeripheralResults + 4;
    polled_call(ctx, tm, f_0605DE0C, 0x06012A54);
    const u32 selector = ld8(at(ctx, frame::kSelector));
    if (selector == 0)
        polled_call(ctx, tm, f_0601EFDC, 0x06012A62);
    else if (selector == 1)
        polled_call(ctx, tm, f_0601F086, 0x06012A6E);
    polled_call(ctx, tm, f_0601F796, 0x06012A74);
    st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
    st32(kModeTimer, ld32(kModeTimer) + 1);
}

using Block = void (*)(SH2Context&, const Timing&);
struct TableEntry {
    u32 distance;
    Block block;
};
// Listed in sub-state order, but searched by the distance read from memory. The position in this
// list therefore does not choose the block.
constexpr TableEntry kBlocks[kPlayStates] = {
    {22, game_start},           {220, stage_start}, {418, play},     {1260, end_of_game}, {1378, all_cleared},
    {1474, from_demonstration}, {1544, fade_out},   {1732, fade_in}, {1786, animation},   {1980, hold},
};

// One pass from the loop head; false when the offset table led elsewhere and
// the routine has returned.
bool pass(SH2Context& ctx, const Timing& tm) {
    if (player_state::capture) player_state::capture();
    const u32 state = ld8(kSubModeByte);
    // Only processor 0 sets the timing switches, and at most one of them is on. They follow the
    // state found at the loop head, so a change made by a block takes effect in the next pass.
    // Combat timing also waits for a non-zero play frame counter.
    if (ctx.cpu == 0) {
        const bool in_combat = state == 2 && ld8(kModeByte) == kPlay && ld32(kPlayFrameCounter) != 0;
        ostrel_timing::combat_active = in_combat && !ostrel_timing::no_slowdown;
        ostrel_timing::fast_combat = in_combat && ostrel_timing::no_slowdown;
    }
    // A sub-state of 10 or more runs no block, but the frame end still follows, so the loop keeps
    // its frame wait.
    if (state < kPlayStates) {
        const u32 distance = lds16(kOffsetTable + 2 * state);
        const TableEntry* hit = nullptr;
        for (const TableEntry& e : kBlocks)
            if (e.distance == distance) hit = &e;
        // A distance outside the list is called by address. The epilogue then runs here, so the
        // caller must return without running it a second time.
        if (!hit) {
            call_via(ctx, kOffsetBase + distance, kOffsetTable + 2);
            epilogue(ctx);
            return false;
        }
        hit->block(ctx, tm);
    }
    frame_end(ctx, tm);
    return true;
}
} // namespace

void f_06012206(SH2Context& ctx) {
    enter(ctx, r_06012206);
    // Both timing switches are the caller's again however the call ends.
    FlagScope<u8> combat(ostrel_timing::combat_active);
    FlagScope<u8> fast(ostrel_timing::fast_combat);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    // A resumed state skips the prologue, so the saved registers, the frame and r10 to r13 must
    // already stand as the prologue leaves them. The request is cleared at once and serves a
    // single entry.
    if (player_state::resume_combat) {
        player_state::resume_combat = false;
    } else {
        prologue(ctx);
        if (!in_play_mode(ld8(kModeByte))) return epilogue(ctx);
        branch_poll(ctx, tm);
    }
    for (;;) {
        if (!pass(ctx, tm)) return;
        if (!in_play_mode(ld8(kModeByte))) return epilogue(ctx);
        branch_poll(ctx, tm);
    }
}

} // namespace p_stv
