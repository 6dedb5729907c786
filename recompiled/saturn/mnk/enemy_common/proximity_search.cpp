// The owner of the first tested-list entry with bit 4 in its mask that reaches
// an object's position widened by a size; a query that settles nothing.
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

// Walks the tested list in order and returns in r0 the owner of the first entry in reach, or 0
// when none is. The list is only read, so repeated queries leave its entries unspent.
Routine r_06029274{module, 0x06029274, f_06029274, 116};

void f_06029274(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06029274);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // Only the low 16 bits of the size count.
    r[13] = r[5] & 0xFFFF; // s
    r[12] = r[13] >> 1;    // h
    u32 found = 0;
    for (r[11] = 0;; r[11]++) {
        const u32 list = ld32(kHitTestedIndex);
        if (!(r[11] < hit_count_of(list))) break;
        if (r[11] > 0) branch_poll(ctx, tm);
        const u32 e = hit_entry_at(list, r[11]);
        if ((ld8(e + hit_entry::kMask) & 0x10) == 0) continue;
        const u32 owner = ld32(e + hit_entry::kOwner);
        // Without this the object could find its own entry.
        if (owner == r[14]) continue;
        const u32 shape = ld8(e + hit_entry::kShape);
        bool match = false;
        if (shape == hit_entry::kBox) {
            match = true;
            // Both bounds are strict. With s 9, h is 4, and a box from 100 to 200 takes positions
            // 97 through 203.
            for (u32 k = 0; k < 3 && match; k++) {
                const i32 p = i32(ld32(r[14] + helper_slot::kX + 4 * k));
                match = i32(ld32(e + hit_entry::kLower + 4 * k) - r[12]) < p &&
                        p < i32(ld32(e + hit_entry::kUpper + 4 * k) + r[12]);
            }
        } else if (shape == hit_entry::kSphere) {
            r[4] = e + hit_entry::kUpper;
            r[5] = r[14] + helper_slot::kX;
            polled_call(ctx, tm, f_060044A6, 0x0602930E);
            // Spheres add the whole size, not half: radius 50 and s 9 match at distance 58 but not
            // at 59.
            match = i32(ld32(e + hit_entry::kRadius) + r[13]) > i32(r[0]);
        }
        if (match) {
            found = ld32(e + hit_entry::kOwner);
            break;
        }
    }
    r[0] = found;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
