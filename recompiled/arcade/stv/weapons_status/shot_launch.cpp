// One lock-on shot (or bomb object) launched into the first free slot of the
// player's 24-slot range: made active with the caller's handler, started at
// its ship's position and linked to the ship and to one web-lock entry.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601C788{module, 0x0601C788, f_0601C788, 77};

using namespace weapons;

namespace {
constexpr u32 kRangeSlots = 24;
} // namespace

void f_0601C788(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C788);
    u32* r = ctx.r;
    const u32 launch_index = ld32(r[15]);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[10]);
    push(ctx, r[9]);
    const u32 owner = r[5];
    u32 s = kObjectTable + kObjectSlotSize * lds16(kShotSlotRanges + 2 * r[4]);
    r[0] = 0;
    for (u32 n = 0; n < kRangeSlots; n++, s += kObjectSlotSize) {
        if (ld8(s + object::kKind) == 0) {
            st8(s + object::kKind, 1);
            st32(s + object::kHandler, r[6]);
            st8(s + object::kHeader1, 0);
            st8(s + object::kHeader3, 0);
            st8(s + object::kPhase, 0);
            st8(s + slot::kHitReport, 0);
            st32(s + object::kParent, owner);
            st8(s + slot::kOwnerKind, ld8(owner + object::kKind));
            st32(s + slot::kEntry, r[7]);
            for (u32 k = 0; k < 12; k += 4)
                st32(s + slot::kPosition + k, ld32(owner + slot::kPosition + k));
            for (u32 k = 12; k > 0; k -= 4)
                st32(s + slot::kVelocity + k - 4, 0);
            st16(s + slot::kRangeIndex, n);
            st16(s + slot::kLaunchIndex, launch_index);
            st16(s + slot::kPlayer, r[4]);
            st8(s + slot::kLaunchCount, ld8(kLockLaunchCount));
            r[0] = s;
            break;
        }
        branch_poll(ctx, tm);
    }
    r[9] = pop(ctx);
    r[10] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
