// Stage 1's approach: the world speeds up toward the camera, cruises, slows
// for the last stretch and stops once the distance is used up. Each call
// publishes a quarter of the speed as scroll_step's depth and takes the
// speed off the distance left.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 110};

namespace {
constexpr u32 kPhase = 0x02, kDifference = 0x54;
constexpr u32 kStartDistance = 0x02800000, kCruise = 0x00040000, kSlowDownAt = 0x00300000, kSlow = 0x00010000;
constexpr u32 kChange = 0x00001000;

void next_phase(u32 slot) {
    st8(slot + kPhase, ld8(slot + kPhase) + 1);
}
} // namespace

// The phase tests use the distance as it was on entry.
void f_060E0000(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0000);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    save(ctx, 10);
    r[14] = r[4];
    const u32 slot = r[14];
    const u32 distance = ld32(kApproachDistance);
    switch (ld8(slot + kPhase)) {
    case 0:
        c.run(0x14, 0x2A, 12);
        st32(kApproachDistance, kStartDistance);
        st32(kForwardSpeed, 0);
        st32(kForwardTarget, kCruise);
        st32(kForwardStep, kChange);
        next_phase(slot);
        break;
    case 1:
        c.run(0x2C, 0x32, 4);
        if (i32(distance) < i32(kSlowDownAt)) {
            c.run(0x34, 0x42, 8);
            st32(kForwardTarget, kSlow);
            st32(kForwardStep, kChange);
            next_phase(slot);
        }
        break;
    case 2:
        c.run(0x44, 0x48, 3);
        if (i32(distance) <= 0) {
            c.run(0x4A, 0x5A, 9);
            st32(kForwardStep, 0);
            st32(kForwardTarget, 0);
            st32(kForwardSpeed, 0);
            next_phase(slot);
        }
        break;
    default:
        break;
    }
    c.run(0x5C, 0x6A, 10);
    st32(slot + kDifference, ld32(kForwardSpeed) - ld32(kForwardTarget));
    if (ld32(slot + kDifference) != 0 && ld32(kForwardStep) != 0) {
        const u32 magnitude = c.call(p_stv::f_0605376C, 0x70, ld32(slot + kDifference));
        c.run(0x78, 0x80, 6);
        if (i32(magnitude) < i32(ld32(kForwardStep)))
            st32(kForwardSpeed, ld32(kForwardTarget));
        else if (i32(ld32(slot + kDifference)) > 0)
            st32(kForwardSpeed, ld32(kForwardSpeed) - ld32(kForwardStep));
        else
            st32(kForwardSpeed, ld32(kForwardSpeed) + ld32(kForwardStep));
    }
    c.run(0xA8, 0xD8, 24);
    st32(kScrollStepDepth, u32(i32(ld32(kForwardSpeed)) >> 2));
    const u32 left = ld32(kApproachDistance) - ld32(kForwardSpeed);
    st32(kApproachDistance, left);
    r[0] = left;
    restore(ctx, 10);
    rts(ctx);
}

} // namespace p_arcade_1
