// Mode 7, the ranking screen: the ranking list with its scroll, the flying
// picture and the prompts, one loop pass a frame while mode 7 lasts. A start
// that the firmware grants joins the player and leads to the ship selection
// ten frames later; with no join in the first 721 frames of waiting the screen
// fades and goes back to mode 3 in black; a firmware request leads to mode 2.
// The system port's hold toggle freezes the screen where the settings allow.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"

namespace p_stv {

// Runs as one long call that loops until the mode byte changes. The sub mode byte carries the
// progress: the first pass builds and fills the display, later passes wait, and each pass ends in
// the same tail. The mode timer runs while the leave countdown is zero; a join or the time-out
// arms that countdown, and its end picks the next mode from the players' bits in the ship word.
// The freeze byte holds the timer, the countdown, the camera and the pan.
Routine r_0600BB52{module, 0x0600BB52, f_0600BB52, 313};

namespace {
using namespace mode_calls;

constexpr u32 kMode = 7;
constexpr u32 kAttractMode = 3;
constexpr u32 kShipSelectionMode = 10;
constexpr u32 kStartScreenMode = 2;
constexpr i32 kWaitFrames = 720; // the time-out comes when the timer was above this
constexpr u32 kTimeOutCountdown = 30;
constexpr u32 kJoinCountdown = 10;
// Bits 0x10 and 0x20 belong to players 1 and 2, and a set bit means that the player has not
// joined. Contents sets both, and the end of the countdown tests whether both are still there.
constexpr u32 kMayJoin = 0x70;
constexpr u32 kNobodyJoined = 0x30;

constexpr u32 kPictureCamera = 0x0608DE90;
constexpr u32 kPictureCameraState = 0x0608DE96;
constexpr u32 kHoldToggle = 0x80; // in the system port's pressed byte
constexpr u32 kPictureItems = 0x06061678;
constexpr u32 kPictureCells = 0x25E5C000;
constexpr u32 kBlankCell = 0xCA00;
constexpr u32 kPeripheralResults = 0x0608DB2C, kPeripheralResults2 = 0x0608DB30;
constexpr u32 kRankingMusic = 0x806B;
constexpr u32 kBlackMask = 0xFF3F;
constexpr u32 kBlack = 0xFF01;

constexpr SH2Fn kColourOffsets = f_0605D668;

void leave(u32 mode) {
    st8(kModeByte, mode);
    st8(kSubModeByte, 0);
}

void cell_fill(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = kBlankCell;
    ctx.r[6] = 64;
    ctx.r[7] = 64;
    polled_call(ctx, tm, f_0601101E, ret);
}

void item_transfer(SH2Context& ctx, const Timing& tm, u32 item, u32 from, u32 to, u32 bytes, u32 ret) {
    ctx.r[4] = item;
    ctx.r[5] = from;
    ctx.r[6] = to;
    ctx.r[7] = bytes;
    polled_call(ctx, tm, f_06011482, ret);
}

void camera_step(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = kPictureCamera;
    polled_call(ctx, tm, f_0600B928, ret);
}

void set_up(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0600B08C, 0x0600BB8E);
    ctx.r[4] = kRankingMusic;
    polled_call(ctx, tm, f_06011A48, 0x0600BB96);
    fade(ctx, tm, kJoinCountdown, kOffsetsBlack, kOffsetsZero, 0x0600BBA6);
    // Phase 0 makes the pan routine in the tail clear its offset and speed, whatever an earlier
    // screen left in them.
    st8(menu::kPanPhase, 0);
    polled_call(ctx, tm, f_060050A0, 0x0600BBB0);
    st8(kSubModeByte, 1);
}

void contents(SH2Context& ctx, const Timing& tm) {
    // State 0 has to be in place before the camera step, which then loads the start point; an old
    // state would resume an earlier flight.
    st16(kPictureCameraState, 0);
    camera_step(ctx, tm, 0x0600BBC0);
    cell_fill(ctx, tm, ld32(menu::kTextPlane), 0x0600BBD0);
    cell_fill(ctx, tm, kPictureCells, 0x0600BBDE);
    const u32 item = lds16(kPictureItems + 2 * ld32(kLanguageWord));
    // The item's first 0x300 bytes go to 0x32000 here. The camera's state 4 later sends the same
    // bytes to 0x1E000, just below the part that the next transfer puts at 0x1E380.
    item_transfer(ctx, tm, item, 0, 0x32000, 0x300, 0x0600BBF2);
    item_transfer(ctx, tm, item, 0x380, 0x1E380, 0x1880, 0x0600BC02);
    polled_call(ctx, tm, f_0600B8B4, 0x0600BC08);
    st32(menu::kLeaveCountdown, 0);
    st32(kModeTimer, 0);
    st8(kFreezeByte, 0);
    st16(kShipWord, kMayJoin);
    st8(kSubModeByte, 2);
}

// The return addresses in rets stand in the order in which join makes its calls.
struct Player {
    u32 pressed, may_join, rets[5];
};
constexpr Player kPlayers[2] = {
    {kPlayer1Pressed, 0x10, {0x0600BCB0, 0x0600BCBA, 0x0600BCC6, 0x0600BCD0, 0x0600BCE0}},
    {kPlayer2Pressed, 0x20, {0x0600BCFC, 0x0600BD06, 0x0600BD12, 0x0600BD1C, 0x0600BD2C}},
};

void join(SH2Context& ctx, const Timing& tm, u32 p) {
    const Player& pl = kPlayers[p];
    if ((ld8(pl.pressed) & kStartButton) == 0 || (ld16(kShipWord) & pl.may_join) == 0) return;
    st8(kFirmwareStatusBuffer + p, 0);
    ctx.r[4] = kFirmwareStatusBuffer;
    service_call(ctx, tm, kInPlayService, pl.rets[0]);
    ctx.r[4] = p;
    // A zero answer is a refusal: no redraw, fade or countdown follows, and the next start press
    // asks again.
    if (service_call(ctx, tm, kStartVector, pl.rets[1]) == 0) return;
    st8(kCounterRedraw, 1);
    polled_call(ctx, tm, f_06012BF2, pl.rets[2]);
    ctx.r[4] = p;
    polled_call(ctx, tm, f_06012E2A, pl.rets[3]);
    // A countdown already running keeps its remaining frames. If a player joins when the
    // time-out's 30 is down to 12, the screen still leaves after 12 more, but now to the ship
    // selection.
    if (ld32(menu::kLeaveCountdown) == 0) {
        fade(ctx, tm, kJoinCountdown, kOffsetsZero, kOffsetsBlack, pl.rets[4]);
        st32(menu::kLeaveCountdown, kJoinCountdown);
    }
}

void waiting(SH2Context& ctx, const Timing& tm) {
    if (ld8(kFreezeByte) != 0) {
        // The press that ends the freeze must not reach the check at the foot of this function,
        // which would see the same press and freeze the screen again.
        if ((ld8(kSystemPressed) & kHoldToggle) != 0) st8(kFreezeByte, 0);
        return;
    }
    const i32 countdown = i32(ld32(menu::kLeaveCountdown));
    if (countdown != 0) {
        // An armed 10 becomes 9 on the next pass and 0 on the tenth. That pass skips the joins and
        // the camera, but the tail still runs before the loop sees the new mode.
        const i32 left = i32(u32(countdown) - 1);
        st32(menu::kLeaveCountdown, u32(left));
        if (left <= 0) {
            if ((ld16(kShipWord) & kNobodyJoined) == kNobodyJoined) {
                ctx.r[4] = 0;
                ctx.r[5] = kBlackMask;
                // As a signed 16-bit number 0xFF01 is -255, enough to take an 8-bit colour
                // component from its highest value to zero.
                ctx.r[6] = ctx.r[7] = kBlack;
                via5(ctx, tm, kColourOffsets, kBlack, 0x0600BC5A);
                st8(kModeByte, kAttractMode);
            } else {
                st8(kModeByte, kShipSelectionMode);
            }
            st8(kSubModeByte, 0);
            return;
        }
    } else {
        const i32 timer = i32(ld32(kModeTimer));
        st32(kModeTimer, u32(timer) + 1);
        // The value from before the increment is tested: passes that read 0 to 720 only count, and
        // the one that reads 721 arms the countdown. The joins below still run on that pass.
        if (timer > kWaitFrames) {
            st32(menu::kLeaveCountdown, kTimeOutCountdown);
            polled_call(ctx, tm, f_06011ACA, 0x0600BC86);
            fade(ctx, tm, 26, kOffsetsZero, kOffsetsBlack, 0x0600BC96);
        }
    }
    join(ctx, tm, 0);
    join(ctx, tm, 1);
    camera_step(ctx, tm, 0x0600BD38);
    if (ld8(kStartEventByte) != 0)
        leave(kStartScreenMode);
    else
        polled_call(ctx, tm, f_0601FCAA, 0x0600BD4A);
    if ((ld8(kSystemPressed) & kHoldToggle) != 0 && ld32(display_text::kFreezeSetting) != 0)
        st8(kFreezeByte, ld8(kFreezeByte) | 1);
}

void frame_tail(SH2Context& ctx, const Timing& tm) {
    // A freeze stops the pan, while the two frame counters below go on.
    if (ld8(kFreezeByte) == 0) polled_call(ctx, tm, f_0600AF9A, 0x0600BD74);
    polled_call(ctx, tm, f_0604B8B2, 0x0600BD7A);
    polled_call(ctx, tm, f_0605D9CA, 0x0600BD80);
    ctx.r[4] = kPeripheralResults;
    ctx.r[5] = kPeripheralResults2;
    polled_call(ctx, tm, f_0605DE0C, 0x0600BD8A);
    st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
    st32(kPlayFrameCounter, ld32(kPlayFrameCounter) + 1);
}
} // namespace

void f_0600BB52(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600BB52);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm);
            contents(ctx, tm);
            break;
        case 1:
            contents(ctx, tm);
            break;
        case 2:
            waiting(ctx, tm);
            break;
        default:
            break;
        }
        frame_tail(ctx, tm);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
