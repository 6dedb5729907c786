// The tests of one object's position against the fill list: the collision
// test, which records the first entry containing it on that entry's owner,
// and the search for the owner of a marked entry standing within a range.
// Neither passes over the object's own entries.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_06024BDA{module, 0x06024BDA, f_06024BDA, 115};
Routine r_06024CD8{module, 0x06024CD8, f_06024CD8, 54};

using namespace hits;

void f_06024BDA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06024BDA);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], count_of(ld32(kHitListFilled))); // the bound, read once
    r[14] = r[4];
    u32 result = 0xFFFFFFFF;
    for (r[13] = 0; r[13] < ld32(r[15]); r[13]++) {
        if (r[13] > 0) branch_poll(ctx, tm);
        const u32 e = entry_at(ld32(kHitListFilled), r[13]);
        if ((ld8(e + entry::kMask) & 0x01) == 0) continue;
        const u32 s = ld8(e + entry::kShape);
        bool hit;
        if (s == entry::kBox)
            hit = point_in_box(r[14] + slot::kX, e, 0);
        else if (s == entry::kSphere)
            hit =
                i32(ld32(e + entry::kRadius)) > i32(distance_from(ctx, tm, e, r[14] + slot::kX, 0x06024C8E));
        else
            continue;
        if (!hit) continue;
        r[4] = e;
        r[5] = r[14];
        polled_call(ctx, tm, f_0602620C, 0x06024CB0);
        result = 0;
        break;
    }
    r[0] = result;
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06024CD8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06024CD8);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5]);
    u32 found = 0;
    for (r[14] = 0;; r[14]++) {
        const u32 list = ld32(kHitListFilled);
        if (!(i32(r[14]) < i32(count_of(list)))) break;
        if (r[14] > 0) branch_poll(ctx, tm);
        const u32 e = entry_at(ld32(kHitListFilled), r[14]);
        if (ld8(e + entry::kMask) != entry::kMarkedMask) continue;
        const u32 owner = ld32(e + entry::kOwner);
        r[4] = owner + slot::kX;
        r[5] = ld32(r[15]) + slot::kX;
        polled_call(ctx, tm, f_060044CE, 0x06024D26);
        if (i32(ld32(r[15] + 4)) > i32(r[0])) {
            found = owner;
            break;
        }
    }
    r[0] = found;
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
