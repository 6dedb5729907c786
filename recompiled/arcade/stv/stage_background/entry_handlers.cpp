// The velocity ramp and the handler calls of an entry. The ramp closes a
// difference smaller than the step in one call and otherwise moves by the
// step; a negative step satisfies "not smaller" for ever and so drives the
// velocity away, as the game's does. The second handler is reached by a tail
// call, so it returns straight to the update.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_06021618{module, 0x06021618, f_06021618, 100};
Routine r_060216F6{module, 0x060216F6, f_060216F6, 30};

using namespace stage_background;

void f_06021618(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06021618);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = kAbsolute;
    const u32 e = r[14];
    constexpr u32 kReturns[3] = {0x0602163A, 0x0602167C, 0x060216C0};
    for (u32 axis = 0; axis < 3; axis++) {
        const u32 v = e + entry::kVelocityX + 4 * axis;
        const u32 target = v + 12, step = v + 24;
        r[12] = ld32(v) - ld32(target);
        r[0] = r[12];
        if (r[12] == 0) continue;
        r[0] = ld32(step);
        if (r[0] == 0) continue;
        r[4] = r[12];
        polled_call(ctx, tm, f_0605376C, kReturns[axis]);
        const u32 m = r[0];
        r[0] = ld32(step);
        if (i32(m) < i32(r[0]))
            r[0] = ld32(target);
        else if (i32(r[12]) > 0)
            r[0] = ld32(v) - r[0];
        else
            r[0] = ld32(v) + r[0];
        st32(v, r[0]);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060216F6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060216F6);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if ((ld8(r[14] + entry::kHandlerAControl) & 0x80) != 0) {
        r[3] = ld32(r[14] + entry::kHandlerA);
        r[4] = r[14];
        polled_via(ctx, tm, r[3], 0x0602170E);
    }
    r[0] = ld8(r[14] + entry::kHandlerBControl);
    if ((r[0] & 0x80) != 0) {
        r[4] = r[14];
        ctx.pr = pop(ctx);
        r[3] = ld32(r[14] + entry::kHandlerB);
        r[14] = pop(ctx);
        branch_poll(ctx, tm);
        return jump_via(ctx, r[3]);
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
