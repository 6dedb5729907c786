// Push response of two overlapping objects: the lighter is sent away from the
// heavier, along the line between them or mirrored off it, at least as fast
// as the faster of the two plus a term of the weight ratio; the heavier keeps
// its heading and speed. Equal weights send the second along the line and
// bounce the first when it moved toward the second. Both extra velocities are
// always rewritten.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/startup/distances.h"

namespace p_mnk {

Routine r_06029C3A{module, 0x06029C3A, f_06029C3A, 305};
Routine r_06029EAC{module, 0x06029EAC, f_06029EAC, 30};

namespace {
using namespace helper_slot;

// The 40-byte frame below the saves.
constexpr u32 kFrameSize = 40;
constexpr u32 kCase = 16;
constexpr u32 kBearingA = 20, kBearingB = 21, kDirectionAB = 24, kDirectionBA = 25;
constexpr u32 kHeadingA = 28, kHeadingB = 30, kSpeedA = 32, kSpeedB = 36;
constexpr u32 kBHeavier = 0, kAHeavier = 1, kEqual = 2;
constexpr u32 kToward = 64; // a bearing below a quarter turn heads at the other

u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}
bool toward(SH2Context& ctx, const Timing& tm, u32 bearing_at, u32 ret) {
    return i32(absolute(ctx, tm, lds8(bearing_at), ret)) < i32(kToward);
}

// The direction from point P to point Q, both passed by value on the stack
// with the address of the frame byte that takes it above them.
void point_direction(SH2Context& ctx, const Timing& tm, u32 p, u32 q, u32 into, u32 ret) {
    u32* r = ctx.r;
    push(ctx, into);
    for (int k = 2; k >= 0; k--)
        push(ctx, ld32(q + 4 * k));
    for (int k = 2; k >= 0; k--)
        push(ctx, ld32(p + 4 * k));
    polled_call(ctx, tm, f_06029EAC, ret);
    block(ctx, tm, {ret, ret + 6, 9});
    r[15] += 24;
    r[1] = pop(ctx);
    st8(r[1], r[0]);
}

void heading(SH2Context& ctx, const Timing& tm, u32 s, u32 into, u32 ret) {
    ctx.r[4] = ld32(s + kVelocityX);
    ctx.r[5] = ld32(s + kVelocityY);
    polled_call(ctx, tm, f_060355B8, ret);
    block(ctx, tm, {ret, ret + 2, 3});
    st16(into, ctx.r[0]);
}

u32 speed(SH2Context& ctx, const Timing& tm, u32 s, u32 ret) {
    ctx.r[4] = s + kVelocityX;
    polled_call(ctx, tm, f_06004552, ret);
    block(ctx, tm, {ret, ret + 2, 3});
    ctx.r[4] = ctx.r[0];
    polled_call(ctx, tm, f_0605A558, ret + 6);
    return ctx.r[0];
}

// The mirrored heading: the object's heading reflected about the line and
// turned back, so that it bounces off the other.
u32 mirrored(u32 direction_at, u32 bearing_at) {
    return (ld8(direction_at) + lds8(bearing_at) + 0x80) & 0xFF;
}
} // namespace

