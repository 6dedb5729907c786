// Weapon objects in a player's block of 24 object slots: the first free slot
// is linked to its owner (the kind byte kept for the parent check), placed at
// the owner's position at rest, and given its handler, data pointer, index
// and the volley size. Other fields keep what the slot's last user left.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601F848{module, 0x0601F848, f_0601F848, 77};

namespace {
constexpr u32 kBlockSlots = 24;
}

void f_0601F848(SH2Context& ctx) {
    enter(ctx, r_0601F848);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 index = ld32(r[15]); // the fifth argument, above the saves
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[10]);
    push(ctx, r[9]);
    u32 p = kObjectTable + kObjectSlotSize * lds16(kMarkerFirstSlot + 2 * r[4]);
    u32 found = 0, i = 0;
    for (; i < kBlockSlots; i++) {
        block(ctx, tm, 5);
        if (ld8(p + slot::kKind) == 0) {
            found = p;
            break;
        }
        p += kObjectSlotSize;
        branch_poll(ctx, tm);
    }
    if (found != 0) {
        block(ctx, tm, 40);
        const u32 owner = r[5];
        st8(p + slot::kKind, 1);
        st32(p + slot::kHandler, r[6]);
        st8(p + 1, 0);
        st8(p + 3, 0);
        st8(p + slot::kPhase, 0);
        st8(p + slot::kClear9B, 0);
        st32(p + slot::kParent, owner);
        st8(p + slot::kParentKind, ld8(owner + slot::kKind));
        st32(p + slot::kEntry, r[7]);
        for (u32 k = 0; k < 12; k += 4)
            st32(p + slot::kPosition + k, ld32(owner + slot::kPosition + k));
        st32(p + slot::kVelocity + 8, 0);
        st32(p + slot::kVelocity + 4, 0);
        st32(p + slot::kVelocity, 0);
        st16(p + slot::kStartWord, i);
        st16(p + slot::kIndex, index);
        st16(p + slot::kPlayer, r[4]);
        st8(p + slot::kVolley, ld8(kUnclaimedLocks));
    }
    block(ctx, tm, 8);
    r[0] = found;
    r[9] = pop(ctx);
    r[10] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
