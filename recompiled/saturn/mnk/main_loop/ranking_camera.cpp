// The camera of the ranking screen: a fixed script that flies it from a start
// point to point A, pauses, flies on to B, pauses, drifts toward smaller y,
// pauses, brings the heading rows into place and flies back to A; every call
// then shows the camera on NBG1, its x and y at the centre of the screen and
// its z as the zoom.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/ranking.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600BCDC{module, 0x0600BCDC, f_0600BCDC, 265};

namespace {
constexpr u32 kNbg1 = 8;
constexpr u32 kZoomDivisor = 0x01000000; // 256.0
constexpr u32 kDouble65536High = 0x40F00000;
constexpr u32 kMinusOne = 0xFFFF0000;
constexpr u32 kHeadingCell = 0xCA00;
constexpr u32 kHeadingCopyPlace = 0x1E000;
constexpr u32 kHeadingCopySize = 0x300;

void stop(SH2Context& ctx, const Timing& tm, u32 rec) {
    block(ctx, tm, 6);
    for (u32 k = 0; k < 3; k++)
        st32(rec + ranking_camera::kVx + 4 * k, 0);
}
void rest(SH2Context& ctx, const Timing& tm, u32 rec, u32 timer, u32 phase) {
    stop(ctx, tm, rec);
    block(ctx, tm, 4);
    st16(rec + ranking_camera::kTimer, timer);
    st16(rec + ranking_camera::kPhase, phase);
}
void half_distance(SH2Context& ctx, const Timing& tm, u32 rec, u32 point, u32 ret) {
    block(ctx, tm, 3);
    set_arguments(ctx, rec, point);
    polled_call(ctx, tm, f_06016BD4, ret);
}
// r0 = the remaining integer distance.
u32 fly(SH2Context& ctx, const Timing& tm, u32 rec, u32 point, u32 peak, u32 end, u32 ret) {
    block(ctx, tm, 5);
    set_arguments(ctx, rec, point, peak, end);
    polled_call(ctx, tm, f_06016C30, ret);
    return ctx.r[0];
}
// The timer's count-down; true in the call in which it reaches 0.
bool count_down(SH2Context& ctx, const Timing& tm, u32 rec) {
    block(ctx, tm, 4);
    const u32 left = (ld16(rec + ranking_camera::kTimer) - 1) & 0xFFFF;
    st16(rec + ranking_camera::kTimer, left);
    return left == 0;
}

// A whole number of screen pixels as a 16.16 value, the way the program
// forms it: through the double-precision run time, times 65536.0.
u32 whole_to_fixed(SH2Context& ctx, const Timing& tm, u32 whole, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    r[15] -= 8; // the product's place
    push(ctx, 0);
    push(ctx, kDouble65536High);
    r[15] -= 8; // the converted operand's place
    push(ctx, r[15]);
    r[0] = whole;
    polled_call(ctx, tm, f_0605740C, at);
    block(ctx, tm, 3);
    push(ctx, r[15] + 16);
    polled_call(ctx, tm, f_0605729C, at + 8);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06057118, at + 12);
    return r[0];
}

// The scroll value that puts the picture point at the centre of the screen.
u32 centred(SH2Context& ctx, const Timing& tm, u32 position, u32 size, u32 increment, u32 at) {
    const u32 half = whole_to_fixed(ctx, tm, ld32(size) >> 1, at);
    block(ctx, tm, 3);
    set_arguments(ctx, half, increment);
    polled_call(ctx, tm, f_0605B2CC, at + 16);
    block(ctx, tm, 3);
    return position - ctx.r[0];
}
} // namespace

