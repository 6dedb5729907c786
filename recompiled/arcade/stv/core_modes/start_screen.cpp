// Mode 2, the start screen: a still picture with text rows and blinking
// prompts, faded in from black. A start the firmware grants joins the
// player; ten frames after the first join the ship selection follows. With
// no join by the 602nd frame the demonstration play follows, and a hidden
// pad combination opens the option screen. A confirmed entry code gives
// every player who joins afterwards an option bit.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_stv {

// Runs one pass per frame for as long as the mode byte stays 2. The sub-mode byte picks the work:
// 0 builds the screen once and moves on to 1, which handles the entry code, the hidden
// combination, the countdown or idle timer, the joins and the drawing, in that order. The timer,
// the countdown and the accepted code live in emulated memory and are reset by the set-up. Leaving
// means writing another mode with sub-mode 0; the current pass still finishes its common tail
// before the loop sees the change.
Routine r_06006614{module, 0x06006614, f_06006614, 480};

namespace {
using namespace mode_calls;
constexpr u32 kMode = 2;
constexpr u32 kShipSelectionMode = 10;
constexpr u32 kDemoPlayMode = 12;
constexpr u32 kOptionMode = 8;
constexpr i32 kCountdownFrames = 10;
// The timer is compared before its increment and must exceed this value: it reads 0 in the first
// frame and 601 in the 602nd, which is the one that leaves.
constexpr i32 kTimeOutPasses = 600;

constexpr u32 kPeripheralResults = 0x0608DB2C, kPeripheralResults2 = 0x0608DB30;
constexpr u32 kTextPlane = 0x0608DAA8;
constexpr u32 kScreenWidth = 0x0608DA88, kScreenHeight = 0x0608DA8C;
constexpr u32 kExtendSetting = 0x0608DBE0;
constexpr u32 kRecordedInput = 2;
constexpr u32 kDisplayListCount = 0x0608DF0E;
constexpr u32 kButtons = 0x07;

// The hidden combination: player 1 presses buttons 1 and 3 while holding
// left and up, player 2 holds down and button 2.
constexpr u32 kComboPressed = 0x05, kComboHeld1 = 0xA5, kComboHeld2 = 0x12;

// Zero means that nobody has joined yet. The first join stores 10, and from then on the idle timer
// stands still.
constexpr u32 kStartCountdown = 0x0608DCE4;
constexpr u32 kEntryCodeAccepted = 0x0608DCE8;
constexpr u32 kEntryCodeResult = 0x0608DCEC;
constexpr u32 kEntryCodeBlocked = 0x0608DCF0;
// Two halfwords, x then y. Both coordinate calls in draw_frame use them, so they are refilled
// between the calls.
constexpr u32 kVdp1Point = 0x0608DCF4;

constexpr u32 kDisplayOff = 0x060110EC, kDisplayOn = 0x060110CE;
constexpr SH2Fn kColourOffsets = f_0605D668;
constexpr SH2Fn kScreenConfig = f_0605B820;
constexpr SH2Fn kVdp1TvMode = f_060585FA;
constexpr SH2Fn kPriority = f_0605B17C;
constexpr SH2Fn kBackScreen = f_0605D8BC;
constexpr SH2Fn kPrintString = f_06010F5C;
constexpr SH2Fn kCellBlock = f_06010F9E;
constexpr u32 kSpriteSetUp = 0x0605840C;
constexpr u32 kFrameChange = 0x06058600;
constexpr SH2Fn kFade = f_0605D514;
constexpr SH2Fn kSystemClipping = f_06058AF4;
constexpr SH2Fn kLocalCoordinates = f_06058AB8;
constexpr SH2Fn kPeripheralRead = f_0605DE0C;

// Leaves r6 and r7 alone, so a caller whose target takes a third or fourth argument loads them
// beforehand.
void via2(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 r4, u32 r5, u32 ret) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    via(ctx, tm, target, ret);
}
// Passes the same value, -255, in r6, in r7 and as the fifth argument. That offset takes even a
// full 8-bit colour component of 255 down to 0.
void black(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = 0;
    ctx.r[5] = 0xFF3F;
    ctx.r[6] = ctx.r[7] = 0xFFFFFF01;
    via5(ctx, tm, kColourOffsets, 0xFFFFFF01, ret);
}
void fade(SH2Context& ctx, const Timing& tm, u32 from, u32 to, u32 ret) {
    ctx.r[4] = 0;
    ctx.r[5] = 1;
    ctx.r[6] = 10;
    ctx.r[7] = from;
    via5(ctx, tm, kFade, to, ret);
}

