// An entry's motion: the free motion step, which keeps the previous position
// and scales x and y by the unit depth in two of its four modes, and the
// single-axis steps of the map routines, which look only at the divided-motion
// bit (so the multiplied mode steps plainly there, and mode 0x60 divides).
// A velocity shifted left by 8 before a divide loses its top byte, as the
// game's does.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_0602151E{module, 0x0602151E, f_0602151E, 60};
Routine r_060215AE{module, 0x060215AE, f_060215AE, 20};
Routine r_060215DE{module, 0x060215DE, f_060215DE, 24};

using namespace stage_background;

namespace {

void add_to(u32 e, u32 field, u32 v) {
    st32(e + field, ld32(e + field) + v);
}

void axis_step(SH2Context& ctx, const Routine& self, u32 position, u32 velocity, u32 ret) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 e = r[14];
    r[0] = ld16(e + entry::kFlags);
    if ((r[0] & flag::kDividedMotion) == 0) {
        add_to(e, position, ld32(e + velocity));
    } else {
        r[3] = kFixedDivide;
        add_to(e, position,
               fixed_call(ctx, tm, f_06057B38, ld32(e + velocity) << 8, ld32(e + entry::kUnitDepth), ret));
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_0602151E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602151E);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 e = r[14];
    st32(e + entry::kPreviousX, ld32(e + entry::kPositionX));
    st32(e + entry::kPreviousY, ld32(e + entry::kPositionY));
    st32(e + entry::kPreviousZ, ld32(e + entry::kPositionZ));
    r[0] = ld16(e + entry::kFlags) & flag::kMotionMode;
    if (r[0] == 0) {
        add_to(e, entry::kPositionX, ld32(e + entry::kVelocityX));
        add_to(e, entry::kPositionY, ld32(e + entry::kVelocityY));
    } else if (r[0] == flag::kMultipliedMotion) {
        const u32 x = fixed_call(ctx, tm, f_06057B24, ld32(e + entry::kVelocityX),
                                 ld32(e + entry::kUnitDepth) >> 9, 0x06021562);
        add_to(e, entry::kPositionX, x);
        const u32 y = fixed_call(ctx, tm, f_06057B24, ld32(e + entry::kVelocityY),
                                 ld32(e + entry::kUnitDepth) >> 9, 0x06021576);
        add_to(e, entry::kPositionY, y);
    } else if (r[0] == flag::kDividedMotion) {
        const u32 x = fixed_call(ctx, tm, f_06057B38, ld32(e + entry::kVelocityX) << 8,
                                 ld32(e + entry::kUnitDepth), 0x0602158A);
        add_to(e, entry::kPositionX, x);
        const u32 y = fixed_call(ctx, tm, f_06057B38, ld32(e + entry::kVelocityY) << 8,
                                 ld32(e + entry::kUnitDepth), 0x0602159C);
        add_to(e, entry::kPositionY, y);
    }
    add_to(e, entry::kPositionZ, ld32(e + entry::kVelocityZ));
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060215AE(SH2Context& ctx) {
    axis_step(ctx, r_060215AE, entry::kPositionX, entry::kVelocityX, 0x060215C8);
}

void f_060215DE(SH2Context& ctx) {
    axis_step(ctx, r_060215DE, entry::kPositionY, entry::kVelocityY, 0x060215F8);
}

} // namespace p_stv
