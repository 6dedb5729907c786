// The stage's forward scroll: a run over a fixed distance whose speed climbs
// to a cruise, drops for the last stretch and stops when the distance is
// used up. Each call publishes a quarter of the speed as the scroll step's z
// and takes the speed off the distance left.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 109};

namespace {
constexpr u32 kPhase = 2, kDifference = 84;
constexpr u32 kRun = 0x02800000, kCruise = 0x00040000, kSlowDownAt = 0x00300000, kSlow = 0x00010000;
constexpr u32 kChange = 0x00001000;

void next_phase(u32 record) {
    st8(record + kPhase, ld8(record + kPhase) + 1);
}
} // namespace

// The phase tests use the distance as it was on entry.
void f_060E0000(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0000);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 record = r[14];
    const u32 distance = ld32(scroll::kDistance);
    switch (ld8(record + kPhase)) {
    case 0:
        c.run(0x14, 0x2A, 12);
        st32(scroll::kDistance, kRun);
        st32(scroll::kSpeed, 0);
        st32(scroll::kTarget, kCruise);
        st32(scroll::kStep, kChange);
        next_phase(record);
        break;
    case 1:
        c.run(0x2C, 0x32, 4);
        if (i32(distance) < i32(kSlowDownAt)) {
            c.run(0x34, 0x42, 8);
            st32(scroll::kTarget, kSlow);
            st32(scroll::kStep, kChange);
            next_phase(record);
        }
        break;
    case 2:
        c.run(0x44, 0x48, 3);
        if (i32(distance) <= 0) {
            c.run(0x4A, 0x5A, 9);
            st32(scroll::kStep, 0);
            st32(scroll::kTarget, 0);
            st32(scroll::kSpeed, 0);
            next_phase(record);
        }
        break;
    default:
        break;
    }
    c.run(0x5C, 0x6A, 10);
    st32(record + kDifference, ld32(scroll::kSpeed) - ld32(scroll::kTarget));
    if (ld32(record + kDifference) != 0 && ld32(scroll::kStep) != 0) {
        const u32 magnitude = c.call(p_mnk::f_06056D1C, 0x70, ld32(record + kDifference));
        c.run(0x78, 0x80, 6);
        if (i32(magnitude) < i32(ld32(scroll::kStep))) {
            st32(scroll::kSpeed, ld32(scroll::kTarget));
        } else if (i32(ld32(record + kDifference)) > 0) {
            st32(scroll::kSpeed, ld32(scroll::kSpeed) - ld32(scroll::kStep));
        } else {
            st32(scroll::kSpeed, ld32(scroll::kSpeed) + ld32(scroll::kStep));
        }
    }
    c.run(0xA8, 0xD8, 24);
    st32(scroll::kPublishedZ, u32(i32(ld32(scroll::kSpeed)) >> 2));
    const u32 left = ld32(scroll::kDistance) - ld32(scroll::kSpeed);
    st32(scroll::kDistance, left);
    r[0] = left;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stg_b
