// Mode 10, the ship selection: the screen is built and the players in the
// game get their objects; players join, choose and decide within 600 frames;
// then a window of 60 frames in which a start leads into play, and mode 4
// after it. A strip in the middle scrolls, faster while players choose.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

// Loops until the mode byte changes, building the screen in sub mode 0 and running one selection
// frame a pass from that same pass on. Within a frame the order is drawing start, player 1, player
// 2, time, digits and drawing end. The mode timer joins these parts: players decide when it runs
// out, a join sets it back, and its values below zero measure the window that follows the choice.
// The strip's speed is set by the time step, and the tail adds it to the strip's position.
Routine r_0600A0F2{module, 0x0600A0F2, f_0600A0F2, 420};

namespace {
using mode_calls::via;
using mode_calls::via5;

constexpr u32 kMode = 10;
constexpr u32 kPlayMode = 6;
constexpr u32 kAfterSelectionMode = 4;
constexpr i32 kSelectionFrames = 600;
constexpr i32 kWindowFrames = 60;

constexpr u32 kStripSpeed = 0x0608DE50;
constexpr u32 kDemoPlay = 0x0080;
constexpr u32 kPlayFromSelection = 0x0800;
constexpr u32 kKeptShipBits = 0x3070;
constexpr u32 kChoosing = 0x3000;
constexpr u32 kPauseKey = 0x80;
constexpr u32 kStartKey = 0x08;
constexpr u32 kDecisionKeys = 0x0F;
constexpr u32 kScreenWidth = 0x0608DA88, kScreenHeight = 0x0608DA8C;
constexpr u32 kDisplayListCount = 0x0608DF0E;
constexpr u32 kPeripheralResults = 0x0608DB2C, kPeripheralResults2 = 0x0608DB30;
constexpr u32 kLineScrollVram = 0x25E6FC00;
constexpr u32 kLineScrollBytes = 0x150;

constexpr u32 kStripFirst = 12, kStripEntries = 4;
constexpr u32 kStripTop = 0x03E00000; // 992.0
constexpr u32 kUnscaled = 0x10000;
// The top speed is 4.0 a frame, reached from rest in 16 steps. Slowing from it would take 64
// frames, so after the 60 frames of the window the strip still moves at 0.25.
constexpr u32 kTopSpeed = 0x00040000, kSpeedUp = 0x4000, kSlowDown = 0x1000;
constexpr u32 kJapaneseWrap = 0x02400000; // 576.0
constexpr u32 kEnglishMask = 0x03FFFFFF;  // 1024.0
constexpr u32 kBlack = 0xFFFFFF01;
constexpr u32 kMusic = 0x805B;
constexpr u32 kTimeSound = 5;
constexpr u32 kJapanesePlayItem = 43, kEnglishPlayItem = 128;

constexpr u32 kSpriteStart = 0x0605840C;
constexpr u32 kTvMode = 0x060585FA;
constexpr SH2Fn kEraseWindow = f_0605831A;
constexpr u32 kEraseColour = 0x06058608;
constexpr u32 kFrameChange = 0x06058600;
constexpr SH2Fn kColourOffsets = f_0605D668;

// Here out and choosing are bits of the ship word, pressed and repeat are addresses of the
// player's input bytes, and join_ship is the ship the player begins on.
struct Player {
    u32 out, choosing, pressed, repeat, join_ship;
    u32 rets[4]; // join, decision, cursor, ship text
};
constexpr Player kPlayers[2] = {
    {0x0010, 0x1000, 0x0606ED35, 0x0606ED38, 1, {0x0600A2B6, 0x0600A2D6, 0x0600A2F2, 0x0600A30A}},
    {0x0020, 0x2000, 0x0606ED3A, 0x0606ED3F, 2, {0x0600A33A, 0x0600A35A, 0x0600A376, 0x0600A38E}},
};

// Locals of the handler's frame.
constexpr u32 kShipAddress = 0, kOldShip = 4, kPoint = 8;

void direct(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    branch_poll(ctx, tm);
    call(ctx, fn, ret);
}

void set_up(SH2Context& ctx, const Timing& tm, u32 locals) {
    u32* r = ctx.r;
    st8(kRepeat1, ld8(kPlayer1Pressed));
    r[4] = kVdp1LibraryConfig;
    polled_call(ctx, tm, f_0605840C, 0x0600A11E);
    r[4] = 0;
    r[5] = 2;
    r[6] = 0;
    polled_call(ctx, tm, f_060585FA, 0x0600A12A);
    r[4] = r[5] = r[6] = 0;
    // The read at +2 takes the low half of the big-endian word, and adding 0xFFFF takes one off in
    // 16 bits: 352 gives 0x1015F, whose low half is 351, the last column.
    r[7] = lds16(kScreenWidth + 2) + 0xFFFF;
    via5(ctx, tm, kEraseWindow, lds16(kScreenHeight + 2) + 0xFFFF, 0x0600A146);
    r[4] = 0;
    polled_call(ctx, tm, f_06058608, 0x0600A150);
    direct(ctx, tm, f_06005C50, 0x0600A156);
    polled_call(ctx, tm, f_0602212A, 0x0600A15C);
    polled_call(ctx, tm, f_060155F4, 0x0600A162);
    direct(ctx, tm, f_06009AFC, 0x0600A168);
    st32(kModeTimer, u32(kSelectionFrames));
    r[4] = u32(kSelectionFrames);
    direct(ctx, tm, f_06009E3A, 0x0600A176);
    st16(kGameFlags, ld16(kGameFlags) & 0xFF7F);
    st16(menu::kShipWord, ld16(menu::kShipWord) & kKeptShipBits);
    for (u32 p = 0; p < 2; p++) {
        const Player& pl = kPlayers[p];
        // A player who is out gets no ship or objects here; player_step sees to that when the
        // player joins.
        if ((ld16(menu::kShipWord) & pl.out) != 0) continue;
        st32(locals + kShipAddress, kShipBytes + p);
        // The players begin on ships 1 and 2, so they do not start on the same one.
        st8(ld32(locals + kShipAddress), pl.join_ship);
        r[4] = p;
        r[5] = pl.join_ship;
        direct(ctx, tm, f_06009D44, p == 0 ? 0x0600A19C : 0x0600A1BA);
    }
    st8(kFreezeByte, 0);
    st32(menu::kLineScrollEnd, 0);
    st32(kStripSpeed, 0);
    if (ld8(display_text::kSoundBankByte) != 1) {
        r[4] = 1;
        polled_call(ctx, tm, f_0604B5CA, 0x0600A1DA);
    }
    r[4] = kMusic;
    polled_call(ctx, tm, f_06011A38, 0x0600A1E2);
    mode_calls::fade(ctx, tm, 10, kOffsetsBlack, kOffsetsZero, 0x0600A1F6);
    r[4] = 1;
    polled_call(ctx, tm, f_06058600, 0x0600A1FE);
    st8(kSubModeByte, ld8(kSubModeByte) + 1);
}

void player_step(SH2Context& ctx, const Timing& tm, u32 locals, u32 p) {
    u32* r = ctx.r;
    const Player& pl = kPlayers[p];
    const u32 ships = ld16(menu::kShipWord);
    if ((ships & pl.out) != 0) {
        if ((ld8(pl.pressed) & kStartKey) != 0) {
            // The ship is stored before the join routine runs, because with both players in the
            // game that routine compares the two ship bytes and moves the new player on if they
            // are equal.
            st8(kShipBytes + p, pl.join_ship);
            r[4] = p;
            direct(ctx, tm, f_06009F72, pl.rets[0]);
        }
        // Returning here keeps the start press that asked for the join from also counting as a
        // decision in this frame.
        return;
    }
    if ((ships & pl.choosing) == 0) return;
    // Time that has run out forces the decision, and the routine then gets the pressed byte even
    // if no decision key is in it.
    if ((ld8(pl.pressed) & kDecisionKeys) != 0 || i32(ld32(kModeTimer)) <= 0) {
        r[4] = p;
        r[5] = ld8(pl.pressed);
        direct(ctx, tm, f_06009FEC, pl.rets[1]);
        return;
    }
    st32(locals + kShipAddress, kShipBytes + p);
    st8(locals + kOldShip, ld8(ld32(locals + kShipAddress)));
    // The ship byte's address waits on the stack during the call and has to come off straight
    // after it, or the handler's final pops would be one word out.
    push(ctx, ld32(locals + kShipAddress));
    r[4] = p;
    r[5] = lds8(locals + kOldShip);
    r[6] = lds8(pl.repeat);
    direct(ctx, tm, f_06009DD0, pl.rets[2]);
    const u32 at = pop(ctx);
    st8(at, r[0]);
    // The text is copied again only when the cursor really changed the ship.
    if (ld8(at) != ld8(locals + kOldShip)) {
        r[4] = p;
        r[5] = lds8(at);
        direct(ctx, tm, f_060099E4, pl.rets[3]);
    }
}

void frame_start(SH2Context& ctx, const Timing& tm, u32 locals) {
    u32* r = ctx.r;
    r[4] = 1;
    polled_call(ctx, tm, f_060588AC, 0x0600A22A);
    const u32 point = locals + kPoint;
    // The first pair is 351 and 223 for a screen of 352 by 224, the second 176 and 112. Both use
    // the same four bytes of the frame, so the second is written only after the first call has
    // returned.
    st16(point, ld16(kScreenWidth + 2) - 1);
    st16(point + 2, ld16(kScreenHeight + 2) - 1);
    r[4] = 0;
    r[5] = point;
    direct(ctx, tm, f_06058AF4, 0x0600A244);
    st16(point, ld32(kScreenWidth) >> 1);
    st16(point + 2, ld32(kScreenHeight) >> 1);
    r[4] = 0;
    r[5] = point;
    direct(ctx, tm, f_06058AB8, 0x0600A25C);
    direct(ctx, tm, f_0600DB78, 0x0600A262);
    direct(ctx, tm, f_06005FC8, 0x0600A268);
}

void frame_end(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_06010460, 0x0600A4C2);
    polled_call(ctx, tm, f_06058954, 0x0600A4C8);
}

