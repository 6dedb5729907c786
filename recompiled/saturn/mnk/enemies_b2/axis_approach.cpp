// A velocity driven toward a goal coordinate on one axis by the rate the
// auxiliary vector holds: twice the rate while the object still moves away
// or stands, and a stop once it sits on the goal below the rate. The side is
// the sign of the wrapped difference, not a comparison of the two values.
// Nothing names these routines; they are reached by address.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"

namespace p_mnk {

Routine r_06035400{module, 0x06035400, f_06035400, 72};
Routine r_06035490{module, 0x06035490, f_06035490, 73};
Routine r_06035522{module, 0x06035522, f_06035522, 75};

namespace {
void approach(SH2Context& ctx, const Routine& self, u32 entry, u32 axis) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {entry, entry + 12, 11});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 position = r[14] + motion::kPosX + axis;
    const u32 velocity = r[14] + motion::kVelX + axis;
    const u32 rate = r[14] + motion::kAuxX + axis;
    r[0] = ld32(position);
    ctx.t = r[0] == r[5];
    if (ctx.t) {
        block(ctx, tm, {entry + 14, entry + 18, 7});
        r[4] = ld32(velocity);
        polled_call(ctx, tm, f_06056D1C, entry + 22);
        block(ctx, tm, {entry + 22, entry + 30, 9});
        r[3] = ld32(rate);
        ctx.t = i32(r[0]) < i32(r[3]);
        if (ctx.t) {
            block(ctx, tm, {entry + 32, entry + 34, 4});
            st32(velocity, 0);
        }
    } else {
        block(ctx, tm, {entry + 44, entry + 56, 12});
        r[0] -= r[5];
        r[1] = ld32(velocity);
        r[3] = ld32(rate);
        if (i32(r[0]) > 0) {
            ctx.t = i32(r[1]) >= 0;
            block(ctx, tm, {entry + 58, entry + 70, 10});
            r[1] -= ctx.t ? r[3] << 1 : r[3];
        } else {
            ctx.t = i32(r[1]) <= 0;
            block(ctx, tm, {entry + 80, entry + 92, 10});
            r[1] += ctx.t ? r[3] << 1 : r[3];
        }
        st32(velocity, r[1]);
    }
    block(ctx, tm, {entry + 100, entry + 106, 8});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06035400(SH2Context& ctx) {
    approach(ctx, r_06035400, 0x06035400, 0);
}
void f_06035490(SH2Context& ctx) {
    approach(ctx, r_06035490, 0x06035490, 4);
}
void f_06035522(SH2Context& ctx) {
    approach(ctx, r_06035522, 0x06035522, 8);
}

} // namespace p_mnk
