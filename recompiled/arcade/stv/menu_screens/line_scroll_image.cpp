// The selection screen's line-scroll image: one entry of horizontal scroll,
// vertical scroll and coordinate increment per band of 8 lines, set to rest,
// written as a run, or set to rest over one player's band.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_06009778{module, 0x06009778, f_06009778, 45};
Routine r_060097D2{module, 0x060097D2, f_060097D2, 48};
Routine r_06009834{module, 0x06009834, f_06009834, 42};

namespace {
constexpr u32 kToFixed = 0x06057B4C;
constexpr u32 kEntrySize = 12;
constexpr u32 kUnscaled = 0x10000;
constexpr u32 kBandLines = 8;

// The conversion of an integer to 16.16 through the program's own routine.
u32 to_fixed(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06057B4C, ret);
    return ctx.r[0];
}
} // namespace

void f_06009778(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009778);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = menu::kLineScrollImage;
    r[13] = 0;
    // Two entries a pass; the end test comes first and after each pair.
    while (r[14] < menu::kLineScrollEnd) {
        for (u32 k = 0; k < 2; k++) {
            st32(r[14], 0);
            st32(r[14] + 4, to_fixed(ctx, tm, kBandLines * r[13], 0x06009792 + 0x12 * k));
            st32(r[14] + 8, kUnscaled);
            r[14] += kEntrySize;
            r[13]++;
        }
        if (r[14] < menu::kLineScrollEnd) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_060097D2(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_060097D2);
    u32* r = ctx.r;
    const u32 increment_at = r[15];
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = menu::kLineScrollImage + exts16(r[4] * kEntrySize);
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    for (r[10] = 0; i32(r[10]) < i32(r[13]); r[10]++) {
        if (r[10] != 0) branch_poll(ctx, tm);
        st32(r[14], r[12]);
        st32(r[14] + 4, to_fixed(ctx, tm, kBandLines * r[10], 0x060097FE) + r[11]);
        st32(r[14] + 8, ld32(increment_at));
        r[14] += kEntrySize;
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

void f_06009834(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009834);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 frame = r[15];
    const u32 p = exts8(r[4]);
    st32(frame + 4, ld32(menu::kBandFirst + 4 * p));
    st32(frame + 8, ld32(menu::kBandCount + 4 * p));
    r[7] = to_fixed(ctx, tm, kBandLines * ld32(frame + 4), 0x06009852);
    st32(frame, kUnscaled);
    r[4] = ld32(frame + 4);
    r[5] = ld32(frame + 8);
    r[6] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_060097D2, 0x06009864);
    r[15] += 16;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