// Needs kTextPlane to be set already, since each cell address is an offset from it. Cells are 16
// bits wide and rows 0x80 bytes apart, so 0x0A8E is row 21, column 7, and 0x0B0E lies directly
// below it.
void text_rows(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0601F334, 0x06006704);
    const u32 plane = ld32(kTextPlane);
    // Each setting owns a pair of string pointers, 8 bytes in all: setting 2 reads its two lines
    // from 0x0606ED58 and 0x0606ED5C.
    const u32 lines = 0x0606ED48 + 8 * ld32(kExtendSetting);
    via2(ctx, tm, kPrintString, plane + 0x0A8E, ld32(lines), 0x06006714);
    via2(ctx, tm, kPrintString, plane + 0x0B0E, ld32(lines + 4), 0x06006722);
    st16(plane + 0x0C06, 0xCB6C);
    st16(plane + 0x0C14, 0xCB6C);
    via2(ctx, tm, kPrintString, plane + 0x0C2C, 0x0605FC8A, 0x0600673A);
    via2(ctx, tm, kPrintString, plane + 0x0CAC, 0x0605FC93, 0x06006746);
    ctx.r[6] = 10;
    ctx.r[7] = 3;
    via2(ctx, tm, kCellBlock, plane + 0x0B96, 0x6A80, 0x06006756);
    ctx.r[6] = 5;
    ctx.r[7] = 3;
    via2(ctx, tm, kCellBlock, plane + 0x0B88, 0x6A9E, 0x06006766);
}

// Blacks the picture out before loading anything and starts the fade-in only after the screens,
// the text and the objects are in place, so the half-built screen stays hidden.
void set_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0600D78A, 0x06006644);
    polled_call(ctx, tm, f_06010BA4, 0x0600664A);
    polled_call(ctx, tm, f_060110EC, 0x06006650);
    black(ctx, tm, 0x06006660);
    r[4] = 0x0605FCF4;
    polled_call(ctx, tm, f_0605B3AC, 0x06006668);
    r[1] = 0x060D0A54;
    r[2] = 0x0605FCAA;
    r[0] = 72;
    polled_call(ctx, tm, f_0605349C, 0x06006674);
    st32(0x060D0AD4, 0x25E6FFFC);
    r[4] = 0x0605FC9A;
    polled_call(ctx, tm, f_0605C164, 0x06006682);
    r[4] = 12;
    polled_call(ctx, tm, f_0600DB6A, 0x0600668A);
    r[4] = 31;
    polled_call(ctx, tm, f_06011266, 0x06006692);
    // The language picks one signed halfword from each of two tables. They start 4 bytes apart, so
    // only the values 0 and 1 stay inside the first table; language 1 reads 0x0605FF36 and
    // 0x0605FF3A.
    const u32 language = 2 * ld32(kLanguageWord);
    r[4] = lds16(0x0605FF34 + language);
    polled_call(ctx, tm, f_06011266, 0x0600669E);
    r[4] = lds16(0x0605FF38 + language);
    polled_call(ctx, tm, f_06011266, 0x060066AA);
    const u32 screens[4][3] = {{4, 0x0605FD04, 0x060066B4},
                               {8, 0x0605FD90, 0x060066BE},
                               {16, 0x0605FE1C, 0x060066C8},
                               {32, 0x0605FEA8, 0x060066D2}};
    for (const auto& s : screens)
        via2(ctx, tm, kScreenConfig, s[0], s[1], s[2]);
    // Must come before text_rows, which reads the plane address back from memory.
    st32(kTextPlane, kTextCellsAt);
    r[6] = 0;
    via2(ctx, tm, kVdp1TvMode, 0, 2, 0x060066E0);
    via2(ctx, tm, kPriority, 4, 5, 0x060066EA);
    via2(ctx, tm, kPriority, 32, 6, 0x060066F4);
    r[6] = 0x0605FF3C;
    via2(ctx, tm, kBackScreen, 0x25E70000, 1, 0x060066FE);
    text_rows(ctx, tm);
    r[4] = 0x0606EEB8;
    polled_call(ctx, tm, f_0605840C, 0x0600676E);
    polled_call(ctx, tm, f_0601F498, 0x06006774);
    polled_call(ctx, tm, f_0601FDB8, 0x0600677A);
    polled_call(ctx, tm, f_06011ACA, 0x06006780);
    polled_call(ctx, tm, f_06005C50, 0x06006786);
    polled_call(ctx, tm, f_060155F4, 0x0600678C);
    r[4] = 1;
    polled_call(ctx, tm, f_06058600, 0x06006794);
    // Includes 0x10 and 0x20, the two bits that start() tests, so both players may join at first.
    st16(kShipWord, 0x0070);
    polled_call(ctx, tm, f_060050A0, 0x0600679E);
    st32(kModeTimer, 0);
    fade(ctx, tm, kOffsetsBlack, kOffsetsZero, 0x060067B2);
    st32(kStartCountdown, 0);
    polled_call(ctx, tm, f_060110CE, 0x060067BC);
    polled_call(ctx, tm, f_0601ED74, 0x060067C2);
    st32(kEntryCodeAccepted, 0);
    st8(kSubModeByte, 1);
}

