// What one overlapping entry does to the object it hit: the damage under the
// caller's reaction record, the weighted push the entry may ask for, and the
// query for the first contact entry of the previous list reaching an object.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_060263D0{module, 0x060263D0, f_060263D0, 168};
Routine r_060266D8{module, 0x060266D8, f_060266D8, 12};
Routine r_06025F54{module, 0x06025F54, f_06025F54, 116};

using namespace hits;

// Answers in r0: -1 when the object is destroyed, 1 for a hit to react to or one held off by the
// guard, 0 for a hit that needs no reaction.
void f_060263D0(SH2Context& ctx) {
    core_entry(ctx, r_060263D0);
    const u32 o = ctx.r[4], rec = ctx.r[5], e = ctx.r[6];
    const u32 flags = ld8(rec + reaction::kFlags);
    // Tested before anything is written: a guarded object whose flash is still running loses no
    // hit points.
    if ((flags & reaction::kGuarded) && ld8(o + slot::kFlash) != 0) {
        ctx.r[0] = 1;
        return rts(ctx);
    }
    u32 d = ld8(e + entry::kDamage);
    const u32 cap = ld8(rec + reaction::kCap);
    // A cap of 0 means no cap; with a cap of 16, damage 40 counts as 16.
    if (cap != 0 && cap < d) d = cap;
    const u32 hp = lds16(o + slot::kHitPoints);
    // Damage equal to the remaining hit points is already enough. Both sides are compared as
    // signed values.
    if (i32(d) >= i32(hp)) {
        // An entry without the destroying bit can wear an object down to 1 hit point but not
        // finish it.
        if (!(ld8(e + entry::kMask) & entry::kDestroys)) {
            st16(o + slot::kHitPoints, 1);
            ctx.r[0] = 0;
            return rts(ctx);
        }
        const u32 credit = ld8(e + entry::kFlags);
        st8(o + slot::kFlags, ld8(o + slot::kFlags) | (credit & entry::kCreditBits));
        st16(o + slot::kHitPoints, 0);
        // The owner is read only under this bit; otherwise the object keeps its own multiplier.
        if (credit & entry::kTakesMultiplier)
            st8(o + slot::kMultiplier, ld8(ld32(e + entry::kOwner) + slot::kMultiplier));
        ctx.r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    // The damage is smaller than the hit points here, so at least 1 remains.
    st16(o + slot::kHitPoints, hp - d);
    ctx.r[0] = flags & reaction::kSurvivorHit ? 1 : 0;
    rts(ctx);
}

void f_060266D8(SH2Context& ctx) {
    core_entry(ctx, r_060266D8);
    if (!(ld8(ctx.r[5] + entry::kMask) & entry::kHandOver)) return rts(ctx);
    // The object hit stays in r4 as A and the entry's owner becomes B. The jump leaves PR alone,
    // so f_06026704 returns straight to this routine's caller.
    ctx.r[5] = ld32(ctx.r[5] + entry::kOwner);
    jump(ctx, f_06026704);
}

void f_06025F54(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06025F54);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // Both sizes are kept because the shapes differ: the box test takes the half, rounded down,
    // and the sphere test the whole.
    r[13] = r[5] & 0xFFFF; // s
    r[12] = r[13] >> 1;    // h
    u32 found = 0;
    for (r[11] = 0;; r[11]++) {
        if (!(r[11] < count_of(ld32(kPreviousIndex)))) break;
        if (r[11] > 0) branch_poll(ctx, tm);
        const u32 e = entry_at(ld32(kPreviousIndex), r[11]);
        if (!(ld8(e + entry::kMask) & entry::kDestroys)) continue;
        // An object's own entries are skipped, or it would find itself.
        if (ld32(e + entry::kOwner) == r[14]) continue;
        const u32 kind = ld8(e + entry::kShape);
        bool match;
        if (kind == entry::kBox) {
            match = point_in_box(r[14] + slot::kX, e, r[12]);
        } else if (kind == entry::kSphere) {
            const u32 dist = distance_from(ctx, tm, e, r[14] + slot::kX, 0x06025FF2);
            // Strict: with radius 32 and s = 16, a distance of 47 matches and 48 does not.
            match = i32(ld32(e + entry::kRadius) + r[13]) > i32(dist);
        } else {
            continue;
        }
        if (match) {
            // The first match in list order wins, not the nearest; with no match the answer is 0.
            found = ld32(e + entry::kOwner);
            break;
        }
    }
    r[0] = found;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
