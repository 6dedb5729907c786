// Hit application: one overlapping hit entry lowers an enemy's hit points.
// A hit whose class lacks the destroy bit holds the enemy at 1 hit point; a
// destroying hit records the hitter's credit bits (and, for a multiplied
// award, the hitter's multiplier) for the score award. The entry, the profile
// and the hitter are only read.
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

Routine r_060296F0{module, 0x060296F0, f_060296F0, 72};

namespace {
constexpr u32 kDestroys = 0x10;   // hit-class bit
constexpr u32 kCreditKept = 0x1B; // credit bits a destruction takes over
constexpr u32 kMultiplied = 0x08; // credit bit
} // namespace

void f_060296F0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060296F0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060296F0, 0x06029700, 15});
    push_saved(ctx, 13);
    r[14] = r[4];
    r[13] = r[6];
    r[7] = 0;
    auto leave = [&](u32 result, u32 at) {
        block(ctx, tm, {at, at + 6, 8});
        r[0] = result;
        pop_saved(ctx, 13);
        rts(ctx);
    };
    const u32 flags = ld8(r[5] + hit_profile::kFlags);
    if ((flags & hit_profile::kAbsorbWhileFlashing) != 0) {
        block(ctx, tm, {0x06029702, 0x06029708, 8});
        if (ld8(r[14] + hit_slot::kFlash) != 0) return leave(1, 0x0602977A);
    }
    block(ctx, tm, {0x0602970A, 0x0602971C, 22});
    const u32 cap = ld8(r[5] + hit_profile::kDamageCap);
    const u32 power = ld8(r[13] + hit_entry::kDamage);
    r[3] = cap == 0 || cap >= power ? power : cap;
    r[2] = lds16(r[14] + hit_slot::kHitPoints);
    ctx.t = i32(r[3]) >= i32(r[2]);
    if (ctx.t) {
        block(ctx, tm, {0x0602971E, 0x06029724, 8});
        if ((ld8(r[13] + hit_entry::kMask) & kDestroys) == 0) {
            block(ctx, tm, {0x06029726, 0x0602972A, 6});
            st16(r[14] + hit_slot::kHitPoints, 1);
            return leave(0, 0x06029782);
        }
        block(ctx, tm, {0x0602972C, 0x06029742, 28});
        r[1] = ld8(r[13] + hit_entry::kFlags);
        st8(r[14] + hit_slot::kHitFlags, ld8(r[14] + hit_slot::kHitFlags) | (r[1] & kCreditKept));
        st16(r[14] + hit_slot::kHitPoints, 0);
        if ((r[1] & kMultiplied) != 0) {
            block(ctx, tm, {0x06029744, 0x0602974C, 11});
            r[1] = ld8(ld32(r[13] + hit_entry::kOwner) + hit_slot::kMultiplier);
            st8(r[14] + hit_slot::kMultiplier, r[1]);
        }
        return leave(0xFFFFFFFF, 0x0602978A);
    }
    block(ctx, tm, {0x0602974E, 0x0602975C, 14});
    st16(r[14] + hit_slot::kHitPoints, r[2] - r[3]);
    leave((flags & hit_profile::kOneDamagingEntry) != 0 ? 1 : 0, 0x06029792);
}

} // namespace p_mnk
