// The box scan against the previous list and the overlap reaction it (and the
// sphere scans) hand each overlap to. The reaction deals damage while the
// scan's damage byte is 0, pushes by weight or with the owner's velocity,
// records the hit on the owner, and for a contact pushes by the heavier
// object and spends the entries the contact used up.
#include "recompiled/arcade/stv/enemy_shots/shape_walks.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06025A1E{module, 0x06025A1E, f_06025A1E, 205};
Routine r_0602603C{module, 0x0602603C, f_0602603C, 232};

using namespace hits;

void hits::box_scan(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    constexpr u32 kFrame = 16;
    const u32 base = open_walk(ctx, kFrame);
    const u32 damage_at = base + 15;
    st32(base, r[6]);
    st32(base + 4, ld32(r[5] + shape::kPartList));
    st32(base + 8, ld8(r[5] + shape::kParts));
    st8(damage_at, r[7]);
    r[14] = r[4];
    r[13] = r[5];
    r[11] = 0; // R
    const Walk w{r[14], r[13], kPreviousIndex, shape::kBoxes, 0x06025A1E};
    walk(ctx, tm, w, [&](u32 i, u32 e) {
        if (i > ld8(r[13] + shape::kLastVulnerable)) return;
        r[4] = r[14];
        r[5] = ld32(base);
        r[6] = e;
        r[7] = r[11];
        push(ctx, damage_at);
        polled_call(ctx, tm, f_0602603C, ld8(e + entry::kShape) == entry::kBox ? 0x06025AFA : 0x06025B8E);
        r[15] += 4;
        r[11] = r[0];
    });
    r[0] = exts8(r[11]);
    close_walk(ctx, kFrame);
}

void f_06025A1E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06025A1E);
    box_scan(ctx, tm);
}

namespace {
// The damage part both roads share; returns the new result.
u32 damage(SH2Context& ctx, const Timing& tm, u32 o, u32 rec, u32 e, u32 result, u32 flag_at) {
    if (ld8(flag_at) != 0) return i8(result) == 0 ? 1 : result;
    ctx.r[4] = o;
    ctx.r[5] = rec;
    ctx.r[6] = e;
    polled_call(ctx, tm, f_060263D0, 0x06026076);
    st8(flag_at, ctx.r[0]);
    return i8(ctx.r[0]) >= 0 ? 1 : 0xFFFFFFFF;
}
void pair_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, fn, ret);
}

// The push step x or y: |v / 2|, at least 1.
u32 push_step(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = u32(i32(v) / 2);
    polled_call(ctx, tm, f_0605376C, ret);
    return ctx.r[0] == 0 ? 1 : ctx.r[0];
}
} // namespace

void f_0602603C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602603C);
    u32* r = ctx.r;
    const u32 flag_at = ld32(r[15]);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];        // object
    r[13] = r[5];        // reaction record
    r[12] = r[6];        // entry
    r[11] = exts8(r[7]); // R
    r[10] = flag_at;
    r[9] = ld32(r[12] + entry::kOwner);
    const u32 k = ld8(r[12] + entry::kMask);
    if (k & entry::kDamaging) {
        r[11] = damage(ctx, tm, r[14], r[13], r[12], r[11], r[10]);
        if (k & entry::kHandOver) {
            pair_call(ctx, tm, f_06026704, r[14], r[9], 0x06026098);
        } else if (!(k & entry::kLink)) {
            const u32 pv = r[14] + slot::kExtra;
            for (u32 c = 0; c < 3; c++)
                st32(pv + 4 * c, ld32(r[9] + slot::kVelocity + 4 * c));
            r[4] = pv;
            r[5] = lds16(r[9] + slot::kScale);
            r[6] = lds16(r[14] + slot::kScale);
            polled_call(ctx, tm, f_06004174, 0x060260C6);
            for (u32 c = 0; c < 3; c++)
                st32(pv + 4 * c, ld32(pv + 4 * c) + ld32(r[14] + slot::kVelocity + 4 * c));
            st32(r[14] + slot::kSteps, push_step(ctx, tm, ld32(pv), 0x060260F2));
            st32(r[14] + slot::kSteps + 4, push_step(ctx, tm, ld32(pv + 4), 0x06026106));
        }
        pair_call(ctx, tm, f_06026324, r[12], r[14], 0x06026112);
    } else {
        const u32 m = ld8(r[14] + slot::kMask);
        if (!((m | k) & entry::kDestroys)) {
        } else if ((m & k) & entry::kDestroys) {
            r[11] = 1;
        } else if (k & entry::kDestroys) {
            r[11] = damage(ctx, tm, r[14], r[13], r[12], r[11], r[10]);
            pair_call(ctx, tm, f_0602691A, r[14], r[9], 0x0602617E);
            if (!(ld8(r[9] + slot::kFlags) & slot::kStaysLive)) st8(r[12] + entry::kMask, 0);
            if (!(ld8(r[14] + slot::kFlags) & slot::kStaysLive)) {
                for (u32 j = 0;; j++) {
                    if (!((j & 0xFFFF) < count_of(ld32(kPreviousIndex)))) break;
                    if (j > 0) branch_poll(ctx, tm);
                    const u32 own = entry_at(ld32(kPreviousIndex), j & 0xFFFF);
                    if (ld32(own + entry::kOwner) == r[14]) {
                        st8(own + entry::kMask, 0);
                        break;
                    }
                }
            }
        }
    }
    r[0] = exts8(r[11]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
