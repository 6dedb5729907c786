// The per-frame arithmetic of a background entry: the position step by the
// step mode, the velocity brought toward its target, and the two hooks.
// Everything wraps at 32 bits, as the SH-2's adds do.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/library_calls.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Moves one background entry, passed in r4, and runs its callbacks. f_060245D4 adjusts the three
// velocities, f_060244DA adds them to the position, and f_060246B2 calls the hooks. The drawing
// code uses them in that order, so a changed velocity already acts on the same call's step.
// Everything that lasts between calls is kept in the entry itself.
Routine r_060244DA{module, 0x060244DA, f_060244DA, 72};
Routine r_060245D4{module, 0x060245D4, f_060245D4, 110};
Routine r_060246B2{module, 0x060246B2, f_060246B2, 32};

namespace {

// One axis of the whole position step.
void step_axis(SH2Context& ctx, const Timing& tm, u32 e, u32 mode, u32 pos, u32 vel, u32 ret) {
    block(ctx, tm, 6);
    // Mode 0 adds the velocity unchanged. Mode 0x40 shifts it left by 8 first, which drops its top
    // byte, so the velocity has to fit in 24 bits: 0x00008000 goes in as 0x00800000.
    u32 step = ld32(e + vel);
    if (mode == 0x20)
        step = library(ctx, tm, f_0605B2CC, step, ld32(e + entry::kRefDepth) >> 9, ret);
    else if (mode == 0x40)
        step = library(ctx, tm, f_0605B2E0, step << 8, ld32(e + entry::kRefDepth), ret);
    block(ctx, tm, 4);
    st32(e + pos, ld32(e + pos) + step);
}

} // namespace

void f_060244DA(SH2Context& ctx) {
    enter(ctx, r_060244DA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 e = r[14];
    // The old position is kept before anything moves, in mode 0x60 too, where X and Y stand still
    // and Z alone advances.
    st32(e + entry::kPrevX, ld32(e + entry::kPosX));
    st32(e + entry::kPrevY, ld32(e + entry::kPosY));
    st32(e + entry::kPrevZ, ld32(e + entry::kPosZ));
    const u32 mode = ld16(e + entry::kFlags) & entry_flag::kStepMode;
    if (mode != 0x60) {
        step_axis(ctx, tm, e, mode, entry::kPosX, entry::kVelX, 0x06024500);
        step_axis(ctx, tm, e, mode, entry::kPosY, entry::kVelY, 0x06024520);
    }
    block(ctx, tm, 9);
    st32(e + entry::kPosZ, ld32(e + entry::kPosZ) + ld32(e + entry::kVelZ));
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060245D4(SH2Context& ctx) {
    enter(ctx, r_060245D4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 e = r[14];
    for (u32 axis = 0; axis < 3; axis++) {
        block(ctx, tm, 10);
        const u32 v = entry::kVelX + 4 * axis;
        r[13] = ld32(e + v) - ld32(e + entry::kTargetVelX + 4 * axis); // d
        r[12] = ld32(e + entry::kVelStepX + 4 * axis);                 // s
        // A zero step leaves the velocity as it is, even away from its target.
        if (r[13] == 0 || r[12] == 0) continue;
        const u32 a = library(ctx, tm, f_06056D1C, r[13], 0, 0x06024604 + 0x30 * axis);
        block(ctx, tm, 8);
        // Here a serves as the size of d. With target 0 and step 0x100, a velocity of 0x250 goes
        // to 0x150, then 0x50, and then straight to 0, because a full step would overshoot. The
        // step has to be positive, as the direction comes from the sign of d.
        if (i32(a) < i32(r[12]))
            st32(e + v, ld32(e + entry::kTargetVelX + 4 * axis));
        else if (i32(r[13]) > 0)
            st32(e + v, ld32(e + v) - r[12]);
        else
            st32(e + v, ld32(e + v) + r[12]);
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060246B2(SH2Context& ctx) {
    enter(ctx, r_060246B2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if (ld8(r[14] + entry::kHook1Flags) & 0x80) {
        block(ctx, tm, 3);
        r[4] = r[14];
        branch_poll(ctx, tm);
        call_via(ctx, ld32(r[14] + entry::kHook1), 0x060246C4);
    }
    block(ctx, tm, 8);
    // The first hook may have changed r4, so the entry is loaded again. The second hook's flag and
    // pointer are read only now, after the first hook has run.
    r[4] = r[14];
    r[0] = ld8(r[14] + entry::kHook2Flags) & 0x80;
    const u32 hook2 = r[0] != 0 ? ld32(r[14] + entry::kHook2) : 0;
    // The pointer was fetched while r14 still held the entry. With the stack unwound, the second
    // hook is jumped to and returns to this routine's caller.
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    if (r[0] == 0) return rts(ctx);
    branch_poll(ctx, tm);
    jump_via(ctx, hook2);
}

} // namespace p_mnk
