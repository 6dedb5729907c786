// What the lock shots' handlers share: the trail rings' points, the calls
// they make with one or two arguments, their trail segments, the screen test
// of their corners, their release, and the trail shift that ends their frames.
#pragma once
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

// Point k of trail ring r.
inline u32 trail_point(u32 ring, u32 k) {
    return kTrailPoints + kTrailRingSize * ring + kTrailPointSize * k;
}

// Adds the vector to the ring's points up to its first gap point and returns
// from the handler whose tail it is; it has no entry of its own.
void shift_trail(SH2Context& ctx, const Timing& tm, u32 vector, u32 ring);

// Calls with r4, or r4 and r5, set; the result is r0.
inline u32 call1(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = a;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
inline u32 call2(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 b, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
inline u32 call1_via(SH2Context& ctx, const Timing& tm, u32 target, u32 a, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = a;
    polled_via(ctx, tm, target, ret);
    return ctx.r[0];
}
inline u32 call2_via(SH2Context& ctx, const Timing& tm, u32 target, u32 a, u32 b, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_via(ctx, tm, target, ret);
    return ctx.r[0];
}

// The address of the point k back from the write position h of the ring.
inline u32 point_back(SH2Context& ctx, const Timing& tm, u32 ring, u32 h, u32 k, u32 ret) {
    return trail_point(ring, call2(ctx, tm, f_0601F8E2, h, k, ret));
}

// A stretched sprite from point a to point b, fresh or continuing the joint
// of the segment before; r0 is the new joint, 0 when nothing was queued.
inline u32 segment(SH2Context& ctx, const Timing& tm, u32 record, u32 a, u32 b, u32 width, u32 ret) {
    block(ctx, tm, 5);
    ctx.r[4] = record;
    ctx.r[5] = a;
    ctx.r[6] = b;
    ctx.r[7] = width;
    polled_call(ctx, tm, f_060101FC, ret);
    return ctx.r[0];
}
inline u32 chained(SH2Context& ctx, const Timing& tm, u32 record, u32 a, u32 b, u32 joint, u32 width,
                   u32 ret) {
    block(ctx, tm, 7);
    push(ctx, width);
    ctx.r[4] = record;
    ctx.r[5] = a;
    ctx.r[6] = b;
    ctx.r[7] = joint;
    polled_call(ctx, tm, f_060103D0, ret);
    ctx.r[15] += 4;
    return ctx.r[0];
}

// Whether the corner (x word, y word) at `at` lies outside the half screen,
// each absolute value through the run time and compared unsigned.
inline bool corner_outside(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    block(ctx, tm, 6);
    const u32 w = ld32(kScreenWidth) >> 1, h = ld32(kScreenHeight) >> 1;
    if (call1(ctx, tm, f_06056D1C, lds16(at), ret) > w) return true;
    return call1(ctx, tm, f_06056D1C, lds16(at + 2), ret + 10) > h;
}

// A lock shot gives back its web-lock entry (when it still holds it), its
// ring (when it claimed one) and its slot.
inline void release_shot(SH2Context& ctx, const Timing& tm, u32 shot, u32 entry, bool ring_held) {
    block(ctx, tm, 12);
    if (entry != 0 && ld8(entry + lock_entry::kKind) != 0) st8(entry + lock_entry::kKind, 0);
    if (ring_held) st8(kTrailClaims + lds16(shot + lock_shot::kTrailIndex), 0);
    st8(shot + slot::kKind, 0);
}

} // namespace p_mnk
