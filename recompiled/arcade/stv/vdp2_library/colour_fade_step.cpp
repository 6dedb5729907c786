// One step of the library's one fade, called by every commit: a colour-table
// fade moves each channel of up to 256 colours one unit toward its target and
// writes them all to colour RAM, a value fade moves one ratio byte and applies
// it to the screens of its mask, a colour-offset fade adds its steps to
// colour offset A or B until every channel has arrived and then sets the
// targets. The interval lets that many calls pass between two steps.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605A2B0{module, 0x0605A2B0, f_0605A2B0, 513};

namespace {

using namespace vdp2;

constexpr u32 kFrameBytes = 24;
constexpr u32 kBuffer = 20; // the colour buffer: the frame's last four bytes
constexpr u32 kEpilogue = 0x0605A710;

u32 current(u32 channel, u32 i) {
    return kFadeColourTargets + kFadeCurrentAbove + channel * kFadeChannelStep + i;
}
u32 target(u32 channel, u32 i) {
    return kFadeColourTargets + channel * kFadeChannelStep + i;
}

// Colour-table fade: blue, green and red each one unit toward the target; the
// mode stays 1 while any channel moves.
void table_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    span(ctx, tm, 0x0605A2F4, 0x0605A2FA);
    st8(kFadeMode, 0);
    for (u32 i = 0;; i++) {
        span(ctx, tm, 0x0605A2FC, 0x0605A302);
        if (i >= ld32(kFadeColourCount)) break;
        for (u32 c = 0; c < 3; c++) {
            const u32 at = 0x0605A304 + 0x38 * c;
            span(ctx, tm, at, at + 10);
            const u32 now = ld8(current(c, i)), to = ld8(target(c, i));
            if (now == to) continue;
            span(ctx, tm, at + 12, at + 14);
            if (to > now) {
                span(ctx, tm, at + 16, at + 34);
                st8(current(c, i), now + 1);
            } else {
                span(ctx, tm, at + 36, at + 54);
                st8(current(c, i), now - 1);
            }
            st8(kFadeMode, kTableFade);
        }
        span(ctx, tm, 0x0605A3AC, 0x0605A3B2);
        branch_poll(ctx, tm);
    }
    span(ctx, tm, 0x0605A3B4, 0x0605A3BC);
    st32(kFadeWait, 0);

    span(ctx, tm, 0x0605A3FE, 0x0605A40E);
    polled_call(ctx, tm, f_06059F10, 0x0605A412);
    span(ctx, tm, 0x0605A412, 0x0605A41A);
    r[8] = r[0];
    const u32 frame = r[15];
    // Mode 2 fills the buffer byte by byte through pointers kept in the frame.
    const bool longs = r[8] == 2;
    if (longs) {
        span(ctx, tm, 0x0605A41C, 0x0605A43A);
        st32(frame + 16, frame + kBuffer + 1);
        st32(frame + 4, frame + kBuffer + 2);
        st32(frame + 8, frame + kBuffer + 3);
        st32(frame + 12, frame + kBuffer);
    } else {
        span(ctx, tm, 0x0605A476, 0x0605A47C);
    }
    const u32 loop = longs ? 0x0605A43C : 0x0605A47E;
    const u32 body = longs ? 0x0605A444 : 0x0605A4B6;
    const u32 ret = longs ? 0x0605A46A : 0x0605A4E4;
    for (u32 j = 0;; j++) {
        span(ctx, tm, loop, longs ? loop + 6 : loop + 10);
        if (j >= ld32(kFadeColourCount)) break;
        span(ctx, tm, body, ret - 4);
        const u32 blue = ld8(current(0, j)), green = ld8(current(1, j)), red = ld8(current(2, j));
        if (longs) {
            st8(ld32(frame + 16), blue);
            st8(ld32(frame + 4), green);
            st8(ld32(frame + 8), red);
            st8(ld32(frame + 12), 0);
            r[7] = ld32(frame);
        } else {
            st32(frame + kBuffer, blue << 10 | green << 5 | red);
            r[7] = ld32(frame) + 2;
        }
        r[4] = ld32(kFadeSelect);
        r[5] = ld32(kFadeFirstColour) + j;
        r[6] = 1;
        r[9] = 0x0605AFAC;
        polled_call(ctx, tm, f_0605AFAC, ret);
        span(ctx, tm, ret, ret + 6);
        branch_poll(ctx, tm);
    }
    span(ctx, tm, longs ? 0x0605A472 : 0x0605A4EC, longs ? 0x0605A474 : 0x0605A4EE);
}

// The value fade applies its byte to these codes in this order: the sprite
// ratio registers, then NBG0-NBG3, RBG0, RBG1 and 0x80. Each site is its
// test and, before its BSR, the code and the value loaded (pre bytes).
struct ValueSite {
    u32 code, bsr, pre;
};
constexpr ValueSite kValueSites[] = {
    {0x0100, 0x0605A556, 8},  {0x0200, 0x0605A562, 8},  {0x0400, 0x0605A56E, 8},  {0x0800, 0x0605A57A, 8},
    {0x1000, 0x0605A586, 8},  {0x2000, 0x0605A592, 8},  {0x4000, 0x0605A59E, 8},  {0x8000, 0x0605A5AA, 8},
    {0x0004, 0x0605A5B6, 8},  {0x0008, 0x0605A5C4, 10}, {0x0010, 0x0605A5D2, 10}, {0x0020, 0x0605A5E0, 10},
    {0x0001, 0x0605A5EE, 10}, {0x0002, 0x0605A5FC, 10}, {0x0080, 0x0605A60A, 10},
};

