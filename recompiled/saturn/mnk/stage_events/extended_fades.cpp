// Extended commands that fade NBG3: through its colour-calculation ratio, or
// through colour offset A. Each only sets up the register image and starts a
// fade of the VDP2 library, which ignores the request while another fade runs;
// the immediate changes happen all the same.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/stage_events/extended_commands.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk::extended_commands {

namespace {
constexpr u32 kNbg3 = 32;
constexpr u32 kOtherScreens = 0x11F;

// A library call with a fifth argument pushed below the frame.
void call_with_fifth(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 fifth, u32 ret) {
    push(ctx, fifth);
    polled_call(ctx, tm, target, ret);
    ctx.r[15] += 4;
}
void colour_calc(SH2Context& ctx, const Timing& tm, u32 ratio, u32 ret) {
    ctx.r[4] = kNbg3;
    ctx.r[5] = ratio;
    polled_call(ctx, tm, f_0605D6D2, ret); // the routine the interpreter keeps in r9
}
void ratio_fade(SH2Context& ctx, const Timing& tm, u32 frames, u32 from, u32 to, u32 ret) {
    ctx.r[4] = kNbg3;
    ctx.r[5] = 1;
    ctx.r[6] = frames;
    ctx.r[7] = from;
    call_with_fifth(ctx, tm, f_0605EAB0, to, ret);
}
// The offset off on the other screens, set A on NBG3 at r12 on each channel,
// then the fade between the two triples; both fifth arguments go together.
void offset_fade(SH2Context& ctx, const Timing& tm, u32 from, u32 to, u32 at) {
    u32* r = ctx.r;
    r[4] = kOtherScreens;
    polled_call(ctx, tm, f_0604E0F4, at);
    r[4] = 0;
    r[5] = kNbg3;
    r[6] = r[12];
    r[7] = r[12];
    push(ctx, r[12]);
    polled_call(ctx, tm, f_06060E0C, at == 0x0603831C ? 0x0603832C : 0x06038358);
    r[4] = 0;
    r[5] = 1;
    r[6] = lds16(r[14] + 2);
    r[7] = from;
    push(ctx, to);
    polled_call(ctx, tm, f_06060CB8, at == 0x0603831C ? 0x0603833E : 0x0603836A);
    r[15] += 8;
}
} // namespace

Result ratio_fade_out(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x060382B6, 0x060382DC);
    ctx.r[14] = ctx.r[5];
    colour_calc(ctx, tm, 31, 0x060382BE);
    const u32 frames = lds16(ctx.r[14] + 2);
    ratio_fade(ctx, tm, frames, 31, ctx.r[12], 0x060382CE);
    st16(ctx.r[13] + event_slot::kColourTimer, frames + 1);
    return consume(ctx, ctx.r[14], 4);
}

Result ratio_fade_in(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x060382DC, 0x060382FA);
    ctx.r[14] = ctx.r[5];
    colour_calc(ctx, tm, 0, 0x060382E4);
    ratio_fade(ctx, tm, lds16(ctx.r[14] + 2), 0, 31, 0x060382F6);
    return consume(ctx, ctx.r[14], 4);
}

Result offset_fade_from_dark(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x060382FA, 0x06038342);
    ctx.r[14] = ctx.r[5];
    colour_calc(ctx, tm, 0, 0x06038302);
    st8(kVdp2ChangedGroups, ld8(kVdp2ChangedGroups) | 0x80);
    st16(kCcctlImage, ld16(kCcctlImage) & 0xFFF7);
    ctx.r[12] = u32(-255);
    offset_fade(ctx, tm, kColourOffsetDark, kNormalColour, 0x0603831C);
    return consume(ctx, ctx.r[14], 4);
}

Result offset_fade_from_zero(SH2Context& ctx, const Timing& tm) {
    span(ctx, tm, 0x06038342, 0x06038374);
    ctx.r[14] = ctx.r[5];
    offset_fade(ctx, tm, kNormalColour, kColourOffsetDark, 0x0603834A);
    return consume(ctx, ctx.r[14], 4);
}

} // namespace p_mnk::extended_commands
