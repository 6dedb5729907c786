// Colour RAM for the screens: areas of 256 colours (or the whole of it) given
// to screen masks, the masks' areas given up, and palettes copied into a
// screen's area. The table of areas only ever grows through a layout and
// shrinks through its release step; the library reset empties it.
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605E750{module, 0x0605E750, f_0605E750, 74};
Routine r_0605E7F4{module, 0x0605E7F4, f_0605E7F4, 17};
Routine r_0605E816{module, 0x0605E816, f_0605E816, 113};

namespace {

using namespace vdp2;

constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kDoubleEntryMode = 2;

struct Geometry {
    u32 areas, step, largest;
};
// By colour RAM mode; mode 3 has no areas and no size limit.
constexpr Geometry kGeometry[4] = {
    {4, 0x200, 0x400},
    {8, 0x200, 0x800},
    {4, 0x400, 0x400},
    {0, 0x200, 0xFFFFFFFF},
};

u32 area_mask(u32 i) {
    return kColourAreas + 4 * i;
}

} // namespace

// Index and count are not limited; a count of 1 skips the word copy's tests,
// so it copies even from address 0.
void f_0605E750(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E750);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605E750, 0x0605E756);
    push(ctx, ctx.pr);
    push(ctx, r[14]);
    r[14] = r[4];
    const u32 index = r[5], count = r[6], source = r[7];
    polled_call(ctx, tm, f_0605D6B4, 0x0605E75A);
    span(ctx, tm, 0x0605E75A, 0x0605E762);
    const u32 mode = r[0];
    r[4] = r[14];
    polled_call(ctx, tm, f_060645E0, 0x0605E766);
    span(ctx, tm, 0x0605E766, 0x0605E77A);
    const u32 offset = r[0];
    const bool wide = mode == kDoubleEntryMode;
    const u32 to = wide ? kColourRam + offset * 0x400 + index * 4 : kColourRam + offset * 0x200 + index * 2;
    r[14] = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.t = count == 1;
    if (ctx.t) {
        span(ctx, tm, 0x0605E7B0, 0x0605E7C0);
        if (wide)
            st32(to, ld32(source));
        else
            st16(to, ld16(source));
        rts(ctx);
        return;
    }
    span(ctx, tm, 0x0605E77C, 0x0605E78A);
    r[4] = to;
    r[5] = source;
    r[6] = wide ? count * 4 : count * 2;
    jump(ctx, f_0605D17E);
}

void f_0605E7F4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E7F4);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605E7F4, 0x0605E7FA);
    r[5] = kColourAreas;
    r[6] = 0;
    r[4] = ~r[4];
    for (;;) {
        span(ctx, tm, 0x0605E7FC, 0x0605E806);
        st32(r[5], ld32(r[5]) & r[4]);
        r[5] += 4;
        r[6]++;
        ctx.t = i32(r[6]) >= i32(kColourAreaCount);
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    span(ctx, tm, 0x0605E808, 0x0605E814);
    st32(kColourFromZero, ld32(kColourFromZero) & r[4]);
    rts(ctx);
}

void f_0605E816(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E816);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605E816, 0x0605E82E);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    const auto finish = [&](u32 result) {
        span(ctx, tm, 0x0605E8E0, 0x0605E8F0);
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    polled_call(ctx, tm, f_0605E7F4, 0x0605E830);
    span(ctx, tm, 0x0605E830, 0x0605E83A);
    // Another mask keeps the whole colour RAM.
    if (ld32(kColourFromZero) != 0) return finish(0);
    polled_call(ctx, tm, f_0605D6B4, 0x0605E83E);
    span(ctx, tm, 0x0605E83E, 0x0605E868);
    const Geometry g = kGeometry[r[0] & 3];
    span(ctx, tm, 0x0605E86A, 0x0605E870);
    if (r[13] > g.largest) return finish(0);
    span(ctx, tm, 0x0605E872, 0x0605E876);
    if (r[13] > 0x100) {
        for (u32 i = 0; i < g.areas; i++) {
            if (i != 0) branch_poll(ctx, tm);
            span(ctx, tm, 0x0605E878, 0x0605E882);
            if (ld32(area_mask(i)) != 0) return finish(0);
        }
        span(ctx, tm, 0x0605E884, 0x0605E890);
        st32(kColourFromZero, r[14]);
        r[4] = r[14];
        r[5] = 0;
        r[6] = r[12];
        polled_call(ctx, tm, f_06064698, 0x0605E892);
        span(ctx, tm, 0x0605E892, 0x0605E89A);
        return finish(kColourRam);
    }
    for (u32 i = 0; i < g.areas; i++) {
        if (i != 0) branch_poll(ctx, tm);
        span(ctx, tm, 0x0605E89C, 0x0605E8A6);
        if (ld32(area_mask(i)) != 0) continue;
        span(ctx, tm, 0x0605E8A8, 0x0605E8B4);
        st32(area_mask(i), r[14]);
        r[4] = r[14];
        r[5] = i;
        r[6] = r[12];
        polled_call(ctx, tm, f_06064698, 0x0605E8B6);
        span(ctx, tm, 0x0605E8B6, 0x0605E8BE);
        return finish(kColourRam + i * g.step);
    }
    span(ctx, tm, 0x0605E8DC, 0x0605E8DE);
    finish(0);
}

} // namespace p_mnk
