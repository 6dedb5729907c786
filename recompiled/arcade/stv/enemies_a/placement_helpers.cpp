// Random placement of a new enemy's record: its height from its depth and
// size, and x at random within a range around 0, the camera or a ship. The
// ranges are made 16.16 through the C run time's doubles, as the game does.
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06027428{module, 0x06027428, f_06027428, 61};
Routine r_060274A2{module, 0x060274A2, f_060274A2, 57};
Routine r_0602753C{module, 0x0602753C, f_0602753C, 60};
Routine r_060275B4{module, 0x060275B4, f_060275B4, 74};

using namespace enemies_a;

namespace {
// n x 65536 through a conversion, the product with 65536.0 and the truncation,
// in 16 bytes of stack scratch that the callees' pops give back.
u32 double_scaled(SH2Context& ctx, const Timing& tm, u32 n, SH2Fn convert, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 16;
    const u32 f = r[15];
    push(ctx, f);
    r[0] = n;
    polled_call(ctx, tm, convert, ret);
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, f + 8);
    polled_call(ctx, tm, f_06053CEC, ret + 10);
    polled_call(ctx, tm, f_06053B68, ret + 16);
    return r[0];
}
// A random remainder within 2R units (R in r13), then R units back: the x
// offset the three random placements share, `base` added before the step back.
u32 spread(SH2Context& ctx, const Timing& tm, u32 at, bool camera, u32 base) {
    u32* r = ctx.r;
    r[12] = random(ctx, tm, at);
    const u32 d = double_scaled(ctx, tm, r[13] << 1, f_06053BF4, at + 8);
    u32 x = remainder(ctx, tm, r[12], d, at + 0x1C) + base;
    if (camera) x += ld32(kCameraX);
    r[12] = x;
    const u32 h = double_scaled(ctx, tm, r[13], f_06053BF4, at + 0x24);
    return r[12] - h;
}
// Record r4's x from range r5, around 0 or the camera.
void placed_x(SH2Context& ctx, const Timing& tm, u32 at, bool camera) {
    open_frame(ctx, 12);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = ctx.r[5];
    st32(ctx.r[14] + 36, spread(ctx, tm, at, camera, 0));
    close_frame(ctx, 12);
}
} // namespace

void f_06027428(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027428);
    u32* r = ctx.r;
    open_frame(ctx, 12);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = 0x200 - lds16(r[14] + 44); // F
    const u32 y = 0 - 0x7000 * r[12];
    push(ctx, y);
    const u32 t = double_scaled(ctx, tm, ld8(r[14]), f_06053E5C, 0x06027440);
    st32(r[14] + 40, pop(ctx) - t);
    if (r[13] != 0) {
        const u32 q = random(ctx, tm, 0x06027466);
        const u32 rem = remainder(ctx, tm, q, r[13] << 9, 0x0602746E);
        st32(r[14] + 36, (rem - (r[13] << 8)) * r[12]);
    }
    ctx.macl = pop(ctx);
    close_frame(ctx, 12);
}

void f_060274A2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060274A2);
    placed_x(ctx, tm, 0x060274AC, false);
}

void f_0602753C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602753C);
    placed_x(ctx, tm, 0x06027546, true);
}

void f_060275B4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060275B4);
    u32* r = ctx.r;
    open_frame(ctx, 12);
    push(ctx, r[4]);
    push(ctx, r[5]);
    polled_call(ctx, tm, f_06027D3A, 0x060275BE);
    const u32 ship = r[0];
    r[5] = pop(ctx);
    r[4] = pop(ctx);
    if (ship == 0) {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        branch_poll(ctx, tm);
        const u32 ret = ctx.pr;
        call(ctx, f_060274A2, ret);
        return rts(ctx);
    }
    r[14] = r[4];
    r[13] = r[5];
    st32(r[14] + 36, spread(ctx, tm, 0x060275D6, false, ld32(ship + 52)));
    close_frame(ctx, 12);
}

} // namespace p_stv