bool start_pressed() {
    const u32 ships = ld16(menu::kShipWord);
    // A start from a player who is out does not count here, as player_step has already treated it
    // as a request to join.
    for (const Player& pl : kPlayers)
        if ((ships & pl.out) == 0 && (ld8(pl.pressed) & kStartKey) != 0) return true;
    return false;
}

// The time step; false when the mode has ended in this frame.
bool time_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    // The players are stepped before the time, so a join that has just set 600 gives 599 here.
    // That holds during the window too, where it opens the selection again.
    const u32 timer = ld32(kModeTimer) - 1;
    st32(kModeTimer, timer);
    if (i32(timer) >= 0) {
        if (i32(ld32(kStripSpeed)) < i32(kTopSpeed)) st32(kStripSpeed, ld32(kStripSpeed) + kSpeedUp);
        r[1] = ld32(kModeTimer);
        r[0] = 60;
        // The remainder comes back in r0, so the sound is played at 540, 480 and so on down to 0.
        polled_call(ctx, tm, f_060531F4, 0x0600A3C4);
        if (r[0] == 0) {
            r[4] = kTimeSound;
            polled_call(ctx, tm, f_06011B44, 0x0600A3D0);
        }
        // With nobody left choosing, the remaining time is cut, and the next frame counts to -1
        // and opens the window.
        if ((ld16(menu::kShipWord) & kChoosing) == 0) st32(kModeTimer, 0);
        return true;
    }
    // The values -1 to -60 are the window's 60 frames. At -61 the mode ends before the start keys
    // are looked at, so a press on that frame comes too late.
    if (i32(timer) < -kWindowFrames) {
        st8(kModeByte, kAfterSelectionMode);
        st8(kSubModeByte, 0);
        return false;
    }
    if (start_pressed()) {
        r[4] = 0;
        r[5] = 0xFF3F;
        r[6] = r[7] = kBlack;
        via5(ctx, tm, kColourOffsets, kBlack, 0x0600A43A);
        r[4] = ld32(kLanguageWord) == 0 ? kJapanesePlayItem : kEnglishPlayItem;
        polled_call(ctx, tm, f_0601147C, 0x0600A44E);
        st8(kModeByte, kPlayMode);
        st8(kSubModeByte, 0);
        // The flag is set along with the change to mode 6 and marks that play was entered from
        // this screen.
        st16(kGameFlags, ld16(kGameFlags) | kPlayFromSelection);
        return false;
    }
    if (i32(ld32(kStripSpeed)) > 0) st32(kStripSpeed, ld32(kStripSpeed) - kSlowDown);
    return true;
}

