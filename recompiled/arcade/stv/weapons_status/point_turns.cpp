// The axis turns of the point-array kit, shared by its routines with full
// 16.16 products and by those that keep whole units only.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/weapons_status/point_turns.h"

namespace p_stv::weapons {

namespace {
// The two coordinates that a turn about the axis changes, first written first.
struct Plane {
    // Byte offsets into a 12-byte point, with x at 0, y at 4 and z at 8. The coordinate on the
    // axis itself has no entry, since a turn leaves it alone.
    u32 a, b;
};
Plane plane(Axis axis) {
    switch (axis) {
    case kAxisX: return {4, 8};
    case kAxisY: return {0, 8};
    default: return {0, 4};
    }
}
} // namespace

// The x and y axes share one sign pattern, a*c + b*s and b*c - a*s, while z takes the minus in the
// first value and the plus in the second.
void turn_fixed(SH2Context& ctx, const Timing& tm, u32 point, Axis axis, Factors f, u32 ret) {
    const Plane pl = plane(axis);
    // Both old coordinates are read up front because each new value needs the two of them.
    const u32 a = ld32(point + pl.a), b = ld32(point + pl.b);
    u32 first, second;
    if (axis == kAxisZ) {
        first = call2(ctx, tm, f_06057B24, a, f.c, ret);
        first -= call2(ctx, tm, f_06057B24, b, f.s, ret + 8);
        second = call2(ctx, tm, f_06057B24, a, f.s, ret + 16);
        second += call2(ctx, tm, f_06057B24, b, f.c, ret + 24);
    } else {
        first = call2(ctx, tm, f_06057B24, a, f.c, ret);
        first += call2(ctx, tm, f_06057B24, b, f.s, ret + 8);
        second = call2(ctx, tm, f_06057B24, b, f.c, ret + 16);
        second -= call2(ctx, tm, f_06057B24, a, f.s, ret + 24);
    }
    st32(point + pl.a, first);
    st32(point + pl.b, second);
}

void turn_whole(u32 point, Axis axis, Factors f) {
    const Plane pl = plane(axis);
    // The arithmetic shift rounds downward, so 3.5 becomes 3 but -0.5 becomes -1. A whole number
    // times a 16.16 factor is already 16.16, for example 3 * 0x8000 = 0x18000 (1.5).
    const u32 a = u32(i32(ld32(point + pl.a)) >> 16), b = u32(i32(ld32(point + pl.b)) >> 16);
    if (axis == kAxisZ) {
        st32(point + pl.a, a * f.c - b * f.s);
        st32(point + pl.b, a * f.s + b * f.c);
    } else {
        st32(point + pl.a, a * f.c + b * f.s);
        st32(point + pl.b, b * f.c - a * f.s);
    }
}

} // namespace p_stv::weapons

namespace p_stv::weapons {

void turn_three(SH2Context& ctx, const Timing& tm, bool full, u32 mul_ret, u32 rem_ret) {
    u32* r = ctx.r;
    // The stack arguments are read before the pushes below move r15.
    u32 point = ld32(r[15]);
    u32 k = lds16(r[15] + 6);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 16;
    const Factors f[3] = {factors(r[4]), factors(r[5]), factors(r[6])};
    const i32 n = turn_count(r[7]);
    r[4] = 3;
    for (i32 i = 0; i < n; i++) {
        for (u32 step = 0; step < 3; step++) {
            // The factors are indexed by axis number, so an index outside 0 to 2 must not reach f.
            // A negative word is sign-extended to a huge unsigned value and fails this test too.
            if (k < 3) {
                if (full)
                    turn_fixed(ctx, tm, point, Axis(k), f[k], mul_ret);
                else
                    turn_whole(point, Axis(k), f[k]);
            }
            // A first axis of 1 gives the order y, z, x. After three steps a valid k is back at
            // its start, so each point is turned in the same order.
            k = divide(ctx, tm, f_060531F4, k + 1, 3, rem_ret);
            branch_poll(ctx, tm);
        }
        point += 12;
        branch_poll(ctx, tm);
    }
    r[15] += 16;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void turn_one(SH2Context& ctx, const Timing& tm, Axis axis, bool full, u32 mul_ret) {
    u32* r = ctx.r;
    // Only the full form makes calls, so only it has to keep the return address and the saved
    // registers.
    if (full) {
        push_saved(ctx, 8);
        push(ctx, ctx.pr);
    }
    const Factors f = factors(r[4]);
    const i32 n = turn_count(r[5]);
    u32 point = r[6];
    // A zero or negative count leaves the array untouched.
    for (i32 i = 0; i < n; i++) {
        if (full)
            turn_fixed(ctx, tm, point, axis, f, mul_ret);
        else
            turn_whole(point, axis, f);
        point += 12;
        branch_poll(ctx, tm);
    }
    if (full) {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    }
    rts(ctx);
}

} // namespace p_stv::weapons
