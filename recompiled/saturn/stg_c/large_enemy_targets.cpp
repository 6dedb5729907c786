// The large enemy's next seek target by its movement mode: the point, the
// speed limit, the re-target timeout and the two accelerations. Each choice
// makes five random draws whichever way it goes.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/large_enemy.h"

namespace p_stg_c {

Routine r_060E3514{module, 0x060E3514, f_060E3514, 107};
Routine r_060E360E{module, 0x060E360E, f_060E360E, 134};

namespace {
using namespace large_enemy;

void enter_frame(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
}
void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
u32 random(const OverlayCode& c, u32 jsr) {
    return c.call(p_mnk::f_0605B91E, jsr);
}
// The run-time library's unsigned remainder of a fresh draw.
u32 draw_modulo(const OverlayCode& c, u32 draw_jsr, u32 divisor) {
    c.ctx.r[1] = random(c, draw_jsr);
    c.ctx.r[0] = divisor;
    return c.call(p_mnk::f_060567B8, draw_jsr + 8);
}

struct Selector {
    u32 mode;
    SH2Fn pick;
    u32 pick_jsr, speed, timeout, divisor, draw_jsr;
    bool own_steps;
    u32 step_x, step_y;
};
constexpr Selector kSelectors[] = {
    {0, f_060E33C2, 0x2E, 0x140, 90, 50, 0x36, false, 0, 0},
    {1, f_060E3514, 0x46, 0xC0, 100, 50, 0x4E, false, 0, 0},
    {2, f_060E346C, 0x5E, 0xC0, 100, 50, 0x66, false, 0, 0},
    {98, f_060E334A, 0x76, 0x280, 30, 50, 0x7E, true, 0x3000, 0x2000},
    {99, f_060E338C, 0xC6, 0x180, 120, 50, 0xCE, true, 0x2000, 0x1800},
};
constexpr Selector kOther{0, f_060E33C2, 0x100, 0x40, 160, 60, 0x108, false, 0, 0};
} // namespace

void f_060E360E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E360E);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    const u32 mode = lds16(s + kMovementMode);
    const Selector* sel = &kOther;
    for (const Selector& k : kSelectors)
        if (k.mode == mode) sel = &k;
    c.call(sel->pick, sel->pick_jsr, s);
    st16(s + kSpeedLimit, sel->speed);
    st16(s + kRetarget, sel->timeout + draw_modulo(c, sel->draw_jsr, sel->divisor));
    if (sel->own_steps) {
        st32(s + kStepX, sel->step_x + (random(c, sel->draw_jsr + 0x12) & 0xFFF));
        st32(s + kStepY, sel->step_y + (random(c, sel->draw_jsr + 0x20) & 0xFFF));
    }
    leave(ctx);
}

// Above the ship the point lies beside it, away from the middle; below it,
// over the ship within a band of x.
void f_060E3514(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3514);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    const u32 ship = c.call(p_mnk::f_0602AFB6, 0x10, s);
    if (ship == 0) {
        c.call(f_060E338C, 0xC6, s);
    } else if (i32(ld32(ship + part::kY)) < 0) {
        const u32 off = draw_modulo(c, 0x20, 96) + 48;
        const u32 x = lds16(ship + part::kX);
        st16(s + kTargetX, i32(ld32(ship + part::kX)) > 0 ? x - off : x + off);
        const i32 y = i32(lds16(ship + part::kY));
        const u32 base = u32(y > -96 ? y : -96);
        st16(s + kTargetY, base + draw_modulo(c, 0x5A, 48) - 128);
    } else {
        const u32 cx = c.call(p_mnk::f_0602AE22, 0x9A, lds16(ship + part::kX), 192);
        st16(s + kTargetX, cx + draw_modulo(c, 0x9E, 96) - 64);
        st16(s + kTargetY, lds16(ship + part::kY) - (random(c, 0xB0) & 63) - 128);
    }
    st32(s + kStepX, 0x1000 + (random(c, 0xCA) & 0xFFF));
    st32(s + kStepY, 0x1400 + (random(c, 0xDA) & 0xFFF));
    leave(ctx);
}

} // namespace p_stg_c
