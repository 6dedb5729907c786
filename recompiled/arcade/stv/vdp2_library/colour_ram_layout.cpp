// Colour RAM handed out to screens: one area of the colour RAM mode for up to
// 256 colours, or the whole colour RAM while every area of the mode is free.
// The screens of a mask first give up what they held, so a refused request
// leaves them without a record while their offset fields still name the old
// area.
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605B050{module, 0x0605B050, f_0605B050, 17};
Routine r_0605B072{module, 0x0605B072, f_0605B072, 114};

void f_0605B050(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_0605B050);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605B050, 0x0605B056);
    r[5] = ~r[4];
    r[6] = 0;
    r[4] = kColourRamOwners;
    r[7] = kColourRamAreas;
    for (;;) {
        span(ctx, tm, 0x0605B058, 0x0605B064);
        r[3] = ld32(r[4]) & r[5];
        st32(r[4], r[3]);
        r[6]++;
        ctx.t = i32(i8(r[6])) >= i32(r[7]);
        r[4] += 4;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    span(ctx, tm, 0x0605B068, 0x0605B070);
    r[2] = kColourRamWholeOwner;
    r[3] = ld32(r[2]) & r[5];
    rts(ctx);
    st32(r[2], r[3]);
}

void f_0605B072(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_0605B072);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605B072, 0x0605B08E);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[13] = 0;
    r[14] = 0;
    r[12] = r[4];
    r[10] = r[5];
    r[8] = r[6];
    r[11] = 0;
    polled_call(ctx, tm, f_0605B050, 0x0605B090);
    const auto leave = [&](u32 result) {
        span(ctx, tm, 0x0605B160, 0x0605B170);
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    span(ctx, tm, 0x0605B090, 0x0605B0A2);
    if (ld32(kColourRamWholeOwner) != 0) return leave(0);
    r[9] = 0x400;
    polled_call(ctx, tm, f_06059F10, 0x0605B0A4);
    span(ctx, tm, 0x0605B0A4, 0x0605B0AE);
    // Areas and bytes per area by mode; the limits admit a request of
    // exactly their size.
    switch (r[0]) {
    case 0:
        span(ctx, tm, 0x0605B0B4, 0x0605B0BE);
        if (r[10] > 0x400) return leave(0);
        span(ctx, tm, 0x0605B0CC, 0x0605B0D0);
        r[14] = 4, r[11] = 0x200;
        break;
    case 1:
        span(ctx, tm, 0x0605B0C0, 0x0605B0D0);
        if (r[10] > 0x800) return leave(0);
        r[14] = 8, r[11] = 0x200;
        break;
    case 2:
        span(ctx, tm, 0x0605B0D2, 0x0605B0DC);
        if (r[10] > 0x400) return leave(0);
        r[14] = 4, r[11] = 0x400;
        break;
    default:
        span(ctx, tm, 0x0605B0B0, 0x0605B0B2);
        break;
    }
    span(ctx, tm, 0x0605B0DE, 0x0605B0E8);
    r[9] = callee::kSetColourRamOffset;
    r[5] = kColourRamOwners;
    r[4] = r[14];
    const auto hand_out = [&](u32 area, u32 ret) {
        r[4] = r[12];
        r[5] = area;
        r[6] = r[8];
        branch_poll(ctx, tm);
        call(ctx, f_0605F258, ret);
    };
    if (r[10] > 0x100) {
        // The whole colour RAM, when no area of the mode is owned.
        for (r[13] = 0; r[13] < r[14]; r[13]++) {
            if (r[13] != 0) branch_poll(ctx, tm);
            span(ctx, tm, 0x0605B138, 0x0605B14E);
            if (ld32(kColourRamOwners + 4 * r[13]) != 0) return leave(0);
        }
        span(ctx, tm, 0x0605B150, 0x0605B15E);
        st32(kColourRamWholeOwner, r[12]);
        hand_out(0, 0x0605B15E);
        return leave(kColourRam);
    }
    span(ctx, tm, 0x0605B0EA, 0x0605B0EE);
    r[10] = kColourRam;
    for (r[13] = 0; r[13] < r[14]; r[13]++) {
        if (r[13] != 0) branch_poll(ctx, tm);
        span(ctx, tm, 0x0605B0F0, 0x0605B0FA);
        const u32 owner = kColourRamOwners + 4 * r[13];
        if (ld32(owner) != 0) {
            span(ctx, tm, 0x0605B112, 0x0605B116);
            continue;
        }
        span(ctx, tm, 0x0605B0FC, 0x0605B108);
        st32(owner, r[12]);
        hand_out(r[13], 0x0605B10A);
        span(ctx, tm, 0x0605B10A, 0x0605B110);
        ctx.macl = r[13] * r[11];
        return leave(r[10] + ctx.macl);
    }
    span(ctx, tm, 0x0605B118, 0x0605B11A);
    leave(0);
}

} // namespace p_stv
