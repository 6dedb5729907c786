// The ship's position step inside its play area, one body with two entries:
// by velocity plus carried velocity, or by velocity alone with the carried
// velocity dropped. Each axis tests only the bound it moves toward, and a
// stop at a bound ends that axis's carried motion.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601D462{module, 0x0601D462, f_0601D462, 127};
Routine r_0601D484{module, 0x0601D484, f_0601D484, 128};

namespace {
// One axis: the bound toward the motion (a zero step tests the minimum).
void axis(SH2Context& ctx, const Timing& tm, u32 s, u32 at, u32 d, u32 min, u32 max, u32 carried,
          u32 run_down) {
    block(ctx, tm, 6);
    const u32 n = ld32(s + at) + d;
    if (i32(d) > 0) {
        block(ctx, tm, 4);
        if (i32(n) > i32(max)) {
            block(ctx, tm, 6);
            st32(s + run_down, 0);
            st32(s + carried, 0);
            st32(s + at, max);
            return;
        }
    } else {
        block(ctx, tm, 4);
        if (i32(n) < i32(min)) {
            block(ctx, tm, 6);
            st32(s + run_down, 0);
            st32(s + carried, 0);
            st32(s + at, min);
            return;
        }
    }
    block(ctx, tm, 2);
    st32(s + at, n);
}

// The shared body: the entry left dx and dy just below the stack, where the
// saves of r14 and r13 overwrite them.
void position_step(SH2Context& ctx, const Timing& tm, u32 dx, u32 dy) {
    u32* r = ctx.r;
    st32(r[15] - 8, dx);
    st32(r[15] - 4, dy);
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    const u32 s = r[4];
    const bool both = ld8(kPlayerPresent) != 0 && ld8(kPlayerPresent + 1) != 0;
    const u32 limits = kPlayAreaLimits + kPlayAreaRecordSize * (both ? 0 : ld32(kCameraMode));
    axis(ctx, tm, s, ship_slot::kX, dx, ld32(limits), ld32(limits + 4), ship_slot::kCarriedX,
         ship_slot::kRunDownX);
    axis(ctx, tm, s, ship_slot::kY, dy, ld32(limits + 8), ld32(limits + 12), ship_slot::kCarriedY,
         ship_slot::kRunDownY);
    block(ctx, tm, 3);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0601D462(SH2Context& ctx) {
    enter(ctx, r_0601D462);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 s = ctx.r[4];
    block(ctx, tm, 14);
    const u32 dx = ld32(s + ship_slot::kVx) + ld32(s + ship_slot::kCarriedX);
    const u32 dy = ld32(s + ship_slot::kVy) + ld32(s + ship_slot::kCarriedY);
    position_step(ctx, tm, dx, dy);
}

void f_0601D484(SH2Context& ctx) {
    enter(ctx, r_0601D484);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 s = ctx.r[4];
    block(ctx, tm, 14);
    const u32 dx = ld32(s + ship_slot::kVx);
    const u32 dy = ld32(s + ship_slot::kVy);
    st32(s + ship_slot::kRunDownY, 0);
    st32(s + ship_slot::kRunDownX, 0);
    st32(s + ship_slot::kCarriedY, 0);
    st32(s + ship_slot::kCarriedX, 0);
    position_step(ctx, tm, dx, dy);
}

} // namespace p_mnk
