// The collision test of moving objects against the fill list, and the search
// for a ship whose entry's owner is within reach.
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

Routine r_06027F00{module, 0x06027F00, f_06027F00, 109};
Routine r_06027FDA{module, 0x06027FDA, f_06027FDA, 73};

// Takes the slot in r4 and walks the fill list for entries whose mask has bit 0x01. The first that
// strikes is settled through f_0602952C and ends the walk, so one call settles at most one entry.
// An empty list, or one with no strike, leaves -1 in r0.
void f_06027F00(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06027F00);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = hit_count_of(ld32(kHitFillIndex)); // the bound, read once
    u32 result = 0xFFFFFFFF;
    for (r[12] = 0; r[12] < r[13]; r[12]++) {
        if (r[12] > 0) branch_poll(ctx, tm);
        const u32 e = hit_entry_at(ld32(kHitFillIndex), r[12]);
        if ((ld8(e + hit_entry::kMask) & 0x01) == 0) continue;
        const u32 shape = ld8(e + hit_entry::kShape);
        bool strikes = true;
        if (shape == hit_entry::kBox) {
            for (u32 k = 0; k < 3 && strikes; k++) {
                const i32 p = i32(ld32(r[14] + helper_slot::kX + 4 * k));
                // Both bounds are strict: with a lower corner of 0 and an upper of 0x100000,
                // positions 1 to 0xFFFFF pass and the corners miss. One failing axis ends the
                // loop.
                strikes = p < i32(ld32(e + hit_entry::kUpper + 4 * k)) &&
                          p > i32(ld32(e + hit_entry::kLower + 4 * k));
            }
        } else if (shape == hit_entry::kSphere) {
            r[4] = e + hit_entry::kUpper;
            r[5] = r[14] + helper_slot::kX;
            polled_call(ctx, tm, f_060044A6, 0x06027F80);
            strikes = i32(ld32(e + hit_entry::kRadius)) > i32(r[0]);
        } else {
            continue;
        }
        if (!strikes) continue;
        r[4] = e;
        r[5] = r[14];
        polled_call(ctx, tm, f_0602952C, 0x06027FA4);
        result = 0;
        break;
    }
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// Takes the slot in r4 and the reach in r5. The distance runs to the owner's position, not to the
// entry's shape, and the first match in list order is returned rather than the nearest.
void f_06027FDA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06027FDA);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    u32 found = 0;
    for (r[12] = 0;; r[12]++) {
        // Index and count are read afresh on each pass, so the bound follows any change during the
        // walk.
        const u32 index = ld32(kHitFillIndex);
        if (!(i32(r[12]) < i32(hit_count_of(index)))) break;
        if (r[12] > 0) branch_poll(ctx, tm);
        const u32 e = hit_entry_at(index, r[12]);
        // The whole byte must match; a mask that merely shares bits, such as 0xA7, is passed over.
        if (ld8(e + hit_entry::kMask) != hit_entry::kShipMask) continue;
        const u32 owner = ld32(e + hit_entry::kOwner);
        r[4] = owner + helper_slot::kX;
        r[5] = r[14] + helper_slot::kX;
        polled_call(ctx, tm, f_060044A6, 0x06028010);
        if (i32(r[13]) > i32(r[0])) {
            found = owner;
            break;
        }
    }
    r[0] = found;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
