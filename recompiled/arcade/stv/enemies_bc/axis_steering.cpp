// One velocity component pushed toward a point on its axis. Steering pushes
// by r5 toward the target the second vector holds, with no bound: called
// each frame without a cap, the object swings about the target. Approach
// pushes toward r5 by the step the second vector holds, twice the step while
// the object stands or moves away, and stops a slow object found exactly on
// the point.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_06031BEE{module, 0x06031BEE, f_06031BEE, 17};
Routine r_06031C10{module, 0x06031C10, f_06031C10, 19};
Routine r_06031C36{module, 0x06031C36, f_06031C36, 19};
Routine r_06031C5C{module, 0x06031C5C, f_06031C5C, 72};
Routine r_06031CEC{module, 0x06031CEC, f_06031CEC, 73};
Routine r_06031D7E{module, 0x06031D7E, f_06031D7E, 75};

namespace {
using namespace enemies_bc;

// axis: 0, 4 or 8 bytes from the x fields.
void steer(SH2Context& ctx, const Routine& self, u32 axis) {
    core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 target = r[4] + rec::kSecondX + axis;
    const u32 position = r[4] + rec::kX + axis;
    const u32 velocity = r[4] + rec::kVelocityX + axis;
    r[3] = ld32(target);
    r[2] = ld32(position);
    ctx.t = r[3] == r[2];
    if (ctx.t) return rts(ctx);
    ctx.t = i32(r[2]) > i32(r[3]);
    r[1] = ld32(velocity);
    r[1] = ctx.t ? r[1] - r[5] : r[1] + r[5];
    st32(velocity, r[1]);
    rts(ctx);
}

// entry: the member's first address, for the call's return.
void approach(SH2Context& ctx, const Routine& self, u32 entry, u32 axis) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 position = r[14] + rec::kX + axis;
    const u32 velocity = r[14] + rec::kVelocityX + axis;
    const u32 step = r[14] + rec::kSecondX + axis;
    r[0] = ld32(position);
    if (r[0] == r[5]) {
        r[4] = ld32(velocity);
        call_fn(ctx, tm, f_0605376C, entry + 22);
        r[3] = ld32(step);
        ctx.t = i32(r[0]) < i32(r[3]);
        if (ctx.t) st32(velocity, 0);
    } else {
        // The side is the sign of the wrapped difference.
        r[0] -= r[5];
        r[1] = ld32(velocity);
        r[3] = ld32(step);
        if (i32(r[0]) > 0) {
            ctx.t = i32(r[1]) >= 0;
            r[1] -= ctx.t ? r[3] << 1 : r[3];
        } else {
            ctx.t = i32(r[1]) <= 0;
            r[1] += ctx.t ? r[3] << 1 : r[3];
        }
        st32(velocity, r[1]);
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06031BEE(SH2Context& ctx) {
    steer(ctx, r_06031BEE, 0);
}
void f_06031C10(SH2Context& ctx) {
    steer(ctx, r_06031C10, 4);
}
void f_06031C36(SH2Context& ctx) {
    steer(ctx, r_06031C36, 8);
}
void f_06031C5C(SH2Context& ctx) {
    approach(ctx, r_06031C5C, 0x06031C5C, 0);
}
void f_06031CEC(SH2Context& ctx) {
    approach(ctx, r_06031CEC, 0x06031CEC, 4);
}
void f_06031D7E(SH2Context& ctx) {
    approach(ctx, r_06031D7E, 0x06031D7E, 8);
}

} // namespace p_stv
