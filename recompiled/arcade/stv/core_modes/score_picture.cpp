// Mode 13, the score picture: a full-screen picture with the score row that
// stays up to 601 frames; a button or start press from the 61st frame on
// cuts it short after a 10-frame fade. Then mode 11 when a player is marked
// for the after-game ranking, else the start screen.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

// Runs as its own frame loop inside the handler, and returns to the main loop only when the mode
// byte is no longer 13. The sub-mode byte picks the step: 0 builds the screen and moves on to 1,
// which counts frames and watches for a press. leave() ends the loop by writing the next mode,
// chosen from the ranking marks that set_up preserves in the ship word.
Routine r_06006BFC{module, 0x06006BFC, f_06006BFC, 240};

namespace {
using namespace mode_calls;
constexpr u32 kMode = 13;
constexpr u32 kExitCountdown = 0x0608DCF8;
constexpr u32 kTextPlane = 0x0608DAA8;
constexpr u32 kPeripheralResults = 0x0608DB2C, kPeripheralResults2 = 0x0608DB30;
constexpr u32 kBlack = 0xFFFFFF01; // -255
// The two ship-word bits that f_0600577C clears with 0xFFF3 before it looks up the players'
// places.
constexpr u32 kRankingMarks = 0x000C;

constexpr SH2Fn kColourOffsets = f_0605D668;
constexpr SH2Fn kScreenConfig = f_0605B820;
constexpr SH2Fn kVdp1TvMode = f_060585FA;
constexpr SH2Fn kPriority = f_0605B17C;
constexpr SH2Fn kBackScreen = f_0605D8BC;
constexpr u32 kSpriteSetUp = 0x0605840C;
constexpr u32 kFrameChange = 0x06058600;
constexpr SH2Fn kPeripheralRead = f_0605DE0C;

// Loads r4 and r5 only, so a call that takes a third argument needs r6 set beforehand.
void call2(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 r4, u32 r5, u32 ret) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    via(ctx, tm, target, ret);
}

void set_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0600D78A, 0x06006C2A);
    polled_call(ctx, tm, f_06010BA4, 0x06006C30);
    // All colour offsets go to -255 first, so the screen is black while it is built; the fade at
    // the end of set_up brings it back to zero.
    r[4] = 0;
    r[5] = 0xFF3F;
    r[6] = r[7] = kBlack;
    via5(ctx, tm, kColourOffsets, kBlack, 0x06006C40);
    r[4] = 0x0605FCF4;
    polled_call(ctx, tm, f_0605B3AC, 0x06006C48);
    r[1] = 0x060D0A54;
    r[2] = 0x0605FCAA;
    r[0] = 72;
    polled_call(ctx, tm, f_0605349C, 0x06006C52);
    st32(0x060D0AD4, 0x25E6FFFC);
    st32(0x060D0AD8, 0x25E6FFFE);
    r[4] = 0x0605FC9A;
    polled_call(ctx, tm, f_0605C164, 0x06006C62);
    r[4] = 12;
    polled_call(ctx, tm, f_0600DB6A, 0x06006C6A);
    const u32 items[3][2] = {{31, 0x06006C72}, {72, 0x06006C7A}, {73, 0x06006C82}};
    for (const auto& item : items) {
        r[4] = item[0];
        polled_call(ctx, tm, f_06011266, item[1]);
    }
    call2(ctx, tm, kScreenConfig, 4, 0x060600B0, 0x06006C8C);
    call2(ctx, tm, kScreenConfig, 32, 0x0605FEA8, 0x06006C96);
    st32(kTextPlane, 0x25E72000);
    r[6] = 0;
    call2(ctx, tm, kVdp1TvMode, 0, 2, 0x06006CA6);
    call2(ctx, tm, kPriority, 4, 5, 0x06006CB0);
    call2(ctx, tm, kPriority, 32, 6, 0x06006CBA);
    r[6] = 0x0605FF3C;
    call2(ctx, tm, kBackScreen, 0x25E70000, 1, 0x06006CC6);
    polled_call(ctx, tm, f_0601F334, 0x06006CCC);
    r[4] = 0x0606EEB8;
    polled_call(ctx, tm, f_0605840C, 0x06006CD4);
    polled_call(ctx, tm, f_0601FDB8, 0x06006CDA);
    r[4] = 0;
    polled_call(ctx, tm, f_0601FD3E, 0x06006CE2);
    r[4] = 1;
    polled_call(ctx, tm, f_0601FD3E, 0x06006CEA);
    polled_call(ctx, tm, f_06005C50, 0x06006CF0);
    polled_call(ctx, tm, f_060155F4, 0x06006CF6);
    r[4] = 1;
    polled_call(ctx, tm, f_06058600, 0x06006CFE);
    // Drops every other bit of the ship word but keeps the ranking marks, which leave() tests
    // later.
    st16(kShipWord, (ld16(kShipWord) & kRankingMarks) | 0x0070);
    // Both counters must start at zero: an old countdown would make showing() leave early.
    st32(kModeTimer, 0);
    st32(kExitCountdown, 0);
    st8(kSubModeByte, 1);
    call2(ctx, tm, kPriority, 0x0F00, 0, 0x06006D1C);
    fade(ctx, tm, 10, kOffsetsBlack, kOffsetsZero, 0x06006D30);
}

// The sub-mode goes back to 0 so that the next mode's handler does not inherit this one's step.
void leave() {
    st8(kModeByte, (ld16(kShipWord) & kRankingMarks) != 0 ? 11 : 2);
    st8(kSubModeByte, 0);
}

void showing(SH2Context& ctx, const Timing& tm) {
    const u32 timer = ld32(kModeTimer) + 1;
    st32(kModeTimer, timer);
    // The timer is raised before the test, so presses count from 61 on. A press during the
    // countdown starts the fade and the countdown again.
    if (i32(timer) > 60) {
        if ((ld8(kPlayer1Pressed) & 0x0F) != 0 || (ld8(kPlayer2Pressed) & 0x0F) != 0) {
            fade(ctx, tm, 10, kOffsetsZero, kOffsetsBlack, 0x06006D6A);
            st32(kExitCountdown, 10);
        }
    }
    // Read after the press test, so a countdown set in this call already drops from 10 to 9 here;
    // leave() then runs on the tenth call, counting this one.
    const u32 countdown = ld32(kExitCountdown);
    if (countdown == 0) {
        // Without a press the timer reaches 601, and the fade and the mode change happen in the
        // same call, with no countdown.
        if (i32(ld32(kModeTimer)) > 600) {
            fade(ctx, tm, 10, kOffsetsZero, kOffsetsBlack, 0x06006D9A);
            leave();
        }
        return;
    }
    st32(kExitCountdown, countdown - 1);
    if (i32(countdown - 1) > 0) return;
    leave();
}
} // namespace

void f_06006BFC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06006BFC);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    // The mode byte is read again on each pass, so the pass that calls leave() still finishes its
    // frame work and frame count before the loop ends.
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm);
            break;
        case 1:
            showing(ctx, tm);
            break;
        // Other sub-mode values draw nothing new, but the frame work below goes on.
        default:
            break;
        }
        polled_call(ctx, tm, f_0605D9CA, 0x06006DD4);
        call2(ctx, tm, kPeripheralRead, kPeripheralResults, kPeripheralResults2, 0x06006DDE);
        st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_stv
