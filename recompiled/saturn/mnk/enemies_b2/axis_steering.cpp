// One velocity component stepped toward the auxiliary vector's coordinate on
// its axis, with no clamp and no dead band other than exact equality: called
// each frame without a rescale, the object swings about the target.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"

namespace p_mnk {

Routine r_06035392{module, 0x06035392, f_06035392, 17};
Routine r_060353B4{module, 0x060353B4, f_060353B4, 19};
Routine r_060353DA{module, 0x060353DA, f_060353DA, 19};

namespace {
// entry: the member's first word; axis: 0, 4 or 8 bytes from the x fields.
void steer(SH2Context& ctx, const Routine& self, u32 entry, u32 axis) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 target = r[4] + motion::kAuxX + axis;
    const u32 position = r[4] + motion::kPosX + axis;
    const u32 velocity = r[4] + motion::kVelX + axis;
    block(ctx, tm, {entry, entry + 10, 11});
    r[3] = ld32(target);
    r[2] = ld32(position);
    ctx.t = r[3] == r[2];
    if (ctx.t) {
        block(ctx, tm, {entry + 12, entry + 14, 3});
        return rts(ctx);
    }
    block(ctx, tm, {entry + 16, entry + 24, 11});
    r[3] = ld32(target);
    r[2] = ld32(position);
    ctx.t = i32(r[2]) > i32(r[3]);
    r[1] = ld32(velocity);
    r[1] = ctx.t ? r[1] - r[5] : r[1] + r[5];
    block(ctx, tm, {entry + 26, entry + 30, 5});
    st32(velocity, r[1]);
    rts(ctx);
}
} // namespace

void f_06035392(SH2Context& ctx) {
    steer(ctx, r_06035392, 0x06035392, 0);
}
void f_060353B4(SH2Context& ctx) {
    steer(ctx, r_060353B4, 0x060353B4, 4);
}
void f_060353DA(SH2Context& ctx) {
    steer(ctx, r_060353DA, 0x060353DA, 8);
}

} // namespace p_mnk
