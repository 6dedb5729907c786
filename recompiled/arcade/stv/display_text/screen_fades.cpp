// The picture darkened at a stage start with NBG3 kept bright, the fade back
// in, and the end of a fast-forward window with its fade to the plain colour.
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_06012EDC{module, 0x06012EDC, f_06012EDC, 22};
Routine r_06012F08{module, 0x06012F08, f_06012F08, 46};
Routine r_06012F64{module, 0x06012F64, f_06012F64, 42};

namespace {
using namespace display_text;

constexpr u32 kInGameMode = 6;
constexpr u32 kFadeInFrames = 60;
constexpr u32 kFastForwardEndFrames = 30;

// Offset A darkest on mask, offset B plain on NBG3; both blue words released.
void darken(SH2Context& ctx, const Timing& tm, u32 mask, u32 at) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kDarkest;
    colour_offset(ctx, tm, 0, mask, r[14], r[14], r[14], at);
    colour_offset(ctx, tm, 1, screens::kNbg3, 0, 0, 0, at + 0x0C);
    r[15] += 8;
}
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06012EDC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06012EDC);
    darken(ctx, tm, screens::kPlay | screens::kBack, 0x06012EEE);
    restore(ctx);
}

void f_06012F08(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06012F08);
    darken(ctx, tm, screens::kPlay, 0x06012F1A);
    const u32 target = ld8(kModeByte) == kInGameMode ? kTintColour : kOffsetsZero;
    mode_calls::fade(ctx, tm, kFadeInFrames, kOffsetsBlack, target, 0x06012F4C);
    restore(ctx);
}

void f_06012F64(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06012F64);
    push(ctx, ctx.pr);
    if (ld8(kModeByte) == kInGameMode)
        mode_calls::fade(ctx, tm, kFastForwardEndFrames, kTintColour, kOffsetsZero, 0x06012F82);
    st16(kGameFlags, ld16(kGameFlags) & ~(play_flag::kFastForward | play_flag::kFastLatched));
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
