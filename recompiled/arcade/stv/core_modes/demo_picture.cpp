// Mode 1, a still picture of the demonstration sequence: it fades in, a sound
// effect comes in the 30th frame, it holds, fades out and hands over to the
// start screen (mode 2). A start request, looked for in every frame but the
// one that starts the fade-out and the last, blacks the screen out at once
// and goes to mode 2 as well.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Runs a mode as a loop that makes one pass per frame for as long as the mode byte holds 1, with
// the sub-mode byte choosing the step: 0 builds the screen, 1 holds it, 3 fades it out. The steps
// share one timer, which counts up during the hold and is reloaded to count down during the
// fade-out. A step ends the mode by writing the mode byte, which the loop tests at its next pass.
// The separate line printer relies on the text plane pointer that the set-up also stores.
Routine r_060060BE{module, 0x060060BE, f_060060BE, 250};
Routine r_060065D0{module, 0x060065D0, f_060065D0, 18};

namespace {
using namespace mode_calls;
constexpr u32 kMode = 1;
constexpr u32 kPictureTimer = 0x0608DCDC;
constexpr u32 kScreenWidth = 0x0608DA88, kScreenHeight = 0x0608DA8C;
constexpr u32 kTextPlane = 0x0608DAA8;
constexpr u32 kDemoPlayBit = 0x0080;
constexpr u32 kDemoSoundOff = 0x0608DBF0;
constexpr u32 kBlack = 0xFFFFFF01; // -255
constexpr u32 kLine = 0x0605FF3E;

constexpr SH2Fn kColourOffsets = f_0605D668;
constexpr u32 kFrameChange = 0x06058600;

void black_out(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = 0;
    ctx.r[5] = 0xFF3F;
    // All three colour offsets are -255, enough to bring an 8-bit channel of any value down to 0.
    ctx.r[6] = ctx.r[7] = kBlack;
    via5(ctx, tm, kColourOffsets, kBlack, ret);
}

void set_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0600D78A, 0x060060F2);
    polled_call(ctx, tm, f_060592D4, 0x060060F8);
    r[4] = 0;
    r[5] = 0;
    r[6] = 1;
    polled_call(ctx, tm, f_06059D18, 0x06006102);
    st32(kScreenWidth, 352);
    st32(kScreenHeight, 224);
    r[4] = 1;
    polled_call(ctx, tm, f_060599FA, 0x06006112);
    // The screen goes black before the picture data and scroll screens are loaded, so the
    // half-built picture stays hidden until the fade that ends the set-up.
    black_out(ctx, tm, 0x06006122);
    r[4] = 0x0605FB04;
    polled_call(ctx, tm, f_0605B3AC, 0x0600612A);
    r[0] = 72;
    r[1] = 0x060D0A54;
    r[2] = 0x0605FABA;
    polled_call(ctx, tm, f_0605349C, 0x06006134);
    r[4] = 0x0605FAAA;
    polled_call(ctx, tm, f_0605C164, 0x0600613C);
    r[4] = 12;
    polled_call(ctx, tm, f_0600DB6A, 0x06006144);
    r[4] = 31;
    polled_call(ctx, tm, f_06011266, 0x0600614C);
    // Each row holds a screen, its scroll record and the return address of that call; the first
    // four screens share one record.
    const u32 screens[5][3] = {{4, 0x0606460C, 0x06006156},
                               {8, 0x0606460C, 0x0600615E},
                               {16, 0x0606460C, 0x06006166},
                               {1, 0x0606460C, 0x0600616E},
                               {32, 0x0605FB14, 0x06006178}};
    for (const auto& s : screens) {
        r[5] = s[1];
        r[4] = s[0];
        polled_call(ctx, tm, f_0605B820, s[2]);
    }
    st32(kTextPlane, kTextCellsAt);
    st16(kGameFlags, ld16(kGameFlags) | kDemoPlayBit);
    r[4] = 32;
    r[5] = 7;
    polled_call(ctx, tm, f_0605B17C, 0x0600618E);
    // 0x11D is 256 + 16 + 8 + 4 + 1 and leaves out 32, the screen just given priority 7. VDP2 does
    // not show a screen of priority 0.
    r[4] = 0x11D;
    r[5] = 0;
    polled_call(ctx, tm, f_0605B17C, 0x06006198);
    r[4] = 0x25E6FFFE;
    r[5] = 1;
    r[6] = 0x0605FAA8;
    polled_call(ctx, tm, f_0605D8BC, 0x060061A4);
    polled_call(ctx, tm, f_0601F334, 0x060061AA);
    // Any nonzero long counts as 1. The call is skipped when the bank byte already has the wanted
    // value, and its return address depends on which value is chosen.
    const u32 map = ld32(kDemoSoundOff) != 0 ? 1 : 0;
    if (ld8(display_text::kSoundBankByte) != map) {
        r[4] = map;
        polled_call(ctx, tm, f_0604B5CA, map ? 0x060061BE : 0x060061D2);
    }
    r[4] = 1;
    polled_call(ctx, tm, f_06058600, 0x060061DA);
    polled_call(ctx, tm, f_060050A0, 0x060061E0);
    // A text row takes 128 bytes, so 0x522 = 10 * 128 + 34 is row 10, column 17 at two bytes a
    // cell. The pointer must have been stored above.
    r[4] = ld32(kTextPlane) + 0x522;
    r[5] = 0x6A80;
    r[6] = 10;
    r[7] = 3;
    polled_call(ctx, tm, f_06010F9E, 0x060061F0);
    // The timer has to be 0 before this pass goes on into fade_in_and_hold, which counts it at
    // once.
    st32(kPictureTimer, 0);
    st8(kSubModeByte, 1);
    fade(ctx, tm, 30, kOffsetsBlack, kOffsetsZero, 0x06006204);
}

