// The ranking screen of mode 9: the ten entries of a ranking table on a VDP2
// map, the camera flying over it, NBG0 drifting up and down and a blinking
// caption. It closes after its time-out into mode 3, or on Start into mode 2,
// each time behind a fade and a countdown.
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/main_loop/ranking.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_060114DA(SH2Context& ctx); // rectangle fill, 64-cell rows
void f_06011A3E(SH2Context& ctx); // byte range of a raw item
void f_06012004(SH2Context& ctx);
void f_06012072(SH2Context& ctx);
void f_06022C34(SH2Context& ctx); // blinking caption, one frame in 16
void f_0604F6DE(SH2Context& ctx); // per-frame sound hook

// Declared here: their subsystem's header brings memory names that clash with
// this file's.
void f_06060CB8(SH2Context& ctx);
void f_06060E0C(SH2Context& ctx);

Routine r_0600BF06{module, 0x0600BF06, f_0600BF06, 330};

namespace {
constexpr u32 kStart = 0x0800;
constexpr u32 kAllButBackScreen = 0xFF3F;
constexpr u32 kBlack = 0xFFFFFF01; // -255
constexpr u32 kCameraPhase = kRankingCamera + ranking_camera::kPhase;
constexpr u32 kCell = 0xCA00;
constexpr u32 kSecondMap = 0x25E5C000;

// A fade of colour offset A between two triples over the given steps.
void fade(SH2Context& ctx, const Timing& tm, u32 steps, u32 from, u32 to, u32 ret) {
    block(ctx, tm, 8);
    set_arguments(ctx, 0, 1, steps, from);
    sub_call5(ctx, tm, f_06060CB8, ret, to);
}
template <typename... Args>
void call_with(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 ret, u32 r4, Args... more) {
    block(ctx, tm, 6);
    set_arguments(ctx, r4, more...);
    polled_call(ctx, tm, target, ret);
}
void call_plain(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 ret) {
    block(ctx, tm, 3);
    polled_call(ctx, tm, target, ret);
}
void camera_step(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = kRankingCamera;
    polled_call(ctx, tm, f_0600BCDC, ret);
}

void set_up(SH2Context& ctx, const Timing& tm) {
    call_plain(ctx, tm, f_0600B2CC, 0x0600BF9C);
    call_with(ctx, tm, f_06012004, 0x0600BFA6, kRankingMusic);
    fade(ctx, tm, 10, kColourOffsetDark, kNormalColour, 0x0600BFBA);
    block(ctx, tm, 4);
    st8(kSlidePhase, 0);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0600637A, 0x0600BFC8);
    block(ctx, tm, 3);
    st8(ctx.r[9], 1);
}

void start_display(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 4);
    st16(kCameraPhase, 0);
    camera_step(ctx, tm, 0x0600BFDA);
    call_with(ctx, tm, f_060114DA, 0x0600BFEA, ld32(kTextPlane), kCell, 64, 64);
    call_with(ctx, tm, f_060114DA, 0x0600BFF8, kSecondMap, kCell, 64, 64);
    // The item is read once and kept across both transfers.
    block(ctx, tm, 6);
    ctx.r[14] = ld16(kRankingItemTable + 2 * ld32(kTextLanguage));
    call_with(ctx, tm, f_06011A3E, 0x0600C012, ctx.r[14], 0, 0x32000, 0x300);
    call_with(ctx, tm, f_06011A3E, 0x0600C02C, ctx.r[14], 0x380, 0x1E380, 0x1880);
    call_plain(ctx, tm, f_0600BC36, 0x0600C032);
    block(ctx, tm, 12);
    st32(ctx.r[10], 0);
    st32(kScreenTimer, 0);
    st8(kPausePlayer, 0);
    st16(kShipWord, kRankingShip);
    st8(ctx.r[9], 2);
}

void running(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    const u32 countdown = ld32(r[10]);
    if (countdown == 0) {
        block(ctx, tm, 6);
        const u32 old = ld32(kScreenTimer);
        st32(kScreenTimer, old + 1);
        if (i32(old) > i32(kRankingTimeOut)) {
            block(ctx, tm, 6);
            st32(r[10], 30);
            st8(r[13], 3);
            call_plain(ctx, tm, f_06012072, 0x0600C07A);
            fade(ctx, tm, 26, kNormalColour, kColourOffsetDark, 0x0600C08E);
        }
    } else {
        block(ctx, tm, 5);
        const u32 left = countdown - 1;
        st32(r[10], left);
        if (i32(left) <= 0) {
            // The last pass of the close: the window, then the next mode, with
            // neither camera nor caption.
            block(ctx, tm, 8);
            set_arguments(ctx, 0, kAllButBackScreen, kBlack, kBlack);
            sub_call5(ctx, tm, f_06060E0C, 0x0600C0B6, kBlack);
            block(ctx, tm, 5);
            st8(r[8], ld8(r[13]));
            st8(r[9], 0);
            return;
        }
    }

    // Start, unless the screen is already closing.
    block(ctx, tm, 6);
    bool start = (ld16(kPadState + pad_word::kPressed) & kStart) != 0;
    if (!start) {
        block(ctx, tm, 4);
        start = (ld16(kPadState + kPadStateSize + pad_word::kPressed) & kStart) != 0;
    }
    if (start) {
        block(ctx, tm, 3);
        if (ld32(r[10]) == 0) {
            fade(ctx, tm, 10, kNormalColour, kColourOffsetDark, 0x0600C0F2);
            block(ctx, tm, 5);
            st8(r[13], 2);
            st32(r[10], 10);
        }
    }

    camera_step(ctx, tm, 0x0600C10A);
    block(ctx, tm, 4);
    if (ld8(kDemoEndRequest) != 0) {
        block(ctx, tm, 5);
        st8(r[8], 2);
        st8(r[9], 0);
    } else {
        call_plain(ctx, tm, f_06022C34, 0x0600C12A);
    }
}

void per_pass_service(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 4);
    if (ld8(kPausePlayer) == 0) call_plain(ctx, tm, f_0600B1D6, 0x0600C13C);
    call_plain(ctx, tm, f_0604F6DE, 0x0600C144);
    screen_frame_end(ctx, tm, 0x0600C14C);
    block(ctx, tm, 4);
    st32(kSecondPassCounter, ld32(kSecondPassCounter) + 1);
}
} // namespace

void f_0600BF06(SH2Context& ctx) {
    enter(ctx, r_0600BF06);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 30);
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    r[8] = kModeByte;
    r[9] = kSubModeByte;
    r[10] = kRankingCountdown;
    r[13] = kRankingNextMode;

    // The first branch goes forward to the loop test, over the camera's constants.
    block(ctx, tm, 4);
    while (ld8(r[8]) == 9) {
        block(ctx, tm, 6);
        switch (ld8(r[9])) {
        case 0:
            set_up(ctx, tm);
            [[fallthrough]];
        case 1:
            start_display(ctx, tm);
            break;
        case 2:
            running(ctx, tm);
            break;
        default:
            break;
        }
        per_pass_service(ctx, tm);
        block(ctx, tm, 4);
        if (ld8(r[8]) == 9) branch_poll(ctx, tm);
    }

    block(ctx, tm, 30);
    ctx.pr = pop(ctx);
    for (u32 n = 8; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
