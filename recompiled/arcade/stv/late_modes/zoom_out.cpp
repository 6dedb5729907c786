// Sub-modes 22 to 25, the end of the sequence: NBG0 zoomed out about the
// screen centre from 64 times its size, blended away by colour calculation
// (default language), the picture held and faded to black, and the hand-over
// to the demo play with the first player's input from the recorded input.
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv::late {
namespace {

constexpr u32 kZoomAt = 0x0604F8DC;
constexpr u32 kBlendAt = 0x0604F9DE;
constexpr u32 kHoldAt = 0x0604FA8C;
constexpr u32 kRecordedInput = 2;

// The scroll value that keeps the plane point at half the screen size under
// the centre at coordinate increment step: half - half x step, in 16.16. The
// half size is also left in the frame's reserved long, which nothing reads.
u32 centred(SH2Context& ctx, const Timing& tm, u32 size, u32 step) {
    const u32 half = to_fixed(ctx, tm, size >> 1, kZoomAt);
    st32(ctx.r[15], half);
    push(ctx, half);
    ctx.r[4] = half;
    ctx.r[5] = step;
    polled_call(ctx, tm, f_06057B24, kZoomAt);
    const u32 scaled = ctx.r[0];
    ctx.r[15] += 4;
    return half - scaled;
}

} // namespace

Exit zoom_out(SH2Context& ctx, const Timing& tm) {
    // The step stays in r8 for the rest of the frame; nothing after it in the
    // frame calls through r8.
    const u32 step = 0x10000 - ((63 - ld32(kSequenceTimer)) << 10);
    ctx.r[8] = step;
    st32(kScrollBlock + 12, step);
    st32(kScrollBlock + 8, step);
    st32(kScrollBlock + 4, centred(ctx, tm, ld32(kScreenHeight), step));
    const u32 across = centred(ctx, tm, ld32(kScreenWidth), step);
    st32(kScrollBlock + 0, ld32(kLanguageWord) != 0 ? across : across + 0x100000);
    if (count_frame() < 64) return Exit::per_frame;
    if (ld32(kLanguageWord) == 0) {
        one_arg(ctx, tm, f_0605C164, 0x0606C924, kZoomAt);
        configure(ctx, tm, 4, 0x0606C944, kZoomAt);
        configure(ctx, tm, 8, 0x0606CA5C, kZoomAt);
        configure(ctx, tm, 32, 0x0606C10C, kZoomAt);
    }
    advance_sub_mode();
    return Exit::per_frame;
}

Exit blend_away(SH2Context& ctx, const Timing& tm) {
    if (timer() < i32(ctx.r[4])) {
        if (ld32(kLanguageWord) == 0) {
            ctx.r[4] = 4;
            ctx.r[5] = ld32(kSequenceTimer);
            polled_call(ctx, tm, f_06059F2E, kBlendAt);
        }
    } else {
        if (ld32(kLanguageWord) == 0) {
            st8(kRegisterChanges, ld8(kRegisterChanges) | 0x80);
            st16(kColourCalculationImage, ld16(kColourCalculationImage) & 0xFFFE);
            one_arg(ctx, tm, f_0605C164, 0x0606C934, kBlendAt);
            configure(ctx, tm, 4, 0x0606CA5C, kBlendAt);
            configure(ctx, tm, 8, 0x0606C10C, kBlendAt);
            configure(ctx, tm, 32, 0x0606C1F0, kBlendAt);
        }
        advance_sub_mode();
    }
    count_frame();
    return Exit::per_frame;
}

Exit picture_hold(SH2Context& ctx, const Timing& tm) {
    if (count_frame() < 300) return Exit::per_frame;
    fade(ctx, tm, 0, 30, kOffsetsZero, kOffsetsBlack, kHoldAt);
    st8(kSubModeByte, 25);
    st32(kSequenceTimer, 0);
    return Exit::per_frame;
}

Exit hand_over(SH2Context& ctx, const Timing&) {
    if (count_frame() < i32(ctx.r[6])) return Exit::per_frame;
    st8(kModeByte, kDemoPlayMode);
    st8(kInputSourceMode, kRecordedInput);
    st8(kSubModeByte, 0);
    return Exit::per_frame;
}

} // namespace p_stv::late
