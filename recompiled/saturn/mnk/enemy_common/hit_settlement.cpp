// Hit settlement: a hit of an entry on a struck object, recorded on the
// entry's owner (what it struck, its hit count, the per-hit score), the owner
// fastened to the struck object or given its velocity, and the entry spent
// unless its owner passes through its targets.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

Routine r_0602952C{module, 0x0602952C, f_0602952C, 140};
Routine r_06029644{module, 0x06029644, f_06029644, 86};

namespace {
using namespace helper_slot;

// The magnitude of a quarter of v, at least 1: a step count of the extra velocity.
u32 quarter_steps(SH2Context& ctx, const Timing& tm, u32 v, u32 at) {
    ctx.r[4] = runtime_divide(ctx, tm, v, 4, at);
    polled_call(ctx, tm, f_06056D1C, at + 8);
    return ctx.r[0] != 0 ? ctx.r[0] : 1;
}

void settle(SH2Context& ctx, const Routine& self, bool take_velocity) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4]; // entry
    r[13] = r[5]; // struck object
    const u32 owner = ld32(r[14] + hit_entry::kOwner);
    st8(owner + hit_slot::kLastStruck, ld8(r[13] + slot::kKind));

    const u32 mask = ld8(r[14] + hit_entry::kMask);
    if (mask == hit_entry::kCountingMask || (ld8(r[13] + hit_slot::kMask) & 0x40) != 0)
        st16(owner + hit_slot::kHitCount, ld16(owner + hit_slot::kHitCount) + 1);

    if ((ld8(r[14] + hit_entry::kFlags) & hit_entry::kNoScore) == 0) {
        r[4] = r[14];
        polled_call(ctx, tm, f_0602A4DC, at + 0x30);
    }

    const u32 owner_now = ld32(r[14] + hit_entry::kOwner);
    if ((ld8(r[14] + hit_entry::kMask) & 0x08) != 0) {
        for (u32 k = 0; k < 3; k++)
            st32(owner_now + kOffsetX + 4 * k, ld32(owner_now + kX + 4 * k) - ld32(r[13] + kX + 4 * k));
        st32(owner_now + slot::kParent, r[13]);
        st8(owner_now + slot::kParentKind, ld8(r[13] + slot::kKind));
    } else if (take_velocity && (ld8(r[13] + hit_slot::kMask) & 0x80) != 0 &&
               (ld8(r[14] + hit_entry::kMask) & 0x80) != 0) {
        for (u32 k = 0; k < 3; k++)
            st32(owner_now + kExtraX + 4 * k, ld32(r[13] + kVelocityX + 4 * k));
        r[4] = owner_now + kExtraX;
        r[5] = lds16(r[13] + hit_slot::kWeight);
        r[6] = lds16(owner_now + hit_slot::kWeight);
        polled_call(ctx, tm, f_0600414C, at + 0x90);
        const u32 owner_then = ld32(r[14] + hit_entry::kOwner);
        st32(owner_then + kExtraStepX, quarter_steps(ctx, tm, ld32(owner_then + kExtraX), at + 0x98));
        st32(owner_then + kExtraStepY, quarter_steps(ctx, tm, ld32(owner_then + kExtraY), at + 0xB0));
    }

    // The owner's flags as they stand now decide, not the entry's copy of them.
    if ((ld8(ld32(r[14] + hit_entry::kOwner) + hit_slot::kHitFlags) & hit_slot::kPassThrough) == 0)
        st8(r[14] + hit_entry::kMask, 0);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}
} // namespace

void f_0602952C(SH2Context& ctx) {
    settle(ctx, r_0602952C, true);
}
void f_06029644(SH2Context& ctx) {
    settle(ctx, r_06029644, false);
}

} // namespace p_mnk