// Runs the entry-code routine once per frame and keeps its result. A negative result, or a zero
// kSecondLoopEnable, ends the step before the credit check.
void entry_code(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0601EE08, 0x060067D0);
    const u32 result = ctx.r[0];
    st32(kEntryCodeResult, result);
    if (ld32(display_text::kSecondLoopEnable) == 0 || i32(result) < 0) return;
    st32(kEntryCodeBlocked, 0xFFFFFFFF);
    // With coin-mode bit 2 set, the result selects a start byte at a stride of 4, so result 1
    // reads the byte 4 past player 1's. With the bit clear, player 1's byte serves every result.
    const u32 block = (ld8(kCreditRecord + credit::kCoinMode) & 0x04) != 0 ? 4 * result : 0;
    if (ld8(kCreditRecord + credit::kPlayer1Start + block) == credit::kMayStart) st32(kEntryCodeBlocked, 0);
    // The accepted flag makes this happen once per visit to the screen: a code confirmed again
    // later neither repeats the 0x8019 call nor changes the flag.
    if (ld32(kEntryCodeAccepted) == 0 && ld32(kEntryCodeBlocked) == 0) {
        ctx.r[4] = 0x8019;
        polled_call(ctx, tm, f_0604C320, 0x06006810);
        st32(kEntryCodeAccepted, 0xFFFFFFFF);
    }
}

// The three bytes are compared whole, not masked, so one additional button or direction on either
// pad defeats the combination. It also needs a non-zero kTestSetting.
bool hidden_combination() {
    const u32 pressed = ld8(kPlayer1Pressed);
    if ((pressed & kButtons) == 0) return false;
    return pressed == kComboPressed && ld8(kPadHeld) == kComboHeld1 && ld8(kPlayer2Held) == kComboHeld2 &&
           ld32(kTestSetting) != 0;
}

// What differs between the players, so that start() can serve both. The return addresses of player
// 2 lie 0x60 above those of player 1.
struct Player {
    u32 pressed, may_join, option_bit, rets[6];
};
constexpr Player kPlayers[2] = {
    {kPlayer1Pressed, 0x10, 0x40, {0x0600688A, 0x06006894, 0x060068AE, 0x060068B4, 0x060068BC, 0x060068D2}},
    {kPlayer2Pressed, 0x20, 0x80, {0x060068EA, 0x060068F4, 0x0600690E, 0x06006914, 0x0600691C, 0x06006932}},
};

