// The part walks that the shape-based hit tests share: every part of the
// object's hit shape meets every live entry of one hit list, parts outside,
// entries inside, and each overlap goes to the caller's handler.
#pragma once
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk::part_walk {

struct Walk {
    u32 slot;
    u32 shape;              // the hit_shape_table entry
    u32 index_at;           // kHitFillIndex or kHitTestedIndex
    u32 klass;              // hit_shape::kBoxes, kSpheres or kTurning
    bool point_as_computed; // the turning walk writes x and y of hit_test_point for box entries too
    u32 at;                 // the walk's SH-2 address: its calls return inside it
};

inline void put_vec_at(u32 at, const u32 (&v)[3]) {
    for (u32 k = 0; k < 3; k++)
        st32(at + 4 * k, v[k]);
}

inline bool between(u32 low, u32 v, u32 high) {
    return i32(low) < i32(v) && i32(v) < i32(high);
}

// A box part against an entry.
inline bool box_part_meets(u32 slot, u32 part, u32 e, u32 shape) {
    const u32 h = shape == hit_entry::kSphere ? sar(ld32(e + hit_entry::kRadius), 1) : 0;
    for (u32 k = 0; k < 3; k++) {
        const u32 p = ld32(slot + helper_slot::kX + 4 * k);
        const u32 lower = p + ld32(part + hit_part::kLower + 4 * k);
        const u32 upper = p + ld32(part + hit_part::kUpper + 4 * k);
        if (shape == hit_entry::kBox) {
            if (!(i32(ld32(e + hit_entry::kUpper + 4 * k)) > i32(lower))) return false;
            if (!(i32(ld32(e + hit_entry::kLower + 4 * k)) < i32(upper))) return false;
        } else if (!between(lower - h, ld32(e + hit_entry::kUpper + 4 * k), upper + h)) {
            return false;
        }
    }
    return true;
}

// One axis of a sphere part's centre against a box entry widened by half the part's radius.
inline bool centre_within(u32 c, u32 e, u32 k, u32 h) {
    return between(ld32(e + hit_entry::kLower + 4 * k) - h, c, ld32(e + hit_entry::kUpper + 4 * k) + h);
}

// Radii against the distance of the entry's centre from hit_test_point.
inline bool spheres_meet(SH2Context& ctx, const Timing& tm, u32 part, u32 e, u32 ret) {
    ctx.r[4] = e + hit_entry::kUpper;
    ctx.r[5] = kHitTestPoint;
    polled_call(ctx, tm, f_060044A6, ret);
    return i32(ld32(part + hit_part::kRadius) + ld32(e + hit_entry::kRadius)) > i32(ctx.r[0]);
}

inline bool sphere_part_meets(SH2Context& ctx, const Timing& tm, const Walk& w, u32 part, u32 e, u32 shape) {
    u32 c[3];
    for (u32 k = 0; k < 3; k++)
        c[k] = ld32(w.slot + helper_slot::kX + 4 * k) + ld32(part + 4 * k);
    if (shape == hit_entry::kBox) {
        const u32 h = sar(ld32(part + hit_part::kRadius), 1);
        for (u32 k = 0; k < 3; k++)
            if (!centre_within(c[k], e, k, h)) return false;
        return true;
    }
    put_vec_at(kHitTestPoint, c);
    return spheres_meet(ctx, tm, part, e, w.at + 0x60);
}

inline bool turning_part_meets(SH2Context& ctx, const Timing& tm, const Walk& w, u32 part, u32 e, u32 shape,
                               u32 x_factor, u32 y_factor) {
    const u32 ox = ld32(part + 0), oy = ld32(part + 4);
    const bool box = shape == hit_entry::kBox;
    const u32 h = sar(ld32(part + hit_part::kRadius), 1);
    const u32 a = fixed_multiply(ctx, tm, ox, y_factor, w.at + 0x70);
    const u32 b = fixed_multiply(ctx, tm, oy, x_factor, w.at + 0x78);
    const u32 x = ld32(w.slot + helper_slot::kX) + a - b;
    if (!box || w.point_as_computed) st32(kHitTestPoint, x);
    if (box && !centre_within(x, e, 0, h)) return false;
    const u32 c = fixed_multiply(ctx, tm, ox, x_factor, w.at + 0x80);
    const u32 d = fixed_multiply(ctx, tm, oy, y_factor, w.at + 0x88);
    const u32 y = ld32(w.slot + helper_slot::kY) + c + d;
    if (!box || w.point_as_computed) st32(kHitTestPoint + 4, y);
    if (box && !centre_within(y, e, 1, h)) return false;
    const u32 z = ld32(w.slot + helper_slot::kZ) + ld32(part + 8);
    if (box) return centre_within(z, e, 2, h);
    st32(kHitTestPoint + 8, z);
    return spheres_meet(ctx, tm, part, e, w.at + 0x90);
}

// Runs the walk; on_overlap(i, entry) for each overlapping pair. Index and
// count are read anew before each entry, the mask bytes for every pair.
template <typename OnOverlap>
void walk(SH2Context& ctx, const Timing& tm, const Walk& w, OnOverlap on_overlap) {
    u32 x_factor = 0, y_factor = 0;
    if (w.klass == hit_shape::kTurning) {
        const u32 a = ld8(w.slot + helper_slot::kHeading);
        x_factor = direction_x(a) << 8;
        y_factor = direction_y(a) << 8;
    }
    const u32 parts = ld8(w.shape + hit_shape::kParts);
    const u32 list = ld32(w.shape + hit_shape::kPartList);
    for (u32 i = 0; i < parts; i++) {
        if (i > 0) branch_poll(ctx, tm);
        const u32 part = ld32(list + 4 * i);
        for (u32 n = 0;; n++) {
            const u32 index = ld32(w.index_at);
            if (!(n < hit_count_of(index))) break;
            if (n > 0) branch_poll(ctx, tm);
            const u32 e = hit_entry_at(index, n);
            if ((ld8(e + hit_entry::kMask) & ld8(w.slot + hit_slot::kMask)) == 0) continue;
            if (ld32(e + hit_entry::kOwner) == w.slot) continue;
            const u32 shape = ld8(e + hit_entry::kShape);
            if (shape != hit_entry::kBox && shape != hit_entry::kSphere) continue;
            bool meets;
            switch (w.klass) {
            case hit_shape::kBoxes:
                meets = box_part_meets(w.slot, part, e, shape);
                break;
            case hit_shape::kSpheres:
                meets = sphere_part_meets(ctx, tm, w, part, e, shape);
                break;
            default:
                meets = turning_part_meets(ctx, tm, w, part, e, shape, x_factor, y_factor);
                break;
            }
            if (meets) on_overlap(i, e);
        }
    }
}

} // namespace p_mnk::part_walk
