// The walk that the two hit-shape tests share: every part of the object's hit
// shape meets every candidate entry of one hit list, parts outside, entries
// inside, and each overlap goes to the caller's handler. The list's index and
// count are read anew before each entry, the masks for every pair.
#pragma once
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv::hits {

struct Walk {
    u32 slot;
    u32 rec;      // the object's hit_shape_table record
    u32 index_at; // kHitListFilled or kPreviousIndex
    u32 klass;    // shape::kBoxes, kSpheres or kTurned
    u32 at;       // the shape routine's SH-2 address: its calls return inside it
};

// The entry of a hit-shape test (r4 slot, r5 reaction record, r6 mode): the
// record for the slot's hit-shape index word and its class. A class without
// parts returns at once in r0; otherwise the entry's three pushes and pops,
// and r5 record, r6 reaction record, r7 mode for the shape routine its tail
// jump enters. Returns the class, or 0 when the test has returned.
inline u32 shape_entry(SH2Context& ctx) {
    u32* r = ctx.r;
    const u32 rec = kHitShapeTable + 8 * ld16(r[4] + slot::kShapeIndex);
    const u32 klass = ld8(rec + shape::kClass);
    if (klass != shape::kTurned && klass != shape::kBoxes && klass != shape::kSpheres) {
        r[0] = klass;
        rts(ctx);
        return 0;
    }
    push_saved(ctx, 12);
    pop_saved(ctx, 12);
    r[7] = r[6];
    r[6] = r[5];
    r[5] = rec;
    return klass;
}
// A shape routine's saves of r14-r8 and PR and its frame; returns the frame's base.
inline u32 open_walk(SH2Context& ctx, u32 frame) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= frame;
    return ctx.r[15];
}
inline void close_walk(SH2Context& ctx, u32 frame) {
    ctx.r[15] += frame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// A box part against an entry: the boxes overlap, or the entry's centre lies
// in the part widened by half the entry's radius.
inline bool box_part_meets(u32 slot, u32 p, u32 e, u32 s) {
    const u32 h = s == entry::kSphere ? sar(ld32(e + entry::kRadius), 1) : 0;
    for (u32 k = 0; k < 3; k++) {
        const u32 pos = ld32(slot + slot::kX + 4 * k);
        const u32 lower = pos + ld32(p + part::kLower + 4 * k);
        const u32 upper = pos + ld32(p + part::kUpper + 4 * k);
        const u32 top = ld32(e + entry::kUpper + 4 * k);
        if (s == entry::kBox) {
            if (!(i32(top) > i32(lower)) || !(i32(ld32(e + entry::kLower + 4 * k)) < i32(upper)))
                return false;
        } else if (!between(lower - h, top, upper + h)) {
            return false;
        }
    }
    return true;
}

// One axis of a part's centre in a box entry widened by half the part's radius.
inline bool centre_within(u32 c, u32 e, u32 k, u32 h) {
    return between(ld32(e + entry::kLower + 4 * k) - h, c, ld32(e + entry::kUpper + 4 * k) + h);
}

// The radius sum, pushed for the distance call, against the entry centre's
// distance from the scratch point.
inline bool spheres_meet(SH2Context& ctx, const Timing& tm, u32 p, u32 e, u32 ret) {
    push(ctx, ld32(e + entry::kRadius) + ld32(p + part::kRadius));
    const u32 d = distance_from(ctx, tm, e, kScratchPoint, ret);
    const u32 sum = pop(ctx);
    return i32(sum) > i32(d);
}

inline bool sphere_part_meets(SH2Context& ctx, const Timing& tm, const Walk& w, u32 p, u32 e, u32 s) {
    u32 c[3];
    for (u32 k = 0; k < 3; k++)
        c[k] = ld32(w.slot + slot::kX + 4 * k) + ld32(p + 4 * k);
    if (s == entry::kBox) {
        const u32 h = sar(ld32(p + part::kRadius), 1);
        for (u32 k = 0; k < 3; k++)
            if (!centre_within(c[k], e, k, h)) return false;
        return true;
    }
    for (u32 k = 0; k < 3; k++)
        st32(kScratchPoint + 4 * k, c[k]);
    return spheres_meet(ctx, tm, p, e, w.at + 0x60);
}

inline u32 fixed_multiply(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_06057B24, ret);
    return ctx.r[0];
}
// One turned coordinate base + a(ox, f1) +/- b(oy, f2); the first product is
// kept on the stack across the second multiplication.
inline u32 turned(SH2Context& ctx, const Timing& tm, u32 base, u32 ox, u32 f1, u32 oy, u32 f2, bool minus,
                  u32 ret) {
    push(ctx, fixed_multiply(ctx, tm, ox, f1, ret));
    const u32 b = fixed_multiply(ctx, tm, oy, f2, ret + 8);
    const u32 a = pop(ctx);
    return minus ? base + a - b : base + a + b;
}

