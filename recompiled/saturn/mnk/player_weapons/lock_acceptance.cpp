// Whether an object lies in a ship's lock area: a circle, or a cone about
// web_direction (with or without the side test of states 0 and 5), sized by
// a range in whole units and a half-angle in degrees. The candidate's depth
// counts at half scale.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

Routine r_0601E672{module, 0x0601E672, f_0601E672, 110};

namespace {
constexpr u32 kWideCone = 0x00580000; // 88.0 degrees
constexpr u32 kNarrowestLimit = 178;

struct Lock {
    u32 ship, candidate, frame, range;
};

// The candidate point goes to the frame; true when it is nearer than range.
bool within_range(SH2Context& ctx, const Timing& tm, const Lock& l) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    st32(l.frame + 4, ld32(l.candidate + slot::kPosition));
    st32(l.frame + 8, ld32(l.candidate + slot::kPosition + 4));
    st32(l.frame + 12, u32(i32(ld32(l.candidate + slot::kPosition + 8)) >> 1));
    r[4] = l.ship + slot::kPosition;
    r[5] = l.frame + 4;
    polled_call(ctx, tm, f_060044B6, 0x0601E6F4);
    block(ctx, tm, 3);
    return i32(l.range) > i32(r[0]);
}
u32 direction_cosine(SH2Context& ctx, const Timing& tm, const Lock& l, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[4] = kWebDirection;
    r[5] = l.ship + slot::kPosition;
    r[6] = l.frame + 4;
    polled_call(ctx, tm, f_06004360, ret);
    return r[0];
}
u32 cosine(SH2Context& ctx, const Timing& tm, u32 degrees, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = degrees;
    polled_call(ctx, tm, f_0605B384, ret);
    return ctx.r[0];
}
// The variable cone: cos(limit) first, kept in the frame, then the candidate's.
bool within_cone(SH2Context& ctx, const Timing& tm, const Lock& l, u32 limit) {
    block(ctx, tm, 4);
    const u32 capped = i32(limit) >= i32(kNarrowestLimit) ? kNarrowestLimit : limit;
    const u32 degrees = fix_through_doubles(ctx, tm, capped, f_060571A4, 0x0601E73A);
    st32(l.frame, cosine(ctx, tm, degrees, 0x0601E74E));
    const u32 c = direction_cosine(ctx, tm, l, 0x0601E75A);
    block(ctx, tm, 4);
    return i32(ld32(l.frame)) < i32(c);
}
} // namespace

void f_0601E672(SH2Context& ctx) {
    enter(ctx, r_0601E672);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    const u32 range = ld32(r[15]) & 0xFFFF;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const Lock l{r[4], r[5], r[15], range};
    const u32 state = r[6] & 0xFFFF, limit = r[7] & 0xFFFF;
    r[14] = l.ship;
    r[13] = l.candidate;
    r[12] = limit;

    bool inside = false;
    switch (state) {
    case 0:
    case 5:
        block(ctx, tm, 6);
        inside = i32(ld32(l.candidate + slot::kPosition + 4)) < i32(ld32(l.ship + slot::kPosition + 4)) &&
                 within_range(ctx, tm, l) && within_cone(ctx, tm, l, limit);
        break;
    case 1:
        inside = within_range(ctx, tm, l);
        break;
    case 2:
    case 4:
        if (within_range(ctx, tm, l)) {
            const u32 c = direction_cosine(ctx, tm, l, 0x0601E79C);
            st32(l.frame, c);
            const u32 k = cosine(ctx, tm, kWideCone, 0x0601E7A8);
            block(ctx, tm, 4);
            inside = i32(k) < i32(ld32(l.frame));
        }
        break;
    case 3:
        inside = within_range(ctx, tm, l) && within_cone(ctx, tm, l, limit);
        break;
    default:
        block(ctx, tm, 2);
        break;
    }
    block(ctx, tm, 10);
    r[0] = inside ? 0 : 0xFFFFFFFF;
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