void value_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    span(ctx, tm, 0x0605A4F0, 0x0605A4F8);
    const u32 to = ld8(kFadeValueTarget);
    bool reached;
    if (ld8(kFadeRising) != 0) {
        span(ctx, tm, 0x0605A4FA, 0x0605A50A);
        const u32 value = (ld8(kFadeValue) + 1) & 0xFF;
        st8(kFadeValue, value);
        reached = value >= to;
    } else {
        span(ctx, tm, 0x0605A50C, 0x0605A51C);
        const u32 value = (ld8(kFadeValue) - 1) & 0xFF;
        st8(kFadeValue, value);
        reached = value <= to;
    }
    if (reached) {
        span(ctx, tm, 0x0605A51E, 0x0605A528);
        st8(kFadeValue, to);
        st8(kFadeMode, 0);
    }
    span(ctx, tm, 0x0605A546, 0x0605A54C);
    r[12] = ld32(kFadeSelect);
    for (const ValueSite& s : kValueSites) {
        const u32 start = s.bsr - s.pre;
        span(ctx, tm, start, start + 4);
        ctx.t = (r[12] & s.code) == 0;
        if (ctx.t) continue;
        span(ctx, tm, start + 6, s.bsr);
        r[4] = s.code;
        r[5] = lds8(kFadeValue);
        polled_call(ctx, tm, f_06059F2E, s.bsr + 4);
    }
    span(ctx, tm, 0x0605A60E, 0x0605A616);
    st32(kFadeWait, 0);
}

// Colour-offset fade: a channel's step becomes 0 once its distance is
// covered, so a channel that arrives in a step adds nothing in it.
void offset_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    span(ctx, tm, 0x0605A618, 0x0605A63C);
    for (u32 c = 0; c < 3; c++)
        st16(kFadeOffsetLeft + 2 * c, ld16(kFadeOffsetLeft + 2 * c) - ld16(kFadeOffsetStep + 2 * c));
    for (u32 c = 0; c < 3; c++) {
        const u32 at = 0x0605A63E + 0x18 * c;
        span(ctx, tm, at, at + 14);
        const i32 step = i16(ld16(kFadeOffsetStep + 2 * c)), left = i16(ld16(kFadeOffsetLeft + 2 * c));
        if ((step > 0 && left <= 0) || (step <= 0 && left >= 0)) {
            span(ctx, tm, at + 16, at + 22);
            st16(kFadeOffsetStep + 2 * c, 0);
        }
    }
    span(ctx, tm, 0x0605A686, 0x0605A6A2);
    r[4] = ld32(kFadeSelect);
    r[5] = lds16(kFadeOffsetStep);
    r[6] = lds16(kFadeOffsetStep + 2);
    r[7] = lds16(kFadeOffsetStep + 4);
    polled_call(ctx, tm, f_0605A758, 0x0605A6A6);
    span(ctx, tm, 0x0605A6A6, 0x0605A6B2);
    if (ld16(kFadeOffsetStep) == 0 && ld16(kFadeOffsetStep + 2) == 0 && ld16(kFadeOffsetStep + 4) == 0) {
        span(ctx, tm, 0x0605A6B4, 0x0605A6E6);
        st8(kFadeMode, 0);
        const u32 words = ld32(kFadeSelect) == 0 ? kCoarImage : kCobrImage;
        for (u32 c = 0; c < 3; c++) {
            mark_group(kColourOffsetBit);
            st16(words + 2 * c, ld16(kFadeOffsetTarget + 2 * c));
        }
    }
    span(ctx, tm, 0x0605A6E8, 0x0605A6EE);
    st32(kFadeWait, 0);
}

} // namespace

void f_0605A2B0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605A2B0);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605A2B0, 0x0605A2CC);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    st32(r[15], r[15] + kBuffer);
    const u32 mode = ld8(kFadeMode);
    span(ctx, tm, 0x0605A2CE, 0x0605A2D6);
    if (mode == kTableFade || mode == kValueFade || mode == kOffsetFade) {
        span(ctx, tm, 0x0605A2D8, 0x0605A2E2);
        const u32 wait = ld32(kFadeWait);
        if (ld32(kFadeInterval) > wait) {
            span(ctx, tm, 0x0605A2E4, 0x0605A2EA);
            st32(kFadeWait, wait + 1);
        } else {
            span(ctx, tm, 0x0605A2EC, 0x0605A2F2);
            if (mode == kTableFade)
                table_step(ctx, tm);
            else if (mode == kValueFade)
                value_step(ctx, tm);
            else
                offset_step(ctx, tm);
        }
    }
    span(ctx, tm, kEpilogue, kEpilogue + 2 * 10);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
