// The stage 6 boss's commands to its six turret variants: in the staggered
// mode every variant pair gets a countdown on a timer with a random spread, so
// the turrets fire in three waves; in free fire every byte is held at 127.
// Mode 0 resets the timer and leaves the bytes as they are.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E4C76{module, 0x060E4C76, f_060E4C76, 100};

namespace {
constexpr u32 kTimer = 0x060F6E18; // signed
constexpr u32 kStep = 0x060F6E1A;
constexpr u32 kFreeFire = 0x7F;
constexpr u32 kSpread = 20;

namespace at {
constexpr u32 kStartBlend = 0x30;
constexpr u32 kLateBlend = 0x62;
constexpr u32 kMiddleBlend = 0x70;
constexpr u32 kNextBlend = 0x86;
constexpr u32 kRandom = 0x8C;
constexpr u32 kRemainder = 0x94;
} // namespace at

void command(u32 variant, u32 value) {
    st8(boss_command::kTurretBytes + variant, value);
}

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0xA8, 0xAC, 3);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

void staggered(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x20, 0x26, 4);
    const u32 step = ld16(kStep);
    if (step == 0) {
        c.run(0x28, 0x30, 4);
        const u32 first = c.call(p_mnk::f_0602AF0C, at::kStartBlend, 90, 50);
        c.run(0x34, 0x4C, 12);
        st16(kTimer, first);
        for (u32 v = 0; v < boss_command::kTurretVariants; v++)
            command(v, 0);
        st16(kStep, 1);
        return leave(c);
    }
    c.run(0x4E, 0x50, 2);
    if (step != 1) return leave(c);
    c.run(0x52, 0x5A, 5);
    const i32 t = lds16(kTimer);
    st16(kTimer, u32(t) - 1);
    if (t >= 0) return leave(c);
    c.run(0x5C, 0x62, 3);
    const u32 late = c.call(p_mnk::f_0602AF0C, at::kLateBlend, 11, 5);
    c.run(0x66, 0x70, 5);
    command(3, late);
    command(0, late);
    const u32 middle = c.call(p_mnk::f_0602AF0C, at::kMiddleBlend, 6, 3);
    c.run(0x74, 0x86, 9);
    command(4, middle);
    command(1, middle);
    command(5, 1);
    command(2, 1);
    ctx.r[14] = c.call(p_mnk::f_0602AF0C, at::kNextBlend, 90, 50);
    ctx.r[1] = c.random(at::kRandom);
    ctx.r[0] = kSpread;
    const u32 spread = c.call(p_mnk::f_060567B8, at::kRemainder);
    c.run(0x98, 0xA6, 4);
    st16(kTimer, ctx.r[14] + spread);
    leave(c);
}
} // namespace

void f_060E4C76(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4C76);
    c.run(0x00, 0x0A, 6);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    const u32 mode = ld32(boss_command::kTurretMode);
    if (mode == 0) {
        c.run(0x0C, 0x14, 5);
        st16(kTimer, 0);
        st16(kStep, 0);
        return leave(c);
    }
    c.run(0x16, 0x18, 2);
    if (mode == 1) return staggered(c);
    c.run(0x1A, 0x1C, 2);
    if (mode == 2) {
        c.run(0x1E, 0x1E, 1);
        c.run(0xAE, 0xC6, 12);
        for (u32 v = 0; v < boss_command::kTurretVariants; v++)
            command(v, kFreeFire);
    }
    leave(c);
}

} // namespace p_stg_l
