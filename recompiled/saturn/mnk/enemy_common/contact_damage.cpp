// The damage step of objects that carry a hit size instead of a hit shape:
// every fill-list entry touching the object is settled on its owner and adds
// its damage byte; the player ship's entry makes the sum -1.
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

Routine r_060279BC{module, 0x060279BC, f_060279BC, 57};
Routine r_0602806C{module, 0x0602806C, f_0602806C, 153};

void f_060279BC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060279BC);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // The whole-unit size made 16.16 through doubles, as the game does it.
    const u32 n = whole_units_via_doubles(ctx, tm, f_0605740C, ld16(r[14] + hit_slot::kKindWord), 0x060279C6);
    r[4] = r[14];
    r[5] = n;
    polled_call(ctx, tm, f_0602806C, 0x060279F2);
    const u32 d = r[0];
    if (d == 0) {
        r[0] = 0;
    } else if (i32(d) < 0) {
        r[0] = 0xFFFFFFFF;
    } else {
        const u32 hp = lds16(r[14] + hit_slot::kHitPoints);
        if (i32(hp) > i32(d)) {
            st16(r[14] + hit_slot::kHitPoints, hp - d);
            r[0] = 1;
        } else {
            st16(r[14] + hit_slot::kHitPoints, 0);
            r[0] = 0xFFFFFFFE;
        }
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0602806C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602806C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]); // n
    r[14] = r[4];
    r[13] = sar(r[5] + (r[5] >> 31), 1); // h: n halved toward zero
    r[12] = 0;                           // sum
    for (r[11] = 0;; r[11]++) {
        const u32 index = ld32(kHitFillIndex);
        if (!(i32(r[11]) < i32(hit_count_of(index)))) break;
        if (r[11] > 0) branch_poll(ctx, tm);
        const u32 e = hit_entry_at(index, r[11]);
        if ((ld8(e + hit_entry::kMask) & ld8(r[14] + hit_slot::kMask)) == 0) continue;
        if (ld32(e + hit_entry::kOwner) == r[14]) continue;
        const u32 shape = ld8(e + hit_entry::kShape);
        bool touch = true;
        if (shape == hit_entry::kBox) {
            for (u32 k = 0; k < 3 && touch; k++) {
                const i32 p = i32(ld32(r[14] + helper_slot::kX + 4 * k));
                touch = i32(ld32(e + hit_entry::kLower + 4 * k) - r[13]) < p &&
                        p < i32(ld32(e + hit_entry::kUpper + 4 * k) + r[13]);
            }
        } else if (shape == hit_entry::kSphere) {
            push(ctx, ld32(e + hit_entry::kRadius) + ld32(r[15]));
            r[4] = e + hit_entry::kUpper;
            r[5] = r[14] + helper_slot::kX;
            polled_call(ctx, tm, f_060044A6, 0x0602814A);
            touch = i32(ld32(r[15])) > i32(r[0]);
            r[15] += 4;
        } else {
            continue;
        }
        if (!touch) continue;
        r[4] = e;
        r[5] = r[14];
        polled_call(ctx, tm, f_0602952C, 0x06028162);
        // The settlement may have spent the entry: the mask is read again.
        if (ld8(e + hit_entry::kMask) == hit_entry::kShipMask)
            r[12] = 0xFFFFFFFF;
        else if (i32(r[12]) >= 0)
            r[12] += ld8(e + hit_entry::kDamage);
    }
    r[0] = r[12];
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