// Joins player p if the button is newly pressed, the ship word permits it and the firmware grants
// the start. The status byte is cleared and its address handed to the in-play service before the
// start is requested.
void start(SH2Context& ctx, const Timing& tm, u32 p) {
    const Player& pl = kPlayers[p];
    if ((ld8(pl.pressed) & kStartButton) == 0 || (ld16(kShipWord) & pl.may_join) == 0) return;
    st8(kFirmwareStatusBuffer + p, 0);
    ctx.r[4] = kFirmwareStatusBuffer + p;
    service_call(ctx, tm, kInPlayService, pl.rets[0]);
    ctx.r[4] = p;
    // A zero answer is a refusal: the function returns before any option bit, fade or countdown is
    // touched, and the player can press again.
    if (service_call(ctx, tm, kStartVector, pl.rets[1]) == 0) return;
    st8(kCounterRedraw, 1);
    // The bit is added only at the moment of joining, so a player who joined before the code was
    // accepted does not receive it.
    if (ld32(kEntryCodeAccepted) != 0) st16(kPlayOptionFlags, ld16(kPlayOptionFlags) | pl.option_bit);
    polled_call(ctx, tm, f_06012BF2, pl.rets[2]);
    ctx.r[4] = p;
    polled_call(ctx, tm, f_06012E2A, pl.rets[3]);
    // Only the first join starts the fade-out and the countdown. A second player can still join
    // while it runs, without lengthening it.
    if (ld32(kStartCountdown) == 0) {
        fade(ctx, tm, kOffsetsZero, kOffsetsBlack, pl.rets[4]);
        st32(kStartCountdown, kCountdownFrames);
    }
}

void draw_frame(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_0600DB78, 0x06006940);
    st16(kDisplayListCount, 0);
    ctx.r[4] = 1;
    polled_call(ctx, tm, f_060588AC, 0x0600694C);
    // The sizes are 32-bit big-endian words, so the halfword at +2 is the low half. The clipping
    // corner is the last visible pixel: a width of 320 gives 319.
    st16(kVdp1Point, ld16(kScreenWidth + 2) - 1);
    st16(kVdp1Point + 2, ld16(kScreenHeight + 2) - 1);
    via2(ctx, tm, kSystemClipping, 0, kVdp1Point, 0x06006966);
    // Half the size puts the local origin at the centre of the screen, 160 for a width of 320.
    st16(kVdp1Point, ld32(kScreenWidth) >> 1);
    st16(kVdp1Point + 2, ld32(kScreenHeight) >> 1);
    via2(ctx, tm, kLocalCoordinates, 0, kVdp1Point, 0x0600697E);
    polled_call(ctx, tm, f_0601FCAA, 0x06006984);
    polled_call(ctx, tm, f_06005FC8, 0x0600698A);
    polled_call(ctx, tm, f_06010460, 0x06006990);
    polled_call(ctx, tm, f_06058954, 0x06006996);
}

// Sub-mode 0 goes with the new mode because this screen's own value, 1, would otherwise carry over
// to it.
void leave(u32 mode) {
    st8(kModeByte, mode);
    st8(kSubModeByte, 0);
}

void per_frame(SH2Context& ctx, const Timing& tm) {
    entry_code(ctx, tm);
    if (hidden_combination()) {
        leave(kOptionMode);
        return;
    }
    const i32 countdown = i32(ld32(kStartCountdown));
    if (countdown != 0) {
        st32(kStartCountdown, u32(countdown) - 1);
        // A join in frame N stores 10 after this test has run, so frames N+1 to N+10 count from 9
        // down to 0 and the last of them leaves.
        if (i32(u32(countdown) - 1) <= 0) {
            leave(kShipSelectionMode);
            return;
        }
    } else {
        const i32 timer = i32(ld32(kModeTimer));
        st32(kModeTimer, u32(timer) + 1);
        if (timer > kTimeOutPasses) {
            // No join means no fade-out has run, so the picture is blacked out at once before the
            // mode changes.
            black(ctx, tm, 0x06006872);
            st8(kModeByte, kDemoPlayMode);
            st8(kInputSourceMode, kRecordedInput);
            st8(kSubModeByte, 0);
            return;
        }
    }
    // Runs after the countdown step, so a first join is drawn normally in its own frame and
    // counted from the next.
    start(ctx, tm, 0);
    start(ctx, tm, 1);
    draw_frame(ctx, tm);
}
} // namespace

// A sub-mode other than 0 or 1 does no work of its own but still runs the common tail, so both
// frame counters advance in each pass, the set-up pass included.
void f_06006614(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06006614);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm);
            break;
        case 1:
            per_frame(ctx, tm);
            break;
        default:
            break;
        }
        polled_call(ctx, tm, f_0605D9CA, 0x060069A4);
        via2(ctx, tm, kPeripheralRead, kPeripheralResults, kPeripheralResults2, 0x060069AE);
        st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
        st32(kPlayFrameCounter, ld32(kPlayFrameCounter) + 1);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
