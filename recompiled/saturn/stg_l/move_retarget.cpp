// The large layer's move retarget, on every 64th value of its entry's timer:
// a new point from a player ship's x (limited to 192.0 either side) and the
// home height raised by up to 31.0, and a new speed, or with nobody playing
// the home point itself at half a unit a frame.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E0186{module, 0x060E0186, f_060E0186, 95};

namespace {
constexpr u32 kShipLimit = 0x00C00000;
constexpr u32 kRiseMask = 0x001F0000;
constexpr u32 kBaseSpeed = 96;
constexpr u32 kHomeSpeed = 128;
} // namespace

void f_060E0186(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0186);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    const u32 frame = ctx.r[15];
    st32(frame, ctx.r[6]);
    st32(frame + 4, ctx.r[5]);
    const u32 e = ctx.r[14] = ctx.r[4];
    const auto restore = [&] {
        ctx.r[15] += 8;
        ctx.pr = pop(ctx);
        ctx.r[8] = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    ctx.r[0] = lds16(e + p_mnk::entry::kHookCounter);
    if ((ctx.r[0] & 63) != 0) {
        restore();
        return rts(ctx);
    }
    const auto accelerate = [&] {
        for (u32 k = 0; k < 12; k += 4)
            st32(e + p_mnk::entry::kVelStepX + k, ld32(kRetargetAcceleration + k));
    };
    const u32 ship = ctx.r[13] = c.call(p_mnk::f_0602B05A, 0x22);
    if (ship != 0) {
        ctx.r[8] = kMoveTarget;
        const u32 x = c.call(p_mnk::f_0602AE54, 0x34, ld32(ship + l_slot::kX), kShipLimit);
        st32(kMoveTarget, ld32(ld32(frame + 4)) - x);
        const u32 rise = c.call(p_mnk::f_0605B91E, 0x44) & kRiseMask;
        st32(kMoveTarget + 4, ld32(ld32(frame) + 4) + rise);
        st32(kMoveTarget + 8, ld32(e + p_mnk::entry::kPosZ));
        st16(kMoveSpeed, kBaseSpeed + (c.call(p_mnk::f_0605B91E, 0x5A) & 63));
        accelerate();
        ctx.r[4] = e + p_mnk::entry::kPosX;
        ctx.r[5] = kMoveTarget;
        ctx.r[6] = lds16(kMoveSpeed);
    } else {
        accelerate();
        ctx.r[4] = e + p_mnk::entry::kPosX;
        ctx.r[5] = ld32(frame);
        ctx.r[6] = kHomeSpeed;
    }
    ctx.r[7] = e + p_mnk::entry::kTargetVelX;
    restore();
    jump(ctx, p_mnk::f_060168AC);
}

} // namespace p_stg_l
