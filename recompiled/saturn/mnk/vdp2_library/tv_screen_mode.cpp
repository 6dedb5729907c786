// The TV screen mode: the low byte of the TVMD image rebuilt from the
// interlace, vertical-resolution and horizontal-mode selectors, the screen
// size recorded, and the dot clock switched through the BIOS when the mode
// needs the other one.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"

namespace p_mnk {

Routine r_0605D4C0{module, 0x0605D4C0, f_0605D4C0, 193};

namespace {

struct Horizontal {
    u32 width;
    bool tall; // 480 lines whatever the vertical selector gave
    u32 ret;   // of the clock change
    u32 first, last;
};
constexpr Horizontal kHorizontal[] = {
    {320, false, 0x0605D574, 0x0605D562, 0x0605D576}, {352, false, 0x0605D5BA, 0x0605D5A4, 0x0605D5BC},
    {640, false, 0x0605D5D2, 0x0605D5BE, 0x0605D5D4}, {704, false, 0x0605D5EC, 0x0605D5D6, 0x0605D5EE},
    {320, true, 0x0605D606, 0x0605D5F0, 0x0605D608},  {352, true, 0x0605D622, 0x0605D60A, 0x0605D624},
    {640, true, 0x0605D63C, 0x0605D626, 0x0605D63E},  {704, true, 0x0605D658, 0x0605D640, 0x0605D65A},
};

} // namespace

void f_0605D4C0(SH2Context& ctx) {
    using vdp2::span;
    const Timing tm = helper_entry(ctx, r_0605D4C0);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605D4C0, 0x0605D4D6);
    push(ctx, r[14]);
    r[0] = r[5] & 0xFF;
    r[3] = vdp2::kBiosClock;
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[13] = ld32(r[3]);

    // Each field is stored cleared first, then with its value ORed in.
    const auto set_bits = [&](u32 bits) {
        r[0] = lds16(r[7]) | bits;
        st16(r[7], r[0]);
    };
    r[7] = kVdp2RegisterImage;
    r[1] = lds16(r[7]) & 0xFFCF;
    st16(r[7], r[1]);
    r[14] = vdp2::kVdp2ScreenHeight;
    static constexpr u32 kHeights[] = {224, 240, 256};
    if (r[0] < 3) {
        span(ctx, tm, 0x0605D4D8, 0x0605D4E8);
        const u32 vreso = r[0];
        r[1] = kHeights[vreso];
        st16(r[14], r[1]);
        if (vreso != 0) set_bits(vreso << 4);
    }

    span(ctx, tm, 0x0605D4EA, 0x0605D4F6);
    r[3] = 0xFF3F;
    r[0] = r[4] & 0xFF;
    r[2] = lds16(r[7]) & r[3];
    st16(r[7], r[2]);
    if (r[0] == 2) {
        span(ctx, tm, 0x0605D4F8, 0x0605D502);
        set_bits(0x80);
    } else if (r[0] == 3) {
        span(ctx, tm, 0x0605D504, 0x0605D516);
        r[2] = lds16(r[14]);
        r[1] = lds16(r[14]);
        r[1] += r[2];
        st16(r[14], r[1]);
        set_bits(0xC0);
    }

    span(ctx, tm, 0x0605D518, 0x0605D52A);
    r[0] = r[6] & 0xFF;
    r[3] = 0xFFF0;
    r[2] = lds16(r[7]) & r[3];
    st16(r[7], r[2]);
    r[5] = 480;
    r[12] = p_mnk::kBiosChangeClockCell;
    r[4] = vdp2::kVdp2ScreenWidth;
    if (r[0] < 8) {
        const u32 mode = r[0];
        const Horizontal& h = kHorizontal[mode];
        span(ctx, tm, h.first, h.ret - 4);
        r[mode == 0 ? 1 : 2] = h.width;
        st16(r[4], h.width);
        if (h.tall) st16(r[14], r[5]);
        if (mode != 0) set_bits(mode);
        const u32 clock = mode & 1;
        if (clock) r[0] = r[13];
        ctx.t = clock ? r[13] == 1 : r[13] == 0;
        if (!ctx.t) {
            r[2] = ld32(r[12]);
            r[4] = clock;
            polled_via(ctx, tm, r[2], h.ret);
            span(ctx, tm, h.ret, h.last);
        }
    }

    span(ctx, tm, 0x0605D65C, 0x0605D66C);
    r[3] = 0xFFF0;
    vdp2::raise_dirty(ctx, 2, 3);
    r[4] = kVdp2Dirty;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
