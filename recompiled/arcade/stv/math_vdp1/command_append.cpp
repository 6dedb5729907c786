// The commands that set VDP1's drawing state rather than draw (local
// coordinates, system clipping, user clipping) and the command the caller
// built whole, each appended to its chain so that it acts at that place of
// the frame's order. The user-clipping window is the one dot of its point.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_06058AB8{module, 0x06058AB8, f_06058AB8, 30};
Routine r_06058AF4{module, 0x06058AF4, f_06058AF4, 28};
Routine r_06058B2C{module, 0x06058B2C, f_06058B2C, 28};
Routine r_06058F54{module, 0x06058F54, f_06058F54, 22};

namespace {
using namespace math_vdp1;
using namespace vdp1;

constexpr u32 kUserClipControl = 0x1008, kSystemClipControl = 0x1009, kLocalControl = 0x100A;

// The head of the two writers that keep the point in r14 across the link.
u32 point_head(SH2Context& ctx, const Timing& tm, u32 at, u32 ret, u32 control) {
    u32* r = ctx.r;
    run(ctx, tm, at, ret - 2);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[5];
    link_chain(ctx, tm, ret);
    const u32 s = take_slot(ctx, 0);
    st16(s + command::kControl, control);
    return s;
}
// The head of the two writers that keep the pointer pushed across the link:
// PR and r5 pushed, the link, the run after it to last, the slot in r[into].
u32 pushed_head(SH2Context& ctx, const Timing& tm, u32 at, u32 ret, u32 last, int into) {
    run(ctx, tm, at, ret - 2);
    push(ctx, ctx.pr);
    push(ctx, ctx.r[5]);
    link_chain(ctx, tm, ret);
    run(ctx, tm, ret, last);
    return take_slot(ctx, into);
}
void point_tail(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06058AB8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058AB8);
    u32* r = ctx.r;
    const u32 s = point_head(ctx, tm, 0x06058AB8, 0x06058AC2, kLocalControl);
    run(ctx, tm, 0x06058AC2, 0x06058AEE);
    st16(s + command::kXa, ld16(r[14]));
    st16(s + command::kYa, ld16(r[14] + 2));
    st32(kLocalX, lds16(r[14]));
    st32(kLocalY, lds16(r[14] + 2));
    point_tail(ctx);
}

void f_06058B2C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058B2C);
    u32* r = ctx.r;
    const u32 s = point_head(ctx, tm, 0x06058B2C, 0x06058B36, kUserClipControl);
    run(ctx, tm, 0x06058B36, 0x06058B5E);
    st16(s + command::kXa, ld16(r[14]));
    st16(s + command::kYa, ld16(r[14] + 2));
    st16(s + command::kXc, ld16(r[14]));
    st16(s + command::kYc, ld16(r[14] + 2));
    point_tail(ctx);
}

void f_06058AF4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058AF4);
    u32* r = ctx.r;
    const u32 s = pushed_head(ctx, tm, 0x06058AF4, 0x06058B00, 0x06058B26, 0);
    st16(s + command::kControl, kSystemClipControl);
    r[5] = ld32(r[15]);
    st16(s + command::kXc, ld16(r[5]));
    st16(s + command::kYc, ld16(r[5] + 2));
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06058F54(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058F54);
    u32* r = ctx.r;
    r[4] = pushed_head(ctx, tm, 0x06058F54, 0x06058F60, 0x06058F7C, 7);
    r[6] = 16;
    r[5] = pop(ctx);
    ctx.pr = pop(ctx);
    copy_words_in_place(ctx, tm);
}

// The copy's words as the jumps reach them: the count test, the loop of one
// half-word, the return.
void math_vdp1::copy_words_in_place(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    run(ctx, tm, 0x0605EF72, 0x0605EF76);
    while (i32(r[6]) > 0) {
        run(ctx, tm, 0x0605EF78, 0x0605EF80);
        r[0] = lds16(r[5]);
        st16(r[4], r[0]);
        r[5] += 2;
        r[4] += 2;
        r[6]--;
        if (i32(r[6]) > 0) branch_poll(ctx, tm);
    }
    run(ctx, tm, 0x0605EF82, 0x0605EF82);
    rts(ctx);
}

} // namespace p_stv
