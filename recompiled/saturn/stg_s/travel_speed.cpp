// The stage's travel speed controller: each frame the travel position moves
// by the stage speed, which either chases a goal position by the step table
// (faster the farther the goal) or is eased toward its target by a limited
// step. The enemy's main object and the stage object keep the two goals.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E0660{module, 0x060E0660, f_060E0660, 227};

namespace {
constexpr u32 kStepTable = 0x060EDAC0; // 32 longs by whole units to go
constexpr u32 kStepTableBytes = 128;
constexpr u32 kLastDifference = 84; // slot long
constexpr u32 kUnit = 0x10000;
constexpr i32 kWaitDepth = 0x00100000;  // 16.0
constexpr u32 kBrakeStep = 0x100;       // 1/256 a frame
constexpr i32 kStrayLimit = 0x00640000; // 100.0
constexpr i32 kDepartLimit = 0x1000;    // 1/16
constexpr i32 kFarthest = 0x001F0000;   // 31.0

// Where the calls stand, from the entry.
namespace at {
constexpr u32 kCopy = 0x12;
constexpr u32 kStray = 0x6A;
constexpr u32 kSecondaryDistance = 0x90;
constexpr u32 kPrimaryDistance = 0xA0;
constexpr u32 kGoalDistance = 0xE2;
constexpr u32 kWholeUnits = 0x102;
constexpr u32 kLimiterDistance = 0x15A;
} // namespace at

u32 absolute(const OverlayCode& c, u32 jsr, u32 v) {
    return c.call(p_mnk::f_06056D1C, jsr, v);
}

// One step toward the goal; the limiter is skipped on this path.
void approach(const OverlayCode& c, u32 frame, u32 goal) {
    const u32 o = ld32(kTravelPosition);
    u32 d = absolute(c, at::kGoalDistance, goal - o);
    if (i32(d) > kFarthest) d = kFarthest;
    u32 speed;
    if (i32(d) < i32(kUnit)) {
        speed = o - goal;
    } else {
        const u32 s = ld32(frame + 4 * c.call(p_mnk::f_0605B2FC, at::kWholeUnits, d));
        speed = i32(goal) > i32(o) ? 0 - s : s;
    }
    st32(kStageSpeed, speed);
    st32(kStageSpeedTarget, speed);
}

void limiter(const OverlayCode& c, u32 s) {
    const u32 speed = ld32(kStageSpeed);
    const u32 diff = speed - ld32(kStageSpeedTarget);
    st32(s + kLastDifference, diff);
    const u32 step = ld32(kStageSpeedStep);
    if (diff == 0 || step == 0) return;
    if (i32(absolute(c, at::kLimiterDistance, diff)) >= i32(step))
        st32(kStageSpeed, i32(diff) > 0 ? speed - step : speed + step);
    else
        st32(kStageSpeed, ld32(kStageSpeedTarget));
}

// Returns whether the limiter runs (the approach skips it).
bool by_phase(const OverlayCode& c, u32 s, u32 frame, u32 o, u32 p) {
    const u32 phase = ld8(s + p_mnk::slot::kPhase);
    switch (phase) {
    case 0:
        for (u32 a : {kStageSpeed, kTravelPosition, kTravelGoalPrimary, kTravelGoalSecondary, kStageSpeedStep,
                      kStageSpeedTarget})
            st32(a, 0);
        st8(s + p_mnk::slot::kPhase, 4);
        return true;
    case 1:
        if (i32(o) >= kWaitDepth) return true;
        st32(kStageSpeedTarget, 0);
        st32(kStageSpeedStep, kBrakeStep);
        st8(s + p_mnk::slot::kPhase, 2);
        return true;
    case 2:
        approach(c, frame, p);
        return false;
    case 3:
        if (i32(absolute(c, at::kStray, p - o)) > kStrayLimit) st8(s + p_mnk::slot::kPhase, 2);
        return true;
    case 4:
        st32(kTravelGoalSecondary, o);
        st8(s + p_mnk::slot::kPhase, 5);
        [[fallthrough]];
    case 5: {
        const u32 t = ld32(kTravelPosition);
        const u32 secondary = absolute(c, at::kSecondaryDistance, ld32(kTravelGoalSecondary) - t);
        const u32 primary = absolute(c, at::kPrimaryDistance, ld32(kTravelGoalPrimary) - t);
        const u32 d = i32(secondary) > i32(primary) ? secondary : primary;
        if (i32(d) > kDepartLimit) st8(s + p_mnk::slot::kPhase, 6);
        return true;
    }
    case 6:
        if (p != 0) {
            st8(s + p_mnk::slot::kPhase, 3);
            approach(c, frame, p);
        } else {
            approach(c, frame, ld32(kTravelGoalSecondary));
        }
        return false;
    default:
        return true;
    }
}
} // namespace

void f_060E0660(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0660);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[15] -= kStepTableBytes;
    const u32 frame = ctx.r[15];
    const u32 s = ctx.r[14] = ctx.r[4];

    ctx.r[0] = kStepTableBytes;
    ctx.r[1] = frame;
    ctx.r[2] = kStepTable;
    c.call(p_mnk::f_060568D8, at::kCopy);
    const u32 o = ctx.r[13] = ld32(kTravelPosition);
    const u32 p = ctx.r[12] = ld32(kTravelGoalPrimary);

    if (by_phase(c, s, frame, o, p)) limiter(c, s);
    st32(kTravelPosition, ld32(kTravelPosition) - ld32(kStageSpeed));

    ctx.r[15] += kStepTableBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stg_s
