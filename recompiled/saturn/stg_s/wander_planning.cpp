// The second boss's last phase: the next wander leg (a target, a leg timer,
// both axes' steps and a speed limit) and the spin's next reversal, which
// turns both arms to match the spin's direction.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E4C9E{module, 0x060E4C9E, f_060E4C9E, 174};
Routine r_060E4D4C{module, 0x060E4D4C, f_060E4D4C, 80};

namespace {
namespace at {
// The leg planner's slot fields.
constexpr u32 kStepX = 76;
constexpr u32 kStepY = 80;
constexpr u32 kSpeedLimit = 88;
constexpr u32 kTargetX = 90;
constexpr u32 kTargetY = 92;
constexpr u32 kSpinTarget = 118;
constexpr u32 kReversalTimer = 122;
constexpr u32 kLegTimer = 124;
constexpr u32 kFrames = 126;
} // namespace at
constexpr u32 kSide0Pose = kSideRecords + side_record::kTargetPose;
constexpr u32 kSide1Pose = kSideRecords + side_record::kSize + side_record::kTargetPose;
} // namespace

void f_060E4C9E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4C9E);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    // Every other leg heads for the nearest player, always from above.
    if (ld16(s + at::kFrames) & 1) {
        c.call(p_mnk::f_0602B306, 0x0C, s);
        st16(s + at::kTargetY, u32(-64) - (c.random(0x14) & 63));
    } else {
        st16(s + at::kTargetX, (c.random(0x28) & 0xFF) - 128);
        st16(s + at::kTargetY, u32(-48) - (c.random(0x34) & 63));
    }
    st16(s + at::kLegTimer, 90 + (c.random(0x44) & 63));
    st32(s + at::kStepX, 0x400 + (c.random(0x50) & 0x7F0));
    st32(s + at::kStepY, 0x400 + (c.random(0x5C) & 0x7F0));
    ctx.r[0] = 0x180 + (c.random(0x68) & 0x1F0);
    st16(s + at::kSpeedLimit, ctx.r[0]);
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_060E4D4C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4D4C);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[8] = ctx.r[5];
    st16(s + at::kSpinTarget, ctx.r[8]);
    st16(s + at::kReversalTimer, 120 + (c.random(0x0E) & 0x7F));
    // The records' status bytes are not looked at: destroyed arms are aimed too.
    const bool forward = i32(lds16(s + at::kSpinTarget)) > 0;
    st8(kSide0Pose, forward ? 1 : 17);
    ctx.r[0] = forward ? 17 : 1;
    st8(kSide1Pose, ctx.r[0]);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s