void selection_frame(SH2Context& ctx, const Timing& tm, u32 locals) {
    u32* r = ctx.r;
    st16(kDisplayListCount, 0);
    // A frozen frame skips the players and the time step, so the timer stands still, but it still
    // runs the calls that end a frame.
    if (ld8(kFreezeByte) != 0) {
        if ((ld8(kSystemPressed) & kPauseKey) != 0) st8(kFreezeByte, 0);
        frame_end(ctx, tm);
        return;
    }
    frame_start(ctx, tm, locals);
    player_step(ctx, tm, locals, 0);
    player_step(ctx, tm, locals, 1);
    // False means that the mode byte has changed. The digits and the drawing end are left out, but
    // the tail still runs once before the loop stops.
    if (!time_step(ctx, tm)) return;
    // During the window this is negative, and the display routine turns negative values into 0.
    r[4] = ld32(kModeTimer);
    direct(ctx, tm, f_06009E3A, 0x0600A4A2);
    if ((ld8(kSystemPressed) & kPauseKey) != 0 && ld32(display_text::kFreezeSetting) != 0)
        st8(kFreezeByte, ld8(kFreezeByte) | 1);
    frame_end(ctx, tm);
}

void frame_tail(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    if (ld8(kFreezeByte) == 0) {
        u32 position = ld32(menu::kLineScrollEnd) + ld32(kStripSpeed);
        if (ld32(kLanguageWord) == 0) {
            // One subtraction is enough because the speed is at most 4.0: 575.0 + 4.0 = 579.0
            // wraps to 3.0.
            if (i32(position) >= i32(kJapaneseWrap)) position -= kJapaneseWrap;
        } else {
            // This wrap length is a power of two, so a mask does the work: 1022.0 + 4.0 leaves
            // 2.0.
            position &= kEnglishMask;
        }
        st32(menu::kLineScrollEnd, position);
    }
    r[4] = kStripFirst;
    r[5] = kStripEntries;
    r[6] = ld32(menu::kLineScrollEnd);
    r[7] = kStripTop;
    // The fifth argument travels on the stack, and the addition to r15 after the call takes it off
    // again.
    push(ctx, kUnscaled);
    direct(ctx, tm, f_060097D2, 0x0600A50E);
    r[15] += 4;
    r[4] = kLineScrollVram;
    r[5] = menu::kLineScrollImage;
    r[6] = kLineScrollBytes;
    direct(ctx, tm, f_060599D6, 0x0600A51C);
    polled_call(ctx, tm, f_0605D9CA, 0x0600A522);
    r[4] = kPeripheralResults;
    r[5] = kPeripheralResults2;
    polled_call(ctx, tm, f_0605DE0C, 0x0600A52C);
    polled_call(ctx, tm, f_0601352E, 0x0600A532);
    st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
}
} // namespace

void f_0600A0F2(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600A0F2);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 12;
    const u32 locals = ctx.r[15];
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm, locals);
            selection_frame(ctx, tm, locals);
            break;
        case 1:
            selection_frame(ctx, tm, locals);
            break;
        default:
            break;
        }
        frame_tail(ctx, tm);
        branch_poll(ctx, tm);
    }
    ctx.r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
