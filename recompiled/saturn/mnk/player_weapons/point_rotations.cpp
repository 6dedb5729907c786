// Turns of point lists at full 16.16 precision about one axis, and about all
// three in a cyclic order starting from a chosen axis, at full precision or
// on the coordinates' whole parts. Each product of the full-precision turns is
// rounded down by the 16.16 multiply before the sum, so the subtracted term is
// the rounded product negated, not the product of the negated coordinate.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_060216D2{module, 0x060216D2, f_060216D2, 160};
Routine r_06021830{module, 0x06021830, f_06021830, 70};
Routine r_060218C4{module, 0x060218C4, f_060218C4, 62};
Routine r_06021946{module, 0x06021946, f_06021946, 62};
Routine r_06021AFC{module, 0x06021AFC, f_06021AFC, 150};

namespace {
// The factors of an angle as 16.16 values.
u32 sine(u32 a) {
    return lds16(kDirectionXTable + 2 * (a & 0xFF)) << 8;
}
u32 cosine(u32 a) {
    return lds16(kDirectionYTable + 2 * (a & 0xFF)) << 8;
}
u32 whole(u32 v) {
    return exts16(v >> 16);
}

u32 mul(SH2Context& ctx, const Timing& tm, u32 a, u32 f, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = a;
    ctx.r[5] = f;
    polled_call(ctx, tm, f_0605B2CC, ret);
    return ctx.r[0];
}

// One axis's pair (u, v) of the record at p, both read before either is
// written: u' = u c + v s, v' = v c - u s, or for z u' = u c - v s,
// v' = v c + u s. The products are made in the order m(u, c), m(v, s), then
// m(u, s), m(v, c), each first one held on the stack while the second is made.
void turn_pair(SH2Context& ctx, const Timing& tm, u32 p, u32 u, u32 v, bool about_z, u32 s, u32 c, u32 ret) {
    block(ctx, tm, 6);
    const u32 a = ld32(p + u), b = ld32(p + v);
    push(ctx, mul(ctx, tm, a, c, ret));
    const u32 p2 = mul(ctx, tm, b, s, ret + 10);
    block(ctx, tm, 6);
    const u32 p1 = pop(ctx);
    st32(p + u, about_z ? p1 - p2 : p2 + p1);
    const u32 p3 = mul(ctx, tm, a, s, ret + 20);
    push(ctx, about_z ? p3 : 0 - p3);
    const u32 p4 = mul(ctx, tm, b, c, ret + 30);
    block(ctx, tm, 6);
    st32(p + v, p4 + pop(ctx));
}

struct Axis {
    u32 u, v; // field offsets of the pair
    bool about_z;
};
constexpr Axis kAxes[3] = {{4, 8, false}, {0, 8, false}, {0, 4, true}};

void single_axis(SH2Context& ctx, const Routine& self, u32 axis, u32 ret) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 s = sine(r[4]), c = cosine(r[4]);
    const u32 n = exts16(r[5]);
    r[15] -= 4;
    st32(r[15], n);
    u32 p = r[6];
    for (i32 i = 0; i < i32(n); i++) {
        turn_pair(ctx, tm, p, kAxes[axis].u, kAxes[axis].v, kAxes[axis].about_z, s, c, ret);
        block(ctx, tm, 5);
        p += 12;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The next axis of the cycle: (axis + 1) rem 3 through the run time's signed
// remainder, so an axis below 0 climbs through the negatives first.
u32 next_axis(SH2Context& ctx, const Timing& tm, u32 axis, u32 ret) {
    block(ctx, tm, 4);
    ctx.r[1] = exts16(axis) + 1;
    ctx.r[0] = 3;
    polled_call(ctx, tm, f_060566F0, ret);
    return ctx.r[0];
}

// The three-axis turns: factors of r4, r5, r6 read before the count in r7 is
// tested; the list and the first axis are the two stack arguments.
template <typename Step> void three_axes(SH2Context& ctx, const Timing& tm, u32 frame, Step step, u32 ret) {
    u32* r = ctx.r;
    const u32 list = ld32(r[15] + frame), first = lds16(r[15] + frame + 6);
    const u32 f[6] = {sine(r[4]), cosine(r[4]), sine(r[5]), cosine(r[5]), sine(r[6]), cosine(r[6])};
    const u32 n = exts16(r[7]);
    block(ctx, tm, 24);
    st32(r[15], n);
    u32 axis = first, p = list;
    for (i32 i = 0; i < i32(n); i++) {
        for (u32 k = 0; k < 3; k++) {
            block(ctx, tm, 8);
            const i32 a = i32(exts16(axis));
            if (a >= 0 && a <= 2) step(p, kAxes[a], f[2 * a], f[2 * a + 1], ret + 0x40 * k);
            axis = next_axis(ctx, tm, axis, ret + 0x40 * k + 0x38);
        }
        block(ctx, tm, 6);
        p += 12;
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_06021830(SH2Context& ctx) {
    single_axis(ctx, r_06021830, 0, 0x0602186A);
}
void f_060218C4(SH2Context& ctx) {
    single_axis(ctx, r_060218C4, 1, 0x060218F4);
}
void f_06021946(SH2Context& ctx) {
    single_axis(ctx, r_06021946, 2, 0x06021976);
}

void f_060216D2(SH2Context& ctx) {
    enter(ctx, r_060216D2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 32;
    three_axes(
        ctx, tm, 64,
        [&](u32 p, const Axis& ax, u32 s, u32 c, u32 ret) {
            turn_pair(ctx, tm, p, ax.u, ax.v, ax.about_z, s, c, ret);
        },
        0x06021730);
    block(ctx, tm, 12);
    r[15] += 32;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06021AFC(SH2Context& ctx) {
    enter(ctx, r_06021AFC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 16;
    three_axes(
        ctx, tm, 52,
        [&](u32 p, const Axis& ax, u32 s, u32 c, u32) {
            block(ctx, tm, 22);
            const u32 a = whole(ld32(p + ax.u)), b = whole(ld32(p + ax.v));
            st32(p + ax.u, ax.about_z ? a * c - b * s : a * c + b * s);
            st32(p + ax.v, ax.about_z ? b * c + a * s : b * c - a * s);
        },
        0x06021B4A);
    block(ctx, tm, 12);
    r[15] += 16;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