// x' = X + ox*fy - oy*fx, y' = Y + ox*fx + oy*fy, z' = Z + oz; against a box
// entry each coordinate is made only once the one before has passed.
inline bool turned_part_meets(SH2Context& ctx, const Timing& tm, const Walk& w, u32 p, u32 e, u32 s, u32 fx,
                              u32 fy) {
    const u32 ox = ld32(p + 0), oy = ld32(p + 4);
    const bool box = s == entry::kBox;
    const u32 h = sar(ld32(p + part::kRadius), 1);
    const u32 x = turned(ctx, tm, ld32(w.slot + slot::kX), ox, fy, oy, fx, true, w.at + 0x70);
    st32(kScratchPoint, x);
    if (box && !centre_within(x, e, 0, h)) return false;
    const u32 y = turned(ctx, tm, ld32(w.slot + slot::kX + 4), ox, fx, oy, fy, false, w.at + 0x80);
    st32(kScratchPoint + 4, y);
    if (box && !centre_within(y, e, 1, h)) return false;
    const u32 z = ld32(w.slot + slot::kX + 8) + ld32(p + 8);
    if (box) return centre_within(z, e, 2, h);
    st32(kScratchPoint + 8, z);
    return spheres_meet(ctx, tm, p, e, w.at + 0x90);
}

// Runs the walk; on_overlap(i, entry) for each overlapping pair.
template <typename OnOverlap>
void walk(SH2Context& ctx, const Timing& tm, const Walk& w, OnOverlap on_overlap) {
    u32 fx = 0, fy = 0;
    if (w.klass == shape::kTurned) {
        const u32 a = ld8(w.slot + slot::kDirection);
        fx = lds16(kDirectionXTable + 2 * a) << 8;
        fy = lds16(kDirectionYTable + 2 * a) << 8;
    }
    const u32 parts = ld8(w.rec + shape::kParts);
    const u32 list = ld32(w.rec + shape::kPartList);
    for (u32 i = 0; i < parts; i++) {
        if (i > 0) branch_poll(ctx, tm);
        const u32 p = ld32(list + 4 * i);
        for (u32 n = 0;; n++) {
            const u32 index = ld32(w.index_at);
            if (!(n < count_of(index))) break;
            if (n > 0) branch_poll(ctx, tm);
            const u32 e = entry_at(ld32(w.index_at), n);
            const u32 s = candidate(e, w.slot);
            if (s == 0) continue;
            bool meets;
            switch (w.klass) {
            case shape::kBoxes:
                meets = box_part_meets(w.slot, p, e, s);
                break;
            case shape::kSpheres:
                meets = sphere_part_meets(ctx, tm, w, p, e, s);
                break;
            default:
                meets = turned_part_meets(ctx, tm, w, p, e, s, fx, fy);
                break;
            }
            if (meets) on_overlap(i, e);
        }
    }
}

} // namespace p_stv::hits