void f_06029EAC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06029EAC);
    u32* r = ctx.r;
    block(ctx, tm, {0x06029EAC, 0x06029ED0, 40});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[15] + 8; // the point P; Q follows it
    for (u32 k = 0; k < 3; k++)
        st32(r[14] + 12 + 4 * k, ld32(r[14] + 12 + 4 * k) - ld32(r[14] + 4 * k));
    r[4] = ld32(r[14] + 12);
    r[5] = ld32(r[14] + 16);
    polled_call(ctx, tm, f_060355B8, 0x06029ED6);
    block(ctx, tm, {0x06029ED6, 0x06029EDC, 7});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06029C3A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06029C3A);
    u32* r = ctx.r;
    block(ctx, tm, {0x06029C3A, 0x06029C5E, 30});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    const u32 f = r[15];
    st32(f + 0, f + kDirectionAB);
    st32(f + 4, f + kBearingA);
    st32(f + 8, f + kDirectionBA);
    st32(f + 12, f + kBearingB);
    r[14] = r[4]; // A
    r[13] = r[5]; // B

    // 1. The weights, unsigned; the heavier pushes by a term of their ratio.
    const u32 wa = ld16(r[14] + hit_slot::kWeight), wb = ld16(r[13] + hit_slot::kWeight);
    r[12] = 0; // the push term
    if (wb > wa) {
        block(ctx, tm, {0x06029C60, 0x06029C66, 7});
        st16(f + kCase, kBHeavier);
        r[12] = runtime_divide(ctx, tm, wb, wa, 0x06029C6A) << 10;
    } else if (wa > wb) {
        block(ctx, tm, {0x06029C74, 0x06029C7A, 7});
        st16(f + kCase, kAHeavier);
        r[12] = runtime_divide(ctx, tm, wa, wb, 0x06029C7E) << 10;
    } else {
        block(ctx, tm, {0x06029C88, 0x06029C8C, 5});
        st16(f + kCase, kEqual);
    }

    // 2-4. Directions between them, headings and bearings.
    block(ctx, tm, {0x06029C8E, 0x06029CA0, 20});
    point_direction(ctx, tm, r[14] + kX, r[13] + kX, ld32(f + 0), 0x06029CC2);
    block(ctx, tm, {0x06029CCA, 0x06029CDC, 20});
    point_direction(ctx, tm, r[13] + kX, r[14] + kX, ld32(f + 8), 0x06029CFE);
    block(ctx, tm, {0x06029D06, 0x06029D0C, 8});
    heading(ctx, tm, r[14], f + kHeadingA, 0x06029D10);
    block(ctx, tm, {0x06029D14, 0x06029D1A, 8});
    heading(ctx, tm, r[13], f + kHeadingB, 0x06029D1E);
    block(ctx, tm, {0x06029D22, 0x06029D36, 24});
    st8(ld32(f + 4), ld8(f + kDirectionAB) - ld8(f + kHeadingA + 1));
    st8(ld32(f + 12), ld8(f + kDirectionBA) - ld8(f + kHeadingB + 1));

    // 5. Speeds.
    st32(f + kSpeedA, speed(ctx, tm, r[14], 0x06029D3A));
    block(ctx, tm, {0x06029D40, 0x06029D44, 5});
    st32(f + kSpeedB, speed(ctx, tm, r[13], 0x06029D48));

    // 6-9. Who is pushed, how fast and where to.
    block(ctx, tm, {0x06029D4E, 0x06029D56, 10});
    const u32 which = ld16(f + kCase);
    if (which == kBHeavier) {
        block(ctx, tm, {0x06029D58, 0x06029D64, 14});
        const u32 sa = ld32(f + kSpeedA), sb = ld32(f + kSpeedB);
        st32(f + kSpeedA, (i32(sb) > i32(sa) ? sb : sa) + r[12]);
        if (toward(ctx, tm, f + kBearingB, 0x06029D68)) {
            block(ctx, tm, {0x06029D68, 0x06029D70, 9});
            st16(f + kHeadingA, lds8(f + kDirectionBA));
        } else if (toward(ctx, tm, f + kBearingA, 0x06029D78)) {
            block(ctx, tm, {0x06029D78, 0x06029D86, 15});
            st16(f + kHeadingA, mirrored(f + kDirectionAB, f + kBearingA));
        } else {
            block(ctx, tm, {0x06029D88, 0x06029D8C, 5});
            st16(f + kHeadingA, lds8(f + kDirectionBA));
        }
    } else if (which == kAHeavier) {
        block(ctx, tm, {0x06029D90, 0x06029D9C, 14});
        const u32 sa = ld32(f + kSpeedA), sb = ld32(f + kSpeedB);
        st32(f + kSpeedB, (i32(sa) > i32(sb) ? sa : sb) + r[12]);
        if (toward(ctx, tm, f + kBearingA, 0x06029DA0)) {
            block(ctx, tm, {0x06029DA0, 0x06029DA8, 9});
            st16(f + kHeadingB, lds8(f + kDirectionAB));
        } else if (toward(ctx, tm, f + kBearingB, 0x06029DB0)) {
            block(ctx, tm, {0x06029DB0, 0x06029DBE, 15});
            st16(f + kHeadingB, mirrored(f + kDirectionBA, f + kBearingB));
        } else {
            block(ctx, tm, {0x06029DC0, 0x06029DC4, 5});
            st16(f + kHeadingB, lds8(f + kDirectionAB));
        }
    } else {
        block(ctx, tm, {0x06029DC8, 0x06029DCC, 6});
        if (toward(ctx, tm, f + kBearingA, 0x06029DD0)) {
            block(ctx, tm, {0x06029DD0, 0x06029DF2, 40});
            st16(f + kHeadingA, mirrored(f + kDirectionAB, f + kBearingA));
            const i32 sum = i32(ld32(f + kSpeedA) + ld32(f + kSpeedB));
            const u32 half = u32((sum < 0 ? sum + 1 : sum) >> 1);
            st32(f + kSpeedB, half);
            st32(f + kSpeedA, half);
        }
        block(ctx, tm, {0x06029DF4, 0x06029DF8, 5});
        st16(f + kHeadingB, lds8(f + kDirectionAB));
    }

    // 10. Both extra velocities from the headings and speeds.
    block(ctx, tm, {0x06029DFA, 0x06029E04, 13});
    r[4] = r[14] + kExtraX;
    r[5] = lds16(f + kHeadingA);
    r[6] = ld32(f + kSpeedA);
    polled_call(ctx, tm, f_06016476, 0x06029E08);
    block(ctx, tm, {0x06029E08, 0x06029E12, 13});
    r[4] = r[13] + kExtraX;
    r[5] = lds16(f + kHeadingB);
    r[6] = ld32(f + kSpeedB);
    polled_call(ctx, tm, f_06016476, 0x06029E16);
    block(ctx, tm, {0x06029E16, 0x06029E2A, 22});
    r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
