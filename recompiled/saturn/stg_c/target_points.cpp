// New points for the stage's roaming enemies to head for: at random in a band
// of the play field, or near the nearest ship in x; two of the pickers also
// draw the velocity steps of the way there. Each makes a fixed number of
// random draws whichever way it goes.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E334A{module, 0x060E334A, f_060E334A, 33};
Routine r_060E338C{module, 0x060E338C, f_060E338C, 27};
Routine r_060E33C2{module, 0x060E33C2, f_060E33C2, 85};
Routine r_060E346C{module, 0x060E346C, f_060E346C, 84};

namespace {
constexpr u32 kStepX = 76, kStepY = 80;
constexpr u32 kTargetX = 90, kTargetY = 92;
constexpr u32 kShipX = 52, kShipY = 56; // the high words: whole units
constexpr u32 kShipLimit = 160;
constexpr u32 kNarrowArea = 2;

void enter_frame(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
}
void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
u32 random(const OverlayCode& c, u32 jsr) {
    return c.call(p_mnk::f_0605B91E, jsr);
}
// The run-time library's unsigned remainder, r1 by r0.
u32 modulo(const OverlayCode& c, u32 jsr, u32 value, u32 divisor) {
    c.ctx.r[1] = value;
    c.ctx.r[0] = divisor;
    return c.call(p_mnk::f_060567B8, jsr);
}
u32 ship_x(const OverlayCode& c, u32 jsr, u32 ship) {
    return c.call(p_mnk::f_0602AE22, jsr, lds16(ship + kShipX), kShipLimit);
}
// The two velocity steps, one draw each.
void velocity_steps(const OverlayCode& c, u32 jsr) {
    const u32 s = c.ctx.r[14];
    st32(s + kStepX, (random(c, jsr) & 0x1FFF) + 0xC00);
    st32(s + kStepY, (random(c, jsr + 0x0C) & 0xFFF) + 0x800);
}
} // namespace

// An odd pick is written a second time, negated: the point lies 64 to 191
// away from x 0, even picks to the right and odd ones to the left.
void f_060E334A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E334A);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    const u32 v = (random(c, 0x06) & 127) + 64;
    st16(s + kTargetX, v);
    if ((lds16(s + kTargetX) & 1) != 0) st16(s + kTargetX, 0 - v);
    st16(s + kTargetY, 0 - modulo(c, 0x2A, random(c, 0x22), 48) - 48);
    leave(ctx);
}

void f_060E338C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E338C);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    st16(s + kTargetX, modulo(c, 0x0C, random(c, 0x06), 384) - 192);
    st16(s + kTargetY, (random(c, 0x18) & 127) - 64);
    leave(ctx);
}

void f_060E33C2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E33C2);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    const u32 ship = c.call(p_mnk::f_0602AFB6, 0x06, s);
    if (ship == 0) {
        ctx.r[4] = s;
        branch_poll(ctx, c.tm);
        call(ctx, f_060E338C, c.base + 0x14);
    } else {
        const u32 x = ship_x(c, 0x1C, ship);
        st16(s + kTargetX, x + (random(c, 0x26) & 63) - 32);
        const u32 y = c.call(p_mnk::f_0602AD80, 0x38, lds16(ship + kShipY), u32(-64), 32);
        st16(s + kTargetY, y - modulo(c, 0x48, random(c, 0x40), 48) - 64);
    }
    velocity_steps(c, 0x58);
    leave(ctx);
}

// The ship's y plays no part here; the band depends on the play area alone.
void f_060E346C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E346C);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    const u32 ship = c.call(p_mnk::f_0602AFB6, 0x06, s);
    if (ship != 0) {
        const u32 x = ship_x(c, 0x12, ship);
        st16(s + kTargetX, x + (random(c, 0x1C) & 63) - 32);
    } else {
        st16(s + kTargetX, modulo(c, 0x2E, random(c, 0x28), 384) - 192);
    }
    const u32 r = random(c, 0x3A);
    if (ld32(kShipAreaIndex) == kNarrowArea)
        st16(s + kTargetY, 0 - modulo(c, 0x46, r, 48) - 48);
    else
        st16(s + kTargetY, 0 - modulo(c, 0x52, r, 96) - 64);
    velocity_steps(c, 0x5E);
    leave(ctx);
}

} // namespace p_stg_c
