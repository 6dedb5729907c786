// The box-overlap test against the tested list and the overlap check it hands
// each counting overlap to: damage while the damage-done byte allows it, then
// push-apart, velocity take-over or deflection, and the entry settled or spent.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemy_common/part_walks.h"

namespace p_mnk {

Routine r_06028D3E{module, 0x06028D3E, f_06028D3E, 205};
Routine r_0602935C{module, 0x0602935C, f_0602935C, 232};

namespace {
using namespace helper_slot;

// The damage step: r0 is the new running result.
u32 damage_step(SH2Context& ctx, const Timing& tm, u32 slot, u32 profile, u32 e, u32 done_at, u32 prev) {
    if (ld8(done_at) != 0) return prev == 0 ? 1 : prev;
    ctx.r[4] = slot;
    ctx.r[5] = profile;
    ctx.r[6] = e;
    polled_call(ctx, tm, f_060296F0, 0x06029388);
    st8(done_at, ctx.r[0]);
    return i8(ld8(done_at)) < 0 ? 0xFFFFFFFF : 1;
}

// The object takes the owner's velocity, weighted, on top of its own.
void take_velocity(SH2Context& ctx, const Timing& tm, u32 slot, u32 owner) {
    for (u32 k = 0; k < 3; k++)
        st32(slot + kExtraX + 4 * k, ld32(owner + kVelocityX + 4 * k));
    ctx.r[4] = slot + kExtraX;
    ctx.r[5] = lds16(owner + hit_slot::kWeight);
    ctx.r[6] = lds16(slot + hit_slot::kWeight);
    polled_call(ctx, tm, f_0600414C, 0x060293F6);
    for (u32 k = 0; k < 3; k++)
        st32(slot + kExtraX + 4 * k, ld32(slot + kExtraX + 4 * k) + ld32(slot + kVelocityX + 4 * k));
    for (u32 k = 0; k < 2; k++) {
        const u32 v = ld32(slot + kExtraX + 4 * k);
        ctx.r[4] = sar(v + (v >> 31), 1); // halved toward zero
        polled_call(ctx, tm, f_06056D1C, 0x06029420 + 12 * k);
        st32(slot + kExtraStepX + 4 * k, ctx.r[0] != 0 ? ctx.r[0] : 1);
    }
}

void deflect_and_spend(SH2Context& ctx, const Timing& tm, u32 slot, u32 e) {
    ctx.r[4] = slot;
    ctx.r[5] = ld32(e + hit_entry::kOwner);
    polled_call(ctx, tm, f_06029C3A, 0x060294C0);
    if ((ld8(ld32(e + hit_entry::kOwner) + hit_slot::kHitFlags) & hit_slot::kPassThrough) == 0)
        st8(e + hit_entry::kMask, 0);
    if ((ld8(slot + hit_slot::kHitFlags) & hit_slot::kPassThrough) != 0) return;
    // The object's own first entry in the tested list is spent too.
    for (u32 n = 0;; n = (n + 1) & 0xFFFF) {
        // The pass: the list's index and count, the compare, the entry's owner and its compare, the step.
        block(ctx, tm, 20);
        const u32 index = ld32(kHitTestedIndex);
        if (!(i32(i16(n)) < i32(hit_count_of(index)))) return;
        if (n > 0) branch_poll(ctx, tm);
        const u32 own = hit_entry_at(index, u32(i32(i16(n))));
        if (ld32(own + hit_entry::kOwner) == slot) return st8(own + hit_entry::kMask, 0);
    }
}
} // namespace

void f_0602935C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602935C);
    u32* r = ctx.r;
    const u32 done_at = ld32(r[15]);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4]; // slot
    r[13] = r[5]; // hit profile
    r[12] = r[6]; // entry
    r[11] = exts8(r[7]);
    if ((ld8(r[12] + hit_entry::kMask) & 0x20) != 0) {
        r[11] = damage_step(ctx, tm, r[14], r[13], r[12], done_at, r[11]);
        const u32 mask = ld8(r[12] + hit_entry::kMask);
        if ((mask & 0x80) != 0) {
            r[4] = r[14];
            r[5] = ld32(r[12] + hit_entry::kOwner);
            polled_call(ctx, tm, f_06029A24, 0x060293D4);
        } else if ((mask & 0x08) == 0) {
            take_velocity(ctx, tm, r[14], ld32(r[12] + hit_entry::kOwner));
        }
        r[4] = r[12];
        r[5] = r[14];
        polled_call(ctx, tm, f_06029644, 0x06029448);
    } else if ((ld8(r[12] + hit_entry::kMask) & 0x10) != 0) {
        if ((ld8(r[14] + hit_slot::kMask) & 0x10) != 0)
            r[11] = 1;
        else
            r[11] = damage_step(ctx, tm, r[14], r[13], r[12], done_at, r[11]);
        deflect_and_spend(ctx, tm, r[14], r[12]);
    }
    r[0] = exts8(r[11]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_06028D3E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06028D3E);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 8; // the fifth argument's word, then the damage-done byte
    const u32 done_at = r[15] + 4;
    st8(done_at, r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = 0;
    r[10] = ld8(r[13] + hit_shape::kLastPart);
    const part_walk::Walk w{r[14], r[13], kHitTestedIndex, hit_shape::kBoxes, false, 0x06028D3E};
    part_walk::walk(ctx, tm, w, [&](u32 i, u32 e) {
        if (i > r[10]) return;
        st32(r[15], done_at);
        r[4] = r[14];
        r[5] = r[12];
        r[6] = e;
        r[7] = r[11];
        polled_call(ctx, tm, f_0602935C, 0x06028E9A);
        r[11] = r[0];
    });
    r[0] = exts8(r[11]);
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_mnk
