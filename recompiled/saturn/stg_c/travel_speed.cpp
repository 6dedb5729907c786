// The stage's one travel speed, shared by its background layers and the
// scroll of its objects. The controller raises and lowers it at fixed points
// of the course and on the large enemy's arrival and exit; each frame the
// speed eases toward its target by at most one step.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/stg_c/large_enemy.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E07DE{module, 0x060E07DE, f_060E07DE, 8};
Routine r_060E07EE{module, 0x060E07EE, f_060E07EE, 160};

namespace {
constexpr u32 kDifference = 84; // the controller slot's speed minus target

namespace at {
constexpr u32 kAlive = 0x7A, kMagnitude = 0xE6;
} // namespace at

void set_goal(u32 target, u32 step) {
    st32(kTravelSpeedTarget, target);
    st32(kTravelSpeedStep, step);
}
} // namespace

void f_060E07DE(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E07DE);
    const u32 entry = ctx.r[4];
    st32(entry + 44, ld32(entry + layer::kPosition));
    st32(entry + layer::kPosition, ld32(entry + layer::kPosition) + ld32(kScrollSpeed));
    rts(ctx);
}

void f_060E07EE(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E07EE);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const i32 counter = i32(ld32(kCourseDistance));
    const u32 phase = ld8(s + part::kPhase);
    bool met = false;
    switch (phase) {
    case 0:
        st32(kTravelSpeedStep, 0);
        st32(kTravelSpeedTarget, 0);
        st32(kScrollSpeed, 0);
        st32(kCourseDistance, 0x11800000);
        met = true;
        break;
    case 1:
        if ((met = counter < 0x00600000)) set_goal(0x00001000, 0x00000100);
        break;
    case 2:
        if ((met = counter <= 0x00100000)) {
            st32(kTravelSpeedStep, 0);
            st32(kTravelSpeedTarget, 0);
            st32(kScrollSpeed, 0);
        }
        break;
    case 3:
        if ((met = c.call(p_mnk::f_060159E0, at::kAlive, large_enemy::kEntry) == 0))
            set_goal(0xFFFF8000, 0x00000200);
        break;
    case 4:
        if ((met = counter >= 0x003C0000)) set_goal(0, 0x00000800);
        break;
    case 5:
        if ((met = i16(ld16(large_enemy::kEnemyState)) < 0)) set_goal(0xFFFF0000, 0x00000800);
        break;
    case 6:
        if ((met = counter >= 0x04000000)) set_goal(0, 0x00000800);
        break;
    default:
        break;
    }
    if (met) st8(s + part::kPhase, ld8(s + part::kPhase) + 1);

    const u32 difference = ld32(kScrollSpeed) - ld32(kTravelSpeedTarget);
    st32(s + kDifference, difference);
    const u32 step = ld32(kTravelSpeedStep);
    if (difference != 0 && step != 0) {
        const u32 magnitude = c.call(p_mnk::f_06056D1C, at::kMagnitude, ld32(s + kDifference));
        if (i32(magnitude) < i32(step))
            st32(kScrollSpeed, ld32(kTravelSpeedTarget));
        else if (i32(difference) > 0)
            st32(kScrollSpeed, ld32(kScrollSpeed) - step);
        else
            st32(kScrollSpeed, ld32(kScrollSpeed) + step);
    }
    const u32 speed = ld32(kScrollSpeed);
    st32(kScrollStepZ, u32(i32(speed) >> 2));
    st32(kCourseDistance, ld32(kCourseDistance) - speed);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stg_c