void leave(SH2Context& ctx, const Timing& tm, u32 ret) {
    black_out(ctx, tm, ret);
    st8(kModeByte, 2);
    // The sub-mode is cleared with the mode, so that mode 2 does not inherit a 1 or 3 from here.
    st8(kSubModeByte, 0);
}

void start_check(SH2Context& ctx, const Timing& tm, u32 ret, u32 leave_ret) {
    polled_call(ctx, tm, f_0600600C, ret);
    if (ctx.r[0] == 0) leave(ctx, tm, leave_ret);
}

void fade_in_and_hold(SH2Context& ctx, const Timing& tm) {
    const u32 old = ld32(kPictureTimer);
    st32(kPictureTimer, old + 1);
    // The test uses the value before the step: 0 to 120 hold the picture for 121 passes, and the
    // next pass starts the fade-out and skips the start check.
    if (i32(old) > 120) {
        fade(ctx, tm, 30, kOffsetsZero, kOffsetsBlack, 0x06006232);
        st32(kPictureTimer, 30);
        st8(kSubModeByte, 3);
        return;
    }
    // This compares the stepped value, so the sound comes in the 30th pass, the set-up pass being
    // the first.
    if (ld32(kPictureTimer) == 30) {
        ctx.r[4] = 0x8034;
        polled_call(ctx, tm, f_06011B44, 0x0600625A);
    }
    start_check(ctx, tm, 0x06006260, 0x06006278);
}

void fade_out(SH2Context& ctx, const Timing& tm) {
    const u32 old = ld32(kPictureTimer);
    st32(kPictureTimer, old - 1);
    // The compare is signed because the timer runs below zero. From 30 down to 0 there are 31
    // passes with a start check; the pass that finds -1 changes the mode.
    if (i32(old) < 0) {
        st8(kModeByte, 2);
        st8(kSubModeByte, 0);
        return;
    }
    start_check(ctx, tm, 0x060062A4, 0x060062BC);
}
} // namespace

void f_060060BE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060060BE);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            set_up(ctx, tm);
            // The set-up pass also runs the hold step, so it counts as a frame of the picture.
            fade_in_and_hold(ctx, tm);
            break;
        case 1:
            fade_in_and_hold(ctx, tm);
            break;
        case 3:
            fade_out(ctx, tm);
            break;
        default:
            break;
        }
        // A pass that has changed the mode still comes through here and is counted before the loop
        // ends.
        polled_call(ctx, tm, f_0605D9CA, 0x060062D0);
        st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_060065D0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060065D0);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    // 17 bytes are copied, but 20 are reserved to keep the stack pointer a multiple of four for
    // the pushes and pops. The space has to be given back before PR is popped.
    r[15] -= 20;
    const u32 buffer = r[15];
    r[0] = 17;
    r[1] = buffer;
    r[2] = kLine;
    polled_call(ctx, tm, f_0605349C, 0x060065E0);
    r[4] = ld32(kTextPlane) + 0x520;
    r[5] = buffer;
    polled_call(ctx, tm, f_06010F5C, 0x060065EA);
    r[15] += 20;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
