// Turns of point lists through polar form: each point becomes a length, an
// azimuth in the x-y plane and a polar angle from -z, the two angle arguments
// are added, and the point is rebuilt from the factors of the new angles with
// the axis word choosing the coordinate that takes the polar part. The polar
// angle is measured from -z but rebuilt with the plain cosine factor, so both
// angles 0 and axis 2 give back (x, y, -z). The second routine rebuilds from
// the length's whole part with plain 32-bit multiplies.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "runtime/core/call_arguments.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_060355B8(SH2Context& ctx); // byte direction of the vector (r4, r5)
void f_0604E324(SH2Context& ctx); // length of the vector (r4, r5)
void f_0605B2CC(SH2Context& ctx); // r4 x r5

Routine r_06021580{module, 0x06021580, f_06021580, 160};
Routine r_060219C6{module, 0x060219C6, f_060219C6, 150};

namespace {

u32 two(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 a, u32 b, u32 ret) {
    block(ctx, tm, 3);
    set_arguments(ctx, a, b);
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}
u32 factor(u32 table, u32 a) {
    return lds16(table + 2 * (a & 0xFF)) << 8;
}

// Where the three rebuilt values go, in store order, by the axis word.
struct Layout {
    u32 first, second, third;
};
Layout layout(u32 axis_word) {
    switch (i32(exts16(axis_word))) {
    case 0:
        return {4, 8, 0};
    case 1:
        return {8, 0, 4};
    default:
        return {0, 4, 8};
    }
}

// whole_length: the rebuild multiplies the length's whole part in plainly.
void polar_turn(SH2Context& ctx, const Routine& self, bool whole_length, u32 ret) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 20);
    const Layout out = layout(ld16(r[15] + 2));
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    if (whole_length) push(ctx, ctx.macl);
    const u32 locals = whole_length ? 16 : 20;
    r[15] -= locals;
    const u32 turn_azimuth = r[4], turn_polar = r[5];
    const u32 n = exts16(r[6]);
    st16(r[15], turn_azimuth);
    st16(r[15] + 2, turn_polar);
    st32(r[15] + 8, n);
    r[0] = r[5];
    u32 p = r[7];
    for (i32 i = 0; i < i32(n); i++) {
        block(ctx, tm, 12);
        st32(r[15] + 4, u32(i));
        const u32 x = ld32(p), y = ld32(p + 4), z = ld32(p + 8);
        const u32 rxy = two(ctx, tm, f_0604E324, x, y, ret);
        const u32 length = two(ctx, tm, f_0604E324, rxy, i32(z) < 0 ? 0 - z : z, ret + 12);
        const u32 azimuth = two(ctx, tm, f_060355B8, x, y, ret + 24) - 64;
        const u32 polar = two(ctx, tm, f_060355B8, rxy, z, ret + 36);
        block(ctx, tm, 24);
        const u32 ia = azimuth + turn_azimuth, ip = polar + turn_polar;
        const u32 sa = factor(kDirectionXTable, ia), ca = factor(kDirectionYTable, ia);
        const u32 sp = factor(kDirectionXTable, ip), cp = factor(kDirectionYTable, ip);
        if (!whole_length) st32(r[15] + 12, cp);
        const u32 li = exts16(length >> 16);
        auto scaled = [&](u32 v, u32 at) {
            return whole_length ? li * v : two(ctx, tm, f_0605B2CC, length, v, at);
        };
        const u32 u = scaled(two(ctx, tm, f_0605B2CC, sp, ca, ret + 60), ret + 72);
        block(ctx, tm, 3);
        st32(p + out.first, u);
        const u32 v = scaled(two(ctx, tm, f_0605B2CC, sp, sa, ret + 84), ret + 96);
        block(ctx, tm, 3);
        st32(p + out.second, v);
        const u32 w = whole_length ? li * cp : two(ctx, tm, f_0605B2CC, length, cp, ret + 108);
        block(ctx, tm, 6);
        st32(p + out.third, w);
        r[0] = whole_length ? v : w;
        p += 12;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 14);
    r[15] += locals;
    if (whole_length) ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_06021580(SH2Context& ctx) {
    polar_turn(ctx, r_06021580, false, 0x060215CA);
}
void f_060219C6(SH2Context& ctx) {
    polar_turn(ctx, r_060219C6, true, 0x06021A10);
}

} // namespace p_mnk