void f_0600BCDC(SH2Context& ctx) {
    enter(ctx, r_0600BCDC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 14);
    for (u32 n = 14; n >= 11; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    const u32 rec = r[14];

    block(ctx, tm, 5);
    switch (i32(i16(ld16(rec + ranking_camera::kPhase)))) {
    case 0:
        block(ctx, tm, 12);
        for (u32 k = 0; k < 3; k++)
            st32(rec + ranking_camera::kX + 4 * k, ld32(kCameraStart + 4 * k));
        stop(ctx, tm, rec);
        half_distance(ctx, tm, rec, kCameraPointA, 0x0600BD1E);
        block(ctx, tm, 3);
        st16(rec + ranking_camera::kPhase, 1);
        [[fallthrough]];
    case 1:
        if (i32(fly(ctx, tm, rec, kCameraPointA, 0x00100000, 0x00008000, 0x0600BD34)) < 4)
            rest(ctx, tm, rec, 10, 2);
        break;
    case 2:
        block(ctx, tm, 3);
        if (ld16(rec + ranking_camera::kTimer) != 0) {
            if (count_down(ctx, tm, rec)) half_distance(ctx, tm, rec, kCameraPointB, 0x0600BD6A);
        } else if (i32(fly(ctx, tm, rec, kCameraPointB, 0x00080000, 0x00010000, 0x0600BD7A)) < 2) {
            rest(ctx, tm, rec, 60, 3);
        }
        break;
    case 3:
        block(ctx, tm, 3);
        if (ld16(rec + ranking_camera::kTimer) != 0) {
            if (count_down(ctx, tm, rec)) {
                block(ctx, tm, 2);
                st32(rec + ranking_camera::kVx + 4, kMinusOne);
            }
        } else {
            block(ctx, tm, 5);
            if (i32(ld32(rec + ranking_camera::kX + 4)) <= i32(ld32(kCameraYLimit))) rest(ctx, tm, rec, 60, 4);
        }
        break;
    case 4:
        if (count_down(ctx, tm, rec)) {
            block(ctx, tm, 5);
            set_arguments(ctx, ld32(kTextPlane), kHeadingCell, 44, 6);
            polled_call(ctx, tm, f_060114DA, 0x0600BDE4);
            block(ctx, tm, 8);
            set_arguments(ctx, ld16(kRankingItemTable + 2 * ld32(kTextLanguage)), 0, kHeadingCopyPlace,
                          kHeadingCopySize);
            polled_call(ctx, tm, f_06011A3E, 0x0600BDFA);
            half_distance(ctx, tm, rec, kCameraPointA, 0x0600BE02);
            block(ctx, tm, 3);
            st16(rec + ranking_camera::kPhase, 5);
        }
        break;
    case 5:
        fly(ctx, tm, rec, kCameraPointA, 0x000C0000, 0x00010000, 0x0600BE18);
        break;
    default:
        break;
    }

    // The motion step and the picture it shows.
    block(ctx, tm, 12);
    for (u32 k = 0; k < 3; k++)
        st32(rec + ranking_camera::kX + 4 * k, ld32(rec + ranking_camera::kX + 4 * k) + ld32(rec + ranking_camera::kVx + 4 * k));
    block(ctx, tm, 3);
    r[4] = kNbg1;
    polled_call(ctx, tm, f_0605CC18, 0x0600BE46);
    block(ctx, tm, 4);
    set_arguments(ctx, ld32(rec + ranking_camera::kX + 8), kZoomDivisor);
    polled_call(ctx, tm, f_0605B2E0, 0x0600BE52);
    block(ctx, tm, 6);
    r[13] = r[0] & 0xFFFFFF00;
    st32(kNbg1YIncrement, r[13]);
    st32(kZoomNbg1, r[13]);
    st32(r[15], centred(ctx, tm, ld32(rec + ranking_camera::kX), kScreenWidth, r[13], 0x0600BE70));
    st32(r[15] + 4, centred(ctx, tm, ld32(rec + ranking_camera::kX + 4), kScreenHeight, r[13], 0x0600BEA6));
    block(ctx, tm, 5);
    set_arguments(ctx, ld32(r[15]), ld32(r[15] + 4), 0);
    polled_call(ctx, tm, f_0605CC70, 0x0600BECE);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0605CC2C, 0x0600BED4);

    block(ctx, tm, 14);
    r[15] += 12;
    ctx.pr = pop(ctx);
    for (u32 n = 11; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
